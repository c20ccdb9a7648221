// The export of a plug-in of one group: _VrnMdlrDllRegister registers the
// group's rows with its name (and icon) and reports the plug-in loaded even
// when the program refuses the group (the refusal names it on its own).
#ifndef VRN_MDLR_ONE_GROUP_EXPORT_H
#define VRN_MDLR_ONE_GROUP_EXPORT_H

#include "KelmoDllExtensionsApi.h"
#include "VrnMdlrKitRows.h"

// VRN_MDLR_ONE_GROUP_EXPORT(Rows, "Group name"[, Icon]), once, at file scope.
#define VRN_MDLR_ONE_GROUP_EXPORT(Rows, ...)                                                       \
    KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()                                                 \
    {                                                                                              \
        VrnMdlrRegisterGroup(Rows, __VA_ARGS__);                                                   \
        return true;                                                                               \
    }

#endif
