// The piece of a trivariate over a sub-range of one direction.
#include <algorithm>
#include <cmath>
#include <utility>

#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

extern "C" {

// Cuts the piece between two parameters of one direction out of a trivariate and returns it as a
// new one in the operand's basis, by way of the tensor working form.
TrivTVStruct *TrivTVRegionFromTV(const TrivTVStruct *TV, double t1, double t2, CagdSrfDirType Dir)
try {
    if (!CheckTV(TV))
        return nullptr;
    const int d = TVDirIndex(Dir);
    if (d < 0)
        return nullptr;
    if (t1 > t2)
        std::swap(t1, t2);
    if (!ClampTVParam(TV, d, t1) || !ClampTVParam(TV, d, t2))
        return nullptr;
    double min[3], max[3];
    TVDomain(TV, min, max);
    // The limit grows with the domain: on [0, 50] the factor is 50, and a span no longer than 50
    // times CAGD_PARAM_TOL is refused.
    if (t2 - t1 <= CAGD_PARAM_TOL * std::max({1.0, std::fabs(min[d]), std::fabs(max[d])})) {
        VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    tensor::Spline spline;
    if (!TVToSpline(TV, spline))
        return nullptr;
    tensor::Unwrap(spline, d);
    if (!tensor::Region(spline, d, t1, t2, spline, VornTrivFatalError))
        return nullptr;
    return SplineToTV(spline, TVBasis(TV));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
