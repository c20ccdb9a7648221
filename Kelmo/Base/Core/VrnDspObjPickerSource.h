// What the object picker needs of the scene database, which is built later:
// the active scene's geometry folder as a tree of objects, the setting that
// offers hidden objects, and which modelling functions are registered. The
// database installs its implementation; until then the default offers no
// objects.
#ifndef VRN_DSP_OBJ_PICKER_SOURCE_H
#define VRN_DSP_OBJ_PICKER_SOURCE_H

#include <cstdint>
#include <string>

// One scene object as the picker sees it.
class VrnDspPickerObject
{
  public:
    virtual ~VrnDspPickerObject() = default;
    virtual std::string GetName() const = 0;
    virtual bool IsHidden() const = 0;
    // The kernel type of its kernel object (VP_OBJ_CURVE, VP_OBJ_LIST_OBJ ...).
    virtual int GetKernelType() const = 0;
    // Member objects (the members of a kernel list); 0 when none.
    virtual int GetMemberCount() const = 0;
    // Member Index, or null past the end or at an empty slot.
    virtual const VrnDspPickerObject *GetMember(int Index) const = 0;
};

class VrnDspObjPickerSource
{
  public:
    virtual ~VrnDspObjPickerSource() = default;
    // The active scene's geometry folder, whose members are the top-level
    // objects; null when there is no active scene or its kernel object is no list.
    virtual const VrnDspPickerObject *GetGeometryFolder() const { return nullptr; }
    // The configuration panel's "Selection On hidden objects".
    virtual bool ShowSelectionOnHidden() const { return true; }
    // A modelling function with this string id (VRN_MDLR_...) is registered
    // (by default: the host's function registry knows it).
    virtual bool IsFunctionRegistered(const std::string &StringId) const;
    // Whether a parameter of type word Type takes the object: type T needs bit
    // T - 1; a number also matches a word with a widget kind (top byte).
    virtual bool ParamAcceptsObject(uint32_t Type, const VrnDspPickerObject &Object) const;
};

// The installed source, else the default one; never null.
VrnDspObjPickerSource &VrnDspGetObjPickerSource();
// The database installs itself (keeping ownership) and removes itself with null.
void VrnDspSetObjPickerSource(VrnDspObjPickerSource *Source);

#endif
