// Exact compositions C1(C2(t)) and S(C(t)): the outer freeform, one
// polynomial or rational piece, is composed with the inner curve (scaled so
// that the outer domain becomes [0, 1]) by the multivariate composition.
#include <cmath>
#include <memory>

#include "cagd.h"
#include "mvar.h"
#include "symb.h"
#include "symb/compose_spans.h"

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

} // namespace

extern "C" {

CagdCrvStruct *SymbComposeCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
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
}

CagdCrvStruct *SymbComposeSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, int Axis,
                                 double Param)
{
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
    if (patches->Pnext != nullptr && !CAGD_IS_POWER_SRF(patches)) {
        // Several patches: composed knot cell by knot cell.
        CagdSrfFreeList(patches);
        CagdCrvStruct *first = CagdCrvCopy(Crv);
        if (first == nullptr)
            return nullptr;
        CagdCrvFreeList(first->Pnext);
        first->Pnext = nullptr;
        CagdCrvStruct *composed = vorn::symb::ComposeSrfCrvBySpans(Srf, first);
        CagdCrvFree(first);
        return composed;
    }
    if (CAGD_IS_POWER_SRF(patches)) {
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
}

CagdCrvStruct *SymbComposePeriodicSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                                         double Epsilon)
{
    (void)Epsilon;
    return SymbComposeSrfCrv(Srf, Crv, 0, 0.0);
}

} // extern "C"
