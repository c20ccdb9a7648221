// Small operations on kernel objects and file names used by loading and export.
#include <strings.h>

#include "VrnDspDbObject.h"
#include "vg.h"
#include "vp.h"

VPObjectStruct *VrnDspDbFreeformToPolysCB(VPObjectStruct *KernelObject)
{
    if (KernelObject == nullptr)
        return nullptr;
    int type = KernelObject->ObjType;
    bool freeform = type == VP_OBJ_CURVE || type == VP_OBJ_SURFACE ||
                    (type >= VP_OBJ_TRIMSRF && type <= VP_OBJ_VMODEL);
    if (!freeform)
        return KernelObject;
    return VPConvertFreeForm(KernelObject, VPFreeForm2PolysSetCState(nullptr));
}

std::string VrnDspDbFileExtension(const char *Path)
{
    if (Path == nullptr)
        return "???";
    std::string name(Path);
    // Only the file-name part: a dot in a folder name is no extension.
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return "???";
    std::string suffix = name.substr(dot + 1);
    if (strcasecmp(suffix.c_str(), "Z") == 0 || strcasecmp(suffix.c_str(), "gz") == 0) {
        name.erase(dot);
        dot = name.rfind('.');
        if (dot == std::string::npos)
            return "???";
        suffix = name.substr(dot + 1);
    }
    return suffix;
}
