// What the object-attribute dialog lists and shows of a kernel object's
// attributes: six names always offered first (each with the label of its
// action button and, for five of them, a fixed type), then the object's own
// attributes in list order, except the fixed names, names beginning with an
// underscore and pointers (the program's own bookkeeping).
#ifndef VRN_DSP_ATTRIBUTE_NAMES_H
#define VRN_DSP_ATTRIBUTE_NAMES_H

#include <optional>
#include <string>
#include <vector>

struct VornAttribStruct;

// The attribute types of the dialog's type choice.
inline constexpr int kVrnDspAttrTypeFree = 0;
inline constexpr int kVrnDspAttrTypeInteger = 1;
inline constexpr int kVrnDspAttrTypeReal = 2;
inline constexpr int kVrnDspAttrTypeString = 5;

struct VrnDspFixedAttribute {
    const char *Name;
    const char *ActionLabel; // "Color", "Table", "Delete" or "Browse"
    int Type;                // kVrnDspAttrTypeFree: the user chooses
};

// "rgb", "color", "transp", "ptexture", "pmovie", "intensity".
const std::vector<VrnDspFixedAttribute> &VrnDspFixedAttributes();
// The entry of a fixed name; other names act as "intensity" does (Delete, free type).
const VrnDspFixedAttribute &VrnDspAttributeRule(const std::string &Name);

// The names the dialog offers for an object whose attributes are Attrs.
std::vector<std::string> VrnDspAttributeNamesOf(const VornAttribStruct *Attrs);

// The dialog's type of a kernel attribute (integer, real, string), 0 for another.
int VrnDspAttributeTypeOf(const VornAttribStruct *Attr);
// The value as the dialog's field shows it: "%d", "%f" or the string; no
// value for another type.
std::optional<std::string> VrnDspAttributeValueText(const VornAttribStruct *Attr);

#endif
