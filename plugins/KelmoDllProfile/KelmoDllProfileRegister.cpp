// The plug-in's one export: registers the profile group under its row's icon.
#include "KelmoDllProfile.h"

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrCrvProfileRegister();
    return true;
}
