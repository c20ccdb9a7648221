// Tiles composed exactly through a trivariate (the micro-structure
// composition with every piece tiled alike), and surfaces raised to
// trivariates constant along one direction.
#include <algorithm>
#include <cmath>
#include <memory>

#include "triv_compose_tile.h"
#include "user_micro_compose.h"
#include "vp.h"
#include "common/exception_guard.h"

extern "C" {

// Two independent conversions that yield volumes. The first fills a parameter record with the
// tile, the edge length limit and one repeat count per direction, then runs the micro-structure
// composition on a copy of the trivariate. The second brings a surface to B-spline form and lays
// its control mesh down twice, as two identical layers joined linearly. Neither changes its input,
// and both return null on failure.
VPObjectStruct *TrivComposeTileObjectInTV(const VPObjectStruct *Tile, const TrivTVStruct *TV,
                                          double UTimes, double VTimes, double WTimes,
                                          int Reserved, double MaxEdgeLength)
try {
    (void)Reserved;
    if (Tile == nullptr || TV == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    std::unique_ptr<VPObjectStruct, void (*)(VPObjectStruct *)> volume(
        VPGenTRIVARObject(TrivTVCopy(TV)), VPFreeObject);
    UserMicroStructParamStruct prm = {};
    prm.TilingType = 1;
    prm.Regular.ComposeExactly = 1;
    prm.Regular.MaxPolyEdgeLen = MaxEdgeLength > 0 ? MaxEdgeLength : 0;
    prm.Regular.Tile = UserMicroParseTileFromObj(VPCopyObject(nullptr, Tile, TRUE));
    const double times[3] = {UTimes, VTimes, WTimes};
    bool ok = prm.Regular.Tile != nullptr && volume != nullptr;
    for (int d = 0; d < 3 && ok; ++d) {
        // Only large or non-finite counts are errors. The others are rounded and lifted to at
        // least 1, so 2.6 becomes 3, while 0 and negative counts become 1.
        if (!std::isfinite(times[d]) || times[d] > 1e6) {
            VornTrivFatalError(CAGD_ERR_OUT_OF_RANGE);
            ok = false;
            break;
        }
        auto *step = static_cast<double *>(VornMalloc(sizeof(double)));
        ok = step != nullptr;
        if (ok) {
            *step = std::max(1.0, std::round(times[d]));
            prm.Regular.TilingSteps[d].NumOfSteps = 1;
            prm.Regular.TilingSteps[d].Steps = step;
        }
    }
    VPObjectStruct *result = ok ? UserMicroStructComposition2(&prm, volume.get()) : nullptr;
    // Reached after success and after a failed check alike, so the tile and any steps already
    // stored in prm are handed over for release on both paths.
    UserMicroStructParamFree(&prm, 0);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The result has order 2 and two control points along Dir, with domain 0..1 there, and keeps the
// surface's orders and knots in the other two directions.
TrivTVStruct *TrivCnvrtSrfToTV(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
try {
    if (Srf == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR && Dir != CAGD_CONST_W_DIR) {
        VornTrivFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return nullptr;
    }
    std::unique_ptr<CagdSrfStruct, void (*)(CagdSrfStruct *)> owned(nullptr, CagdSrfFree);
    const CagdSrfStruct *srf = Srf;
    // A power basis surface takes two steps, first to Bezier and then, through the next test, to
    // B-spline.
    if (Srf->GType == CAGD_SPOWER_TYPE) {
        owned.reset(CagdCnvrtPwr2BzrSrf(Srf));
        srf = owned.get();
    }
    if (srf != nullptr && srf->GType == CAGD_SBEZIER_TYPE) {
        // The argument is evaluated before reset frees the old surface, so srf may still point to
        // the Bezier form held by owned.
        owned.reset(CagdCnvrtBzr2BspSrf(srf));
        srf = owned.get();
    }
    // A failed conversion also ends here as null. Periodic surfaces are refused because the
    // copying below counts on exactly length + order knots per direction.
    if (srf == nullptr || srf->UPeriodic || srf->VPeriodic) {
        VornTrivFatalError(CAGD_ERR_WRONG_SRF);
        return nullptr;
    }
    const int a = Dir == CAGD_CONST_U_DIR ? 0 : Dir == CAGD_CONST_V_DIR ? 1 : 2;
    // The surface's u goes to the first other direction, v to the second.
    int len[3], ord[3];
    const double *kv[3] = {nullptr, nullptr, nullptr};
    // du is the smaller of the two remaining directions and dv the larger, as the three indices
    // sum to 3. For Dir = V, a is 1, the candidates are 2 and 0, so du = 0 and dv = 2.
    const int du = (a + 1) % 3 < (a + 2) % 3 ? (a + 1) % 3 : (a + 2) % 3;
    const int dv = 3 - a - du;
    len[a] = 2, ord[a] = 2;
    len[du] = srf->ULength, ord[du] = srf->UOrder, kv[du] = srf->UKnotVector;
    len[dv] = srf->VLength, ord[dv] = srf->VOrder, kv[dv] = srf->VKnotVector;
    TrivTVStruct *tv = TrivBspTVNew(len[0], len[1], len[2], ord[0], ord[1], ord[2], srf->PType);
    if (tv == nullptr)
        return nullptr;
    double *knots[3] = {tv->UKnotVector, tv->VKnotVector, tv->WKnotVector};
    for (int d = 0; d < 3; ++d) {
        if (d == a) {
            // The knots 0 0 1 1 make an open linear direction; kv[a] is still null, so there is
            // nothing to copy for it.
            knots[d][0] = knots[d][1] = 0, knots[d][2] = knots[d][3] = 1;
        } else {
            for (int i = 0; i < len[d] + ord[d]; ++i)
                knots[d][i] = kv[d][i];
        }
    }
    const int coords = CAGD_NUM_OF_PT_COORD(srf->PType);
    const bool rational = CAGD_IS_RATIONAL_PT(srf->PType);
    for (int j = 0; j < srf->VLength; ++j)
        for (int i = 0; i < srf->ULength; ++i)
            for (int k = 0; k < 2; ++k) {
                // Both values of k receive the same surface point, weight included, which is what
                // makes the volume constant along Dir.
                int at[3];
                at[a] = k, at[du] = i, at[dv] = j;
                const int t = TRIV_MESH_UVW(tv, at[0], at[1], at[2]);
                const int s = j * srf->ULength + i;
                for (int c = rational ? 0 : 1; c <= coords; ++c)
                    tv->Points[c][t] = srf->Points[c][s];
            }
    return tv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
