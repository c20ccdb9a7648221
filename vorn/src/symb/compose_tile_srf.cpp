// A tile composed exactly over a surface: every Bezier patch becomes the
// volume S(u, v) + w N(u, v) / c, linear in w, and the tile's copies are
// composed through it.
#include <cmath>
#include <memory>
#include <vector>

#include "cagd.h"
#include "user_micro_compose.h"
#include "symb.h"
#include "symb_compose_tile.h"
#include "common/exception_guard.h"

namespace compose_tile_srf
{

// Cuts the surface at its distinct interior knots, builds one trivariate cell per patch from the
// patch and the matching piece of the normal field, and fills each cell with a UTimes by VTimes
// grid of tile copies. The exported function checks the input, settles one divisor for the normals
// of the whole surface, then walks the patches with v outermost. Surface and normal are cut at the
// same breaks, so both pieces of a cell cover the same region. The unique_ptr aliases release
// intermediates on early returns; the result list is a raw pointer and is freed by hand.
struct TileMVFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using TileMVPtr = std::unique_ptr<MvarMVStruct, TileMVFree>;
struct TileSrfFree {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using TileSrfPtr = std::unique_ptr<CagdSrfStruct, TileSrfFree>;

// A knot is kept only when it exceeds the last kept value by the tolerance, so repeated knots
// collapse: 0, 0, 0, 0.5, 0.5, 1, 1, 1 over [0, 1] gives {0, 0.5, 1}. A Bezier surface yields just
// its two ends.
std::vector<double> Breaks(const CagdSrfStruct *Srf, bool U, double Lo, double Hi)
{
    std::vector<double> breaks = {Lo};
    if (CAGD_IS_BSPLINE_SRF(Srf)) {
        const double *kv = U ? Srf->UKnotVector : Srf->VKnotVector;
        const int n = U ? Srf->ULength + Srf->UOrder : Srf->VLength + Srf->VOrder;
        const double tol = 1e-12 * std::max(1.0, Hi - Lo);
        for (int i = 0; i < n; ++i)
            if (kv[i] > breaks.back() + tol && kv[i] < Hi - tol)
                breaks.push_back(kv[i]);
    }
    breaks.push_back(Hi);
    return breaks;
}

// One Bezier patch (over [0, 1]^2) of a region of Srf, or null.
CagdSrfStruct *BezierPatch(const CagdSrfStruct *Srf, double U0, double U1, double V0, double V1)
{
    // A Bezier surface is a single patch already, so the bounds are ignored.
    if (!CAGD_IS_BSPLINE_SRF(Srf))
        return CagdSrfCopy(Srf);
    TileSrfPtr region(CagdSrfRegionFromSrf2(Srf, U0, U1, V0, V1));
    return region ? CagdCnvrtBsp2BzrSrf(region.get()) : nullptr;
}

// The patch's volume S + w N / c over [0, 1]^3.
MvarMVStruct *ShellVolume(const CagdSrfStruct *Patch, const CagdSrfStruct *Normal, double C)
{
    TileSrfPtr scaled(SymbSrfScalarScale(Normal, 1.0 / C));
    TileMVPtr s(MvarCnvrtSrfToMV(Patch)), n(scaled ? MvarCnvrtSrfToMV(scaled.get()) : nullptr);
    if (!s || !n)
        return nullptr;
    // Both fields gain a third axis along which they are constant, so that they can be combined
    // with w, which varies only there.
    TileMVPtr s3(MvarPromoteMVToMV(s.get(), 2)), n3(MvarPromoteMVToMV(n.get(), 2));
    const int lengths[3] = {1, 1, 2};
    TileMVPtr w(MvarBzrMVNew(3, lengths, CAGD_PT_E1_TYPE));
    if (!s3 || !n3 || !w)
        return nullptr;
    // Control values 0 and 1 make w equal to the third parameter: the volume lies on the surface
    // at 0 and is displaced by N / c at 1.
    w->Points[1][0] = 0.0;
    w->Points[1][1] = 1.0;
    TileMVPtr wn(MvarMVMult(w.get(), n3.get()));
    return wn ? MvarMVAdd(s3.get(), wn.get()) : nullptr;
}

} // namespace compose_tile_srf

namespace tile = compose_tile_srf;
extern "C" {

VPObjectStruct *SymbComposeTileObjectInSrf(const VPObjectStruct *Tile, const CagdSrfStruct *Srf,
                                           double UTimes, double VTimes, int UnitNormal)
try {
    if (Tile == nullptr || Srf == nullptr || CAGD_IS_POWER_SRF(Srf) || Srf->UPeriodic ||
        Srf->VPeriodic) {
        VornFatalError("SymbComposeTileObjectInSrf: a tile and a non-periodic Bezier or B-spline "
                       "surface are expected\n");
        return nullptr;
    }
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return nullptr;
    tile::TileSrfPtr normal(SymbSrfNormalSrf(Srf));
    if (!normal)
        return nullptr;
    double c = 1.0;
    // The divisor is the root mean square normal length over a 5 by 5 grid, so the height is 1 on
    // average rather than at each point; one constant keeps the same scale across patches. If
    // every sampled length is 2, the sum is 100 and c = sqrt(100 / 25) = 2.
    if (UnitNormal) {
        double sum = 0;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                double n[3];
                CagdSrfEvalToE3(normal.get(), u0 + (u1 - u0) * i / 4, v0 + (v1 - v0) * j / 4, n);
                sum += n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
            }
        c = std::sqrt(sum / 25);
        // Written as a negated comparison so that a NaN is rejected too.
        if (!(c >= 1e-14)) {
            VornFatalError("SymbComposeTileObjectInSrf: the surface has no normal\n");
            return nullptr;
        }
    }
    // Rounds to the nearest count with a minimum of 1: 2.6 gives 3, 0.2 gives 1, infinity gives 1.
    // The cap is applied before rounding, so a huge value still fits an int.
    auto count = [](double t) {
        return std::isfinite(t) ? std::max(1, static_cast<int>(std::lround(std::min(t, 1e6)))) : 1;
    };
    const int ut = count(UTimes), vt = count(VTimes);
    const std::vector<double> ub = tile::Breaks(Srf, true, u0, u1),
                              vb = tile::Breaks(Srf, false, v0, v1);
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    for (size_t pv = 0; pv + 1 < vb.size(); ++pv)
        for (size_t pu = 0; pu + 1 < ub.size(); ++pu) {
            tile::TileSrfPtr patch(tile::BezierPatch(Srf, ub[pu], ub[pu + 1], vb[pv], vb[pv + 1]));
            tile::TileSrfPtr npatch(
                tile::BezierPatch(normal.get(), ub[pu], ub[pu + 1], vb[pv], vb[pv + 1]));
            tile::TileMVPtr cell(patch && npatch ? tile::ShellVolume(patch.get(), npatch.get(), c)
                                                 : nullptr);
            // One failed patch discards the copies made so far; the caller gets the complete list
            // or null.
            if (!cell) {
                VPFreeObject(result);
                return nullptr;
            }
            for (int j = 0; j < vt; ++j)
                for (int i = 0; i < ut; ++i) {
                    // With ut = 2, copy i = 1 gets scale 0.5 and shift 0.5 in u, the second half
                    // of the cell. The third axis is left unscaled, so each copy spans the full
                    // height.
                    const double scale[3] = {1.0 / ut, 1.0 / vt, 1.0};
                    const double shift[3] = {static_cast<double>(i) / ut,
                                             static_cast<double>(j) / vt, 0.0};
                    VPObjectStruct *copy =
                        UserMicroComposeObjectInCell(Tile, cell.get(), scale, shift, TRUE);
                    if (copy == nullptr) {
                        VPFreeObject(result);
                        return nullptr;
                    }
                    VPListObjectAppend(result, copy);
                }
        }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
