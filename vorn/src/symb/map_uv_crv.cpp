// Parameter-space curves mapped onto their surface: iso-lines exactly as
// the surface's iso-curves, other curves by composition within one patch.
#include <algorithm>
#include <cmath>

#include "misc.h"
#include "symb.h"
#include "symb_map_uv.h"
#include "common/exception_guard.h"

namespace vorn_map_uv {

// One patch means no interior knots. A B-spline direction has none when its point count equals its
// order: order 4 with 4 points qualifies, while a fifth point adds a knot and fails.
bool OnePatch(const CagdSrfStruct *Srf)
{
    if (CAGD_IS_BEZIER_SRF(Srf))
        return true;
    return CAGD_IS_BSPLINE_SRF(Srf) && Srf->ULength == Srf->UOrder &&
           Srf->VLength == Srf->VOrder && !Srf->UPeriodic && !Srf->VPeriodic;
}

} // namespace vorn_map_uv

extern "C" {

// Tries the iso-line route first and falls back to composition. Failure returns null, and each
// intermediate curve is freed on the way out.
CagdCrvStruct *SymbMapUVCrv2E3(const CagdCrvStruct *UVCrv, const CagdSrfStruct *Srf)
try {
    using namespace vorn_map_uv;
    if (UVCrv == nullptr || Srf == nullptr) {
        VornFatalError("SymbMapUVCrv2E3: a curve and a surface are expected");
        return nullptr;
    }
    double u0, u1, v0, v1, t0, t1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    CagdCrvDomain(UVCrv, &t0, &t1);
    // The tolerance scales with the larger domain side but never drops below 1e-12; a domain 100
    // wide gives 1e-10.
    const double eps = 1e-12 * std::max({1.0, std::fabs(u1 - u0), std::fabs(v1 - v0)});
    // Two points at order 2 make a straight segment, so its ends alone decide whether it is an
    // iso-line. An iso-line stored in any other form goes to the composition below.
    if (UVCrv->Order == 2 && UVCrv->Length == 2 && !UVCrv->Periodic) {
        double a[3], b[3];
        CagdCrvEvalToE3(UVCrv, t0, a);
        CagdCrvEvalToE3(UVCrv, t1, b);
        for (const double *p : {a, b}) {
            if (p[0] < u0 - eps || p[0] > u1 + eps || p[1] < v0 - eps || p[1] > v1 + eps) {
                VornFatalError("SymbMapUVCrv2E3: the curve leaves the surface's domain");
                return nullptr;
            }
        }
        const bool constU = std::fabs(a[0] - b[0]) <= eps, constV = std::fabs(a[1] - b[1]) <= eps;
        // Both constant is a single point and neither is an oblique line; these two cases fall
        // through to the patch test.
        if (constU != constV) {
            // The iso-curve runs along the parameter that changes.
            const int along = constU ? 1 : 0;
            // The ends may overshoot the domain by eps, so the fixed parameter is pulled back
            // inside before the iso-curve is taken.
            const double fixed = std::clamp(constU ? a[0] : a[1], constU ? u0 : v0,
                                            constU ? u1 : v1);
            CagdCrvStruct *iso =
                CagdCrvFromSrf(Srf, fixed, constU ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR);
            if (iso == nullptr)
                return nullptr;
            const double lo = std::min(a[along], b[along]), hi = std::max(a[along], b[along]);
            CagdCrvStruct *piece = CagdCrvRegionFromCrv(iso, lo, hi);
            CagdCrvFree(iso);
            // The region is cut with ascending bounds, which loses the direction of travel. For v
            // running from 0.8 to 0.2 the piece covers 0.2 to 0.8 and must be reversed to start at
            // 0.8.
            if (piece != nullptr && a[along] > b[along]) {
                CagdCrvStruct *rev = CagdCrvReverse(piece);
                CagdCrvFree(piece);
                piece = rev;
            }
            // The piece still carries the surface's parameter range; this gives it the interval of
            // UVCrv.
            if (piece != nullptr)
                CagdCrvSetDomain(piece, t0, t1);
            return piece;
        }
    }
    if (OnePatch(Srf))
        return SymbComposeSrfCrv(Srf, UVCrv, 0, 0.0);
    VornFatalError("SymbMapUVCrv2E3: only lines of constant u or v are mapped onto a surface "
                   "of several patches");
    return nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

} // extern "C"
