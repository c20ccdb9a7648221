// Trivariates of a curve and a surface as tensor products of their control
// meshes: the algebraic sum, the coordinate-wise product and the swung volume. Each result coordinate is
// bilinear in the two homogeneous meshes, so one product is exact, rational
// inputs included.
#include <algorithm>
#include <memory>

#include "triv_extra.h"
#include "common/exception_guard.h"

namespace
{

// The operand copies are held through these deleters, so each return from TvAlgebraic frees them.
struct TvAlgCrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
struct TvAlgSrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using TvAlgCrvPtr = std::unique_ptr<CagdCrvStruct, TvAlgCrvDeleter>;
using TvAlgSrfPtr = std::unique_ptr<CagdSrfStruct, TvAlgSrfDeleter>;

// Non-periodic copies: Bezier kept when Bezier is allowed, else B-spline.
TvAlgCrvPtr TvAlgCrvOperand(const CagdCrvStruct *Crv, bool KeepBezier)
{
    // Both operands must end up in the same form: if only one is Bezier it is converted to
    // B-spline, so that both have knots to copy.
    if (CAGD_IS_BEZIER_CRV(Crv))
        return TvAlgCrvPtr(KeepBezier ? CagdCrvCopy(Crv) : CagdCnvrtBzr2BspCrv(Crv));
    if (Crv->GType != CAGD_CBSPLINE_TYPE) {
        VornTrivFatalError(CAGD_ERR_WRONG_CRV);
        return nullptr;
    }
    // A periodic curve is made non-periodic, because TvAlgebraic copies exactly Length + Order
    // knots and reads Length control points.
    return TvAlgCrvPtr(Crv->Periodic ? CagdCnvrtPeriodic2FloatCrv(Crv) : CagdCrvCopy(Crv));
}

TvAlgSrfPtr TvAlgSrfOperand(const CagdSrfStruct *Srf, bool KeepBezier)
{
    // Same rules as for the curve; being periodic in one direction is enough to convert.
    if (CAGD_IS_BEZIER_SRF(Srf))
        return TvAlgSrfPtr(KeepBezier ? CagdSrfCopy(Srf) : CagdCnvrtBzr2BspSrf(Srf));
    if (!CAGD_IS_BSPLINE_SRF(Srf)) {
        VornTrivFatalError(CAGD_ERR_WRONG_SRF);
        return nullptr;
    }
    return TvAlgSrfPtr(Srf->UPeriodic || Srf->VPeriodic ? CagdCnvrtPeriodic2FloatSrf(Srf)
                                                        : CagdSrfCopy(Srf));
}

// Homogeneous x, y, z and w of control point i (0 for a missing coordinate).
struct TvAlgHmgn {
    double X, Y, Z, W;
};
// Slot 0 holds the weight and the coordinates start at slot 1. A type without weights gets W = 1,
// which lets the same formulas serve both cases.
TvAlgHmgn TvAlgPoint(CagdPointType PType, double *const *Points, int i)
{
    const int n = CAGD_NUM_OF_PT_COORD(PType);
    return {Points[1][i], n >= 2 ? Points[2][i] : 0.0, n >= 3 ? Points[3][i] : 0.0,
            CAGD_IS_RATIONAL_PT(PType) ? Points[0][i] : 1.0};
}

// With Euclidean points P on the curve and Q on the surface, Sum is P + Q, Prod multiplies
// coordinate by coordinate, and Swung is (Px Qx, Px Qy, Py + Qz).
enum class TvAlgKind { Sum, Swung, Prod };

// The result's u follows the curve, its v and w the surface's u and v. It is Bezier only when both
// inputs are.
TrivTVStruct *TvAlgebraic(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, TvAlgKind Kind)
{
    if (Crv == nullptr || Srf == nullptr) {
        VornTrivFatalError(Crv == nullptr ? CAGD_ERR_UNDEF_CRV : CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    const bool bezier = CAGD_IS_BEZIER_CRV(Crv) && CAGD_IS_BEZIER_SRF(Srf);
    TvAlgCrvPtr c = TvAlgCrvOperand(Crv, bezier);
    TvAlgSrfPtr s = TvAlgSrfOperand(Srf, bezier);
    if (!c || !s)
        return nullptr;
    // One rational input makes the result rational, since the weights are multiplied.
    const bool rational = CAGD_IS_RATIONAL_PT(c->PType) || CAGD_IS_RATIONAL_PT(s->PType);
    const CagdPointType ptype = rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    const int ul = c->Length, vl = s->ULength, wl = s->VLength;
    TrivTVStruct *tv = bezier ? TrivBzrTVNew(ul, vl, wl, ptype)
                              : TrivBspTVNew(ul, vl, wl, c->Order, s->UOrder, s->VOrder, ptype);
    if (tv == nullptr)
        return nullptr;
    if (!bezier) {
        // Overwrites the knots set at allocation. Lengths and orders came from the same operands,
        // so the counts agree.
        std::copy(c->KnotVector, c->KnotVector + ul + c->Order, tv->UKnotVector);
        std::copy(s->UKnotVector, s->UKnotVector + vl + s->UOrder, tv->VKnotVector);
        std::copy(s->VKnotVector, s->VKnotVector + wl + s->VOrder, tv->WKnotVector);
    }
    for (int k = 0; k < wl; k++)
        for (int j = 0; j < vl; j++) {
            const TvAlgHmgn q = TvAlgPoint(s->PType, s->Points, j + k * vl);
            for (int i = 0; i < ul; i++) {
                const TvAlgHmgn p = TvAlgPoint(c->PType, c->Points, i);
                const int at = TRIV_MESH_UVW(tv, i, j, k);
                double x, y, z;
                // Homogeneous: w1 w2 (P / w1 + Q / w2) = w2 P + w1 Q, and the
                // products of Euclidean coordinates scale by w1 w2.
                if (Kind == TvAlgKind::Sum) {
                    // Example: a curve X of 2 with weight 2 (Euclidean 1) and a surface X of 3
                    // with weight 1 give 1 * 2 + 2 * 3 = 8 over weight 2, which is 4 = 1 + 3.
                    x = q.W * p.X + p.W * q.X;
                    y = q.W * p.Y + p.W * q.Y;
                    z = q.W * p.Z + p.W * q.Z;
                } else if (Kind == TvAlgKind::Prod) {
                    x = p.X * q.X;
                    y = p.Y * q.Y;
                    z = p.Z * q.Z;
                } else {
                    // The curve's x scales the surface's x and y, and its y is added to the
                    // surface's z; its own z is not read. With unit weights, curve (2, 5) and
                    // surface (0.6, 0.8, 1) give (1.2, 1.6, 6).
                    x = p.X * q.X;
                    y = p.X * q.Y;
                    z = q.W * p.Y + p.W * q.Z;
                }
                tv->Points[1][at] = x;
                tv->Points[2][at] = y;
                tv->Points[3][at] = z;
                // Without a rational input both weights are 1 and the result type has no weight
                // slot to fill.
                if (rational)
                    tv->Points[0][at] = p.W * q.W;
            }
        }
    return tv;
}

} // namespace

TrivTVStruct *TrivAlgebraicSumTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf)
try {
    return TvAlgebraic(Crv, Srf, TvAlgKind::Sum);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivSwungAlgSumTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf)
try {
    return TvAlgebraic(Crv, Srf, TvAlgKind::Swung);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivAlgebraicProdTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf)
try {
    return TvAlgebraic(Crv, Srf, TvAlgKind::Prod);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
