// Subdivision of a curve into two at a parameter.
#include <algorithm>

#include "cagd.h"
#include "common/bsp_basis.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// t strictly inside the domain (a cut at an end would leave an empty piece).
bool InteriorParam(const CagdCrvStruct *Crv, double &t)
{
    double a, b;
    CrvDomain(Crv, a, b);
    if (!ClampParam(t, a, b))
        return false;
    // ClampParam has already pulled t into [a, b], so a value a hair outside the domain arrives
    // here as an end and is refused below. The margin also refuses cuts so near an end that
    // SnapToKnot could move them onto it. Since t is a reference, the caller goes on with the
    // clamped value.
    const double tol = ParamTol(a, b);
    if (t <= a + tol || t >= b - tol) {
        VornCagdFatalError(CAGD_ERR_T_NOT_IN_CRV);
        return false;
    }
    return true;
}

// The result is a chain of two curves, left first and right as its Pnext, both owned by the
// caller. Both halves keep the order and point type of Crv.
CagdCrvStruct *BzrSplit(const CagdCrvStruct *Crv, double t)
{
    CrvPtr left(BzrCrvNew(Crv->Length, Crv->PType));
    CrvPtr right(BzrCrvNew(Crv->Length, Crv->PType));
    if (!left || !right) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    // The weight is split like any other stored coordinate, so a rational curve needs no division
    // here.
    vorn::bsp::BezierSplit(StoredCoords(Crv), 1, Crv->Order, CAGD_PT_SIZE(Crv->PType), t,
                           StoredCoords(left.get()), StoredCoords(right.get()), 1);
    left->Pnext = right.release();
    return left.release();
}

CagdCrvStruct *BspSplit(const CagdCrvStruct *Crv, double t)
{
    const int order = Crv->Order;
    // KnotMult counts exact equality only. Without the snap, a t just beside a knot would get a
    // full set of new knots next to the old one, leaving a sliver span.
    t = SnapToKnot(Crv, t);
    double knots[CAGD_MAX_ORDER];
    int n = 0;
    // Only the copies still lacking are added: for order 4 and a t that is already a simple knot,
    // m runs 1..3 and n becomes 3. At most Order values are written, which fits CAGD_MAX_ORDER.
    for (int m = KnotMult(Crv, t); m < order; ++m)
        knots[n++] = t;
    CrvPtr refined(n > 0 ? BspInsertSorted(Crv, knots, n) : CagdCrvCopy(Crv));
    if (!refined)
        return nullptr;

    // With t of multiplicity Order at KV[cut .. cut + Order - 1], the points
    // before cut belong to the left piece and the rest to the right one.
    const double *kv = refined->KnotVector;
    const int kvLen = CAGD_CRV_KV_LEN(refined.get());
    // lower_bound gives the first knot equal to t. Cutting 0 0 0 0 1 1 1 1 (order 4) at 0.5 gives
    // a refined Length of 8 and cut = 4, so each side gets 4 points.
    const int cut = static_cast<int>(std::lower_bound(kv, kv + kvLen, t) - kv);
    const int leftLen = cut, rightLen = refined->Length - cut;
    CrvPtr left(NewBsp(leftLen, order, Crv->PType));
    CrvPtr right(NewBsp(rightLen, order, Crv->PType));
    if (!left || !right)
        return nullptr;
    // The Order copies of t go to both pieces: they end the left knot vector and start the right
    // one, which gives both an open end at the cut.
    for (int i = 0; i < leftLen + order; ++i)
        left->KnotVector[i] = kv[i];
    for (int i = 0; i < rightLen + order; ++i)
        right->KnotVector[i] = kv[cut + i];
    for (int i = 0; i < leftLen; ++i)
        CopyPoint(refined.get(), i, left.get(), i);
    for (int i = 0; i < rightLen; ++i)
        CopyPoint(refined.get(), cut + i, right.get(), i);
    left->Pnext = right.release();
    return left.release();
}

} // namespace

extern "C" {

CagdCrvStruct *BzrCrvSubdivAtParam(const CagdCrvStruct *Crv, double t)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (!CAGD_IS_BEZIER_CRV(Crv)) {
        VornCagdFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    return InteriorParam(Crv, t) ? BzrSplit(Crv, t) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspCrvSubdivAtParam(const CagdCrvStruct *Crv, double t)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (!CAGD_IS_BSPLINE_CRV(Crv)) {
        VornCagdFatalError(CAGD_ERR_BSP_CRV_EXPECT);
        return nullptr;
    }
    if (!InteriorParam(Crv, t))
        return nullptr;
    // BspSplit takes its points by plain index up to Length, so a periodic curve is first unrolled
    // into a floating one. The parameters stay the same, so the t checked above remains valid.
    CrvPtr flt(ToFloatBsp(Crv));
    return flt ? BspSplit(flt.get(), t) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCrvSubdivAtParam(const CagdCrvStruct *Crv, double t)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    switch (Crv->GType) {
    case CAGD_CBEZIER_TYPE:
        return BzrCrvSubdivAtParam(Crv, t);
    case CAGD_CBSPLINE_TYPE:
        return BspCrvSubdivAtParam(Crv, t);
    default: {
        // A power curve is split through its Bezier form, which shares the domain [0, 1], and each
        // half is converted back. The halves stay owned by their CrvPtr, so the intermediate chain
        // is freed on every return.
        if (!InteriorParam(Crv, t))
            return nullptr;
        CrvPtr bzr(CagdCnvrtPwr2BzrCrv(Crv));
        if (!bzr)
            return nullptr;
        CrvPtr halves(BzrSplit(bzr.get(), t));
        if (!halves)
            return nullptr;
        CrvPtr left(CagdCnvrtBzr2PwrCrv(halves.get()));
        CrvPtr right(CagdCnvrtBzr2PwrCrv(halves->Pnext));
        if (!left || !right)
            return nullptr;
        left->Pnext = right.release();
        return left.release();
    }
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
