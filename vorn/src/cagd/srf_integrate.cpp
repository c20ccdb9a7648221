// Integral surfaces: along one direction, the surface whose partial
// derivative there is the given one, zero at that direction's domain start.
#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

extern "C" {

CagdSrfStruct *CagdSrfIntegrate(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    const int d = SrfDirIndex(Dir);
    if (d < 0)
        return nullptr;
    if (CAGD_IS_RATIONAL_PT(Srf->PType)) {
        VornCagdFatalError(CAGD_ERR_POLYNOMIAL_EXPECTED);
        return nullptr;
    }
    tensor::Spline spline, integral;
    if (!SrfToSpline(Srf, spline) ||
        !tensor::MapLines(spline, d, CAGD_IS_BSPLINE_SRF(Srf) ? CAGD_CBSPLINE_TYPE
                                                              : CAGD_CBEZIER_TYPE,
                          CagdCrvIntegrate, integral, VornCagdFatalError))
        return nullptr;
    return SplineToSrf(integral, SrfBasis(Srf));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
