// Whether a B-spline surface may break its first derivative at a knot.
#include <algorithm>
#include <cmath>
#include <memory>

#include "cagd_srf_extra.h"
#include "common/exception_guard.h"

namespace
{

struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

constexpr int kSamples = 7;

// The largest jump of the Dir derivative across parameter t of Dir, over
// samples of the other direction; also the largest derivative seen.
void JumpAcross(const CagdSrfStruct *Deriv, CagdSrfDirType Dir, double t, double Delta,
                double OtherMin, double OtherMax, double &Jump, double &Scale)
{
    const int coords = CAGD_NUM_OF_PT_COORD(Deriv->PType);
    for (int s = 0; s < kSamples; s++) {
        const double o = OtherMin + (OtherMax - OtherMin) * (s + 0.5) / kSamples;
        double before[CAGD_MAX_PT_SIZE] = {}, after[CAGD_MAX_PT_SIZE] = {};
        const bool u = Dir == CAGD_CONST_U_DIR;
        if (!CagdSrfEvalToData(Deriv, u ? t - Delta : o, u ? o : t - Delta, before) ||
            !CagdSrfEvalToData(Deriv, u ? t + Delta : o, u ? o : t + Delta, after)) {
            Jump = HUGE_VAL; // cannot tell: count it as a break
            return;
        }
        // Evaluated points come packed: a weight first only when rational.
        const bool rational = CAGD_IS_RATIONAL_PT(Deriv->PType);
        const int first = rational ? 1 : 0;
        double d = 0, m = 0;
        for (int c = first; c < first + coords; c++) {
            const double b = rational ? before[c] / before[0] : before[c];
            const double a = rational ? after[c] / after[0] : after[c];
            d += (a - b) * (a - b);
            m = std::max({m, std::fabs(a), std::fabs(b)});
        }
        Jump = std::max(Jump, std::sqrt(d));
        Scale = std::max(Scale, m);
    }
}

} // namespace

extern "C" VornBType BspSrfHasC1Discont(const CagdSrfStruct *Srf, VornBType Measure)
try {
    if (Srf == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    if (!CAGD_IS_BSPLINE_SRF(Srf))
        return FALSE; // one polynomial patch: smooth everywhere
    double dom[2][2];
    if (!CagdSrfDomain(Srf, &dom[0][0], &dom[0][1], &dom[1][0], &dom[1][1]))
        return FALSE;
    for (int d = 0; d < 2; d++) {
        const CagdSrfDirType dir = d == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR;
        const int order = d == 0 ? Srf->UOrder : Srf->VOrder;
        const int length = d == 0 ? Srf->ULength : Srf->VLength;
        const double *kv = d == 0 ? Srf->UKnotVector : Srf->VKnotVector;
        if (order < 2)
            return TRUE; // piecewise constant
        SrfPtr deriv;
        for (int i = order; i < length;) {
            int mult = 1;
            while (i + mult < length && kv[i + mult] == kv[i])
                mult++;
            if (mult >= order - 1 && kv[i] > dom[d][0] && kv[i] < dom[d][1]) {
                if (!Measure)
                    return TRUE;
                // Multiplicity alone may overstate: the derivative may still agree.
                if (!deriv)
                    deriv.reset(CagdSrfDerive(Srf, dir));
                if (!deriv)
                    return TRUE;
                const double delta = 1e-9 * (dom[d][1] - dom[d][0]);
                double jump = 0, scale = 0;
                JumpAcross(deriv.get(), dir, kv[i], delta, dom[1 - d][0], dom[1 - d][1], jump,
                           scale);
                if (jump > 1e-6 * std::max(1.0, scale))
                    return TRUE;
            }
            i += mult;
        }
    }
    return FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
