// The plug-in's one export: its groups in menu order.
#include "KelmoDllSurfaces.h"

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoDllSurfaceCreate1Register();
    KelmoDllSurfaceCreate2Register();
    KelmoDllSurfaceEditRegister();
    VrnMdlrSrfEvaluationRegister();
    VrnMdlrSrfSymbolicRegister();
    return true;
}
