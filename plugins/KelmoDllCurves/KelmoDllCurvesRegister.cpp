// The plug-in's one export: registers its four groups in order.
#include "KelmoDllCurves.h"

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    // A refused group (the user declined its version, a bad row) must not
    // keep the others out.
    for (const VrnMdlrKitGroup *group :
         {&kCrvCreateGroup, &kCrvEditGroup, &kCrvEvalGroup, &kCrvSymbGroup})
        VrnMdlrRegisterGroup(*group);
    return true;
}
