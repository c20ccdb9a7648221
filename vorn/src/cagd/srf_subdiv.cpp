// Subdivision of a surface into two along one direction.
#include <algorithm>
#include <cmath>

#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

extern "C" {

// Cuts a surface in two at parameter t by checking the input, clamping t, converting to the
// working spline form, splitting there and converting each half back to the record kind of the
// original. The caller gets the left half with the right one linked on its Pnext, or null on
// failure.
CagdSrfStruct *CagdSrfSubdivAtParam(const CagdSrfStruct *Srf, double t, CagdSrfDirType Dir)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    const int d = SrfDirIndex(Dir);
    if (d < 0 || !ClampSrfParam(Srf, d, t))
        return nullptr;
    // A cut at an end would leave an empty piece.
    double min[2], max[2];
    SrfDomain(Srf, min, max);
    // The margin grows with the larger domain end: CAGD_PARAM_TOL itself on [0, 1], 200 times that
    // on [0, 200].
    const double tol = CAGD_PARAM_TOL * std::max({1.0, std::fabs(min[d]), std::fabs(max[d])});
    if (t <= min[d] + tol || t >= max[d] - tol) {
        VornCagdFatalError(d == 0 ? CAGD_ERR_U_NOT_IN_SRF : CAGD_ERR_V_NOT_IN_SRF);
        return nullptr;
    }
    tensor::Spline spline, left, right;
    if (!SrfToSpline(Srf, spline))
        return nullptr;
    tensor::Unwrap(spline, d);
    if (!tensor::Split(spline, d, t, left, right, VornCagdFatalError))
        return nullptr;
    const tensor::Basis basis = SrfBasis(Srf);
    SrfPtr first(SplineToSrf(left, basis));
    SrfPtr second(first ? SplineToSrf(right, basis) : nullptr);
    if (!second)
        return nullptr;
    first->Pnext = second.release();
    return first.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
