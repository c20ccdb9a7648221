// Degree raising of a curve to a given order. The raised curve is the one
// whose blossom is the symmetrised blossom of the input; the exact knot-wise
// elevation of CagdCrvDegreeRaiseN computes the same control points.
#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

extern "C" {

CagdCrvStruct *CagdCrvBlossomDegreeRaiseN(const CagdCrvStruct *Crv, int NewOrder)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (NewOrder < Crv->Order || NewOrder > CAGD_MAX_ORDER) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    return CagdCrvDegreeRaiseN(Crv, NewOrder);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
