// Ruled surfaces: the extrusion of a curve along a vector, and the surface
// of straight lines between two curves. u runs along the curves, v across.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

namespace
{

// Lets CrvPtr free its curve on each early return and when an exception unwinds.
struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvDeleter>;

// The knot arrays from BspKnotsMerge and BspKnotSubtrTwo are released with VornFree, so the
// default delete must not be used on them.
struct DoublesDeleter {
    void operator()(double *P) const { VornFree(P); }
};
using DoublesPtr = std::unique_ptr<double, DoublesDeleter>;

// Index of the first array in Points that the type uses: the weights at 0 when rational, otherwise
// x at 1.
inline int FirstCoord(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
}

// Crv (checked) as point type PType, a power curve as Bezier.
CagdCrvStruct *PrepareCurve(const CagdCrvStruct *Crv, CagdPointType PType)
{
    double a, b;
    // Called for its result only: a curve without a usable domain is turned down before any
    // conversion.
    if (!CagdCrvDomain(Crv, &a, &b))
        return nullptr;
    CrvPtr coerced(CagdCoerceCrvTo(Crv, PType, FALSE));
    if (!coerced)
        return nullptr;
    // After this, callers meet only Bezier and B-spline curves. The returned curve is new and
    // belongs to the caller.
    if (CAGD_IS_POWER_CRV(coerced.get()))
        return CagdCnvrtPwr2BzrCrv(coerced.get());
    return coerced.release();
}

// The direction a curve gives a surface: its order, length, end condition and knots.
tensor::Direction DirectionOf(const CagdCrvStruct *Crv)
{
    tensor::Direction dir;
    if (CAGD_IS_BSPLINE_CRV(Crv)) {
        dir.Order = Crv->Order;
        dir.Length = Crv->Length;
        dir.Periodic = Crv->Periodic != FALSE;
        dir.KV.assign(Crv->KnotVector, Crv->KnotVector + CAGD_CRV_KV_LEN(Crv));
    } else {
        // A Bezier curve carries no knot vector, so it gets the knots of a single span.
        tensor::SetBezierKnots(dir, Crv->Order);
    }
    return dir;
}

// A two-row spline: row 0 from First, row 1 from Second (same structure and
// point type), linear across.
tensor::Spline TwoRows(const CagdCrvStruct *First, const CagdCrvStruct *Second)
{
    tensor::Spline s;
    s.Dims = 2;
    s.PType = First->PType;
    // Structure comes from First alone and the knots of Second are never read, so the two curves
    // must already agree in order, length and knots.
    s.Dir[0] = DirectionOf(First);
    tensor::SetBezierKnots(s.Dir[1], 2);
    s.Allocate();
    const int first = FirstCoord(s.PType), len = First->Length;
    // Rows are stored one after the other: with len 4, point 1 of Second lands at index 5.
    for (int c = 0; c < s.Size(); ++c)
        for (int i = 0; i < len; ++i) {
            s.Coords[c][static_cast<size_t>(i)] = First->Points[first + c][i];
            s.Coords[c][static_cast<size_t>(len + i)] = Second->Points[first + c][i];
        }
    return s;
}

// Two open B-splines of one order brought onto one knot vector (C2 takes
// C1's domain first).
bool MakeKnotsCompatible(CrvPtr &C1, CrvPtr &C2)
{
    double a, b;
    CagdCrvDomain(C1.get(), &a, &b);
    // Must precede the merge, since knots are compared by value: with C1 on [0, 1] and C2 on [2,
    // 6], a knot of C2 at 4 becomes 0.5.
    if (!CagdCrvSetDomain(C2.get(), a, b))
        return false;
    const int len1 = CAGD_CRV_KV_LEN(C1.get()), len2 = CAGD_CRV_KV_LEN(C2.get());
    int mergedLen = 0;
    DoublesPtr merged(BspKnotsMerge(C1->KnotVector, len1, C2->KnotVector, len2, &mergedLen));
    if (!merged)
        return false;
    CrvPtr *curves[2] = {&C1, &C2};
    // Each curve gets the merged knots it lacks. If C1 has an inner knot at 0.3 and C2 one at 0.6,
    // C1 gains 0.6 and C2 gains 0.3, and neither changes shape.
    for (CrvPtr *crv : curves) {
        int missingLen = 0;
        DoublesPtr missing(BspKnotSubtrTwo(merged.get(), mergedLen, (*crv)->KnotVector,
                                           CAGD_CRV_KV_LEN(crv->get()), &missingLen));
        // Null means failure; a curve that lacks nothing is reported by missingLen 0.
        if (!missing)
            return false;
        if (missingLen > 0) {
            CrvPtr refined(CagdCrvRefineAtParams(crv->get(), FALSE, missing.get(), missingLen));
            if (!refined)
                return false;
            *crv = std::move(refined);
        }
    }
    // Knots that differed by less than the snapping tolerance may leave the
    // two vectors a rounding apart; the first one is kept.
    if (C1->Length != C2->Length) {
        VornCagdFatalError(CAGD_ERR_CRVS_INCOMPATIBLE);
        return false;
    }
    // Equal lengths and the shared order give both vectors the same count, so the copy fits.
    std::copy(C1->KnotVector, C1->KnotVector + CAGD_CRV_KV_LEN(C1.get()), C2->KnotVector);
    return true;
}

} // namespace

extern "C" {

CagdSrfStruct *CagdExtrudeSrf(const CagdCrvStruct *Crv, const CagdVecStruct *Vec)
try {
    if (Vec == nullptr || !std::isfinite(Vec->Vec[0]) || !std::isfinite(Vec->Vec[1]) ||
        !std::isfinite(Vec->Vec[2])) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    if (Crv == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    // Merging with E3 gives a planar curve a z coordinate, so all three components of Vec have
    // somewhere to go.
    const CagdPointType ptype = CagdMergePointType(Crv->PType, CAGD_PT_E3_TYPE);
    CrvPtr crv(PrepareCurve(Crv, ptype));
    if (!crv)
        return nullptr;
    // The far row is the curve moved by Vec: X + w Vec in homogeneous form.
    CrvPtr moved(CagdCrvCopy(crv.get()));
    if (!moved) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(ptype);
    for (int i = 0; i < moved->Length; ++i) {
        // Stored coordinates are multiplied by the weight, so the offset must be too: x = 3 with w
        // = 2 is stored as 6, and moving by 5 gives 16, which is 8 after division.
        const double w = rational ? moved->Points[0][i] : 1.0;
        for (int c = 0; c < 3; ++c)
            moved->Points[c + 1][i] += w * Vec->Vec[c];
    }
    const tensor::Spline s = TwoRows(crv.get(), moved.get());
    // Across, the surface is a single linear span, so the curve alone decides the basis.
    return SplineToSrf(s, CAGD_IS_BEZIER_CRV(crv.get()) ? tensor::Basis::Bezier
                                                        : tensor::Basis::BSpline);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdRuledSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int OtherOrder,
                            int OtherLen)
try {
    // Two points of order 2 across are the least a ruled surface can have, and a direction needs
    // at least as many points as its order.
    if (OtherOrder < 2 || OtherOrder > CAGD_MAX_ORDER || OtherLen < OtherOrder) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    const CagdPointType ptype = CagdMergePointType(Crv1->PType, Crv2->PType);
    // c2 stays null when c1 failed, so one test covers both curves. The conversion to open curves
    // below does the same.
    CrvPtr c1(PrepareCurve(Crv1, ptype)), c2(c1 ? PrepareCurve(Crv2, ptype) : nullptr);
    if (!c2)
        return nullptr;
    const bool bezier = CAGD_IS_BEZIER_CRV(c1.get()) && CAGD_IS_BEZIER_CRV(c2.get());
    if (!bezier) {
        // One B-spline is enough to send both curves this way, since MakeKnotsCompatible needs
        // open knot vectors on both.
        c1.reset(CagdCnvrtFloat2OpenCrv(c1.get()));
        c2.reset(c1 ? CagdCnvrtFloat2OpenCrv(c2.get()) : nullptr);
        if (!c2)
            return nullptr;
    }
    // Orders are made equal before the knots are merged, because raising the degree changes the
    // knot vector.
    const int order = std::max(c1->Order, c2->Order);
    for (CrvPtr *crv : {&c1, &c2})
        if ((*crv)->Order < order) {
            crv->reset(CagdCrvDegreeRaiseN(crv->get(), order));
            if (!*crv)
                return nullptr;
        }
    // Two Bezier curves of equal order already share their structure and need no merge.
    if (!bezier && !MakeKnotsCompatible(c1, c2))
        return nullptr;

    tensor::Spline s = TwoRows(c1.get(), c2.get());
    // Raises the straight lines across to OtherOrder without changing them: for order 4, a line
    // from P to Q gets the points P, (2P + Q) / 3, (P + 2Q) / 3 and Q. It runs before the
    // insertion because the lines are passed as Bezier.
    if (OtherOrder > 2 && !tensor::MapLines(
                              s, 1, CAGD_CBEZIER_TYPE,
                              [OtherOrder](const CagdCrvStruct *Line) {
                                  return CagdCrvDegreeRaiseN(Line, OtherOrder);
                              },
                              s, VornCagdFatalError))
        return nullptr;
    // Each inserted knot adds one point across, evenly spaced in the parameter: OtherOrder 3 and
    // OtherLen 5 insert 1/3 and 2/3.
    if (OtherLen > OtherOrder) {
        const int n = OtherLen - OtherOrder;
        std::vector<double> knots(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            knots[static_cast<size_t>(i)] = static_cast<double>(i + 1) / (n + 1);
        tensor::InsertKnots(s, 1, knots.data(), n, s);
    }
    // Inserted knots split the direction across into several spans, so the result can be Bezier
    // only when none were added.
    return SplineToSrf(s, bezier && OtherLen == OtherOrder ? tensor::Basis::Bezier
                                                           : tensor::Basis::BSpline);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
