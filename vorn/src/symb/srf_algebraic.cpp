// Surfaces of two curves as tensor products of their control polygons: the
// algebraic sum, the coordinate-wise product and the swung surface. Each
// result coordinate is bilinear in the two curves' homogeneous coordinates,
// so one product of the two meshes is exact, rational curves included.
#include <memory>

#include "symb_srf_extra.h"
#include "common/exception_guard.h"

namespace
{

// Copies both curves into one common form, Bezier or B-spline, then fills a mesh in which Crv1
// runs along u and Crv2 along v. The three entry points differ only in the AlgKind they pass,
// which selects the formula for a pair of control points. The operand copies are freed on return,
// while the surface passes to the caller. Exceptions are reported at the entry points and become a
// null result.
struct AlgCrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
using AlgCrvPtr = std::unique_ptr<CagdCrvStruct, AlgCrvDeleter>;

// A non-periodic copy: Bezier kept when Bezier is allowed, else B-spline.
AlgCrvPtr AlgebraicOperand(const CagdCrvStruct *Crv, bool KeepBezier)
{
    // KeepBezier is true only when both curves are Bezier. In a mixed pair the Bezier one is
    // converted, because the B-spline surface needs a knot vector in each direction.
    if (CAGD_IS_BEZIER_CRV(Crv))
        return AlgCrvPtr(KeepBezier ? CagdCrvCopy(Crv) : CagdCnvrtBzr2BspCrv(Crv));
    if (!CAGD_IS_BSPLINE_CRV(Crv)) {
        VornSymbFatalError(CAGD_ERR_WRONG_CRV);
        return nullptr;
    }
    // A periodic curve is opened first, so that the mesh can use Length points and Length + Order
    // knots as they stand.
    return AlgCrvPtr(Crv->Periodic ? CagdCnvrtPeriodic2FloatCrv(Crv) : CagdCrvCopy(Crv));
}

// Homogeneous x, y, z and w of control point i (0 for a missing coordinate).
struct AlgHmgn {
    double X, Y, Z, W;
};
// A polynomial curve gets W = 1, so the same formulas serve rational and polynomial operands.
AlgHmgn AlgebraicPoint(const CagdCrvStruct *Crv, int i)
{
    const int n = CAGD_NUM_OF_PT_COORD(Crv->PType);
    AlgHmgn p = {Crv->Points[1][i], n >= 2 ? Crv->Points[2][i] : 0.0,
                 n >= 3 ? Crv->Points[3][i] : 0.0,
                 CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0][i] : 1.0};
    return p;
}

enum class AlgKind { Sum, Product, Swung };

CagdSrfStruct *AlgebraicSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, AlgKind Kind)
{
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    const bool bezier = CAGD_IS_BEZIER_CRV(Crv1) && CAGD_IS_BEZIER_CRV(Crv2);
    AlgCrvPtr c1 = AlgebraicOperand(Crv1, bezier), c2 = AlgebraicOperand(Crv2, bezier);
    if (!c1 || !c2)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(c1->PType) || CAGD_IS_RATIONAL_PT(c2->PType);
    // One rational operand is enough to make the result rational.
    const CagdPointType ptype = rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    const int ul = c1->Length, vl = c2->Length;
    CagdSrfStruct *srf = bezier ? BzrSrfNew(ul, vl, ptype)
                                : BspSrfNew(ul, vl, c1->Order, c2->Order, ptype);
    if (srf == nullptr)
        return nullptr;
    if (!bezier) {
        for (int i = 0; i < ul + c1->Order; ++i)
            srf->UKnotVector[i] = c1->KnotVector[i];
        for (int j = 0; j < vl + c2->Order; ++j)
            srf->VKnotVector[j] = c2->KnotVector[j];
    }
    for (int j = 0; j < vl; ++j)
        for (int i = 0; i < ul; ++i) {
            const AlgHmgn a = AlgebraicPoint(c1.get(), i), b = AlgebraicPoint(c2.get(), j);
            AlgHmgn r{};
            switch (Kind) {
            case AlgKind::Sum:
                // Each term is multiplied by the other curve's weight to reach the common
                // denominator. With a.X = 2, a.W = 2, b.X = 3, b.W = 1 this gives 8 over 2, which
                // is 4 = 1 + 3.
                r = {a.X * b.W + b.X * a.W, a.Y * b.W + b.Y * a.W, a.Z * b.W + b.Z * a.W,
                     a.W * b.W};
                break;
            case AlgKind::Product: r = {a.X * b.X, a.Y * b.Y, a.Z * b.Z, a.W * b.W}; break;
            // Crv1's x scales Crv2's x and y, and Crv1's y becomes the height; b.W there cancels
            // the weight that Crv2 brings into the denominator. With unit weights, a = (2, 5) and
            // b = (3, 4) give (6, 8, 5).
            case AlgKind::Swung: r = {a.X * b.X, a.X * b.Y, a.Y * b.W, a.W * b.W}; break;
            }
            // The u index runs fastest: with ul = 4, i = 1 and j = 2 land at 9.
            const int k = j * ul + i;
            if (rational)
                srf->Points[0][k] = r.W;
            srf->Points[1][k] = r.X;
            srf->Points[2][k] = r.Y;
            srf->Points[3][k] = r.Z;
        }
    return srf;
}

} // namespace

extern "C" CagdSrfStruct *SymbAlgebraicSumSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    return AlgebraicSrf(Crv1, Crv2, AlgKind::Sum);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

extern "C" CagdSrfStruct *SymbAlgebraicProdSrf(const CagdCrvStruct *Crv1,
                                               const CagdCrvStruct *Crv2)
try {
    return AlgebraicSrf(Crv1, Crv2, AlgKind::Product);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The order of the curves matters here, as Crv1 gives the height and the scaling, whereas swapping
// them in the sum or product only exchanges u and v.
extern "C" CagdSrfStruct *SymbSwungAlgSumSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    return AlgebraicSrf(Crv1, Crv2, AlgKind::Swung);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
