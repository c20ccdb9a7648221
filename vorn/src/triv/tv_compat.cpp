// Compatibility of two trivariates (one point type, order and knot vector
// per direction) by exact operations, and morphing between compatible ones.
#include <algorithm>
#include <vector>

#include "common/knot_merge.h"
#include "common/knot_vectors.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
using vorn::tensor::Spline;

namespace
{

// A copy of Src in point type PType.
bool CoerceSpline(Spline &S, CagdPointType PType)
{
    if (S.PType == PType)
        return true;
    Spline out = Spline::ShapeOf(S);
    out.PType = PType;
    out.Allocate();
    // The library's point layout keeps slot 0 for the weight and starts coordinates at slot 1,
    // while Coords starts at 0 for either kind. The two offsets bridge this: for a polynomial
    // point Coords[0] goes to in[1].
    const int n = S.NumPoints(), inFirst = CAGD_IS_RATIONAL_PT(S.PType) ? 0 : 1;
    const int outFirst = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    // in[0] starts as 1 and is not overwritten for a polynomial source, so it serves as that
    // point's weight.
    double in[CAGD_MAX_PT_SIZE] = {1.0}, res[CAGD_MAX_PT_SIZE];
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < S.Size(); ++c)
            in[inFirst + c] = S.Coords[c][static_cast<size_t>(i)];
        CagdCoercePointsTo(res, PType, in, S.PType);
        for (int c = 0; c < out.Size(); ++c)
            out.Coords[c][static_cast<size_t>(i)] = res[outFirst + c];
    }
    S = std::move(out);
    return true;
}

const CagdSrfDirType Dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};

} // namespace

extern "C" {

// Works on copies and replaces *TV1 and *TV2 only at the very end, so a failure leaves both inputs
// untouched. Orders are matched first, then point types, then knots; the point types are merged
// whatever the flags say.
VornBType TrivMakeTVsCompatible(TrivTVStruct **TV1, TrivTVStruct **TV2, VornBType SameUOrder,
                                VornBType SameVOrder, VornBType SameWOrder, VornBType SameUKV,
                                VornBType SameVKV, VornBType SameWKV)
try {
    if (TV1 == nullptr || TV2 == nullptr || *TV1 == nullptr || *TV2 == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    if (!CheckTV(*TV1) || !CheckTV(*TV2))
        return FALSE;
    const VornBType sameOrder[3] = {SameUOrder, SameVOrder, SameWOrder};
    const VornBType sameKV[3] = {SameUKV, SameVKV, SameWKV};
    TVPtr a(TrivTVCopy(*TV1)), b(TrivTVCopy(*TV2));
    if (!a || !b)
        return FALSE;
    for (int d = 0; d < 3; ++d) {
        if (!sameOrder[d])
            continue;
        const int ka = TVDir(a.get(), d).Order, kb = TVDir(b.get(), d).Order;
        // The lower order is raised to the higher: with orders 3 and 4 only the first trivariate
        // changes. Raising comes before the knot comparison because it alters the knot vectors.
        if (ka < kb)
            a.reset(TrivTVDegreeRaiseN(a.get(), Dirs[d], kb));
        else if (kb < ka)
            b.reset(TrivTVDegreeRaiseN(b.get(), Dirs[d], ka));
        if (!a || !b)
            return FALSE;
    }
    // Without a B-spline among the two there are no knot vectors to match, so the knot loop is
    // skipped and the results are written back in Bezier form.
    const bool bothBezier = a->GType != TRIV_TVBSPLINE_TYPE && b->GType != TRIV_TVBSPLINE_TYPE;
    Spline sa, sb;
    if (!TVToSpline(a.get(), sa) || !TVToSpline(b.get(), sb))
        return FALSE;
    const CagdPointType ptype = CagdMergePointType(sa.PType, sb.PType);
    CoerceSpline(sa, ptype);
    CoerceSpline(sb, ptype);
    for (int d = 0; d < 3 && !bothBezier; ++d) {
        if (!sameKV[d])
            continue;
        if (!vorn::tensor::MakeOpen(sa, d) || !vorn::tensor::MakeOpen(sb, d)) {
            VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
            return FALSE;
        }
        vorn::tensor::Direction &da = sa.Dir[d], &db = sb.Dir[d];
        // The second trivariate takes over the first one's domain in this direction. With domains
        // 0..1 and 0..2, its knot at 1 moves to 0.5, and only then can knots be compared by value.
        BspKnotAffineTransOrder(db.KV.data(), db.Order, static_cast<int>(db.KV.size()), da.Min(),
                                da.Max());
        // Pulls knots that differ only by rounding onto the first one's values; otherwise both
        // would be inserted as separate knots, leaving tiny spans.
        vorn::SnapInteriorKnots(db.KV.data(), db.Length, db.Order, da.KV.data(), da.Length,
                                da.Order, vorn::ParamTol(da.Min(), da.Max()));
        // Both lists are worked out before either insertion, because da and db refer to the live
        // directions. With inner knots {0.5} and {0.25, 0.5}, the first gains 0.25 and the second
        // nothing.
        const std::vector<double> addA =
            vorn::KnotsToAdd(da.KV.data(), da.Length, da.Order, db.KV.data(), db.Length, db.Order);
        const std::vector<double> addB =
            vorn::KnotsToAdd(db.KV.data(), db.Length, db.Order, da.KV.data(), da.Length, da.Order);
        if (!addA.empty())
            vorn::tensor::InsertKnots(sa, d, addA.data(), static_cast<int>(addA.size()), sa);
        if (!addB.empty())
            vorn::tensor::InsertKnots(sb, d, addB.data(), static_cast<int>(addB.size()), sb);
    }
    const vorn::tensor::Basis basis =
        bothBezier ? vorn::tensor::Basis::Bezier : vorn::tensor::Basis::BSpline;
    TVPtr ra(SplineToTV(sa, basis)), rb(SplineToTV(sb, basis));
    if (!ra || !rb)
        return FALSE;
    // The old trivariates are freed only once both results exist.
    TrivTVFree(*TV1);
    TrivTVFree(*TV2);
    *TV1 = ra.release();
    *TV2 = rb.release();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Blends linearly, giving TV1 at t = 0 and TV2 at t = 1; t is not clamped. It does no matching of
// its own: differing orders, lengths, periodicity, geometry or point types are reported as errors.
TrivTVStruct *TrivTwoTVsMorphing(const TrivTVStruct *TV1, const TrivTVStruct *TV2, double t)
try {
    if (TV1 == nullptr || TV2 == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!CheckTV(TV1) || !CheckTV(TV2))
        return nullptr;
    for (int d = 0; d < 3; ++d) {
        const DirView a = TVDir(TV1, d), b = TVDir(TV2, d);
        if (a.Order != b.Order || a.Length != b.Length || a.Periodic != b.Periodic) {
            VornTrivFatalError(CAGD_ERR_SRFS_INCOMPATIBLE);
            return nullptr;
        }
    }
    if (TV1->GType != TV2->GType || TV1->PType != TV2->PType) {
        VornTrivFatalError(CAGD_ERR_SRFS_INCOMPATIBLE);
        return nullptr;
    }
    TrivTVStruct *out = TrivTVCopy(TV1);
    if (out == nullptr)
        return nullptr;
    const int n = TV1->ULength * TV1->VLength * TV1->WLength;
    // Rational points start at index 0, so weights are blended like the coordinates, in
    // homogeneous form.
    const int first = CAGD_IS_RATIONAL_PT(TV1->PType) ? 0 : 1;
    for (int c = first; c <= CAGD_NUM_OF_PT_COORD(TV1->PType); ++c)
        for (int i = 0; i < n; ++i)
            out->Points[c][i] = (1.0 - t) * TV1->Points[c][i] + t * TV2->Points[c][i];
    if (TV1->GType == TRIV_TVBSPLINE_TYPE) {
        double *outKV[3] = {out->UKnotVector, out->VKnotVector, out->WKnotVector};
        for (int d = 0; d < 3; ++d) {
            const DirView a = TVDir(TV1, d), b = TVDir(TV2, d);
            // A periodic direction stores Order - 1 further knots: length 5 and order 3 give 8
            // knots, or 10 when periodic.
            const int len = a.Length + a.Order + (a.Periodic ? a.Order - 1 : 0);
            // For t within 0..1 the blend of two nondecreasing knot vectors is again
            // nondecreasing; outside that range it need not be.
            for (int i = 0; i < len; ++i)
                outKV[d][i] = (1.0 - t) * a.KV[i] + t * b.KV[i];
        }
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
