// What the object-attribute dialog does to a scene object: "Apply" writes a
// named attribute with a value of the chosen type, the "Delete" action removes
// one. The dialog only moves the typed text and the chosen type here; the
// checks and the change are made and tested without a window.
#ifndef VRN_DSP_ATTRIBUTE_EDIT_H
#define VRN_DSP_ATTRIBUTE_EDIT_H

#include <string>

class VrnDspDbObjectClass;

// The outcome of an edit: whether the object changed, else why not.
struct VrnDspAttributeEditResult {
    bool Changed = false;
    std::string Error; // empty when Changed
};

// "Apply": Name takes Value as Type (kVrnDspAttrTypeInteger, Real or String of
// VrnDspAttributeNames.h); an empty Value removes the attribute. Refused with
// the object unchanged: an object without a kernel object, an empty name, no
// type chosen, another type than the one a fixed name has, an integer or real
// that is not one whole number, an "rgb" that is not three components 0 to 255.
VrnDspAttributeEditResult VrnDspApplyAttribute(VrnDspDbObjectClass &Object, const std::string &Name,
                                               const std::string &Value, int Type);

// The "Delete" action of Name (every name whose action button reads "Delete"):
// removes the attribute. Refused for names whose action is another one (a
// colour chooser, the colour table, a file browser). True when the name stays
// listed in the dialog afterwards (a fixed name does; the object's own go).
VrnDspAttributeEditResult VrnDspDeleteAttribute(VrnDspDbObjectClass &Object, const std::string &Name,
                                                bool *StaysListed);

// The "rgb" value text of a chosen colour: "r,g,b".
std::string VrnDspRgbValueText(int Red, int Green, int Blue);

#endif
