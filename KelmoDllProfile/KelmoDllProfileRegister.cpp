// The plug-in's one export: registers the profile group.
#include "KelmoDllProfile.h"

#include "KelmoDllProfileCrvProfileIcon.xpm"

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    int count = 0;
    VrnMdlrFuncTableStruct *table = VrnMdlrCrvProfileTable(&count);
    KelmoMdlrDllRegister(table, count, "Crv Profile", kProfileCrvProfileIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    return true;
}
