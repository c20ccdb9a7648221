// Reversal of a curve's direction over the same domain.
#include <algorithm>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

extern "C" {

CagdCrvStruct *CagdCrvReverse(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (CAGD_IS_POWER_CRV(Crv)) {
        CrvPtr bzr(CagdCnvrtPwr2BzrCrv(Crv));
        CrvPtr rev(bzr ? CagdCrvReverse(bzr.get()) : nullptr);
        return rev ? CagdCnvrtBzr2PwrCrv(rev.get()) : nullptr;
    }
    CagdCrvStruct *out = CagdCrvCopy(Crv);
    if (out == nullptr)
        return nullptr;
    const int len = Crv->Length;
    // A periodic curve runs over P[i mod Length] for i < Length + Order - 1;
    // that sequence backwards is Q[i mod Length] with Q[i] = P[(Order - 2 - i) mod Length].
    for (int i = 0; i < len; ++i) {
        int src = len - 1 - i;
        if (Crv->Periodic)
            src = ((Crv->Order - 2 - i) % len + len) % len;
        CopyPoint(Crv, src, out, i);
    }
    if (CAGD_IS_BSPLINE_CRV(Crv)) {
        const int kvLen = CAGD_CRV_KV_LEN(Crv);
        double a, b;
        CrvDomain(Crv, a, b);
        for (int i = 0; i < kvLen; ++i) {
            // Clamped by side so that rounding can never break the order, and
            // the domain ends swap exactly.
            const double t = Crv->KnotVector[kvLen - 1 - i];
            const double v = a + (b - t);
            out->KnotVector[i] = t < a ? std::max(v, b) : t > b ? std::min(v, a)
                                                               : std::clamp(v, a, b);
            if (t == a)
                out->KnotVector[i] = b;
        }
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
