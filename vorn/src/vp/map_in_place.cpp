// Objects under a matrix, the whole hierarchy in place, and the convexity
// check of polygon objects.
#include "geom.h"

extern "C" {

void VPMapObjectInPlace(VPObjectStruct *Obj, VornHmgnMatType Mat)
{
    if (Obj == nullptr || Mat == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return;
    }
    GMTransformObjectInPlace(Obj, Mat);
}

VornBType VGConfirmConvexPolys(VPObjectStruct *PolyObj)
{
    if (PolyObj == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return FALSE;
    }
    return GMConvexPolyObject(PolyObj, TRUE) != nullptr ? TRUE : FALSE;
}

} // extern "C"
