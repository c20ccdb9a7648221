// The plug-in's one export: its groups in menu order. ("Volumetric
// Visualization" joins them fourth.)
#include "KelmoDllTrivars.h"

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoDllTVCreateRegister();
    KelmoDllTVEvalRegister();
    KelmoDllTVEditRegister();
    return true;
}
