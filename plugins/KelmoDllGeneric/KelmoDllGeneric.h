// The group "Generic": operations on objects of any kind (merge, split,
// convert, duplicate, mirror, negate, random colours, exploded views).
#ifndef KELMO_DLL_GENERIC_H
#define KELMO_DLL_GENERIC_H

#include "VrnMdlrKit.h"

void KelmoGenericMerge(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericSplit(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericConvert(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericDuplicate(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericMirror(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericNegate(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericRandomRGB(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericExplodedView(VrnMdlrFuncInfoStruct *FI);

#endif
