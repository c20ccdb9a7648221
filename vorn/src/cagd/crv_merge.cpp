// Joining curves end to start into one open B-spline.
#include <algorithm>
#include <cmath>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

double Distance(const double a[3], const double b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

bool EndPoints(const CagdCrvStruct *Crv, double Start[3], double End[3])
{
    double a, b;
    CrvDomain(Crv, a, b);
    return CagdCrvEvalToE3(Crv, a, Start) && CagdCrvEvalToE3(Crv, b, End);
}

// Crv as an open B-spline of PType and Order.
CagdCrvStruct *Prepare(const CagdCrvStruct *Crv, CagdPointType PType, int Order)
{
    // Each stage builds a new curve and frees the one before it, so the input is untouched and the
    // caller owns the result.
    CrvPtr typed(Crv->PType == PType ? CagdCrvCopy(Crv) : CagdCoerceCrvTo(Crv, PType, FALSE));
    if (!typed)
        return nullptr;
    CrvPtr open(ToOpenBsp(typed.get()));
    if (!open)
        return nullptr;
    if (open->Order == Order)
        return open.release();
    // Order must not be below the curve's own, since the degree is only raised. The merge passes
    // the larger of the two orders.
    return CagdCrvDegreeRaiseN(open.get(), Order);
}

} // namespace

extern "C" {

// Brings both curves to a common point type and order, then joins the end of the first to the
// start of the second. The result keeps the parameters of the first curve and shifts those of the
// second behind them. The inputs are not modified.
CagdCrvStruct *CagdMergeCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                               VornBType Discont, VornBType MinDist)
try {
    if (!CheckCrv(Crv1) || !CheckCrv(Crv2))
        return nullptr;
    CrvPtr reversed1, reversed2;
    if (MinDist) {
        double s1[3], e1[3], s2[3], e2[3];
        if (!EndPoints(Crv1, s1, e1) || !EndPoints(Crv2, s2, e2))
            return nullptr;
        // Candidates: as given, Crv2 reversed, Crv1 reversed, both reversed.
        const double dist[4] = {Distance(e1, s2), Distance(e1, e2), Distance(s1, s2),
                                Distance(s1, e2)};
        // The first smallest distance wins, so on a tie the curves as given are preferred to any
        // reversal.
        const int best = static_cast<int>(std::min_element(dist, dist + 4) - dist);
        if (best == 1 || best == 3) {
            // Crv2 now points to a curve owned by reversed2, which must therefore outlive the
            // merge.
            reversed2.reset(CagdCrvReverse(Crv2));
            Crv2 = reversed2.get();
        }
        if (best == 2 || best == 3) {
            reversed1.reset(CagdCrvReverse(Crv1));
            Crv1 = reversed1.get();
        }
        if (Crv1 == nullptr || Crv2 == nullptr)
            return nullptr;
    }

    const CagdPointType ptype = CagdMergePointType(Crv1->PType, Crv2->PType);
    const int order = std::max(Crv1->Order, Crv2->Order);
    CrvPtr a(Prepare(Crv1, ptype, order)), b(Prepare(Crv2, ptype, order));
    if (!a || !b)
        return nullptr;
    // A piecewise constant has no C0 joint to share.
    const bool discont = Discont || order == 1;
    const int n1 = a->Length, n2 = b->Length, size = CAGD_PT_SIZE(ptype);
    double *const *p1 = StoredCoords(a.get());
    double *const *p2 = StoredCoords(b.get());

    // Scaling every homogeneous point by one constant leaves a rational curve
    // unchanged; it makes the two joint weights equal so they can merge.
    if (!discont && CAGD_IS_RATIONAL_PT(ptype) && p2[0][0] != 0.0 && p1[0][n1 - 1] != 0.0) {
        // With weight 2 at the end of the first curve and 0.5 at the start of the second, all of
        // the second is scaled by 4.
        const double scale = p1[0][n1 - 1] / p2[0][0];
        for (int c = 0; c < size; ++c)
            for (int i = 0; i < n2; ++i)
                p2[c][i] *= scale;
    }
    double a0, a1, b0, b1;
    CrvDomain(a.get(), a0, a1);
    CrvDomain(b.get(), b0, b1);
    // Moves the second domain to start at a1 with its length kept: [0, 1] followed by [3, 5]
    // becomes [0, 1] and [1, 3].
    if (!CagdCrvSetDomain(b.get(), a1, a1 + (b1 - b0)))
        return nullptr;

    const int len = discont ? n1 + n2 : n1 + n2 - 1;
    CagdCrvStruct *out = NewBsp(len, order, ptype);
    if (out == nullptr)
        return nullptr;
    double *kv = out->KnotVector;
    // With order 3, n1 = 4 and n2 = 5, a shared joint keeps 6 of the first curve's 7 knots and
    // adds the last 5 of the second, 11 in all for 8 control points. The joint knot then appears
    // twice. A discontinuous joint keeps all 7, so it appears three times and both end points
    // survive.
    const int keep1 = discont ? n1 + order : n1 + order - 1;
    std::copy(a->KnotVector, a->KnotVector + keep1, kv);
    std::copy(b->KnotVector + order, b->KnotVector + n2 + order, kv + keep1);

    double *const *dst = StoredCoords(out);
    for (int c = 0; c < size; ++c) {
        int k = 0;
        for (int i = 0; i < (discont ? n1 : n1 - 1); ++i)
            dst[c][k++] = p1[c][i];
        // The two end points become one at their mean, so a gap between the curves is closed by
        // moving both ends halfway.
        if (!discont)
            dst[c][k++] = 0.5 * (p1[c][n1 - 1] + p2[c][0]);
        for (int i = discont ? 0 : 1; i < n2; ++i)
            dst[c][k++] = p2[c][i];
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Folds the list from left to right in the order given, without reversing curves. A failed merge
// leaves merged null, which ends the loop and is returned. A list of one curve comes back as an
// open B-spline.
CagdCrvStruct *CagdMergeCrvList(const CagdCrvStruct *CrvList, VornBType Discont)
try {
    if (!CheckCrv(CrvList))
        return nullptr;
    CrvPtr merged(ToOpenBsp(CrvList));
    for (const CagdCrvStruct *crv = CrvList->Pnext; merged && crv != nullptr; crv = crv->Pnext)
        merged.reset(CagdMergeCrvCrv(merged.get(), crv, Discont, FALSE));
    return merged.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
