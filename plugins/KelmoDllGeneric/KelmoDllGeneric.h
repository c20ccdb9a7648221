// The group "Generic": operations on objects of any kind (merge, split,
// convert, duplicate, mirror, negate, random colours, exploded views).
#ifndef KELMO_DLL_GENERIC_H
#define KELMO_DLL_GENERIC_H

#include "KelmoDllExtensions.h"

void KelmoGenericMerge(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericSplit(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericConvert(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericDuplicate(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericMirror(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericNegate(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericRandomRGB(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericExplodedView(VrnMdlrFuncInfoStruct *FI);

// Names the result with Name and hands it to the host (which owns it then).
void KelmoGenericInsert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name);

#endif
