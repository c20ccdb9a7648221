// The plug-in's one export: registers its three groups, circles first.
#include "KelmoDllConics.h"

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    // A refused group must not keep the others out.
    for (const VrnMdlrKitGroup *group :
         {&kConicsCirclesGroup, &kConicsArcsGroup, &kConicsEllipsesGroup})
        VrnMdlrRegisterGroup(*group);
    return true;
}
