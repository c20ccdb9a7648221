// The piece of a surface over a sub-range of its domain.
#include <algorithm>
#include <cmath>
#include <utility>

#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

namespace
{

// The sub-range [t1, t2] (any order) of direction d of a checked surface, in
// place in S.
bool RegionOf(const CagdSrfStruct *Srf, tensor::Spline &S, int d, double t1, double t2)
{
    // Ordering the ends first keeps the width below from going negative. The range 5 to 2 gives
    // the same piece as 2 to 5 and does not reverse the surface.
    if (t1 > t2)
        std::swap(t1, t2);
    if (!ClampSrfParam(Srf, d, t1) || !ClampSrfParam(Srf, d, t2))
        return false;
    double min[2], max[2];
    SrfDomain(Srf, min, max);
    // The smallest width scales with the larger domain end but never drops below CAGD_PARAM_TOL: a
    // domain [0, 1000] needs more than 1000 times that, [0, 0.5] just more than the tolerance
    // itself. Equal ends always fail.
    if (t2 - t1 <= CAGD_PARAM_TOL * std::max({1.0, std::fabs(min[d]), std::fabs(max[d])})) {
        VornCagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    tensor::Unwrap(S, d);
    return tensor::Region(S, d, t1, t2, S, VornCagdFatalError);
}

} // namespace

extern "C" {

CagdSrfStruct *CagdSrfRegionFromSrf(const CagdSrfStruct *Srf, double t1, double t2,
                                    CagdSrfDirType Dir)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    const int d = SrfDirIndex(Dir);
    if (d < 0)
        return nullptr;
    tensor::Spline spline;
    if (!SrfToSpline(Srf, spline) || !RegionOf(Srf, spline, d, t1, t2))
        return nullptr;
    // The piece is converted back to the basis Srf had.
    return SplineToSrf(spline, SrfBasis(Srf));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSrfRegionFromSrf2(const CagdSrfStruct *Srf, double UMin, double UMax,
                                     double VMin, double VMax)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    tensor::Spline spline;
    // The v cut works on the spline already cut in u. Its limits are still checked against the
    // untouched Srf, so the first cut cannot affect the second check.
    if (!SrfToSpline(Srf, spline) || !RegionOf(Srf, spline, 0, UMin, UMax) ||
        !RegionOf(Srf, spline, 1, VMin, VMax))
        return nullptr;
    return SplineToSrf(spline, SrfBasis(Srf));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
