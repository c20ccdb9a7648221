// Subdivision of a trivariate into two along one direction.
#include <algorithm>
#include <cmath>

#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

extern "C" {

// Splits a trivariate at a parameter of one direction and returns the two pieces as a chain, the
// left one first and the right one in its Pnext, both in the operand's basis.
TrivTVStruct *TrivTVSubdivAtParam(const TrivTVStruct *TV, double t, CagdSrfDirType Dir)
try {
    if (!CheckTV(TV))
        return nullptr;
    const int d = TVDirIndex(Dir);
    if (d < 0 || !ClampTVParam(TV, d, t))
        return nullptr;
    // A cut at an end would leave an empty piece.
    double min[3], max[3];
    TVDomain(TV, min, max);
    const double tol = CAGD_PARAM_TOL * std::max({1.0, std::fabs(min[d]), std::fabs(max[d])});
    if (t <= min[d] + tol || t >= max[d] - tol) {
        VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    tensor::Spline spline, left, right;
    if (!TVToSpline(TV, spline))
        return nullptr;
    tensor::Unwrap(spline, d);
    if (!tensor::Split(spline, d, t, left, right, VornTrivFatalError))
        return nullptr;
    const tensor::Basis basis = TVBasis(TV);
    // Both pieces stay owned until the chain is complete, so if the second conversion fails the
    // first piece is freed and the caller gets null rather than half a result.
    TVPtr first(SplineToTV(left, basis));
    TVPtr second(first ? SplineToTV(right, basis) : nullptr);
    if (!second)
        return nullptr;
    first->Pnext = second.release();
    return first.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
