// The piece of a curve over a sub-interval of its domain.
#include <algorithm>
#include <cmath>
#include <utility>

#include "cagd.h"
#include "common/bsp_basis.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

namespace vorn::cagd {

// Cuts a piece out of a curve by a method that depends on its type. A B-spline gets full knot
// multiplicity at both ends and the knots and points between are copied out, so the piece keeps
// its original parameters. A Bezier curve is split twice and its piece runs over [0, 1] again; a
// power curve takes the same route by way of Bezier form. CagdCrvRegionFromCrv orders and clamps
// the parameters before choosing.
CagdCrvStruct *BspRegion(const CagdCrvStruct *Crv, double t1, double t2)
{
    const int order = Crv->Order;
    t1 = SnapToKnot(Crv, t1);
    t2 = SnapToKnot(Crv, t2);
    // Two distinct parameters can snap onto the same knot, which leaves an empty interval.
    if (!(t2 > t1)) {
        VornCagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    // Both ends get full multiplicity: the piece between them is then an open
    // B-spline of its own.
    double knots[2 * CAGD_MAX_ORDER];
    // The knots for t1 go in before those for t2, which gives the ascending order insertion needs;
    // at most twice the order are added.
    int n = 0;
    for (int m = KnotMult(Crv, t1); m < order; ++m)
        knots[n++] = t1;
    for (int m = KnotMult(Crv, t2); m < order; ++m)
        knots[n++] = t2;
    CrvPtr refined(n > 0 ? BspInsertSorted(Crv, knots, n) : CagdCrvCopy(Crv));
    if (!refined)
        return nullptr;

    const double *kv = refined->KnotVector;
    const int kvLen = CAGD_CRV_KV_LEN(refined.get());
    // The first copy of t1 and the last copy of t2 bound the piece. With order 3 and refined knots
    // 0 0 0 1 1 1 2 2 2 3 3 3, the region [1, 2] has first 3, last 8 and len 3, taking points 3 to
    // 5.
    const int first = static_cast<int>(std::lower_bound(kv, kv + kvLen, t1) - kv);
    const int last = static_cast<int>(std::upper_bound(kv, kv + kvLen, t2) - kv) - 1;
    const int len = last - first + 1 - order;
    CagdCrvStruct *out = NewBsp(len, order, Crv->PType);
    if (out == nullptr)
        return nullptr;
    for (int i = 0; i < len + order; ++i)
        out->KnotVector[i] = kv[first + i];
    for (int i = 0; i < len; ++i)
        CopyPoint(refined.get(), first + i, out, i);
    return out;
}

} // namespace vorn::cagd

using namespace vorn::cagd;

namespace {

// Expects 0 <= t1 < t2 <= 1, so the division below cannot be by zero.
CagdCrvStruct *BzrRegion(const CagdCrvStruct *Crv, double t1, double t2)
{
    CagdCrvStruct *out = BzrCrvNew(Crv->Length, Crv->PType);
    if (out == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    const int size = CAGD_PT_SIZE(Crv->PType), order = Crv->Order;
    double *const *dst = StoredCoords(out);
    // [0, t2] first, then [t1 / t2, 1] of that piece.
    vorn::bsp::BezierSplit(StoredCoords(Crv), 1, order, size, t2, dst, nullptr, 1);
    // The second split works in place and rescales t1: for [0.25, 0.5] it cuts the first half at
    // 0.5.
    if (t1 > 0.0)
        vorn::bsp::BezierSplit(dst, 1, order, size, t1 / t2, nullptr, dst, 1);
    return out;
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCrvRegionFromCrv(const CagdCrvStruct *Crv, double t1, double t2)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    // Swapped parameters name the same piece; its direction does not change.
    if (t1 > t2)
        std::swap(t1, t2);
    double a, b;
    CrvDomain(Crv, a, b);
    if (!ClampParam(t1, a, b) || !ClampParam(t2, a, b))
        return nullptr;
    // Intervals within the parameter tolerance are refused before any splitting.
    if (t2 - t1 <= ParamTol(a, b)) {
        VornCagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    switch (Crv->GType) {
    case CAGD_CBEZIER_TYPE:
        return BzrRegion(Crv, t1, t2);
    case CAGD_CPOWER_TYPE: {
        CrvPtr bzr(CagdCnvrtPwr2BzrCrv(Crv));
        if (!bzr)
            return nullptr;
        CrvPtr piece(BzrRegion(bzr.get(), t1, t2));
        return piece ? CagdCnvrtBzr2PwrCrv(piece.get()) : nullptr;
    }
    default: {
        CrvPtr flt(ToFloatBsp(Crv));
        return flt ? BspRegion(flt.get(), t1, t2) : nullptr;
    }
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
