// A sand-art panel's result handed to the program: named after the panel's
// Name and shown (the panel hid what it was made from).
#ifndef SAND_ART_RESULT_H
#define SAND_ART_RESULT_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrInsertResult.h"

inline void SandArtInsertResult(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Result, const char *Name)
{
    VrnMdlrInsertResult(FI, Result, Name);
    if (VPObjectStruct *inserted = KelmoMdlrDllGetObjByName(FI, FI->InsertedName, 2, true))
        KelmoMdlrDllSetObjectVisible(FI, inserted, true);
}

#endif
