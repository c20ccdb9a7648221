// Antipodal points of a curve or a surface (see inter_contact.cpp for the
// method): pairs whose connecting segment is orthogonal to the freeform at
// both ends; and the same between two freeforms, piece pair by piece pair.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <Eigen/Dense>

#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;

namespace {

// Scalar grid of coordinate c (1-based) of a multivariate's homogeneous form.
bool CoordGrid(const MvarMVStruct *MV, int C, Grid &Out)
{
    // Coordinate 0 is the weight, so spatial coordinates start at 1. For a rational form the grid
    // holds the numerator alone, not divided by the weight.
    MVPtr x(MvarMVScalarOfCoord(MV, C));
    return x != nullptr && ToGrid(x.get(), nullptr, Out);
}

// Antipodal pairs inside one Bezier piece: (C(t) - C(s)) / (t - s) in place
// of C(t) - C(s), t < s.
bool PieceAntipodal(const CagdCrvStruct *Piece, double SubdivTol, double NumericTol, std::vector<Point> &Out)
{
    // The same curve is placed in two variables, t as variable 0 and s as variable 1. Each t = s
    // solves C(t) - C(s) = 0, a whole line of trivial zeros that the quotient removes. For C(t) =
    // (t, t^2) the quotient is (1, t + s); dotted with C'(t) = (1, 2t) it gives 1 + 2t(t + s),
    // which is positive on the unit square, so that piece has no pair. A false return means
    // failure; true with nothing appended means no pair.
    MVPtr a = CrvToMV(Piece, 2, 0), b = CrvToMV(Piece, 2, 1);
    if (a == nullptr || b == nullptr)
        return false;
    const int count = NumCoords(Piece->PType);
    std::vector<MVPtr> diffs;
    MVPtr dt(MvarMVDerive(a.get(), 0)), ds(MvarMVDerive(b.get(), 1));
    if (dt == nullptr || ds == nullptr || !DiffEquations(a.get(), b.get(), count, diffs))
        return false;
    Grid eqT, eqS;
    for (int c = 0; c < count; ++c) {
        Grid n, q, yt, ys;
        if (!ToGrid(diffs[c].get(), nullptr, n) || !CoordGrid(dt.get(), c + 1, yt) ||
            !CoordGrid(ds.get(), c + 1, ys))
            return false;
        if (!DivideByDiagonal(n, q))
            return true; // a straight piece has no antipodal pair of its own
        // Each coordinate adds its term to two dot products, the quotient with C'(t) and the
        // quotient with C'(s). The coordinates share their denominators, so summing numerators
        // keeps the zeros.
        Grid pt = MultScalars(q, yt), ps = MultScalars(q, ys);
        eqT = c == 0 ? std::move(pt) : AddScalars(eqT, pt, 1.0);
        eqS = c == 0 ? std::move(ps) : AddScalars(eqS, ps, 1.0);
    }
    zeros::System s = NewSystem(SubdivTol, NumericTol);
    if (!zeros::AddGrid(s, std::move(eqT), zeros::Kind::Equal) || !zeros::AddGrid(s, std::move(eqS), zeros::Kind::Equal))
        return false;
    // The constraint s - t > 0 keeps one of the two mirror solutions (t, s) and (s, t).
    MVPtr order = OrderedPairs();
    if (order == nullptr || !zeros::AddMV(s, order.get(), zeros::Kind::Positive))
        return false;
    // At t = s the quotient becomes C'(t) and both equations its squared length, which still
    // vanishes where the derivative does. The distance test drops such solutions near the
    // diagonal.
    for (const Point &p : zeros::SolvePoints(s))
        if (p[1] - p[0] > SubdivTol)
            Out.push_back(p);
    return true;
}

// (A - B) . dA = (A - B) . dB = 0 over the joint directions of A and B.
bool PairAntipodal(MVPtr A, MVPtr B, int DirsA, int DirsB, double SubdivTol, double NumericTol,
                   std::vector<Point> &Out, bool Quiet)
{
    // A and B are taken by value because the alignment may replace them, even by null, so the null
    // test has to follow it.
    AlignDomains({&A, &B});
    MVPtr r = A != nullptr && B != nullptr ? MVPtr(MvarMVSub(A.get(), B.get())) : nullptr;
    if (r == nullptr)
        return false;
    zeros::System s = NewSystem(SubdivTol, NumericTol);
    if (Quiet) {
        // A quiet system gets at most 4000 subdivisions, fewer if the current settings say so. The
        // functions on a single freeform solve their piece pairs this way; those on two freeforms
        // do not.
        s.ReportBounds = false;
        s.Settings.MaxSubdivisions = std::min(s.Settings.MaxSubdivisions, 4000);
    }
    // There is one equation per variable. With a surface as A and a curve as B, d = 0 and 1 take
    // the surface's tangents and d = 2 the curve's, so A's variables must come first in the joint
    // space. A point where A and B meet makes r zero and solves all the equations, so a caller
    // that needs a segment of some length must filter it out.
    for (int d = 0; d < DirsA + DirsB; ++d) {
        MVPtr tangent(MvarMVDerive(d < DirsA ? A.get() : B.get(), d));
        MVPtr eq = tangent != nullptr ? DotNumerator(r.get(), tangent.get()) : nullptr;
        if (eq == nullptr || !zeros::AddMV(s, eq.get(), zeros::Kind::Equal))
            return false;
    }
    // This replaces what Out held, and the parameters are still those of the pieces; mapping them
    // to the whole freeform is left to the caller.
    Out = zeros::SolvePoints(s);
    return true;
}

// A leaf of the surface subdivision, with the bounds that let MvarSrfAntipodalPoints discard a
// pair of leaves without solving it: a cone of normals, a sphere around the control mesh and the
// four corner points.
struct ConePatch {
    SrfPatch Patch;
    Eigen::Vector3d Axis = Eigen::Vector3d::UnitZ();
    // Half-angle in radians; at pi no angle test can exclude the patch.
    double Angle = M_PI;
    double Corners[4][3];
    Eigen::Vector3d Centre = Eigen::Vector3d::Zero(); // of the control mesh's box
    double Radius = 0.0;                              // half its diagonal
};

void SplitToCones(SrfPatch P, int Depth, std::vector<ConePatch> &Out)
{
    // Halving stops when the normals fit a cone of half-angle below 0.35 radians, about 20
    // degrees, or after four levels, so one patch yields at most 2^4 = 16 leaves. The narrower the
    // cones, the more leaf pairs the later tests can exclude.
    ConePatch cp;
    double axis[3];
    const bool cone = NormalCone(P.Srf.get(), axis, cp.Angle);
    cp.Axis = Eigen::Vector3d(axis[0], axis[1], axis[2]);
    if ((cone && cp.Angle < 0.35) || Depth >= 4) {
        // A leaf is a Bezier patch over its own unit square, whatever part of the surface it
        // covers, so its corners lie at parameters 0 and 1.
        const double uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int k = 0; k < 4; ++k)
            SrfPoint(P.Srf.get(), uv[k][0], uv[k][1], cp.Corners[k]);
        double lo[3], hi[3];
        SrfBox(P.Srf.get(), lo, hi);
        // The sphere about the centre encloses the box: corners (0, 0, 0) and (2, 2, 1) give the
        // centre (1, 1, 0.5) and the radius 1.5.
        cp.Centre = 0.5 * (Eigen::Vector3d(lo[0], lo[1], lo[2]) + Eigen::Vector3d(hi[0], hi[1], hi[2]));
        cp.Radius = 0.5 * (Eigen::Vector3d(hi[0], hi[1], hi[2]) - Eigen::Vector3d(lo[0], lo[1], lo[2])).norm();
        // P is moved last because the corner and box computations above still read it.
        cp.Patch = std::move(P);
        Out.push_back(std::move(cp));
        return;
    }
    SrfPatch a, b;
    if (!HalvePatch(P, a, b))
        return;
    SplitToCones(std::move(a), Depth + 1, Out);
    SplitToCones(std::move(b), Depth + 1, Out);
}

bool Touching(const ConePatch &A, const ConePatch &B, double Tol)
{
    // One coinciding corner is enough to make two leaves neighbours. Leaves that share only part
    // of an edge after unequal splitting can be missed; their pair is then solved rather than
    // skipped, which costs time but loses no solution.
    for (const auto &a : A.Corners)
        for (const auto &b : B.Corners)
            if (std::fabs(a[0] - b[0]) <= Tol && std::fabs(a[1] - b[1]) <= Tol && std::fabs(a[2] - b[2]) <= Tol)
                return true;
    return false;
}

} // namespace

extern "C" {

// Solves each Bezier piece against itself and against the pieces after it, so each pair of pieces
// is visited once, then maps the solutions to Crv's parameters, filters and merges them. A result
// point is (t, s) with t < s.
MvarPtStruct *MvarCrvAntipodalPoints(const CagdCrvStruct *Crv, double SubdivTol, double NumericTol)
try {
    std::vector<CrvPiece> pieces;
    if (Crv == nullptr || !BezierPieces(Crv, pieces)) {
        if (Crv == nullptr)
            VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    // The solver works on pieces over the unit interval, so sub is multiplied by span wherever it
    // is applied to Crv's own parameters.
    const double span = t1 - t0, sub = SubdivTolOf(SubdivTol), num = NumericTolOf(NumericTol);
    std::vector<Point> all;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const CrvPiece &a = pieces[i];
        std::vector<Point> own;
        if (!PieceAntipodal(a.Crv.get(), sub, num, own))
            return nullptr;
        MapParam(own, 0, a.T0, a.T1);
        MapParam(own, 1, a.T0, a.T1);
        all.insert(all.end(), own.begin(), own.end());
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const CrvPiece &b = pieces[j];
            std::vector<Point> pts;
            if (!PairAntipodal(CrvToMV(a.Crv.get(), 2, 0), CrvToMV(b.Crv.get(), 2, 1), 1, 1, sub, num, pts, true))
                return nullptr;
            MapParam(pts, 0, a.T0, a.T1);
            MapParam(pts, 1, b.T0, b.T1);
            all.insert(all.end(), pts.begin(), pts.end());
        }
    }
    // Pairs of one point (joints of pieces, the ends of a closed curve) are
    // trivial; the end of a closed curve is its start.
    const bool closed = IsClosed(Crv);
    std::vector<Point> out;
    for (Point p : all) {
        // On a closed curve over [0, 1] with sub = 1e-3, the pair (0.5, 0.9995) becomes (0.5, 0)
        // and is stored below as (0, 0.5), where it can merge with the same pair found from the
        // curve's start.
        for (double &t : p)
            if (closed && t1 - t <= sub * span)
                t = t0;
        double a[3], b[3];
        if (!CrvPoint(Crv, p[0], a) || !CrvPoint(Crv, p[1], b))
            continue;
        const double gap = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                     (a[2] - b[2]) * (a[2] - b[2]));
        // The gap test also drops self-crossings, where two parameters give one point and the
        // segment has no length. Moving an end to the start may have reversed a pair, hence the
        // min and max.
        if (gap > 1e-9 && std::fabs(p[1] - p[0]) > sub * span)
            out.push_back({std::min(p[0], p[1]), std::max(p[0], p[1])});
    }
    MergePoints(out, sub * span);
    return ToMvarPoints(out);
} catch (...) {
    // An exception must not travel into a C caller, so it is reported here and the result is null,
    // as it is after a failed solve.
    vorn::ReportEscapingException(__func__);
    return {};
}

// Cuts the surface into leaves, excludes leaf pairs by their normal cones and spheres, and solves
// what is left in four variables. A result point is (u1, v1, u2, v2) in Srf's parameters.
MvarPtStruct *MvarSrfAntipodalPoints(const CagdSrfStruct *Srf, double SubdivTol, double NumericTol)
try {
    std::vector<SrfPatch> patches;
    if (Srf == nullptr || !SrfPatches(Srf, patches)) {
        if (Srf == nullptr)
            VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    std::vector<ConePatch> cones;
    for (SrfPatch &p : patches)
        SplitToCones(std::move(p), 0, cones);
    double lo[3], hi[3];
    SrfBox(Srf, lo, hi);
    // The floor keeps size positive even when the control mesh shrinks to one point.
    const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 1e-300});
    const double sub = SubdivTolOf(SubdivTol), num = NumericTolOf(NumericTol);
    std::vector<Point> all;
    for (size_t i = 0; i < cones.size(); ++i)
        for (size_t j = i + 1; j < cones.size(); ++j) {
            const ConePatch &a = cones[i], &b = cones[j];
            // The segment of an antipodal pair is parallel to both normals:
            // normal lines that cannot be parallel exclude the pair.
            const double axes = std::acos(std::clamp(std::fabs(a.Axis.dot(b.Axis)), 0.0, 1.0));
            if (axes > a.Angle + b.Angle + 1e-9)
                continue;
            // ... and so is the direction from one patch to the other, which
            // lies within a cone about the line joining their boxes.
            const Eigen::Vector3d join = b.Centre - a.Centre;
            const double dist = join.norm();
            // Only disjoint spheres confine the joining direction, and they also make dist
            // positive for the divisions below. Radii 1 and 1 at distance 4 give a spread of
            // asin(0.5), or 30 degrees.
            if (dist > a.Radius + b.Radius) {
                const double spread = std::asin(std::min(1.0, (a.Radius + b.Radius) / dist));
                const double offA = std::acos(std::clamp(std::fabs(join.dot(a.Axis)) / dist, 0.0, 1.0));
                const double offB = std::acos(std::clamp(std::fabs(join.dot(b.Axis)) / dist, 0.0, 1.0));
                if (offA > a.Angle + spread + 1e-9 || offB > b.Angle + spread + 1e-9)
                    continue;
            }
            const bool touching = Touching(a, b, 1e-10 * size);
            // Neighbours whose normals stay within 45 degrees of one axis hold
            // no antipodal pair: their points form a graph over that axis'
            // plane with slopes below 1.
            if (touching && std::acos(std::clamp(a.Axis.dot(b.Axis), -1.0, 1.0)) + a.Angle + b.Angle < M_PI / 2.0)
                continue;
            std::vector<Point> pts;
            if (!PairAntipodal(SrfToMV(a.Patch.Srf.get(), 4, 0), SrfToMV(b.Patch.Srf.get(), 4, 2), 2, 2, sub, num,
                               pts, true))
                return nullptr;
            for (Point &p : pts) {
                p[0] = a.Patch.U0 + p[0] * (a.Patch.U1 - a.Patch.U0);
                p[1] = a.Patch.V0 + p[1] * (a.Patch.V1 - a.Patch.V0);
                p[2] = b.Patch.U0 + p[2] * (b.Patch.U1 - b.Patch.U0);
                p[3] = b.Patch.V0 + p[3] * (b.Patch.V1 - b.Patch.V0);
                double pa[3], pb[3];
                // Both ends are evaluated on Srf itself, which drops the trivial solutions on
                // shared edges and at self-intersections, where the two points coincide.
                if (SrfPoint(Srf, p[0], p[1], pa) && SrfPoint(Srf, p[2], p[3], pb) &&
                    std::fabs(pa[0] - pb[0]) + std::fabs(pa[1] - pb[1]) + std::fabs(pa[2] - pb[2]) > 1e-9 * size)
                    all.push_back(p);
            }
        }
    double dom[4];
    SrfDomain(Srf, dom);
    // A pair lying on a border between leaves is found once for each adjoining leaf, and these
    // copies are merged here.
    MergePoints(all, sub * std::max(dom[1] - dom[0], dom[3] - dom[2]));
    return ToMvarPoints(all);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"

namespace {

// Solutions of one piece pair mapped to the pieces' parameter boxes: Boxes
// holds an interval per solution coordinate.
void MapBoxes(std::vector<Point> &Pts, std::initializer_list<std::pair<double, double>> Boxes)
{
    // The boxes must be listed in the order of the solution's coordinates, since the position in
    // the list selects the coordinate.
    int d = 0;
    for (const auto &b : Boxes)
        MapParam(Pts, d++, b.first, b.second);
}

// Coordinate D of the points, a parameter of Crv over [T0, T1], moved from
// the end to the start when the curve closes.
void SeamToStart(std::vector<Point> &Pts, int D, const CagdCrvStruct *Crv, double T0, double T1, double Tol)
{
    // This has to run before MergePoints, or a solution at the end of a closed curve and its copy
    // at the start would both survive.
    if (!IsClosed(Crv))
        return;
    for (Point &p : Pts)
        if (T1 - p[D] <= Tol * (T1 - T0))
            p[D] = T0;
}

} // namespace

extern "C" {

// Eps sets the numeric tolerance only; the subdivision tolerance is fixed at 1e-3. One failed
// piece pair gives up the whole result. Points where the curves meet satisfy the equations too and
// are not filtered out here.
MvarPtStruct *MvarHFDistAntipodalCrvCrvC1(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps)
try {
    std::vector<CrvPiece> a, b;
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (!BezierPieces(Crv1, a) || !BezierPieces(Crv2, b))
        return nullptr;
    const double sub = SubdivTolOf(1e-3), num = NumericTolOf(Eps);
    std::vector<Point> all;
    for (const CrvPiece &pa : a)
        for (const CrvPiece &pb : b) {
            std::vector<Point> pts;
            if (!PairAntipodal(CrvToMV(pa.Crv.get(), 2, 0), CrvToMV(pb.Crv.get(), 2, 1), 1, 1, sub, num, pts, false))
                return nullptr;
            MapBoxes(pts, {{pa.T0, pa.T1}, {pb.T0, pb.T1}});
            all.insert(all.end(), pts.begin(), pts.end());
        }
    double a0, a1, b0, b1;
    CrvDomain(Crv1, a0, a1);
    CrvDomain(Crv2, b0, b1);
    // A closed curve's end is its start; piece joints give each pair once per
    // piece touching it.
    SeamToStart(all, 0, Crv1, a0, a1, sub);
    SeamToStart(all, 1, Crv2, b0, b1, sub);
    MergePoints(all, sub * std::max(a1 - a0, b1 - b0));
    return ToMvarPoints(all);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// A result point is (u, v, t): the surface takes variables 0 and 1 and the curve variable 2. The
// boxes and the seam index 2 below rely on that order.
MvarPtStruct *MvarHFDistAntipodalCrvSrfC1(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv)
try {
    std::vector<SrfPatch> patches;
    std::vector<CrvPiece> pieces;
    if (Srf == nullptr || Crv == nullptr) {
        VornMvarFatalError(Srf == nullptr ? CAGD_ERR_UNDEF_SRF : CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (!SrfPatches(Srf, patches) || !BezierPieces(Crv, pieces))
        return nullptr;
    const double sub = SubdivTolOf(1e-3), num = NumericTolOf(1e-10);
    std::vector<Point> all;
    for (const SrfPatch &p : patches)
        for (const CrvPiece &c : pieces) {
            std::vector<Point> pts;
            if (!PairAntipodal(SrfToMV(p.Srf.get(), 3, 0), CrvToMV(c.Crv.get(), 3, 2), 2, 1, sub, num, pts, false))
                return nullptr;
            MapBoxes(pts, {{p.U0, p.U1}, {p.V0, p.V1}, {c.T0, c.T1}});
            all.insert(all.end(), pts.begin(), pts.end());
        }
    double dom[4], t0, t1;
    SrfDomain(Srf, dom);
    CrvDomain(Crv, t0, t1);
    SeamToStart(all, 2, Crv, t0, t1, sub);
    MergePoints(all, sub * std::max({dom[1] - dom[0], dom[3] - dom[2], t1 - t0}));
    return ToMvarPoints(all);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// A result point is (u1, v1, u2, v2). Each patch of Srf1 is solved with each patch of Srf2,
// without the cone and sphere tests used for a single surface, so the number of solves is the
// product of the patch counts.
MvarPtStruct *MvarHFDistAntipodalSrfSrfC1(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
try {
    std::vector<SrfPatch> a, b;
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (!SrfPatches(Srf1, a) || !SrfPatches(Srf2, b))
        return nullptr;
    const double sub = SubdivTolOf(1e-3), num = NumericTolOf(1e-10);
    std::vector<Point> all;
    for (const SrfPatch &pa : a)
        for (const SrfPatch &pb : b) {
            std::vector<Point> pts;
            if (!PairAntipodal(SrfToMV(pa.Srf.get(), 4, 0), SrfToMV(pb.Srf.get(), 4, 2), 2, 2, sub, num, pts, false))
                return nullptr;
            MapBoxes(pts, {{pa.U0, pa.U1}, {pa.V0, pa.V1}, {pb.U0, pb.U1}, {pb.V0, pb.V1}});
            all.insert(all.end(), pts.begin(), pts.end());
        }
    double da[4], db[4];
    SrfDomain(Srf1, da);
    SrfDomain(Srf2, db);
    MergePoints(all, sub * std::max({da[1] - da[0], da[3] - da[2], db[1] - db[0], db[3] - db[2]}));
    return ToMvarPoints(all);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
