// Curve-curve intersections and curve self-intersections on the zero
// solver: C1(t) - C2(s) = 0 coordinate by coordinate (denominators cleared),
// as one system or Bezier piece against Bezier piece; a curve against itself
// either with the trivial solutions t = s divided out of each piece
// ((C(t) - C(s)) / (t - s)), or after cutting it into pieces whose tangents
// stay within a half-space (such a piece cannot cross itself).
#include <algorithm>
#include <cmath>
#include <span>

#include <Eigen/Dense>

#include "mvar/crv_overlap.h"
#include "mvar/inter_common.h"
#include "mvar/pair_system.h"
#include "mvar/planar_bezier_pair.h"
#include "symb.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;

namespace {

// Control-polygon boxes of two curves (Euclidean, first Count coordinates) overlap.
bool BoxesOverlap(const CagdCrvStruct *A, const CagdCrvStruct *B, int Count)
{
    for (int c = 1; c <= Count; ++c) {
        double loA = HUGE_VAL, hiA = -HUGE_VAL, loB = HUGE_VAL, hiB = -HUGE_VAL;
        auto scan = [c](const CagdCrvStruct *C, double &Lo, double &Hi) {
            const bool rational = CAGD_IS_RATIONAL_PT(C->PType);
            for (int i = 0; i < C->Length; ++i) {
                const double v = c <= CAGD_NUM_OF_PT_COORD(C->PType)
                                     ? C->Points[c][i] / (rational ? C->Points[0][i] : 1.0)
                                     : 0.0;
                Lo = std::min(Lo, v);
                Hi = std::max(Hi, v);
            }
        };
        scan(A, loA, hiA);
        scan(B, loB, hiB);
        const double slack = 1e-9 * std::max({1.0, std::fabs(loA), std::fabs(hiB)});
        if (loA > hiB + slack || loB > hiA + slack)
            return false;
    }
    return true;
}

// Solutions (t, s) of A(t) = B(s) in the curves' own parameters, through
// the multivariate operations (any curve the kernel knows).
bool SolvePairOfMVs(const CagdCrvStruct *A, const CagdCrvStruct *B, int Count, double SubdivTol,
                    double NumericTol, std::vector<Point> &Out)
{
    MVPtr a = CrvToMV(A, 2, 0), b = CrvToMV(B, 2, 1);
    AlignDomains({&a, &b});
    if (a == nullptr || b == nullptr)
        return false;
    std::vector<MVPtr> eqs;
    zeros::System s = NewSystem(SubdivTol, NumericTol);
    if (!DiffEquations(a.get(), b.get(), Count, eqs) || !AddAll(s, eqs))
        return false;
    std::vector<Point> pts = zeros::SolvePoints(s);
    Out.insert(Out.end(), pts.begin(), pts.end());
    return true;
}

// The same from the curves' Bezier pieces (over their own intervals when
// Global, else each a single piece over [0, 1]); false when the pieces do
// not suit the direct construction and nothing was solved.
bool SolvePieces(std::span<const CrvPiece> A, std::span<const CrvPiece> B, int Count, bool Global,
                 double SubdivTol, double NumericTol, std::vector<Point> &Out)
{
    zeros::System s = NewSystem(SubdivTol, NumericTol);
    Grid a, b;
    if (!PiecesGrid(A, Global, a) || !PiecesGrid(B, Global, b) || !AddDifferenceEquations(s, a, b, Count))
        return false;
    std::vector<Point> pts = zeros::SolvePoints(s);
    Out.insert(Out.end(), pts.begin(), pts.end());
    return true;
}

bool SolvePair(const CagdCrvStruct *A, const CagdCrvStruct *B, int Count, double SubdivTol,
               double NumericTol, std::vector<Point> &Out)
{
    std::vector<CrvPiece> pa, pb;
    if (!A->Periodic && !B->Periodic && BezierPieces(A, pa) && BezierPieces(B, pb) &&
        SolvePieces(pa, pb, Count, true, SubdivTol, NumericTol, Out))
        return true;
    return SolvePairOfMVs(A, B, Count, SubdivTol, NumericTol, Out);
}

int CommonCoords(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    return std::max(NumCoords(A->PType), NumCoords(B->PType));
}

// The two ends of a closed curve are one point.
void MergeSeamTwins(std::vector<Point> &Pts, const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    double a0, a1, b0, b1;
    CrvDomain(A, a0, a1);
    CrvDomain(B, b0, b1);
    MergeBoundaryTwins(
        Pts, [A](const Point &P, double *Xyz) { return CrvPoint(A, P[0], Xyz); },
        [=](const Point &P) { return AtEnd(P[0], a0, a1) || AtEnd(P[1], b0, b1); }, 1e-6);
}

// The crossings (local parameters) of two Bezier pieces over [0, 1] by the
// quickest solver that settles them.
bool SolveBezierPair(const CrvPiece &X, const CrvPiece &Y, int Count, double SubdivTol, double NumericTol,
                     std::vector<Point> &Out)
{
    return (Count == 2 && SolvePlanarBezierPair(X.Crv.get(), Y.Crv.get(), SubdivTol, NumericTol, Out)) ||
           SolvePieces({&X, 1}, {&Y, 1}, Count, false, SubdivTol, NumericTol, Out) ||
           SolvePairOfMVs(X.Crv.get(), Y.Crv.get(), Count, SubdivTol, NumericTol, Out);
}

// Coincident stretches of positive length (relative to the curves' size)
// farther apart than rounding.
constexpr double kOverlapTol = 1e-10;

// A stretch where the two curves coincide, in their global parameters, with
// the pieces it was found on.
struct Overlap {
    double T0, T1, S0, S1;
    size_t XPiece, YPiece;
    Stretch Local;
};

double Extent(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    double loA[3], hiA[3], loB[3], hiB[3], e = 0.0;
    CrvBox(A, loA, hiA);
    CrvBox(B, loB, hiB);
    for (int c = 0; c < 3; ++c)
        e = std::max(e, std::max(hiA[c], hiB[c]) - std::min(loA[c], loB[c]));
    return e;
}

// The part of X over [A, B] against the part of Y over [C, D] (local
// parameters), the crossings mapped back to X's and Y's local parameters.
bool SolveSubPair(const CrvPiece &X, double A, double B, const CrvPiece &Y, double C, double D, int Count,
                  double SubdivTol, double NumericTol, std::vector<Point> &Out)
{
    CrvPiece x, y;
    x.Crv.reset(A <= 0.0 && B >= 1.0 ? CagdCrvCopy(X.Crv.get()) : CagdCrvRegionFromCrv(X.Crv.get(), A, B));
    y.Crv.reset(C <= 0.0 && D >= 1.0 ? CagdCrvCopy(Y.Crv.get()) : CagdCrvRegionFromCrv(Y.Crv.get(), C, D));
    if (x.Crv == nullptr || y.Crv == nullptr)
        return false;
    std::vector<Point> pts;
    // A part is a part of its piece: its tolerance grows as it shrinks.
    const double tol = std::min(0.25, SubdivTol / std::max(B - A, D - C));
    if (!SolveBezierPair(x, y, Count, tol, NumericTol, pts))
        return false;
    MapParam(pts, 0, A, B);
    MapParam(pts, 1, C, D);
    Out.insert(Out.end(), pts.begin(), pts.end());
    return true;
}

// The crossings of X and Y away from their coincident stretches: X outside
// every stretch against the whole of Y, and X along a stretch against Y
// outside it.
bool SolveAroundStretches(const CrvPiece &X, const CrvPiece &Y, const std::vector<Stretch> &Stretches, int Count,
                          double SubdivTol, double NumericTol, std::vector<Point> &Out)
{
    constexpr double kThin = 1e-9;
    std::vector<std::pair<double, double>> along;
    for (const Stretch &s : Stretches)
        along.emplace_back(s.T0, s.T1);
    std::sort(along.begin(), along.end());
    double from = 0.0;
    for (const auto &[t0, t1] : along) {
        if (t0 - from > kThin && !SolveSubPair(X, from, t0, Y, 0.0, 1.0, Count, SubdivTol, NumericTol, Out))
            return false;
        from = std::max(from, t1);
    }
    if (1.0 - from > kThin && !SolveSubPair(X, from, 1.0, Y, 0.0, 1.0, Count, SubdivTol, NumericTol, Out))
        return false;
    for (const Stretch &s : Stretches) {
        const double lo = std::min(s.S0, s.S1), hi = std::max(s.S0, s.S1);
        if (lo > kThin && !SolveSubPair(X, s.T0, s.T1, Y, 0.0, lo, Count, SubdivTol, NumericTol, Out))
            return false;
        if (1.0 - hi > kThin && !SolveSubPair(X, s.T0, s.T1, Y, hi, 1.0, Count, SubdivTol, NumericTol, Out))
            return false;
    }
    return true;
}

// One point per connected set of coincident stretches (the middle of its
// span along the first curve, on both curves), and no other point within
// Margin of them: the solutions there are the overlap's ends again.
void ReportOverlaps(const std::vector<Overlap> &Overlaps, const std::vector<CrvPiece> &PA,
                    const std::vector<CrvPiece> &PB, int Count, double MarginT, double MarginS,
                    std::vector<Point> &Pts)
{
    std::erase_if(Pts, [&](const Point &p) {
        return std::any_of(Overlaps.begin(), Overlaps.end(), [&](const Overlap &o) {
            return p[0] >= o.T0 - MarginT && p[0] <= o.T1 + MarginT &&
                   p[1] >= std::min(o.S0, o.S1) - MarginS && p[1] <= std::max(o.S0, o.S1) + MarginS;
        });
    });
    const size_t n = Overlaps.size();
    std::vector<size_t> root(n);
    for (size_t i = 0; i < n; ++i)
        root[i] = i;
    auto find = [&](size_t i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    // Stretches meet at an end of one of them (where the pieces change).
    auto meets = [&](const Overlap &a, const Overlap &b) {
        const double et = 1e-3 * MarginT + 1e-12, es = 1e-3 * MarginS + 1e-12;
        return a.T0 <= b.T1 + et && b.T0 <= a.T1 + et && std::min(a.S0, a.S1) <= std::max(b.S0, b.S1) + es &&
               std::min(b.S0, b.S1) <= std::max(a.S0, a.S1) + es;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (meets(Overlaps[i], Overlaps[j]))
                root[find(i)] = find(j);
    for (size_t r = 0; r < n; ++r) {
        if (find(r) != r)
            continue;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (size_t i = 0; i < n; ++i)
            if (find(i) == r) {
                lo = std::min(lo, Overlaps[i].T0);
                hi = std::max(hi, Overlaps[i].T1);
            }
        const double mid = 0.5 * (lo + hi);
        for (size_t i = 0; i < n; ++i) {
            const Overlap &o = Overlaps[i];
            if (find(i) != r || mid < o.T0 || mid > o.T1)
                continue;
            const CrvPiece &x = PA[o.XPiece], &y = PB[o.YPiece];
            const BezierArc ax(x.Crv.get(), Count), ay(y.Crv.get(), Count);
            const double tl = (mid - x.T0) / (x.T1 - x.T0);
            const Stretch &l = o.Local;
            const double f = l.T1 > l.T0 ? (tl - l.T0) / (l.T1 - l.T0) : 0.0;
            double p[CAGD_MAX_PT_COORD], sl;
            ax.Eval(tl, p, nullptr);
            ay.Project(p, l.S0 + f * (l.S1 - l.S0), std::min(l.S0, l.S1), std::max(l.S0, l.S1), sl);
            Pts.push_back({mid, y.T0 + sl * (y.T1 - y.T0)});
            break;
        }
    }
}

bool CrvCrvInter(const CagdCrvStruct *A, const CagdCrvStruct *B, int Count, double SubdivTol,
                 double NumericTol, bool Pieces, std::vector<Point> &Out)
{
    if (A == nullptr || B == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    // Whole curves are solved piece pair by piece pair too: pairs whose
    // control boxes are apart hold no crossing, and the rest are small
    // systems (one system over every pair of pieces grows as the product
    // of the curves' lengths). Periodic curves go whole.
    if (!Pieces && (A->Periodic || B->Periodic)) {
        if (!SolvePair(A, B, Count, SubdivTol, NumericTol, Out))
            return false;
        MergeSeamTwins(Out, A, B);
        return true;
    }
    std::vector<CrvPiece> pa, pb;
    if (!BezierPieces(A, pa) || !BezierPieces(B, pb))
        return false;
    double a0, a1, b0, b1;
    CrvDomain(A, a0, a1);
    CrvDomain(B, b0, b1);
    const double onTol = kOverlapTol * std::max(Extent(A, B), 1e-300);
    std::vector<Overlap> overlaps;
    for (size_t i = 0; i < pa.size(); ++i)
        for (size_t j = 0; j < pb.size(); ++j) {
            const CrvPiece &x = pa[i], &y = pb[j];
            if (!BoxesOverlap(x.Crv.get(), y.Crv.get(), Count))
                continue;
            std::vector<Point> pts;
            // A piece is a part of its curve: its tolerance shrinks with it.
            const double tol = std::min(
                0.25, SubdivTol * std::min((a1 - a0) / (x.T1 - x.T0), (b1 - b0) / (y.T1 - y.T0)));
            if (!(Count == 2 && SolvePlanarBezierPair(x.Crv.get(), y.Crv.get(), tol, NumericTol, pts))) {
                pts.clear();
                // Pieces that coincide along a stretch: the stretch is one
                // cluster of solutions, the rest of the pair is solved as usual.
                const std::vector<Stretch> stretches = CoincidentStretches(x.Crv.get(), y.Crv.get(), Count, onTol);
                for (const Stretch &s : stretches)
                    overlaps.push_back({x.T0 + s.T0 * (x.T1 - x.T0), x.T0 + s.T1 * (x.T1 - x.T0),
                                        y.T0 + s.S0 * (y.T1 - y.T0), y.T0 + s.S1 * (y.T1 - y.T0), i, j, s});
                if (stretches.empty() ? !SolveBezierPair(x, y, Count, tol, NumericTol, pts)
                                      : !SolveAroundStretches(x, y, stretches, Count, tol, NumericTol, pts))
                    return false;
            }
            MapParam(pts, 0, x.T0, x.T1);
            MapParam(pts, 1, y.T0, y.T1);
            Out.insert(Out.end(), pts.begin(), pts.end());
        }
    MergePoints(Out, SubdivTol * std::max(a1 - a0, b1 - b0));
    if (!overlaps.empty())
        ReportOverlaps(overlaps, pa, pb, Count, 4.0 * SubdivTol * (a1 - a0) + 1e-9 * (a1 - a0),
                       4.0 * SubdivTol * (b1 - b0) + 1e-9 * (b1 - b0), Out);
    MergeSeamTwins(Out, A, B);
    return true;
}

MvarPtStruct *ToPts2(std::vector<Point> Pts)
{
    std::sort(Pts.begin(), Pts.end());
    return ToMvarPoints(Pts);
}

CagdPtStruct *ToCagdPts(const std::vector<Point> &Pts, const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    CagdPtStruct *head = nullptr;
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        CagdPtStruct *pt = CagdPtNew();
        if (pt == nullptr) {
            CagdPtFreeList(head);
            return nullptr;
        }
        double pa[3], pb[3];
        pt->Pt[0] = (*it)[0];
        pt->Pt[1] = (*it)[1];
        // The third value: the distance between the two curves' points.
        pt->Pt[2] = CrvPoint(A, (*it)[0], pa) && CrvPoint(B, (*it)[1], pb)
                        ? std::sqrt((pa[0] - pb[0]) * (pa[0] - pb[0]) + (pa[1] - pb[1]) * (pa[1] - pb[1]) +
                                    (pa[2] - pb[2]) * (pa[2] - pb[2]))
                        : 0.0;
        pt->Pnext = head;
        head = pt;
    }
    return head;
}

// ---- Self-intersections.

// Self-intersections inside one Bezier piece, the diagonal divided out.
bool PieceSelfInter(const CagdCrvStruct *Piece, int Count, double SubdivTol, double NumericTol,
                    std::vector<Point> &Out)
{
    MVPtr a = CrvToMV(Piece, 2, 0), b = CrvToMV(Piece, 2, 1);
    AlignDomains({&a, &b});
    if (a == nullptr || b == nullptr)
        return false;
    std::vector<MVPtr> eqs;
    if (!DiffEquations(a.get(), b.get(), Count, eqs))
        return false;
    zeros::System s = NewSystem(SubdivTol, NumericTol);
    for (const MVPtr &eq : eqs) {
        Grid g, q;
        if (!ToGrid(eq.get(), nullptr, g))
            return false;
        if (!DivideByDiagonal(g, q))
            return true; // a line piece (order 2 or less) cannot cross itself
        if (!zeros::AddGrid(s, std::move(q), zeros::Kind::Equal))
            return false;
    }
    // Keep t < s: each crossing appears twice otherwise.
    MVPtr order = OrderedPairs();
    if (order == nullptr || !zeros::AddMV(s, order.get(), zeros::Kind::Positive))
        return false;
    std::vector<Point> pts = zeros::SolvePoints(s);
    for (const Point &p : pts)
        if (p[1] - p[0] > SubdivTol)
            Out.push_back(p);
    return true;
}

// Pieces whose tangents keep within MaxAngle of their mean (a cone of less
// than 90 degrees cannot hold a crossing).
bool TangentConeBelow(const CagdCrvStruct *Piece, double MaxAngle)
{
    CrvPtr deriv(CagdCrvDerive(Piece));
    if (deriv == nullptr)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(deriv->PType);
    const int n = std::min(3, NumCoords(deriv->PType));
    std::vector<Eigen::Vector3d> dirs;
    Eigen::Vector3d mean = Eigen::Vector3d::Zero();
    for (int i = 0; i < deriv->Length; ++i) {
        Eigen::Vector3d v = Eigen::Vector3d::Zero();
        for (int c = 0; c < n; ++c)
            v(c) = deriv->Points[c + 1][i] / (rational ? deriv->Points[0][i] : 1.0);
        if (!(v.norm() > 0.0))
            return false;
        dirs.push_back(v.normalized());
        mean += dirs.back();
    }
    if (!(mean.norm() > 0.0))
        return false;
    mean.normalize();
    const double cosLimit = std::cos(MaxAngle);
    return std::all_of(dirs.begin(), dirs.end(), [&](const Eigen::Vector3d &d) { return d.dot(mean) > cosLimit; });
}

void SplitUntilSimple(CrvPiece Piece, double MaxAngle, int Depth, std::vector<CrvPiece> &Out, bool &Deep)
{
    if (TangentConeBelow(Piece.Crv.get(), MaxAngle) || Depth > 16) {
        Deep = Deep || Depth > 16;
        Out.push_back(std::move(Piece));
        return;
    }
    CrvPtr halves(BzrCrvSubdivAtParam(Piece.Crv.get(), 0.5));
    if (halves == nullptr || halves->Pnext == nullptr) {
        Out.push_back(std::move(Piece));
        return;
    }
    const double mid = 0.5 * (Piece.T0 + Piece.T1);
    CrvPiece left, right;
    right.Crv.reset(halves->Pnext);
    halves->Pnext = nullptr;
    left.Crv = std::move(halves);
    left.T0 = Piece.T0;
    left.T1 = right.T0 = mid;
    right.T1 = Piece.T1;
    SplitUntilSimple(std::move(left), MaxAngle, Depth + 1, Out, Deep);
    SplitUntilSimple(std::move(right), MaxAngle, Depth + 1, Out, Deep);
}

enum class SelfMethod { DiagonalFactor, TangentCones };

// Pairs closer than MinGap (0: the subdivision tolerance) in parameter are
// taken as the trivial t = s.
MvarPtStruct *CrvSelfInter(const CagdCrvStruct *Crv, double SubdivTol, double NumericTol,
                        SelfMethod Method, double MaxAngle, double MinGap)
{
    std::vector<CrvPiece> pieces;
    if (!BezierPieces(Crv, pieces))
        return nullptr;
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    const double span = t1 - t0;
    const double sub = SubdivTolOf(SubdivTol), num = NumericTolOf(NumericTol);
    const int count = NumCoords(Crv->PType);
    std::vector<Point> all;
    if (Method == SelfMethod::TangentCones) {
        std::vector<CrvPiece> simple;
        bool deep = false;
        for (CrvPiece &p : pieces)
            SplitUntilSimple(std::move(p), MaxAngle, 0, simple, deep);
        if (deep)
            VornWarningMsg("MvarCrvSelfInterNrmlDev: a piece kept a wide tangent cone (a cusp?); "
                           "crossings inside it may be missed");
        pieces = std::move(simple);
    }
    else {
        for (const CrvPiece &p : pieces) {
            std::vector<Point> pts;
            if (!PieceSelfInter(p.Crv.get(), count, sub * span / (p.T1 - p.T0), num, pts))
                return nullptr;
            MapParam(pts, 0, p.T0, p.T1);
            MapParam(pts, 1, p.T0, p.T1);
            all.insert(all.end(), pts.begin(), pts.end());
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const CrvPiece &a = pieces[i], &b = pieces[j];
            if (!BoxesOverlap(a.Crv.get(), b.Crv.get(), count))
                continue;
            std::vector<Point> pts;
            const double tol = sub * span / std::max(a.T1 - a.T0, b.T1 - b.T0);
            if (!SolvePair(a.Crv.get(), b.Crv.get(), count, std::min(tol, 0.25), num, pts))
                return nullptr;
            MapParam(pts, 0, a.T0, a.T1);
            MapParam(pts, 1, b.T0, b.T1);
            all.insert(all.end(), pts.begin(), pts.end());
        }
    // Neighbouring pieces share their joint, and a closed curve its ends:
    // those are no crossings.
    const bool closed = IsClosed(Crv);
    const double gap = MinGap > 0.0 ? MinGap : sub * span;
    std::vector<Point> out;
    for (const Point &p : all) {
        const double t = std::min(p[0], p[1]), s = std::max(p[0], p[1]);
        if (s - t <= gap)
            continue;
        if (closed && t - t0 <= sub * span && t1 - s <= sub * span)
            continue;
        out.push_back({t, s});
    }
    MergePoints(out, sub * span);
    return ToMvarPoints(out);
}

} // namespace

extern "C" {

MvarPtStruct *MvarCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double SubdivTol,
                              double NumericTol, VornBType BezierPairs)
try {
    std::vector<Point> pts;
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (!CrvCrvInter(Crv1, Crv2, CommonCoords(Crv1, Crv2), SubdivTolOf(SubdivTol),
                     NumericTolOf(NumericTol), BezierPairs != FALSE, pts))
        return nullptr;
    return ToPts2(std::move(pts));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdPtStruct *CagdCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps)
try {
    std::vector<Point> pts;
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    // Planar: the x and y coordinates meet.
    if (!CrvCrvInter(Crv1, Crv2, 2, SubdivTolOf(Eps), 1e-10, true, pts))
        return nullptr;
    std::sort(pts.begin(), pts.end());
    return ToCagdPts(pts, Crv1, Crv2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdPtStruct *SymbCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps,
                              VornBType SelfInter)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (SelfInter && (Crv1 == Crv2 || CagdCrvsSame(Crv1, Crv2, 1e-14))) {
        vorn::mvar::MvPtPtr pts(CrvSelfInter(Crv1, Eps, 1e-10, SelfMethod::DiagonalFactor, 0.0, 0.0));
        std::vector<Point> out;
        for (const MvarPtStruct *p = pts.get(); p != nullptr; p = p->Pnext)
            out.push_back({p->Pt[0], p->Pt[1]});
        return ToCagdPts(out, Crv1, Crv1);
    }
    std::vector<Point> pts;
    if (!CrvCrvInter(Crv1, Crv2, 2, SubdivTolOf(Eps), 1e-10, true, pts))
        return nullptr;
    std::sort(pts.begin(), pts.end());
    return ToCagdPts(pts, Crv1, Crv2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarCrvSelfInterDiagFactor(const CagdCrvStruct *Crv, double SubdivTol, double NumericTol,
                                         double MinGap)
try {
    return CrvSelfInter(Crv, SubdivTol, NumericTol, SelfMethod::DiagonalFactor, 0.0, MinGap);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarCrvSelfInterNrmlDev(const CagdCrvStruct *Crv, double SubdivTol, double NumericTol,
                                      double MinNrmlDeviation)
try {
    // Pieces are cut until their tangents turn less than this (at most 85
    // degrees, where a piece still cannot cross itself).
    const double limit = MinNrmlDeviation > 0.0 ? std::min(MinNrmlDeviation, 1.48) : 1.48;
    return CrvSelfInter(Crv, SubdivTol, NumericTol, SelfMethod::TangentCones, limit, 0.0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
