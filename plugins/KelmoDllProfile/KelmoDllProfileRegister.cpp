// The plug-in's one export: registers the profile group under its row's icon.
#include "KelmoDllProfile.h"

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    int count = 0;
    VrnMdlrFuncTableStruct *table = VrnMdlrCrvProfileTable(&count);
    KelmoMdlrDllRegister(table, count, "Crv Profile", table[0].Icon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
