// Objects under a matrix, the whole hierarchy in place, and the convexity
// check of polygon objects.
#include "geom.h"
#include "common/exception_guard.h"

extern "C" {

void VPMapObjectInPlace(VPObjectStruct *Obj, VornHmgnMatType Mat)
try {
    if (Obj == nullptr || Mat == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return;
    }
    GMTransformObjectInPlace(Obj, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VornBType VGConfirmConvexPolys(VPObjectStruct *PolyObj)
try {
    if (PolyObj == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return FALSE;
    }
    return GMConvexPolyObject(PolyObj, TRUE) != nullptr ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
