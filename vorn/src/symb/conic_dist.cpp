// The conic-distance field of two planar curves.
//
// For the points P1 = C1(t1), P2 = C2(t2) and their normals N1, N2 (the
// tangents turned a quarter, not unit), the normal lines meet at
// M = P1 + (a / D) N1 = P2 + (b / D) N2, with D = N1 x N2,
// a = (P2 - P1) x N2 and b = (P2 - P1) x N1 (2D cross products). With
// e = |P1 - M| and i = |P2 - M|, e + i = d or |e - i| = d exactly when
// (e^2 + i^2 - d^2)^2 = 4 e^2 i^2, which times D^4 is the polynomial
//   (a^2 |N1|^2 + b^2 |N2|^2 - d^2 D^2)^2 - 4 a^2 b^2 |N1|^2 |N2|^2,
// the field returned: its zero set holds the pairs whose normals meet at a
// point of the "ellipse" (sum d) or "hyperbola" (difference d) with the two
// curves as foci.
#include <memory>

#include "cagd_bsp_basis.h"
#include "symb.h"
#include "symb_conic_dist.h"
#include "common/exception_guard.h"

namespace vorn::conic_dist {

struct SrfFree {
    void operator()(CagdSrfStruct *S) const { CagdSrfFreeList(S); }
};
struct CrvFree {
    void operator()(CagdCrvStruct *C) const { CagdCrvFreeList(C); }
};
using DistSrfPtr = std::unique_ptr<CagdSrfStruct, SrfFree>;
using DistCrvPtr = std::unique_ptr<CagdCrvStruct, CrvFree>;

// An open B-spline copy of Crv (a Bezier or periodic one converted).
DistCrvPtr OpenBsp(const CagdCrvStruct *Crv)
{
    if (Crv->GType == CAGD_CBEZIER_TYPE)
        return DistCrvPtr(CagdCnvrtBzr2BspCrv(Crv));
    if (Crv->GType != CAGD_CBSPLINE_TYPE)
        return nullptr;
    return DistCrvPtr(CagdCnvrtBsp2OpenCrv(Crv));
}

// Crv (open B-spline) as a surface over its own parameter in u (AlongU) or v,
// constant across over [Min, Max].
DistSrfPtr Spread(const CagdCrvStruct *Crv, bool AlongU, double Min, double Max)
{
    const int n = Crv->Length, o = Crv->Order;
    CagdSrfStruct *srf = AlongU ? BspSrfNew(n, 2, o, 2, Crv->PType)
                                : BspSrfNew(2, n, 2, o, Crv->PType);
    if (srf == nullptr)
        return nullptr;
    double *crvKv = AlongU ? srf->UKnotVector : srf->VKnotVector;
    double *lineKv = AlongU ? srf->VKnotVector : srf->UKnotVector;
    for (int i = 0; i < n + o; ++i)
        crvKv[i] = Crv->KnotVector[i];
    lineKv[0] = lineKv[1] = Min;
    lineKv[2] = lineKv[3] = Max;
    const int first = CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1;
    for (int c = first; c <= CAGD_NUM_OF_PT_COORD(Crv->PType); ++c)
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 2; ++k)
                srf->Points[c][AlongU ? k * n + i : i * 2 + k] = Crv->Points[c][i];
    return DistSrfPtr(srf);
}

// The normal (-y', x') of a curve spread as above.
DistSrfPtr SpreadNormal(const CagdCrvStruct *Crv, bool AlongU, double Min, double Max)
{
    DistCrvPtr d(CagdCrvDerive(Crv));
    if (!d)
        return nullptr;
    DistCrvPtr open = OpenBsp(d.get());
    if (!open)
        return nullptr;
    DistCrvPtr e2(CagdCoerceCrvTo(open.get(), CAGD_IS_RATIONAL_PT(open->PType) ? CAGD_PT_P2_TYPE
                                                                            : CAGD_PT_E2_TYPE,
                              FALSE));
    if (!e2)
        return nullptr;
    for (int i = 0; i < e2->Length; ++i) {
        const double x = e2->Points[1][i];
        e2->Points[1][i] = -e2->Points[2][i];
        e2->Points[2][i] = x;
    }
    return Spread(e2.get(), AlongU, Min, Max);
}

// The z component of A x B (two planar fields) as a scalar field.
DistSrfPtr Cross2D(const CagdSrfStruct *A, const CagdSrfStruct *B)
{
    DistSrfPtr cross(SymbSrfCrossProd(A, B));
    if (!cross)
        return nullptr;
    std::swap(cross->Points[1], cross->Points[3]);
    return DistSrfPtr(CagdCoerceSrfTo(cross.get(), CAGD_IS_RATIONAL_PT(cross->PType)
                                                   ? CAGD_PT_P1_TYPE
                                                   : CAGD_PT_E1_TYPE,
                                  FALSE));
}

DistSrfPtr Mult(const CagdSrfStruct *A, const CagdSrfStruct *B)
{
    return A != nullptr && B != nullptr ? DistSrfPtr(SymbSrfMult(A, B)) : nullptr;
}

} // namespace vorn::conic_dist

extern "C" {

CagdSrfStruct *SymbConicDistCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                   double Dist)
try {
    using namespace vorn::conic_dist;
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    DistCrvPtr c1 = OpenBsp(Crv1), c2 = OpenBsp(Crv2);
    if (!c1 || !c2)
        return nullptr;
    // Planar: the x and y of every point (homogeneous when rational).
    const auto planar = [](const CagdCrvStruct *C) {
        return DistCrvPtr(CagdCoerceCrvTo(C, CAGD_IS_RATIONAL_PT(C->PType) ? CAGD_PT_P2_TYPE
                                                                      : CAGD_PT_E2_TYPE,
                                      FALSE));
    };
    c1 = planar(c1.get());
    c2 = planar(c2.get());
    if (!c1 || !c2)
        return nullptr;
    double a0, a1, b0, b1;
    if (!CagdCrvDomain(c1.get(), &a0, &a1) || !CagdCrvDomain(c2.get(), &b0, &b1))
        return nullptr;
    DistSrfPtr p1 = Spread(c1.get(), true, b0, b1), p2 = Spread(c2.get(), false, a0, a1);
    DistSrfPtr n1 = SpreadNormal(c1.get(), true, b0, b1), n2 = SpreadNormal(c2.get(), false, a0, a1);
    if (!p1 || !p2 || !n1 || !n2)
        return nullptr;
    DistSrfPtr diff(SymbSrfSub(p2.get(), p1.get()));
    if (!diff)
        return nullptr;
    DistSrfPtr d = Cross2D(n1.get(), n2.get()), a = Cross2D(diff.get(), n2.get()),
           b = Cross2D(diff.get(), n1.get());
    DistSrfPtr l1(SymbSrfDotProd(n1.get(), n1.get())), l2(SymbSrfDotProd(n2.get(), n2.get()));
    if (!d || !a || !b || !l1 || !l2)
        return nullptr;
    DistSrfPtr a2 = Mult(a.get(), a.get()), b2 = Mult(b.get(), b.get()), d2 = Mult(d.get(), d.get());
    DistSrfPtr e2 = Mult(a2.get(), l1.get()), i2 = Mult(b2.get(), l2.get());
    if (!d2 || !e2 || !i2)
        return nullptr;
    DistSrfPtr dd(SymbSrfScalarScale(d2.get(), Dist * Dist));
    DistSrfPtr sum(SymbSrfAdd(e2.get(), i2.get()));
    DistSrfPtr inner(sum && dd ? SymbSrfSub(sum.get(), dd.get()) : nullptr);
    DistSrfPtr inner2 = Mult(inner.get(), inner.get()), prod = Mult(e2.get(), i2.get());
    DistSrfPtr prod4(prod ? SymbSrfScalarScale(prod.get(), 4.0) : nullptr);
    if (!inner2 || !prod4)
        return nullptr;
    return SymbSrfSub(inner2.get(), prod4.get());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
