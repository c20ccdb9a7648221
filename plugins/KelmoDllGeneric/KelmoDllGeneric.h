// The group "Generic": operations on objects of any kind (merge, split,
// convert, duplicate, mirror, negate, random colours, exploded views).
#ifndef KELMO_DLL_GENERIC_H
#define KELMO_DLL_GENERIC_H

#include "VrnMdlrKit.h"
#include "attr.h"

void KelmoGenericMerge(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericSplit(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericConvert(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericDuplicate(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericMirror(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericNegate(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericRandomRGB(VrnMdlrFuncInfoStruct *FI);
void KelmoGenericExplodedView(VrnMdlrFuncInfoStruct *FI);

// An object made from the chosen one handed over as the result under Name,
// without the attributes it took from its source; nothing when the kernel
// made none.
inline void KelmoGenericInsertMade(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Made,
                                   const char *Name)
{
    if (Made == nullptr)
        return;
    AttrFreeAttributes(&Made->Attr);
    VrnMdlrInsertResult(FI, Made, Name);
}

#endif
