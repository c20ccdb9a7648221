// The orientation icon plug-in: its one function.
#ifndef KELMO_DLL_AXES_ICON_H
#define KELMO_DLL_AXES_ICON_H

#include "KelmoDllExtensions.h"

void VRN_MDLR_AXES_ICON(VrnMdlrFuncInfoStruct *FI);

#endif
