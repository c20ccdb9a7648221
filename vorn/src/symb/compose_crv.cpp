// Exact compositions C1(C2(t)) and S(C(t)): the outer freeform, one
// polynomial or rational piece, is composed with the inner curve (scaled so
// that the outer domain becomes [0, 1]) by the multivariate composition.
#include <cmath>
#include <memory>
#include <vector>

#include "cagd.h"
#include "mvar.h"
#include "symb.h"
#include "symb_const_set.h"
#include "common/exception_guard.h"

namespace
{

struct MVFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, MVFree>;

struct CrvFree {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvFree>;

// The inner curve with coordinate j (1-based, up to Dims) mapped by
// x -> (x - Min[j]) / (Max[j] - Min[j]), keeping its point type.
CagdCrvStruct *NormalisedInner(const CagdCrvStruct *Inner, int Dims, const double *Min,
                               const double *Max)
{
    CagdCrvStruct *crv = CagdCrvCopy(Inner);
    if (crv == nullptr)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(crv->PType);
    for (int j = 1; j <= Dims; ++j) {
        const double size = Max[j - 1] - Min[j - 1];
        for (int i = 0; i < crv->Length; ++i) {
            const double w = rational ? crv->Points[0][i] : 1.0;
            crv->Points[j][i] = (crv->Points[j][i] - Min[j - 1] * w) / size;
        }
    }
    return crv;
}

// Whether every control point of the inner curve lies in the outer domain
// (so that the composition stays on the one piece).
bool InnerInside(const CagdCrvStruct *Inner, int Dims)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Inner->PType);
    for (int i = 0; i < Inner->Length; ++i)
        for (int j = 1; j <= Dims; ++j) {
            const double w = rational ? Inner->Points[0][i] : 1.0;
            const double x = Inner->Points[j][i] / w;
            if (x < -1e-10 || x > 1 + 1e-10)
                return false;
        }
    return true;
}

// S(C(t)) on the one Bezier patch Patch over [Min, Max]: no check that C
// stays inside, as the pieces of a split curve may touch the patch's edges
// with control points a little outside (the polynomial holds there too).
CagdCrvStruct *ComposePatch(const CagdSrfStruct *Patch, const CagdCrvStruct *Inner,
                            const double *Min, const double *Max)
{
    CrvPtr inner(NormalisedInner(Inner, 2, Min, Max));
    if (!inner)
        return nullptr;
    MVPtr mv(MvarCnvrtSrfToMV(Patch)), map(MvarCnvrtCrvToMV(inner.get()));
    if (!mv || !map)
        return nullptr;
    MVPtr composed(MvarMVCompose(mv.get(), map.get(), nullptr, FALSE));
    return composed ? MvarCnvrtMVToCrv(composed.get()) : nullptr;
}

// The distinct knots of KV strictly inside (Lo, Hi), with Lo and Hi around them.
std::vector<double> SpanBreaks(const double *KV, int Count, double Lo, double Hi)
{
    std::vector<double> breaks = {Lo};
    for (int i = 0; i < Count; ++i)
        if (KV[i] > breaks.back() + 1e-12 && KV[i] < Hi - 1e-12)
            breaks.push_back(KV[i]);
    breaks.push_back(Hi);
    return breaks;
}

// The patch span [Lo, Hi] of Breaks that holds x.
void SpanOf(const std::vector<double> &Breaks, double x, double &Lo, double &Hi)
{
    size_t i = 1;
    while (i + 1 < Breaks.size() && x >= Breaks[i])
        ++i;
    Lo = Breaks[i - 1];
    Hi = Breaks[i];
}

// S(C(t)) on a B-spline surface of several patches: C is cut where it
// crosses the patches' knot lines and each piece is composed on its patch;
// the pieces meet at shared surface points and are merged back in order.
CagdCrvStruct *ComposeOnPatches(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv)
{
    const bool open = !Srf->UPeriodic && !Srf->VPeriodic &&
                      BspKnotHasOpenEC(Srf->UKnotVector, Srf->ULength, Srf->UOrder) &&
                      BspKnotHasOpenEC(Srf->VKnotVector, Srf->VLength, Srf->VOrder);
    std::unique_ptr<CagdSrfStruct, void (*)(CagdSrfStruct *)> srf(
        open ? CagdSrfCopy(Srf) : CagdCnvrtFloat2OpenSrf(Srf), CagdSrfFree);
    CrvPtr crv(CAGD_IS_BEZIER_CRV(Crv)                        ? CagdCnvrtBzr2BspCrv(Crv)
               : Crv->Periodic || !BspKnotHasOpenEC(Crv->KnotVector, Crv->Length, Crv->Order)
                   ? CagdCnvrtFloat2OpenCrv(Crv)
                   : CagdCrvCopy(Crv));
    if (!srf || !crv)
        return nullptr;
    double u0, u1, v0, v1;
    CagdSrfDomain(srf.get(), &u0, &u1, &v0, &v1);
    const std::vector<double> uBreaks =
        SpanBreaks(srf->UKnotVector, srf->ULength + srf->UOrder, u0, u1);
    const std::vector<double> vBreaks =
        SpanBreaks(srf->VKnotVector, srf->VLength + srf->VOrder, v0, v1);
    CagdPtStruct *cuts = nullptr;
    for (int axis = 1; axis <= 2; ++axis) {
        const std::vector<double> &breaks = axis == 1 ? uBreaks : vBreaks;
        for (size_t i = 1; i + 1 < breaks.size(); ++i) {
            CagdPtStruct *at = SymbCrvConstSet(crv.get(), axis, 1e-10, breaks[i]);
            if (at != nullptr) {
                CagdPtStruct *last = at;
                while (last->Pnext != nullptr)
                    last = last->Pnext;
                last->Pnext = cuts;
                cuts = at;
            }
        }
    }
    CagdCrvStruct *pieces = CagdCrvSubdivAtParams(crv.get(), cuts, 1e-10, TRUE, nullptr);
    CagdPtFreeList(cuts);
    CagdCrvStruct *result = nullptr;
    bool ok = pieces != nullptr;
    for (CagdCrvStruct *piece = pieces; ok && piece != nullptr; piece = piece->Pnext) {
        double t0, t1, uv[3];
        CagdCrvDomain(piece, &t0, &t1);
        CagdCrvEvalToE3(piece, (t0 + t1) / 2, uv);
        double min[2], max[2];
        SpanOf(uBreaks, uv[0], min[0], max[0]);
        SpanOf(vBreaks, uv[1], min[1], max[1]);
        CagdSrfStruct *region = CagdSrfRegionFromSrf2(srf.get(), min[0], max[0], min[1], max[1]);
        CagdSrfStruct *patch = region != nullptr ? CagdCnvrtBsp2BzrSrf(region) : nullptr;
        CagdSrfFree(region);
        CagdCrvStruct *part = patch != nullptr ? ComposePatch(patch, piece, min, max) : nullptr;
        CagdSrfFreeList(patch);
        if (part == nullptr) {
            ok = false;
            break;
        }
        if (result == nullptr) {
            result = part;
        } else {
            CagdCrvStruct *merged = CagdMergeCrvCrv(result, part, FALSE, FALSE);
            CagdCrvFree(result);
            CagdCrvFree(part);
            result = merged;
            ok = merged != nullptr;
        }
    }
    CagdCrvFreeList(pieces);
    if (!ok) {
        CagdCrvFree(result);
        return nullptr;
    }
    return result;
}

} // namespace

extern "C" {

CagdCrvStruct *SymbComposeCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    CrvPtr outer(CAGD_IS_BSPLINE_CRV(Crv1) ? CagdCnvrtBsp2BzrCrv(Crv1) : CagdCrvCopy(Crv1));
    if (!outer || outer->Pnext != nullptr || CAGD_IS_POWER_CRV(outer.get())) {
        // One polynomial piece only: a knot of the outer curve would split
        // the inner one where it crosses that knot.
        VornCagdFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    double tmin, tmax;
    if (!CagdCrvDomain(Crv1, &tmin, &tmax) || !(tmax > tmin))
        return nullptr;
    CrvPtr inner(NormalisedInner(Crv2, 1, &tmin, &tmax));
    if (!inner || !InnerInside(inner.get(), 1)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtCrvToMV(outer.get())), map(MvarCnvrtCrvToMV(inner.get()));
    if (!mv || !map)
        return nullptr;
    MVPtr composed(MvarMVCompose(mv.get(), map.get(), nullptr, FALSE));
    return composed ? MvarCnvrtMVToCrv(composed.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbComposeSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, int Axis,
                                 double Param)
try {
    (void)Axis;
    (void)Param;
    if (Srf == nullptr || Crv == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (CAGD_NUM_OF_PT_COORD(Crv->PType) < 2) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    CagdSrfStruct *patches = CAGD_IS_BSPLINE_SRF(Srf) ? CagdCnvrtBsp2BzrSrf(Srf) : CagdSrfCopy(Srf);
    if (patches == nullptr)
        return nullptr;
    if (patches->Pnext != nullptr && CAGD_IS_BSPLINE_SRF(Srf)) {
        CagdSrfFreeList(patches);
        return ComposeOnPatches(Srf, Crv);
    }
    if (patches->Pnext != nullptr || CAGD_IS_POWER_SRF(patches)) {
        CagdSrfFreeList(patches);
        VornCagdFatalError(CAGD_ERR_BZR_SRF_EXPECT);
        return nullptr;
    }
    double min[2], max[2];
    CagdSrfDomain(Srf, &min[0], &max[0], &min[1], &max[1]);
    CrvPtr inner(NormalisedInner(Crv, 2, min, max));
    if (!inner || !InnerInside(inner.get(), 2)) {
        CagdSrfFreeList(patches);
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtSrfToMV(patches)), map(MvarCnvrtCrvToMV(inner.get()));
    CagdSrfFreeList(patches);
    if (!mv || !map)
        return nullptr;
    MVPtr composed(MvarMVCompose(mv.get(), map.get(), nullptr, FALSE));
    return composed ? MvarCnvrtMVToCrv(composed.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbComposePeriodicSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                                         double Epsilon)
try {
    (void)Epsilon;
    return SymbComposeSrfCrv(Srf, Crv, 0, 0.0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
