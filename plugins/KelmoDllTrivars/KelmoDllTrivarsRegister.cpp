// The plug-in's one export: its groups in menu order.
#include "KelmoDllTrivars.h"
#include "KelmoDllVolVisual.h"

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoDllTVCreateRegister();
    KelmoDllTVEvalRegister();
    KelmoDllTVEditRegister();
    KelmoDllVolVisualRegister();
    return true;
}
