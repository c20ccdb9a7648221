// The names of the objects that depend on a kernel object: its string
// attribute 381, each name in double quotes, entries separated by ';'.
// Header code shared by the program and the plug-ins.
#ifndef VRN_DSP_OBJ_DEPENDENCY_H
#define VRN_DSP_OBJ_DEPENDENCY_H

#include <cstring>
#include <string>
#include <strings.h>

#include "attr.h"
#include "misc.h"
#include "vp.h"

inline constexpr VornAttrIDType VRN_DSP_ATTR_DEPENDENTS = 381;

// The dependants' list of Obj (the object's own string), or null.
inline const char *VrnDspGetObjDependency(const VPObjectStruct *Obj)
{
    return Obj != nullptr ? AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_DEPENDENTS) : nullptr;
}

// True when one entry of List (quoted or not, ';'-separated) is Name,
// ignoring case. Whole entries are compared: "C" is not in "CBSpline_@12".
inline bool VrnDspDependencyListHas(const char *List, const char *Name)
{
    if (List == nullptr || Name == nullptr || Name[0] == '\0')
        return false;
    const char *entry = List;
    while (true) {
        const char *end = std::strchr(entry, ';');
        std::string item(entry, end != nullptr ? static_cast<size_t>(end - entry) : std::strlen(entry));
        if (item.size() >= 2 && item.front() == '"' && item.back() == '"')
            item = item.substr(1, item.size() - 2);
        if (strcasecmp(item.c_str(), Name) == 0)
            return true;
        if (end == nullptr)
            return false;
        entry = end + 1;
    }
}

// Replace: attribute 381 becomes Dependant as it is. Otherwise Dependant in
// double quotes is appended (after a ';' when there were entries; a name
// already listed is added again). An object never lists itself: such a
// request is reported at error level and changes nothing.
inline void VrnDspAddObjDependency(VPObjectStruct *Obj, const char *Dependant, bool Replace)
{
    if (Obj == nullptr || Dependant == nullptr)
        return;
    if (VrnDspDependencyListHas(Dependant, Obj->ObjName)) {
        VornMiscFatalError(0, "VrnDspAddObjDependency: an object cannot depend on itself");
        return;
    }
    if (Replace) {
        AttrIDSetObjectStrAttrib(Obj, VRN_DSP_ATTR_DEPENDENTS, Dependant);
        return;
    }
    const char *previous = VrnDspGetObjDependency(Obj);
    std::string list = previous != nullptr ? std::string(previous) + ";" : std::string();
    list += "\"" + std::string(Dependant) + "\"";
    AttrIDSetObjectStrAttrib(Obj, VRN_DSP_ATTR_DEPENDENTS, list.c_str());
}

#endif
