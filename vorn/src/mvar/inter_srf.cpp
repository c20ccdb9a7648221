// Intersections involving surfaces, on the zero solver: surface-surface
// curves (one system, or Bezier patch against Bezier patch), curve-surface
// and line-surface points, three surfaces, and rays.
#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "mvar/inter_common.h"
#include "mvar/pair_system.h"
#include "mvar/srf_coincide.h"
#include "user.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;
using zeros::Polyline;

namespace {

// Euclidean box of a surface's control mesh (three coordinates).
void MeshBox(const CagdSrfStruct *Srf, double *Lo, double *Hi)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int n = std::min(3, NumCoords(Srf->PType));
    // A coordinate the surface lacks gets the flat range 0 to 0, so a planar patch is boxed as
    // lying in z = 0. The others start as an inverted, empty range that the first control point
    // replaces.
    for (int c = 0; c < 3; ++c) {
        Lo[c] = c < n ? HUGE_VAL : 0.0;
        Hi[c] = c < n ? -HUGE_VAL : 0.0;
    }
    // Points[0] holds the weights of a rational surface, so coordinate c sits at index c + 1 and
    // is divided by its weight. With positive weights the patch lies in the hull of these
    // Euclidean points, so their box bounds it.
    for (int i = 0; i < Srf->ULength * Srf->VLength; ++i)
        for (int c = 0; c < n; ++c) {
            const double v = Srf->Points[c + 1][i] / (rational ? Srf->Points[0][i] : 1.0);
            Lo[c] = std::min(Lo[c], v);
            Hi[c] = std::max(Hi[c], v);
        }
}

// Touching boxes count as meeting, so a curve along a shared patch edge is not lost. The slack
// grows with the first box only and is at least 1e-9: a range from -500 to 2000 in A gives 2e-6.
bool BoxesMeet(const double *LoA, const double *HiA, const double *LoB, const double *HiB)
{
    for (int c = 0; c < 3; ++c) {
        const double slack = 1e-9 * std::max({1.0, std::fabs(LoA[c]), std::fabs(HiA[c])});
        if (LoA[c] > HiB[c] + slack || LoB[c] > HiA[c] + slack)
            return false;
    }
    return true;
}

// The system S1(u1, v1) = S2(u2, v2) in three coordinates.
// An open surface as a grid of its Bezier patches (false for a periodic one
// or on failure).
bool OpenSrfGrid(const CagdSrfStruct *Srf, Grid &Out)
{
    // Periodic surfaces are turned away before any conversion; SrfSrfSystem then builds its
    // equations through SrfToMV instead.
    if (Srf->UPeriodic || Srf->VPeriodic)
        return false;
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    return mv != nullptr && ToGrid(mv.get(), nullptr, Out);
}

// The system S1(u1, v1) = S2(u2, v2) in three coordinates; G1 and G2, when
// not null, are the surfaces' grids made already (OpenSrfGrid).
bool SrfSrfSystem(const CagdSrfStruct *S1, const CagdSrfStruct *S2, zeros::System &S,
                  const Grid *G1 = nullptr, const Grid *G2 = nullptr)
{
    // Straight from the Bezier patches where the surfaces are open.
    if (!S1->UPeriodic && !S1->VPeriodic && !S2->UPeriodic && !S2->VPeriodic) {
        // A grid handed in by the caller is used in place; ga and gb are filled only for the one
        // that is missing.
        Grid ga, gb;
        if ((G1 != nullptr || OpenSrfGrid(S1, ga)) && (G2 != nullptr || OpenSrfGrid(S2, gb)) &&
            AddDifferenceEquations(S, G1 != nullptr ? *G1 : ga, G2 != nullptr ? *G2 : gb, 3))
            return true;
        // A failed attempt may have left some equations behind. The general path below must start
        // from an empty system, or the same conditions would be mixed with leftovers.
        S.Eqs.clear();
        S.Kinds.clear();
    }
    // The system has four variables: S1 takes numbers 0 and 1, S2 numbers 2 and 3. The callers
    // rely on this order when they read a solution as (u1, v1, u2, v2).
    MVPtr a = SrfToMV(S1, 4, 0), b = SrfToMV(S2, 4, 2);
    AlignDomains({&a, &b});
    std::vector<MVPtr> eqs;
    return a != nullptr && b != nullptr && DiffEquations(a.get(), b.get(), 3, eqs) && AddAll(S, eqs);
}

// The longest of the four parameter ranges: domains [0, 1] x [0, 4] and [0, 2] x [0, 1] give 4.
double DomainSize(const CagdSrfStruct *S1, const CagdSrfStruct *S2)
{
    double a[4], b[4];
    SrfDomain(S1, a);
    SrfDomain(S2, b);
    return std::max({a[1] - a[0], a[3] - a[2], b[1] - b[0], b[3] - b[2]});
}

// Turns a step in parameter units into a fraction of the longest domain side: 0.05 over a side of
// 4 becomes 0.0125.
double RelativeStep(double Step, const CagdSrfStruct *S1, const CagdSrfStruct *S2, const ZeroSettings &Set)
{
    // Written as a negation so that a NaN step also falls back to one percent of the domain, as
    // zero and negative steps do.
    if (!(Step > 0.0))
        return 0.01;
    // With normalised domains the step is already relative.
    return Set.NormalizeSrfSrfDomain ? Step : Step / DomainSize(S1, S2);
}

// Ok separates the two kinds of empty result: true with no curves means the surfaces do not meet,
// false means they coincide or the system could not be built. Callers must test it before they use
// the curves.
std::vector<Polyline> SrfSrfCurves(const CagdSrfStruct *S1, const CagdSrfStruct *S2, double Step,
                                   double SubdivTol, double NumericTol, bool &Ok)
{
    double loA[3], hiA[3], loB[3], hiB[3];
    SrfBox(S1, loA, hiA);
    SrfBox(S2, loB, hiB);
    Ok = true;
    if (BoxesApart(loA, hiA, loB, hiB))
        return {}; // the control meshes' boxes hold the surfaces
    // Coincident surfaces share a whole region, which no finite set of curves describes, so this
    // ends as a failure before the solver is started.
    if (SrfsCoincide(S1, S2)) {
        ReportCoincidentSrfs("SrfSrfInter");
        Ok = false;
        return {};
    }
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    Ok = SrfSrfSystem(S1, S2, s);
    if (!Ok)
        return {};
    return zeros::SolveCurves(s, RelativeStep(Step, S1, S2, s.Settings));
}

// Joins polylines of the patch pairs where they meet at patch boundaries.
void JoinPieces(std::vector<Polyline> &Lines, double Tol)
{
    // Compares parameter by parameter, in all four at once. Two pieces that meet in space but at
    // different parameters, as at the seam of a closed surface, therefore stay apart.
    auto close = [Tol](const Point &a, const Point &b) {
        for (size_t d = 0; d < a.size(); ++d)
            if (std::fabs(a[d] - b[d]) > Tol)
                return false;
        return true;
    };
    // Each join restarts the scan, because the erase shifts the later lines and leaves the
    // references a and b stale. The loop ends because each join leaves one line fewer.
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < Lines.size() && !joined; ++i)
            for (size_t j = 0; j < Lines.size() && !joined; ++j) {
                // One-point pieces are left for DropPointsOnCurves.
                if (i == j || Lines[i].size() < 2 || Lines[j].size() < 2)
                    continue;
                Polyline &a = Lines[i], &b = Lines[j];
                if (close(a.back(), b.back()))
                    std::reverse(b.begin(), b.end());
                if (!close(a.back(), b.front()))
                    continue;
                // The shared point is kept once, from a: pieces of 5 and 4 points join into one of
                // 8.
                a.insert(a.end(), b.begin() + 1, b.end());
                Lines.erase(Lines.begin() + static_cast<long>(j));
                joined = true;
            }
    }
    // Pieces joined round a loop end where they began: the two pairs solved
    // that point apart (to rounding), the loop closes exactly.
    for (Polyline &line : Lines)
        if (line.size() > 2 && close(line.front(), line.back()))
            line.back() = line.front();
}

// Patches that only touch along an edge or at a corner meet where a curve of
// a neighbouring pair crosses that edge: such a pair gives a one-point piece
// that lies on a curve already found. Drops those (and repeats of the same
// isolated point); a one-point piece anywhere else (surfaces touching at a
// point) stays.
void DropPointsOnCurves(std::vector<Polyline> &Lines, double Tol)
{
    // Distance to a segment in parameter space: the projection of P is clamped to the ends. For A
    // = (0, 0), B = (4, 0), P = (5, 0), 20 / 16 = 1.25 is clamped to 1 and the distance is 1. When
    // A equals B, t is 0 and this becomes a plain point distance.
    auto nearSegment = [Tol](const Point &P, const Point &A, const Point &B) {
        double ab2 = 0.0, apab = 0.0;
        for (size_t d = 0; d < P.size(); ++d) {
            ab2 += (B[d] - A[d]) * (B[d] - A[d]);
            apab += (P[d] - A[d]) * (B[d] - A[d]);
        }
        const double t = ab2 > 0.0 ? std::clamp(apab / ab2, 0.0, 1.0) : 0.0;
        double dist2 = 0.0;
        for (size_t d = 0; d < P.size(); ++d) {
            const double e = P[d] - (A[d] + t * (B[d] - A[d]));
            dist2 += e * e;
        }
        return dist2 <= Tol * Tol;
    };
    // Lines are only marked here and moved out afterwards, since the comparisons need every line
    // intact and at its own index.
    std::vector<bool> drop(Lines.size(), false);
    for (size_t k = 0; k < Lines.size(); ++k) {
        if (Lines[k].size() != 1)
            continue;
        const Point &p = Lines[k].front();
        for (size_t o = 0; o < Lines.size() && !drop[k]; ++o) {
            const Polyline &other = Lines[o];
            // Only an earlier point that is itself kept can drop this one, so the first of several
            // repeats survives. With copies at 2, 5 and 7, both 5 and 7 go because of 2.
            if (other.size() == 1)
                drop[k] = o < k && !drop[o] && nearSegment(p, other.front(), other.front());
            for (size_t i = 0; i + 1 < other.size() && !drop[k]; ++i)
                drop[k] = nearSegment(p, other[i], other[i + 1]);
        }
    }
    std::vector<Polyline> kept;
    kept.reserve(Lines.size());
    for (size_t k = 0; k < Lines.size(); ++k)
        if (!drop[k])
            kept.push_back(std::move(Lines[k]));
    Lines = std::move(kept);
}

// Two unit vectors orthogonal to Dir (null when Dir is zero).
bool PlanesThroughLine(const double *Dir, double *N1, double *N2)
{
    const Eigen::Vector3d d(Dir[0], Dir[1], Dir[2]);
    // The negated test also refuses a direction with a NaN in it.
    if (!(d.norm() > 0.0))
        return false;
    const Eigen::Vector3d u = d.normalized();
    // The helper axis must not be nearly parallel to u, or the cross product would lose its
    // accuracy. If |u.x| is below 0.6 the X axis is far enough off; otherwise |u.y| is at most
    // 0.8, so the cross product with Y has a length of at least 0.6.
    Eigen::Vector3d a = std::fabs(u.x()) < 0.6 ? Eigen::Vector3d::UnitX() : Eigen::Vector3d::UnitY();
    // For Dir = (0, 0, 2), u is (0, 0, 1), the helper is X, n1 is (0, 1, 0) and n2 is (-1, 0, 0).
    const Eigen::Vector3d n1 = u.cross(a).normalized(), n2 = u.cross(n1).normalized();
    for (int c = 0; c < 3; ++c) {
        N1[c] = n1(c);
        N2[c] = n2(c);
    }
    return true;
}

// (u, v) where the line P + t Dir meets the surface; with Ray, t >= 0 only,
// sorted by t.
bool LineSrf(const double *P, const double *Dir, const CagdSrfStruct *Srf, double SubdivTol,
             double NumericTol, bool Ray, std::vector<Point> &Out)
{
    // The line is written as the intersection of two planes through P. That leaves two equations,
    // (S - P) . n1 = 0 and (S - P) . n2 = 0, in the two unknowns u and v; the line's own parameter
    // t never enters the system.
    double n1[3], n2[3];
    if (!PlanesThroughLine(Dir, n1, n2)) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    MVPtr s = SrfToMV(Srf, 2, 0);
    if (s == nullptr)
        return false;
    // The point P as a constant multivariate of the surface's shape.
    MVPtr p(MvarMVCopy(s.get()));
    if (p == nullptr)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(p->PType);
    // Every control point becomes P, multiplied by its weight because the coordinates are stored
    // in homogeneous form: x = 3 with weight 2 is stored as 6. Keeping the weights of the surface
    // gives both operands the same denominator. Coordinates past the third become zero.
    for (int i = 0; i < MVAR_CTL_MESH_LENGTH(p.get()); ++i)
        for (int c = 1; c <= NumCoords(p->PType); ++c)
            p->Points[c][i] = (c <= 3 ? P[c - 1] : 0.0) * (rational ? p->Points[0][i] : 1.0);
    zeros::System sys = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    MVPtr e1 = DiffDotVector(s.get(), p.get(), n1, 3), e2 = DiffDotVector(s.get(), p.get(), n2, 3);
    if (e1 == nullptr || e2 == nullptr || !zeros::AddMV(sys, e1.get(), zeros::Kind::Equal) ||
        !zeros::AddMV(sys, e2.get(), zeros::Kind::Equal))
        return false;
    // The ray adds an inequality on (S - P) . Dir, not an equation, so the system stays two
    // equations in two unknowns.
    if (Ray) {
        MVPtr along = DiffDotVector(s.get(), p.get(), Dir, 3);
        if (along == nullptr || !zeros::AddMV(sys, along.get(), zeros::Kind::Positive))
            return false;
    }
    std::vector<Point> pts = zeros::SolvePoints(sys);
    double uv[4];
    SrfDomain(Srf, uv);
    // On a closed surface one point in space can be a solution at both ends of a parameter range.
    // The callbacks supply the position and tell which solutions lie at a domain end; equal
    // positions inside the domain are separate passes of the surface.
    MergeBoundaryTwins(
        pts, [Srf](const Point &Q, double *Xyz) { return SrfPoint(Srf, Q[0], Q[1], Xyz); },
        [uv](const Point &Q) { return AtEnd(Q[0], uv[0], uv[1]) || AtEnd(Q[1], uv[2], uv[3]); }, 1e-6);
    if (Ray) {
        // This is t times the squared length of Dir, which sorts like t without a division. With
        // Dir = (0, 0, 2), a hit 3 above P gives 6 while t is 1.5. The parameter uv hides the
        // domain array of the same name.
        auto dist = [&](const Point &uv) {
            double q[3];
            SrfPoint(Srf, uv[0], uv[1], q);
            return (q[0] - P[0]) * Dir[0] + (q[1] - P[1]) * Dir[1] + (q[2] - P[2]) * Dir[2];
        };
        std::sort(pts.begin(), pts.end(), [&](const Point &a, const Point &b) { return dist(a) < dist(b); });
    }
    Out = std::move(pts);
    return true;
}

} // namespace

extern "C" {

// Solves the two whole surfaces as one system in (u1, v1, u2, v2). Null is also what a failure or
// coincident surfaces give.
MvarPolylineStruct *MvarSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, double Step,
                                    double SubdivTol, double NumericTol)
try {
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    bool ok = false;
    std::vector<Polyline> curves = SrfSrfCurves(Srf1, Srf2, Step, SubdivTol, NumericTol, ok);
    return ok ? ToMvarPolylines(curves) : nullptr;
} catch (...) {
    // An exception must not leave a function with C linkage, so it is reported here and becomes a
    // null result.
    vorn::ReportEscapingException(__func__);
    return {};
}

// Solves each pair of Bezier patches whose boxes meet as a small system of its own, maps the
// pieces back to the surfaces' parameters and then stitches them together.
MvarPolylineStruct *MvarSrfSrfInterDisc(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                        double Step, double SubdivTol, double NumericTol)
try {
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (SrfsCoincide(Srf1, Srf2)) {
        ReportCoincidentSrfs("SrfSrfInterDisc");
        return nullptr;
    }
    std::vector<SrfPatch> pa, pb;
    if (!SrfPatches(Srf1, pa) || !SrfPatches(Srf2, pb))
        return nullptr;
    const double size = DomainSize(Srf1, Srf2);
    const ZeroSettings set = CurrentZeroSettings();
    // RelativeStep gives a fraction of the domain; multiplying by size brings it back to parameter
    // units, to be rescaled for each pair. With a size of 4, the default 0.01 becomes 0.04.
    const double step = RelativeStep(Step, Srf1, Srf2, set) * size;
    // Each patch's grid is made once for all its pairs (none: made per pair).
    auto grids = [](const std::vector<SrfPatch> &P) {
        std::vector<Grid> out(P.size());
        // All or nothing: one patch without a grid empties the whole list, so the test for an
        // empty list below is enough and no unfilled grid reaches the solver.
        for (size_t i = 0; i < P.size(); ++i)
            if (!OpenSrfGrid(P[i].Srf.get(), out[i]))
                return std::vector<Grid>();
        return out;
    };
    const std::vector<Grid> ga = grids(pa), gb = grids(pb);
    std::vector<Polyline> all;
    for (size_t i = 0; i < pa.size(); ++i) {
        const SrfPatch &a = pa[i];
        double loA[3], hiA[3];
        MeshBox(a.Srf.get(), loA, hiA);
        for (size_t j = 0; j < pb.size(); ++j) {
            const SrfPatch &b = pb[j];
            double loB[3], hiB[3];
            MeshBox(b.Srf.get(), loB, hiB);
            if (!BoxesMeet(loA, hiA, loB, hiB))
                continue;
            // One coincident pair gives up the whole result, including the curves already found in
            // other pairs.
            if (SrfsCoincide(a.Srf.get(), b.Srf.get())) {
                ReportCoincidentSrfs("SrfSrfInterDisc");
                return nullptr;
            }
            // A patch's parameters run over [0, 1]: scale the step and tolerance.
            const double scale = std::max({a.U1 - a.U0, a.V1 - a.V0, b.U1 - b.U0, b.V1 - b.V0});
            // The tolerance is relative to the whole domain, while the pair is solved over unit
            // ranges, so it grows as the patch shrinks: 0.001 with size 4 and a longest patch side
            // of 0.5 becomes 0.008. The cap keeps it at a quarter of the patch.
            zeros::System s = NewSystem(std::min(0.25, SubdivTolOf(SubdivTol) * size / scale),
                                        NumericTolOf(NumericTol));
            if (!SrfSrfSystem(a.Srf.get(), b.Srf.get(), s, ga.empty() ? nullptr : &ga[i],
                              gb.empty() ? nullptr : &gb[j]))
                return nullptr;
            for (Polyline &line : zeros::SolveCurves(s, std::min(0.25, step / scale))) {
                // Pieces of different pairs are comparable only in the surfaces' own parameters,
                // so this must come before the joining. With U0 = 2 and U1 = 2.5, a local 0.5
                // becomes 2.25.
                for (Point &p : line) {
                    p[0] = a.U0 + p[0] * (a.U1 - a.U0);
                    p[1] = a.V0 + p[1] * (a.V1 - a.V0);
                    p[2] = b.U0 + p[2] * (b.U1 - b.U0);
                    p[3] = b.V0 + p[3] * (b.V1 - b.V0);
                }
                all.push_back(std::move(line));
            }
        }
    }
    // Both tolerances are parameter distances and scale with the domain: for a size of 4 they are
    // 4e-9 for joining ends and 4e-7 for dropping points.
    JoinPieces(all, 1e-9 * size);
    DropPointsOnCurves(all, 1e-7 * size);
    return ToMvarPolylines(all);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarCrvSrfInter(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, double SubdivTol,
                              double NumericTol)
try {
    if (Crv == nullptr || Srf == nullptr) {
        VornMvarFatalError(Crv == nullptr ? CAGD_ERR_UNDEF_CRV : CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    // Three unknowns, t as number 0 and (u, v) as 1 and 2, against three coordinate equations, so
    // the solutions are in general isolated points.
    MVPtr c = CrvToMV(Crv, 3, 0), s = SrfToMV(Srf, 3, 1);
    AlignDomains({&c, &s});
    std::vector<MVPtr> eqs;
    zeros::System sys = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    if (c == nullptr || s == nullptr || !DiffEquations(c.get(), s.get(), 3, eqs) || !AddAll(sys, eqs))
        return nullptr;
    std::vector<Point> pts = zeros::SolvePoints(sys);
    double t[2], uv[4];
    CrvDomain(Crv, t[0], t[1]);
    SrfDomain(Srf, uv);
    // The position is taken from the curve alone, since at a solution the surface point agrees
    // with it to the solver's tolerance.
    MergeBoundaryTwins(
        pts, [Crv](const Point &Q, double *Xyz) { return CrvPoint(Crv, Q[0], Xyz); },
        [=](const Point &Q) {
            return AtEnd(Q[0], t[0], t[1]) || AtEnd(Q[1], uv[0], uv[1]) || AtEnd(Q[2], uv[2], uv[3]);
        },
        1e-6);
    return ToMvarPoints(pts);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarLineSrfInter(const double *LinePt, const double *LineDir, const CagdSrfStruct *Srf,
                               double SubdivTol, double NumericTol)
try {
    if (Srf == nullptr || LinePt == nullptr || LineDir == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    std::vector<Point> pts;
    // Without the ray flag, hits on both sides of LinePt are returned and they are not sorted
    // along the line. A zero LineDir fails inside LineSrf, which reports it.
    if (!LineSrf(LinePt, LineDir, Srf, SubdivTol, NumericTol, false, pts))
        return nullptr;
    return ToMvarPoints(pts);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarSrfSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                 const CagdSrfStruct *Srf3, double SubdivTol, double NumericTol,
                                 VornBType Reserved)
try {
    (void)Reserved;
    if (Srf1 == nullptr || Srf2 == nullptr || Srf3 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    // Six unknowns, two for each surface. Equating the first surface with the second and with the
    // third gives six equations; that the second and third agree then follows.
    MVPtr a = SrfToMV(Srf1, 6, 0), b = SrfToMV(Srf2, 6, 2), c = SrfToMV(Srf3, 6, 4);
    AlignDomains({&a, &b, &c});
    std::vector<MVPtr> eqs;
    zeros::System sys = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    if (a == nullptr || b == nullptr || c == nullptr || !DiffEquations(a.get(), b.get(), 3, eqs) ||
        !DiffEquations(a.get(), c.get(), 3, eqs) || !AddAll(sys, eqs))
        return nullptr;
    return ToMvarPoints(zeros::SolvePoints(sys));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType MvarSrfRayIntersect(const CagdSrfStruct *Srf, const double *RayPt, const double *RayDir,
                              CagdUVStruct **InterPts)
try {
    // Cleared before any check, so the caller finds null after every kind of failure.
    if (InterPts != nullptr)
        *InterPts = nullptr;
    if (Srf == nullptr || RayPt == nullptr || RayDir == nullptr || InterPts == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    std::vector<Point> pts;
    if (!LineSrf(RayPt, RayDir, Srf, 1e-3, 1e-10, true, pts))
        return FALSE;
    CagdUVStruct *head = nullptr;
    // Each node is put in front of the list, so walking the sorted hits backwards leaves the
    // nearest first: for hits at t = 1 and t = 3, the second goes in first.
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
        CagdUVStruct *uv = CagdUVNew();
        if (uv == nullptr) {
            CagdUVFreeList(head);
            return FALSE;
        }
        uv->UV[0] = (*it)[0];
        uv->UV[1] = (*it)[1];
        uv->Pnext = head;
        head = uv;
    }
    *InterPts = head;
    // FALSE therefore stands both for a ray that misses and for a failure.
    return head != nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdRayTraceBzrSrf(const double *StPt, const double *Dir, const CagdSrfStruct *BzrSrf,
                             CagdUVStruct **IntrPrm, CagdPtStruct **IntrPt)
try {
    if (IntrPrm != nullptr)
        *IntrPrm = nullptr;
    if (IntrPt != nullptr)
        *IntrPt = nullptr;
    if (BzrSrf == nullptr || StPt == nullptr || Dir == nullptr || IntrPrm == nullptr || IntrPt == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    std::vector<Point> pts;
    if (!LineSrf(StPt, Dir, BzrSrf, 1e-3, 1e-10, true, pts))
        return FALSE;
    CagdUVStruct *uvs = nullptr;
    CagdPtStruct *xyz = nullptr;
    // The two lists grow in step, nearest hit first, so the nth parameter pair belongs to the nth
    // point.
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
        CagdUVStruct *uv = CagdUVNew();
        CagdPtStruct *p = CagdPtNew();
        // This round's nodes are not linked yet, so they are released apart from the lists built
        // so far.
        if (uv == nullptr || p == nullptr) {
            CagdUVFree(uv);
            CagdPtFree(p);
            CagdUVFreeList(uvs);
            CagdPtFreeList(xyz);
            return FALSE;
        }
        uv->UV[0] = (*it)[0];
        uv->UV[1] = (*it)[1];
        SrfPoint(BzrSrf, uv->UV[0], uv->UV[1], p->Pt);
        uv->Pnext = uvs;
        uvs = uv;
        p->Pnext = xyz;
        xyz = p;
    }
    *IntrPrm = uvs;
    *IntrPt = xyz;
    return uvs != nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Returns the intersection as two parallel lists of piecewise linear curves, one per surface:
// curves at the same place in the lists describe the same piece, and their control points
// correspond one to one.
VornBType UserSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int Euclidean,
                          double Eps, int AlignSrfs, CagdCrvStruct **PCrvs1, CagdCrvStruct **PCrvs2)
{
    return vorn::GuardedEntry("UserSrfSrfInter", [&]() -> VornBType {
        if (PCrvs1 != nullptr)
            *PCrvs1 = nullptr;
        if (PCrvs2 != nullptr)
            *PCrvs2 = nullptr;
        if (Srf1 == nullptr || Srf2 == nullptr || PCrvs1 == nullptr || PCrvs2 == nullptr) {
            VornUserFatalError(CAGD_ERR_UNDEF_SRF);
            return FALSE;
        }
        // Checked ahead of both branches, so the report carries this entry's name.
        if (SrfsCoincide(Srf1, Srf2)) {
            ReportCoincidentSrfs("UserSrfSrfInter");
            return FALSE;
        }
        // The accuracy serves as the step and, divided by ten, as the subdivision tolerance: 0.05
        // gives 0.05 and 0.005. An Eps of 0.5 is cut to 0.1, and zero or less means 0.01.
        const double tol = Eps > 0.0 ? std::min(Eps, 0.1) : 0.01;
        bool ok = false;
        std::vector<Polyline> curves;
        // AlignSrfs only selects the solver here: zero solves the whole surfaces in one system,
        // anything else goes patch by patch.
        if (!AlignSrfs)
            curves = SrfSrfCurves(Srf1, Srf2, tol, 0.1 * tol, 1e-10, ok);
        else {
            MvPolyPtr polys(MvarSrfSrfInterDisc(Srf1, Srf2, tol, 0.1 * tol, 1e-10));
            ok = true;
            for (const MvarPolylineStruct *p = polys.get(); p != nullptr; p = p->Pnext) {
                Polyline line;
                // The points are copied out because polys releases the list at the end of this
                // branch.
                for (const MvarPtStruct *q = p->Pl; q != nullptr; q = q->Pnext)
                    line.emplace_back(q->Pt, q->Pt + q->Dim);
                curves.push_back(std::move(line));
            }
        }
        if (!ok)
            return FALSE;
        CrvPtr out1, out2;
        for (auto it = curves.rbegin(); it != curves.rend(); ++it) {
            // A curve of order 2 needs at least two control points, so isolated touching points do
            // not appear in the output.
            if (it->size() < 2)
                continue;
            const int len = static_cast<int>(it->size());
            const CagdPointType pType = Euclidean ? CAGD_PT_E3_TYPE : CAGD_PT_E2_TYPE;
            // At order 2 the control points are the curve's own corners, so the curve runs exactly
            // through the points found.
            CrvPtr c1(BspCrvNew(len, 2, pType)), c2(BspCrvNew(len, 2, pType));
            if (c1 == nullptr || c2 == nullptr)
                return FALSE;
            for (int i = 0; i < len; ++i) {
                const Point &p = (*it)[i];
                if (Euclidean) {
                    double a[3], b[3];
                    // Each curve is evaluated on its own surface, so the two may differ in space
                    // by the solver's tolerance.
                    SrfPoint(Srf1, p[0], p[1], a);
                    SrfPoint(Srf2, p[2], p[3], b);
                    for (int c = 0; c < 3; ++c) {
                        c1->Points[c + 1][i] = a[c];
                        c2->Points[c + 1][i] = b[c];
                    }
                }
                else {
                    c1->Points[1][i] = p[0];
                    c1->Points[2][i] = p[1];
                    c2->Points[1][i] = p[2];
                    c2->Points[2][i] = p[3];
                }
            }
            // The old head has to be released into Pnext before the new curve is moved in;
            // otherwise the assignment would free the list that the new curve links to.
            c1->Pnext = out1.release();
            c2->Pnext = out2.release();
            out1 = std::move(c1);
            out2 = std::move(c2);
        }
        *PCrvs1 = out1.release();
        *PCrvs2 = out2.release();
        // Success with both lists null means that no curve was found, unlike the ray functions,
        // which return FALSE when nothing is hit.
        return TRUE;
    });
}

} // extern "C"
