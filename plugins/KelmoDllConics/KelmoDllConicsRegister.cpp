// The plug-in's one export: registers its three groups, circles first.
#include "KelmoDllConics.h"

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    // A refused group must not keep the others out.
    VrnMdlrCirclesRegister();
    VrnMdlrArcsRegister();
    VrnMdlrEllipsesRegister();
    return true;
}
