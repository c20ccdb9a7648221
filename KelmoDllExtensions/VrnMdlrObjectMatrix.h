// An object's own matrix, the placement the program keeps beside the object
// in the scene, composed with a further transformation.
#ifndef VRN_MDLR_OBJECT_MATRIX_H
#define VRN_MDLR_OBJECT_MATRIX_H

#include "KelmoDllExtensions.h"
#include "geom.h"

// Result = Obj's own matrix times Then (row vectors: Then applies after the
// placement), or Then alone when Obj has none. Result may be Then.
inline void VrnMdlrObjectMatrixThen(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj,
                                    VornHmgnMatType Then, VornHmgnMatType Result)
{
    if (const double *own = KelmoMdlrDllGetObjectMatrix(FI, Obj)) {
        VornHmgnMatType placement;
        for (int i = 0; i < 16; i++)
            placement[i / 4][i % 4] = own[i];
        MatMultTwo4by4(Result, placement, Then);
    } else
        MatCopy(Result, Then);
}

#endif
