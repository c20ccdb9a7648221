// Curve offsets: control-polygon offsets refined by knot insertion, adaptive
// cubic Hermite pieces, least-squares and parameter-matching fits, loop
// trimming, and the detection of local and global self-intersections.
#include "symb/crv_offset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/bsp_basis.h"
#include "common/spline_fit.h"
#include "common/tensor_spline.h"
#include "common/tensor_knot_removal.h"
#include "symb/field_fit.h"
#include "misc.h"
#include "symb.h"
#include "common/exception_guard.h"

namespace vorn::symb
{

// Prepares the offset for Eval. A distance curve takes precedence over the constant D, must be
// scalar, and is borrowed like Crv, so both have to outlive this object. Its derivative is built
// once here because Eval needs it for each derivative it returns.
bool ExactOffset::Init(const CagdCrvStruct *Crv, double D, const CagdCrvStruct *DCrv)
{
    if (!Diff.Init(Crv))
        return false;
    Constant = D;
    DistCrv = DCrv;
    if (DCrv != nullptr) {
        Spline check;
        if (!CrvToSpline(DCrv, check))
            return false;
        if (NumCoords(DCrv->PType) != 1) {
            Report(CAGD_ERR_SCALAR_EXPECTED);
            return false;
        }
        DistDeriv.reset(CagdCrvDerive(DCrv));
        if (!DistDeriv)
            return false;
    }
    return true;
}

namespace
{

double ScalarOf(const CagdCrvStruct *C, double t)
{
    double buf[CAGD_MAX_PT_SIZE];
    double a, b;
    CagdCrvDomain(C, &a, &b);
    // The parameter reaches here through a linear map between two domains, where rounding can push
    // it just past an end, hence the clamp. A failed evaluation counts as 0.
    if (!CagdCrvEvalToData(C, std::clamp(t, a, b), buf))
        return 0.0;
    return CAGD_IS_RATIONAL_PT(C->PType) ? buf[1] / buf[0] : buf[0];
}

} // namespace

// The distance curve may have a domain of its own, which is mapped linearly onto that of the base
// curve. With a base domain [0, 2] and a distance domain [0, 1], t = 0.5 reads the distance at
// 0.25.
double ExactOffset::Dist(double t) const
{
    if (DistCrv == nullptr)
        return Constant;
    double t0, t1, a, b;
    Diff.Domain(t0, t1);
    CagdCrvDomain(DistCrv, &a, &b);
    return ScalarOf(DistCrv, a + (b - a) * (t - t0) / (t1 - t0));
}

// The offset point is C + d N, with N the unit tangent turned by +90 degrees in the XY plane, so a
// positive distance lies to the left of the direction of travel: C' = (2, 0) gives N = (0, 1). The
// z coordinate passes through unchanged. Deriv may be null when just the point is wanted.
bool ExactOffset::Eval(double t, double P[3], double Deriv[3]) const
{
    double c[3], d1[3], d2[3];
    if (!Diff.Eval(t, c, d1, d2))
        return false;
    const double s2 = d1[0] * d1[0] + d1[1] * d1[1];
    // There is no normal where the tangent has no XY part, for instance on a vertical stretch;
    // callers receive false there. NaN is caught by the same test.
    if (!(s2 > 0.0))
        return false;
    const double s = std::sqrt(s2);
    const double n[2] = {-d1[1] / s, d1[0] / s};
    const double d = Dist(t);
    P[0] = c[0] + d * n[0];
    P[1] = c[1] + d * n[1];
    P[2] = c[2];
    if (Deriv == nullptr)
        return true;
    // N' = J (C'' / s - C' (C' . C'') / s^3), J the turn by +90 degrees.
    const double dot = d1[0] * d2[0] + d1[1] * d2[1];
    const double tx = d2[0] / s - d1[0] * dot / (s2 * s), ty = d2[1] / s - d1[1] * dot / (s2 * s);
    double dd = 0.0;
    if (DistCrv != nullptr) {
        double t0, t1, a, b;
        Diff.Domain(t0, t1);
        CagdCrvDomain(DistCrv, &a, &b);
        // The chain rule brings in the ratio of the two domain lengths, since the distance is
        // differentiated by its own parameter but wanted per unit of t.
        dd = ScalarOf(DistDeriv.get(), a + (b - a) * (t - t0) / (t1 - t0)) * (b - a) / (t1 - t0);
    }
    // This is C' + d' N + d N', where (tx, ty) is the derivative of the unit tangent and N' is
    // that turned by +90 degrees. For a circle of radius 2 with C' = (0, 2), C'' = (-2, 0) and d =
    // 0.5, tx is -1 and ty is 0, so the result is (0, 1.5), the speed of a circle of radius 1.5.
    Deriv[0] = d1[0] + dd * n[0] + d * -ty;
    Deriv[1] = d1[1] + dd * n[1] + d * tx;
    Deriv[2] = d1[2];
    return true;
}

} // namespace vorn::symb

using namespace vorn::symb;
using vorn::tensor::Spline;

namespace
{

double Dist3(const double *a, const double *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// A size for default tolerances: the curve's control box diagonal.
double SizeOf(const CagdCrvStruct *Crv)
{
    CagdBBoxStruct box;
    if (!CagdCrvBBox(Crv, &box))
        return 1.0;
    // The lower bound keeps a tolerance derived from this size positive even when the control
    // points coincide; a tolerance of zero would be refused by the adaptive offset.
    return std::max(1e-12, std::sqrt((box.Max[0] - box.Min[0]) * (box.Max[0] - box.Min[0]) +
                                     (box.Max[1] - box.Min[1]) * (box.Max[1] - box.Min[1]) +
                                     (box.Max[2] - box.Min[2]) * (box.Max[2] - box.Min[2])));
}

// The largest distance between Approx(t) and the exact offset at samples of [A, B].
double PieceError(const CagdCrvStruct *Approx, const ExactOffset &Off, double A, double B,
                  int Samples)
{
    // Both curves are compared at the same parameter, not by nearest point, so a piece with the
    // right shape but a drifting parametrisation also counts as wrong. A failed evaluation gives
    // infinity, which no finite tolerance accepts.
    double worst = 0.0;
    for (int i = 0; i <= Samples; ++i) {
        const double t = A + (B - A) * i / Samples;
        double p[3], q[3];
        if (!CagdCrvEvalToE3(Approx, t, p) || !Off.Eval(t, q, nullptr))
            return INFINITY;
        worst = std::max(worst, Dist3(p, q));
    }
    return worst;
}

// The cubic Hermite piece of the exact offset over [A, B], as a Bezier
// curve over [0, 1].
CagdCrvStruct *HermitePiece(const ExactOffset &Off, double A, double B)
{
    double p0[3], d0[3], p1[3], d1[3];
    if (!Off.Eval(A, p0, d0) || !Off.Eval(B, p1, d1))
        return nullptr;
    CagdCrvStruct *bzr = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    if (bzr == nullptr)
        return nullptr;
    // The derivatives are per unit of t while the piece runs over [0, 1], so they scale by B - A;
    // a cubic Bezier leaves its end with three times the first control edge, hence the third. Over
    // [1, 4] h is 1 and the inner points are p0 + d0 and p1 - d1.
    const double h = (B - A) / 3.0;
    for (int c = 0; c < 3; ++c) {
        bzr->Points[c + 1][0] = p0[c];
        bzr->Points[c + 1][1] = p0[c] + h * d0[c];
        bzr->Points[c + 1][2] = p1[c] - h * d1[c];
        bzr->Points[c + 1][3] = p1[c];
    }
    return bzr;
}

// A piece given by a caller's function: the piece of the curve over [A, B]
// offset by it (its own parameters, mapped onto [A, B] when Bezier).
CagdCrvStruct *FuncPiece(SymbOffsetPieceFuncType Func, const CagdCrvStruct *Crv, double Dist,
                         double A, double B)
{
    // The region is freed on return, so Func must not keep a pointer to it. The piece that Func
    // returns passes to the caller.
    CrvPtr region(CagdCrvRegionFromCrv(Crv, A, B));
    if (!region)
        return nullptr;
    CagdCrvStruct *piece = Func(region.get(), Dist, TRUE);
    if (piece != nullptr && CAGD_IS_BSPLINE_CRV(piece))
        CagdCrvSetDomain(piece, 0.0, 1.0);
    return piece;
}

// A copy of a Bezier piece over [0, 1] set over [A, B] (as a B-spline).
CagdCrvStruct *OverInterval(const CagdCrvStruct *Piece, double A, double B)
{
    // A Bezier curve has no knot vector to carry a domain, so it becomes a B-spline before [A, B]
    // can be set.
    CagdCrvStruct *bsp =
        CAGD_IS_BSPLINE_CRV(Piece) ? CagdCrvCopy(Piece) : CagdCnvrtBzr2BspCrv(Piece);
    if (bsp != nullptr)
        CagdCrvSetDomain(bsp, A, B);
    return bsp;
}

// Breaks of the curve's domain (its knots), for pieces to start from.
std::vector<double> Breaks(const CagdCrvStruct *Crv)
{
    // Repeated knots collapse to one break, so no span has zero length. Order 3 with knots 0 0 0 1
    // 1 2 2 2 gives the breaks 0, 1, 2; a curve that is not a B-spline gives just its two domain
    // ends.
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    std::vector<double> b = {t0};
    if (CAGD_IS_BSPLINE_CRV(Crv))
        for (int i = Crv->Order; i < Crv->Length; ++i)
            if (Crv->KnotVector[i] > b.back() && Crv->KnotVector[i] < t1)
                b.push_back(Crv->KnotVector[i]);
    b.push_back(t1);
    return b;
}

// One accepted span with its curve. Assemble needs A and B again to restore the domain and to find
// the joints after merging.
struct Piece {
    double A, B;
    CrvPtr Crv; // over [A, B]
};

// A tolerance finer than this part of the object's size cannot be met in
// double precision; asking for it only multiplies the pieces.
constexpr double kFinestRelativeTol = 1e-10;
// The pieces of one adaptive offset, whatever the tolerance asked.
constexpr size_t kMaxAdaptivePieces = size_t(1) << 15;

// The size of the offset: the curve's box diagonal and the distance.
double OffsetSize(const CagdCrvStruct *Crv, double Dist)
{
    CagdBBoxStruct box;
    // If the curve has no box, the distance alone stands for the size.
    double size = std::fabs(Dist);
    if (CagdCrvBBox(Crv, &box)) {
        double diagonal = 0.0;
        for (int i = 0; i < 3; ++i)
            diagonal += (box.Max[i] - box.Min[i]) * (box.Max[i] - box.Min[i]);
        size += std::sqrt(diagonal);
    }
    return size;
}

// Adaptive offset: every span halved until its piece is within Tol of the
// exact offset (at most MaxDepth halvings). The tolerance is raised to what
// the object's size allows and the pieces are bounded in number, each with
// a warning when it applies.
bool AdaptivePieces(const CagdCrvStruct *Crv, const ExactOffset &Off, double Dist, double Tol,
                    SymbOffsetPieceFuncType Func, std::vector<Piece> &Out, double &Worst)
{
    // Twenty-two halvings cut a span to about one four-millionth of its length, which ends the
    // subdivision where the error does not fall, such as near a cusp of the offset.
    constexpr int kMaxDepth = 22;
    const double finest = kFinestRelativeTol * OffsetSize(Crv, Dist);
    if (Tol < finest) {
        VornWarningMsgPrintf("Adaptive offset: tolerance %g is below what the curve's size "
                             "allows; %g used.\n",
                             Tol, finest);
        Tol = finest;
    }
    bool capped = false;
    struct Span {
        double A, B;
        int Depth;
    };
    std::vector<double> b = Breaks(Crv);
    std::vector<Span> todo;
    // Spans are pushed from last to first so that the stack yields them in rising parameter order.
    // Assemble depends on that order, and the halving below keeps it by pushing the right half
    // before the left.
    for (size_t i = b.size() - 1; i > 0; --i)
        todo.push_back({b[i - 1], b[i], 0});
    Worst = 0.0;
    while (!todo.empty()) {
        const Span s = todo.back();
        todo.pop_back();
        CrvPtr bzr(Func != nullptr ? FuncPiece(Func, Crv, Dist, s.A, s.B)
                                   : HermitePiece(Off, s.A, s.B));
        CrvPtr piece(bzr ? OverInterval(bzr.get(), s.A, s.B) : nullptr);
        // One span without a piece fails the whole offset, since a gap could not be joined. With
        // the Hermite pieces this happens where the tangent vanishes at an end of the span.
        if (!piece) {
            Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
            return false;
        }
        const double err = PieceError(piece.get(), Off, s.A, s.B, 12);
        // Counts the finished pieces, the waiting spans and the two halves this span would become,
        // so a split cannot take the total past the limit.
        const bool room = Out.size() + todo.size() + 2 <= kMaxAdaptivePieces;
        // The flag keeps the warning to one per offset, however many spans are then accepted above
        // the tolerance.
        if (err > Tol && s.Depth < kMaxDepth && !room && !capped) {
            capped = true;
            VornWarningMsgPrintf("Adaptive offset: stopped at %zu pieces; the tolerance is not "
                                 "met everywhere.\n",
                                 kMaxAdaptivePieces);
        }
        if (err > Tol && s.Depth < kMaxDepth && room) {
            const double mid = 0.5 * (s.A + s.B);
            todo.push_back({mid, s.B, s.Depth + 1});
            todo.push_back({s.A, mid, s.Depth + 1});
            continue;
        }
        // A piece can arrive here above the tolerance when the depth or the number of pieces has
        // run out. Worst records its error, so the result still reports what was reached.
        Worst = std::max(Worst, err);
        Out.push_back({s.A, s.B, std::move(piece)});
    }
    return true;
}

// The pieces as one B-spline (each interior joint as smooth as the pieces
// meet exactly), or as a chain of Bezier curves.
CagdCrvStruct *Assemble(std::vector<Piece> &Pieces, bool BezierPieces, double Err)
{
    if (Pieces.empty())
        return nullptr;
    if (BezierPieces) {
        // The tail pointer addresses the link to fill next, so the first curve needs no special
        // case.
        CagdCrvStruct *head = nullptr, **tail = &head;
        for (Piece &p : Pieces) {
            CagdCrvStruct *bzr = CagdCnvrtBsp2BzrCrv(p.Crv.get());
            if (bzr == nullptr) {
                CagdCrvFreeList(head);
                return nullptr;
            }
            *tail = bzr;
            // The conversion can return several Bezier curves for one piece, so the tail moves to
            // the end of what was added.
            while (*tail != nullptr)
                tail = &(*tail)->Pnext;
        }
        // The error of the whole chain is stored on its first curve.
        AttrIDSetRealAttrib(&head->Attr, VORN_ATTR_ID_FIT_ERROR, Err);
        return head;
    }
    CagdCrvStruct *merged = CagdCrvCopy(Pieces[0].Crv.get());
    for (size_t i = 1; i < Pieces.size() && merged != nullptr; ++i) {
        // The merge returns a new curve, so the old one is freed each time. A failed merge leaves
        // null, which ends the loop and is returned below.
        CagdCrvStruct *next = CagdMergeCrvCrv(merged, Pieces[i].Crv.get(), FALSE, FALSE);
        CagdCrvFree(merged);
        merged = next;
    }
    if (merged == nullptr)
        return nullptr;
    // Merging shifts the domains to follow one another; put the breaks back
    // where the pieces were, then drop the knot copies smooth joints do not need.
    CagdCrvSetDomain(merged, Pieces.front().A, Pieces.back().B);
    Spline s;
    // Dropping knots is optional: if either conversion fails, the merged curve is returned with
    // its extra knots.
    if (vorn::tensor::FromCrv(merged, s, Report)) {
        // The tolerance is close to rounding level for the size of the coordinates, so a joint
        // with a real corner or a real jump in derivative keeps its knots.
        const double tol = 1e-12 * vorn::tensor::CoordScale(s);
        for (size_t i = 1; i < Pieces.size(); ++i)
            vorn::tensor::ReduceKnot(s, 0, Pieces[i].A, 1, tol);
        CagdCrvStruct *reduced = vorn::tensor::ToCrv(s, vorn::tensor::Basis::BSpline, Report);
        if (reduced != nullptr) {
            CagdCrvFree(merged);
            merged = reduced;
        }
    }
    AttrIDSetRealAttrib(&merged->Attr, VORN_ATTR_ID_FIT_ERROR, Err);
    return merged;
}

} // namespace

namespace
{

// The control polygon of Crv (open) offset edge by edge, consecutive offset
// edges meeting at their intersection (Tiller and Hanson).
CagdCrvStruct *PolygonOffset(const CagdCrvStruct *Open, double Dist)
{
    const int n = Open->Length;
    const bool rational = CAGD_IS_RATIONAL_PT(Open->PType);
    CagdCrvStruct *out = CagdCoerceCrvTo(Open, rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, FALSE);
    if (out == nullptr)
        return nullptr;
    // The edges are measured on points with the weights divided out; homogeneous coordinates would
    // give wrong directions for a rational curve.
    std::vector<std::array<double, 3>> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        CagdCoerceToE3(p[static_cast<size_t>(i)].data(), out->Points, i, out->PType);
    // Unit normals of the edges (a zero-length edge takes its neighbour's).
    std::vector<std::array<double, 2>> nrm(static_cast<size_t>(std::max(n - 1, 1)), {0.0, 0.0});
    for (int i = 0; i + 1 < n; ++i) {
        const double dx = p[static_cast<size_t>(i + 1)][0] - p[static_cast<size_t>(i)][0];
        const double dy = p[static_cast<size_t>(i + 1)][1] - p[static_cast<size_t>(i)][1];
        const double len = std::hypot(dx, dy);
        if (len > 0.0)
            nrm[static_cast<size_t>(i)] = {-dy / len, dx / len};
        else if (i > 0)
            nrm[static_cast<size_t>(i)] = nrm[static_cast<size_t>(i - 1)];
    }
    for (int i = 0; i < n; ++i) {
        std::array<double, 2> m;
        // An end point has one edge, so it moves straight along that normal by Dist.
        if (i == 0 || i == n - 1) {
            m = nrm[static_cast<size_t>(i == 0 ? 0 : n - 2)];
        } else {
            const auto &a = nrm[static_cast<size_t>(i - 1)], &b = nrm[static_cast<size_t>(i)];
            // The miter: along the bisector, long enough to be Dist from both edges.
            const double cosHalf2 = 0.5 * (1.0 + a[0] * b[0] + a[1] * b[1]);
            const double sx = a[0] + b[0], sy = a[1] + b[1], sl = std::hypot(sx, sy);
            // cosHalf2 is the squared cosine of half the turn, and the miter is longer than Dist
            // by one over that cosine. For normals (0, 1) and (-1, 0) it is 0.5, the scale is the
            // square root of 2 and m is (-1, 1). Where the edges almost reverse the miter would
            // grow without bound, so the next edge's normal is used; the threshold keeps the scale
            // below 1000.
            if (sl > 1e-12 && cosHalf2 > 1e-6) {
                const double scale = 1.0 / std::sqrt(cosHalf2);
                m = {sx / sl * scale, sy / sl * scale};
            } else {
                m = b;
            }
        }
        // Homogeneous coordinates need the shift times the weight, so that dividing by the weight
        // gives back Dist * m.
        const double w = rational ? out->Points[0][i] : 1.0;
        out->Points[1][i] += w * Dist * m[0];
        out->Points[2][i] += w * Dist * m[1];
    }
    return out;
}

// Parameters where the offset's sample polyline crosses itself, in pairs
// (the loop between them), for trimming the loops of a too-large offset.
std::vector<std::pair<double, double>> Loops(const CagdCrvStruct *Off, int Samples)
{
    double t0, t1;
    CagdCrvDomain(Off, &t0, &t1);
    std::vector<std::array<double, 3>> p(static_cast<size_t>(Samples + 1));
    std::vector<double> t(p.size());
    for (int i = 0; i <= Samples; ++i) {
        t[static_cast<size_t>(i)] = t0 + (t1 - t0) * i / Samples;
        CagdCrvEvalToE3(Off, t[static_cast<size_t>(i)], p[static_cast<size_t>(i)].data());
    }
    std::vector<std::pair<double, double>> loops;
    for (int i = 0; i < Samples; ++i) {
        // Searching from the far end finds the widest loop that starts on segment i. Segment i + 1
        // is left out because it shares a vertex with i.
        for (int j = Samples - 1; j > i + 1; --j) {
            const auto &a = p[static_cast<size_t>(i)], &b = p[static_cast<size_t>(i + 1)];
            const auto &c = p[static_cast<size_t>(j)], &d = p[static_cast<size_t>(j + 1)];
            const double den = (b[0] - a[0]) * (d[1] - c[1]) - (b[1] - a[1]) * (d[0] - c[0]);
            // Parallel or zero-length segments have no single crossing point.
            if (std::fabs(den) < 1e-300)
                continue;
            const double s = ((c[0] - a[0]) * (d[1] - c[1]) - (c[1] - a[1]) * (d[0] - c[0])) / den;
            const double u = ((c[0] - a[0]) * (b[1] - a[1]) - (c[1] - a[1]) * (b[0] - a[0])) / den;
            // The ranges are half open so that a crossing at a vertex belongs to one segment, and
            // the end of a closed curve touching its start (s = 0, u = 1) does not count as a
            // loop.
            if (s >= 0.0 && s < 1.0 && u >= 0.0 && u < 1.0) {
                // The outermost crossing of this start: the whole loop goes.
                loops.push_back({t[static_cast<size_t>(i)] + s * (t[static_cast<size_t>(i + 1)] -
                                                                  t[static_cast<size_t>(i)]),
                                 t[static_cast<size_t>(j)] + u * (t[static_cast<size_t>(j + 1)] -
                                                                  t[static_cast<size_t>(j)])});
                // The search resumes after the loop's closing segment, so the pairs come out in
                // rising order without overlap, as the trimming needs.
                i = j;
                break;
            }
        }
    }
    return loops;
}

} // namespace

extern "C" {

CagdCrvStruct *SymbCrvSubdivOffset(const CagdCrvStruct *Crv, double OffsetDist, double Tolerance,
                                   VornBType BezierPieces)
{
    return vorn::GuardedEntry("SymbCrvSubdivOffset", [&]() -> CagdCrvStruct * {
        ExactOffset off;
        if (!off.Init(Crv, OffsetDist, nullptr))
            return nullptr;
        if (!(Tolerance > 0.0)) {
            Report(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
        // The offset control polygon, refined where it strays: knots inserted at
        // the middle of every span whose offset misses the tolerance.
        CrvPtr cur(CAGD_IS_BSPLINE_CRV(Crv) ? CagdCnvrtFloat2OpenCrv(Crv) : CagdCnvrtBzr2BspCrv(Crv));
        double err = INFINITY;
        CrvPtr best;
        // Knot insertion draws the control polygon towards the curve, and its edge-by-edge offset
        // towards the exact one. Each round offsets the refined base curve afresh, not the
        // previous offset, so errors do not build up. After 16 rounds the latest result is
        // returned with its error, even if that is above Tolerance.
        for (int round = 0; round < 16 && cur; ++round) {
            CrvPtr off2(PolygonOffset(cur.get(), OffsetDist));
            if (!off2)
                return nullptr;
            std::vector<double> insert;
            // The error starts afresh each round so that it describes the offset held in best, not
            // an earlier, coarser one.
            err = 0.0;
            std::vector<double> b = Breaks(cur.get());
            for (size_t i = 0; i + 1 < b.size(); ++i) {
                const double e = PieceError(off2.get(), off, b[i], b[i + 1], 8);
                err = std::max(err, e);
                if (e > Tolerance)
                    insert.push_back(0.5 * (b[i] + b[i + 1]));
            }
            best = std::move(off2);
            // No span misses the tolerance any more, or the next refinement would pass 20000
            // control points; in the second case the current offset is returned with the error it
            // has.
            if (insert.empty() || cur->Length + static_cast<int>(insert.size()) > 20000)
                break;
            cur.reset(CagdCrvRefineAtParams(cur.get(), FALSE, insert.data(),
                                            static_cast<int>(insert.size())));
        }
        if (!best)
            return nullptr;
        AttrIDSetRealAttrib(&best->Attr, VORN_ATTR_ID_FIT_ERROR, err);
        if (!BezierPieces)
            return best.release();
        // The Bezier pieces are new curves, so the error is stored again on the first of them.
        CagdCrvStruct *pieces = CagdCnvrtBsp2BzrCrv(best.get());
        if (pieces != nullptr)
            AttrIDSetRealAttrib(&pieces->Attr, VORN_ATTR_ID_FIT_ERROR, err);
        return pieces;
    });
}

// Splits the curve at its knots and halves spans until the pieces fit, then joins them. PieceFunc
// replaces the Hermite pieces when given, but its results are still measured against the exact
// offset, so a poor function leads to more pieces rather than to an unnoticed error.
CagdCrvStruct *SymbCrvAdapOffset(const CagdCrvStruct *Crv, double OffsetDist, double Tolerance,
                                 SymbOffsetPieceFuncType PieceFunc, VornBType BezierPieces)
{
    return vorn::GuardedEntry("SymbCrvAdapOffset", [&]() -> CagdCrvStruct * {
        ExactOffset off;
        if (!off.Init(Crv, OffsetDist, nullptr))
            return nullptr;
        // The negated comparison refuses NaN along with zero and negative tolerances.
        if (!(Tolerance > 0.0)) {
            Report(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
        std::vector<Piece> pieces;
        double err = 0.0;
        if (!AdaptivePieces(Crv, off, OffsetDist, Tolerance, PieceFunc, pieces, err))
            return nullptr;
        return Assemble(pieces, BezierPieces != FALSE, err);
    });
}

CagdCrvStruct *SymbCrvAdapVarOffset(const CagdCrvStruct *Crv, const CagdCrvStruct *VarDist,
                                    double Tolerance, SymbOffsetPieceFuncType PieceFunc,
                                    VornBType BezierPieces)
{
    return vorn::GuardedEntry("SymbCrvAdapVarOffset", [&]() -> CagdCrvStruct * {
        ExactOffset off;
        if (VarDist == nullptr) {
            Report(CAGD_ERR_UNDEF_CRV);
            return nullptr;
        }
        // The constant distance 0 is unused because the distance curve takes precedence. The same
        // 0 goes to AdaptivePieces, so the finest tolerance allowed there follows from the curve's
        // size alone.
        if (!off.Init(Crv, 0.0, VarDist))
            return nullptr;
        if (!(Tolerance > 0.0)) {
            Report(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
        std::vector<Piece> pieces;
        double err = 0.0;
        // A caller's piece function takes a constant distance: not for variable ones.
        if (!AdaptivePieces(Crv, off, 0.0, Tolerance, nullptr, pieces, err))
            return nullptr;
        (void)PieceFunc;
        return Assemble(pieces, BezierPieces != FALSE, err);
    });
}

CagdCrvStruct *SymbCrvVarOffset(const CagdCrvStruct *Crv, const CagdCrvStruct *VarDist,
                                VornBType BezierPieces)
{
    // The null test has to come first, because SizeOf reads the curve before the adaptive offset
    // gets to check it.
    if (Crv == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    // The tolerance follows the size of the curve: a box diagonal of 50 gives 0.00005.
    return SymbCrvAdapVarOffset(Crv, VarDist, 1e-6 * SizeOf(Crv), nullptr, BezierPieces);
}

CagdCrvStruct *SymbCrvAdapOffsetTrim(const CagdCrvStruct *Crv, double OffsetDist, double Tolerance,
                                     SymbOffsetPieceFuncType PieceFunc, VornBType BezierPieces)
{
    return vorn::GuardedEntry("SymbCrvAdapOffsetTrim", [&]() -> CagdCrvStruct * {
        // One B-spline is requested here whatever BezierPieces says, because the cuts below need a
        // single domain; the conversion to Bezier pieces waits until the end.
        CrvPtr full(SymbCrvAdapOffset(Crv, OffsetDist, Tolerance, PieceFunc, FALSE));
        if (!full)
            return nullptr;
        // Every loop the offset makes where it is larger than the radius of
        // curvature is cut away; the remaining runs are joined again.
        const std::vector<std::pair<double, double>> loops = Loops(full.get(), 2000);
        if (loops.empty())
            return BezierPieces ? CagdCnvrtBsp2BzrCrv(full.get()) : full.release();
        double t0, t1;
        CagdCrvDomain(full.get(), &t0, &t1);
        CrvPtr result;
        double start = t0;
        // The extra last round takes the run after the final loop. With domain [0, 10] and loops
        // (2, 3) and (6, 7) the runs are [0, 2], [3, 6] and [7, 10].
        for (size_t i = 0; i <= loops.size(); ++i) {
            const double end = i < loops.size() ? loops[i].first : t1;
            // A loop that begins at the start of the domain, or right where the previous one
            // ended, leaves no run to keep.
            if (end > start) {
                CrvPtr run(CagdCrvRegionFromCrv(full.get(), start, end));
                if (!run)
                    return nullptr;
                // The merge reads the old result before reset frees it, so the order inside this
                // call is sound.
                result.reset(result ? CagdMergeCrvCrv(result.get(), run.get(), FALSE, FALSE)
                                    : run.release());
                if (!result)
                    return nullptr;
            }
            if (i < loops.size())
                start = loops[i].second;
        }
        return BezierPieces && result ? CagdCnvrtBsp2BzrCrv(result.get()) : result.release();
    });
}

CagdCrvStruct *SymbCrvLeastSquarOffset(const CagdCrvStruct *Crv, double OffsetDist, int NumSamples,
                                       int NumDOF, int Order, double *Err)
{
    return vorn::GuardedEntry("SymbCrvLeastSquarOffset", [&]() -> CagdCrvStruct * {
        ExactOffset off;
        if (!off.Init(Crv, OffsetDist, nullptr))
            return nullptr;
        // The sizes are raised in turn: the order to at least 2, the control points to at least
        // the order, the samples to at least the control points. Zeros for all three therefore
        // become 2, 2 and 2, and the division by n - 1 below cannot be by zero.
        const int order = std::clamp(Order, 2, CAGD_MAX_ORDER);
        const int len = std::max(NumDOF, order);
        const int n = std::max(NumSamples, len);
        // Checked before any sample is taken or any array is sized from the caller's numbers.
        if (!vorn::fit::FitSizeAllowed("Least-squares offset", n, len)) {
            Report(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
        double t0, t1;
        off.Domain(t0, t1);
        vorn::fit::Samples s;
        s.Size = 3;
        for (int i = 0; i < n; ++i) {
            const double t = t0 + (t1 - t0) * i / (n - 1);
            double p[3];
            // A single sample without a normal fails the fit; skipping it would leave part of the
            // curve unconstrained.
            if (!off.Eval(t, p, nullptr)) {
                Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
                return nullptr;
            }
            s.Add(t, p);
        }
        std::vector<double> kv(static_cast<size_t>(len + order));
        // The knots are spread over the curve's own domain, so that the result at t approximates
        // the offset at the same t.
        BspKnotUniformOpen(len, order, kv.data());
        BspKnotAffineTrans(kv.data(), len + order, t0, t1);
        vorn::fit::Options opt;
        opt.ClampEnds = true;
        std::vector<double> pts[CAGD_MAX_PT_SIZE];
        if (!vorn::fit::FitCtlPoints(kv.data(), len, order, s, opt, pts)) {
            Report(CAGD_ERR_CRV_FAIL_CMPT);
            return nullptr;
        }
        CagdCrvStruct *out = BspCrvNew(len, order, CAGD_PT_E3_TYPE);
        if (out == nullptr)
            return nullptr;
        std::copy(kv.begin(), kv.end(), out->KnotVector);
        for (int c = 0; c < 3; ++c)
            std::copy(pts[c].begin(), pts[c].end(), out->Points[c + 1]);
        // The error is measured at the samples used for the fit, so it does not cover what the
        // curve does between them.
        if (Err != nullptr)
            *Err = vorn::fit::MaxSampleError(kv.data(), len, order, pts, s);
        return out;
    });
}

CagdCrvStruct *SymbCrvMatchingOffset(const CagdCrvStruct *Crv, double OffsetDist, double Tolerance)
{
    return vorn::GuardedEntry("SymbCrvMatchingOffset", [&]() -> CagdCrvStruct * {
        // The offset with the curve's own parametrisation: a fit over the curve's
        // breaks (spans halved as needed) with every point at t within Tolerance
        // of C(t) + d N(t).
        ExactOffset off;
        if (!off.Init(Crv, OffsetDist, nullptr))
            return nullptr;
        if (!(Tolerance > 0.0)) {
            Report(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
        double err = 0.0;
        // The order is at least 4, so lines and quadratics are fitted by cubics, and higher orders
        // are kept. The field has three coordinates and passes null for the derivative, which the
        // fit does not use. It reports false where the tangent vanishes.
        CagdCrvStruct *out = FitCrvField(CrvBreaks(Crv), std::max(Crv->Order, 4), 3,
                                         [&](double t, double *P) { return off.Eval(t, P, nullptr); }, Tolerance, &err);
        if (out != nullptr)
            AttrIDSetRealAttrib(&out->Attr, VORN_ATTR_ID_FIT_ERROR, err);
        return out;
    });
}

VornBType SymbIsOffsetLclSelfInters(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv,
                                    CagdPtStruct **SelfInterDomains)
try {
    // The offset turns back on itself where its tangent runs against the
    // curve's: those intervals of the (shared) parameter, as pairs of points.
    if (SelfInterDomains != nullptr)
        *SelfInterDomains = nullptr;
    // The output has already been cleared, so an invalid curve leaves the caller with a null list.
    CrvDiff base, offset;
    if (!base.Init(Crv) || !offset.Init(OffCrv))
        return FALSE;
    double t0, t1, o0, o1;
    base.Domain(t0, t1);
    offset.Domain(o0, o1);
    // The offset's domain is mapped linearly onto the curve's, so the two need not have the same
    // range but must correspond point for point. On a circle of radius 1 offset inwards by 2 the
    // tangent is reversed everywhere, and the product is negative throughout.
    const auto against = [&](double t) {
        double p[3], a[3], b[3], q[3], c[3], d[3];
        base.Eval(t, p, a, b);
        offset.Eval(o0 + (o1 - o0) * (t - t0) / (t1 - t0), q, c, d);
        return a[0] * c[0] + a[1] * c[1] + a[2] * c[2] < 0.0;
    };
    constexpr int kSamples = 1024;
    const auto param = [&](int i) { return t0 + (t1 - t0) * i / kSamples; };
    // Bisects a change of state: in must be a parameter where the tangents oppose and out one
    // where they do not, in either order along the curve. Swapping them would converge to a wrong
    // end.
    const auto boundary = [&](double in, double out) {
        for (int it = 0; it < 50; ++it) {
            const double mid = 0.5 * (in + out);
            (against(mid) ? in : out) = mid;
        }
        return 0.5 * (in + out);
    };
    CagdPtStruct *head = nullptr, **tail = &head;
    // A curve that is already reversed at its start opens an interval there without any change of
    // state.
    bool inside = against(t0);
    double start = t0;
    for (int i = 1; i <= kSamples; ++i) {
        const bool now = against(param(i));
        if (now == inside)
            continue;
        // The reversed side is passed first, which is the current sample when an interval opens
        // and the previous one when it closes.
        const double cut =
            now ? boundary(param(i), param(i - 1)) : boundary(param(i - 1), param(i));
        if (now) {
            start = cut;
        } else {
            // An interval is written when it closes, as two consecutive points holding its start
            // and its end, so the list has an even number of points.
            for (double v : {start, cut}) {
                CagdPtStruct *pt = CagdPtNew();
                pt->Pt[0] = v;
                *tail = pt;
                tail = &pt->Pnext;
            }
        }
        inside = now;
    }
    // An interval still open after the last sample ends with the domain.
    if (inside)
        for (double v : {start, t1}) {
            CagdPtStruct *pt = CagdPtNew();
            pt->Pt[0] = v;
            *tail = pt;
            tail = &pt->Pnext;
        }
    // The caller owns the list it receives; without an output pointer it is freed here.
    if (SelfInterDomains != nullptr)
        *SelfInterDomains = head;
    else
        CagdPtFreeList(head);
    return head != nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvTrimGlblOffsetSelfInter(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv,
                                              double TrimAmount, double SubdivTol, double NumerTol)
try {
    // Parts of the offset closer to the curve than the offset distance (less
    // TrimAmount) lie past a global self-intersection and are cut away; the
    // distance is the largest the offset keeps from the curve.
    CrvDiff base;
    if (!base.Init(Crv) || OffCrv == nullptr) {
        if (OffCrv == nullptr)
            Report(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    double t0, t1;
    base.Domain(t0, t1);
    // These points give the distance search its starting guesses and are computed once, since the
    // search runs for each offset sample and again in each bisection step.
    const int baseSamples = 512;
    std::vector<std::array<double, 3>> basePts(static_cast<size_t>(baseSamples + 1));
    for (int i = 0; i <= baseSamples; ++i)
        CagdCrvEvalToE3(Crv, t0 + (t1 - t0) * i / baseSamples,
                        basePts[static_cast<size_t>(i)].data());
    // Distance from a point to the curve: the nearest sample, then Newton.
    const auto distance = [&](const double *P) {
        // Newton's method finds just the local minimum near its start, so the nearest sample is
        // looked up first.
        size_t best = 0;
        double bestD = INFINITY;
        for (size_t i = 0; i < basePts.size(); ++i) {
            const double d = Dist3(basePts[i].data(), P);
            if (d < bestD)
                bestD = d, best = i;
        }
        double t = t0 + (t1 - t0) * static_cast<double>(best) / baseSamples;
        for (int it = 0; it < 20; ++it) {
            double c[3], d1[3], d2[3];
            base.Eval(t, c, d1, d2);
            // f is half the derivative of the squared distance, zero where the line to P is
            // perpendicular to the curve, and df is the derivative of f.
            double f = 0.0, df = 0.0;
            for (int k = 0; k < 3; ++k) {
                f += (c[k] - P[k]) * d1[k];
                df += d1[k] * d1[k] + (c[k] - P[k]) * d2[k];
            }
            // Where df is not positive the squared distance is not convex and a step could lead
            // towards a maximum, so the iteration stops with the parameter it has.
            if (!(df > 0.0))
                break;
            t = std::clamp(t - f / df, t0, t1);
        }
        double c[3];
        CagdCrvEvalToE3(Crv, t, c);
        // Taking the smaller value guards against a Newton run that ended farther away than the
        // sample it started from.
        return std::min(bestD, Dist3(c, P));
    };
    double o0, o1;
    CagdCrvDomain(OffCrv, &o0, &o1);
    // SubdivTol is a fraction of the domain: 0.001 gives 1000 samples, 0.1 is raised to 256, and
    // anything at or below 0.0001 is held at 8192.
    const int samples = std::clamp(static_cast<int>(1.0 / std::max(SubdivTol, 1e-4)), 256, 8192);
    std::vector<double> dist(static_cast<size_t>(samples + 1));
    double reach = 0.0;
    for (int i = 0; i <= samples; ++i) {
        double p[3];
        CagdCrvEvalToE3(OffCrv, o0 + (o1 - o0) * i / samples, p);
        dist[static_cast<size_t>(i)] = distance(p);
        reach = std::max(reach, dist[static_cast<size_t>(i)]);
    }
    // The offset distance is not passed in but taken as the largest distance sampled. With a reach
    // of 1 and TrimAmount 0.01, parts closer than 0.99 are cut. A zero TrimAmount leaves no room
    // for fitting errors in the offset.
    const double limit = reach - std::fabs(TrimAmount);
    const auto keep = [&](double t) {
        double p[3];
        CagdCrvEvalToE3(OffCrv, t, p);
        return distance(p) >= limit;
    };
    const auto param = [&](int i) { return o0 + (o1 - o0) * i / samples; };
    // Returns the kept side of the change, so a piece does not extend into the part cut away.
    // NumerTol is relative to the length of the offset's domain, with a floor that keeps the
    // bisection from asking for more than double precision offers.
    const auto boundary = [&](double in, double out) {
        while (std::fabs(in - out) > std::max(NumerTol, 1e-14) * (o1 - o0)) {
            const double mid = 0.5 * (in + out);
            (keep(mid) ? in : out) = mid;
        }
        return in;
    };
    CagdCrvStruct *head = nullptr, **tail = &head;
    bool inside = dist[0] >= limit;
    double start = o0;
    // The round past the last sample has now false, which closes a run that is still open at the
    // end of the domain. The test on i comes first in the condition below, so dist is not read
    // beyond its end.
    for (int i = 1; i <= samples + 1; ++i) {
        const bool now = i <= samples && dist[static_cast<size_t>(i)] >= limit;
        if (now == inside && i <= samples)
            continue;
        if (inside) {
            // The last run ends exactly at the end of the domain, where there is no change of
            // state to bisect.
            const double end = i > samples ? o1 : boundary(param(i - 1), param(i));
            if (end > start) {
                CagdCrvStruct *piece = CagdCrvRegionFromCrv(OffCrv, start, end);
                if (piece != nullptr) {
                    *tail = piece;
                    tail = &piece->Pnext;
                }
            }
        } else if (now) {
            // The kept side is now the later sample, so the arguments are in the opposite order to
            // the call above.
            start = boundary(param(i), param(i - 1));
        }
        inside = now;
    }
    // The kept parts are returned as a list of separate curves in parameter order, not merged, and
    // belong to the caller.
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
