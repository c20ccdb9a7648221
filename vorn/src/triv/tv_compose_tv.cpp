// Trivariates composed into trivariates (through the multivariate
// composition) and trivariates moved to another domain.
#include <cmath>
#include <memory>

#include "mvar.h"
#include "triv_compose_tile.h"
#include "common/exception_guard.h"
#include "common/knot_vectors.h"

extern "C" {

TrivTVStruct *TrivTVSetDomain(TrivTVStruct *TV, double UMin, double UMax, double VMin,
                              double VMax, double WMin, double WMax)
try {
    if (TV == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const double lo[3] = {UMin, VMin, WMin}, hi[3] = {UMax, VMax, WMax};
    for (int d = 0; d < 3; ++d)
        if (!std::isfinite(lo[d]) || !std::isfinite(hi[d]) || !(lo[d] < hi[d])) {
            VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
            return nullptr;
        }
    if (TV->GType == TRIV_TVBEZIER_TYPE) {
        for (int d = 0; d < 3; ++d)
            if (lo[d] != 0.0 || hi[d] != 1.0) {
                VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
                return nullptr;
            }
        return TV;
    }
    if (TV->GType != TRIV_TVBSPLINE_TYPE) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    double *kvs[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    const int orders[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const VornBType periodic[3] = {TV->UPeriodic, TV->VPeriodic, TV->WPeriodic};
    for (int d = 0; d < 3; ++d) {
        // The domain runs between the knots Order - 1 and Length (the ends
        // of the valid span); the whole vector follows the same map.
        const int count = vorn::KnotVectorLength(lengths[d], orders[d], periodic[d] != FALSE);
        double *kv = kvs[d];
        const double a = kv[orders[d] - 1], b = kv[count - orders[d]];
        if (!(b > a)) {
            VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
            return nullptr;
        }
        for (int i = 0; i < count; ++i)
            kv[i] = lo[d] + (kv[i] - a) * (hi[d] - lo[d]) / (b - a);
    }
    return TV;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivComposeTVTV(const TrivTVStruct *TV, const TrivTVStruct *Map)
try {
    if (TV == nullptr || Map == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (CAGD_NUM_OF_PT_COORD(Map->PType) < 3) {
        VornTrivFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    using MVPtr = std::unique_ptr<MvarMVStruct, void (*)(MvarMVStruct *)>;
    MVPtr mv(MvarCnvrtTVToMV(TV), MvarMVFree), map(MvarCnvrtTVToMV(Map), MvarMVFree);
    if (!mv || !map)
        return nullptr;
    MVPtr composed(MvarMVCompose(mv.get(), map.get(), nullptr, TRUE), MvarMVFree);
    if (!composed)
        return nullptr;
    return MvarCnvrtMVToTV(composed.get());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
