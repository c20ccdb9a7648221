// Minimal distances between two curves, a curve and a surface, and two
// surfaces. The minimum is either a meeting point (distance 0), an interior
// pair where the connecting segment is orthogonal to both freeforms (the
// zeros of (A - B) . dA/dx = (A - B) . dB/dy = 0), or it involves a boundary:
// an end or C0 corner of a curve, or a boundary or C0 iso-curve of a surface,
// whose own minimal distances are found the same way one dimension lower.
#include <algorithm>
#include <cmath>

#include "mvar/dist_form.h"
#include "mvar/dist_nearest.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::dist;
using zeros::Point;

namespace {

// Interior pairs of the orthogonality conditions of A and B (placed in a
// common parameter space), directions DirsA of A and DirsB of B.
bool OrthogonalPairs(const MvarMVStruct *A, const MvarMVStruct *B, int DirsA, int DirsB, double SubdivTol,
                     std::vector<Point> &Out)
{
    // Both operands must already span the same parameter space, so that the difference is the
    // vector from B's point to A's point at every parameter combination.
    MVPtr r(MvarMVSub(A, B));
    if (r == nullptr)
        return false;
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), 1e-10);
    // Each parameter gives one equation, so unknowns and equations match in number. The index d
    // also selects the operand: with DirsA = 2 and DirsB = 1, d = 0 and 1 differentiate A and d =
    // 2 differentiates B. A must therefore occupy the leading directions.
    for (int d = 0; d < DirsA + DirsB; ++d) {
        MVPtr tangent(MvarMVDerive(d < DirsA ? A : B, d));
        MVPtr eq = tangent != nullptr ? DotNumerator(r.get(), tangent.get()) : nullptr;
        if (eq == nullptr || !zeros::AddMV(s, eq.get(), zeros::Kind::Equal))
            return false;
    }
    // An empty result still counts as success; false means only that the equations could not be
    // built.
    Out = zeros::SolvePoints(s);
    return true;
}

// Ends and C0 corners of a curve.
std::vector<double> CrvSpecialParams(const CagdCrvStruct *Crv)
{
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    std::vector<double> out = {t0, t1};
    for (double c : CrvCorners(Crv))
        out.push_back(c);
    return out;
}

Point IsoToSrf(const std::pair<double, CagdSrfDirType> &Iso, double T)
{
    return Iso.second == CAGD_CONST_U_DIR ? Point{Iso.first, T} : Point{T, Iso.first};
}

// Dist and Params mean nothing until Found is set. The comparison is strict, so among equally near
// candidates the first one offered stays.
struct Best {
    bool Found = false;
    double Dist = 0.0;
    Point Params;
    void Offer(double D, const Point &P)
    {
        if (!Found || D < Dist) {
            Found = true;
            Dist = D;
            Params = P;
        }
    }
};

// Out should arrive empty, because the result is Out.Found and an earlier offer would count as
// success. Params are stored as (parameter on A, parameter on B).
bool CrvCrvMin(const CagdCrvStruct *A, const CagdCrvStruct *B, bool Inters, double Eps, Best &Out)
{
    if (Inters) {
        // No distance is below 0, so one meeting point settles the search and the remaining
        // candidates are skipped.
        MvPtPtr hit(MvarCrvCrvInter(A, B, Eps, 1e-10, TRUE));
        if (hit != nullptr) {
            Out.Offer(0.0, {hit->Pt[0], hit->Pt[1]});
            return true;
        }
    }
    MVPtr a = CrvToMV(A, 2, 0), b = CrvToMV(B, 2, 1);
    AlignDomains({&a, &b});
    std::vector<Point> pairs;
    if (a == nullptr || b == nullptr || !OrthogonalPairs(a.get(), b.get(), 1, 1, Eps, pairs))
        return false;
    // Orthogonality also holds at maxima and saddles, so every pair is measured on the original
    // curves and Offer keeps the smallest.
    for (const Point &p : pairs) {
        double pa[3], pb[3];
        if (CrvPoint(A, p[0], pa) && CrvPoint(B, p[1], pb))
            Out.Offer(Dist3(pa, pb), p);
    }
    for (double t : CrvSpecialParams(A)) {
        double pa[3], s, d;
        if (CrvPoint(A, t, pa) && CrvPointExtreme(B, nullptr, pa, true, Eps, s, d))
            Out.Offer(d, {t, s});
    }
    // The roles are swapped here, with the fixed point on B and the search running along A, but
    // the pair is still stored with A's parameter first.
    for (double s : CrvSpecialParams(B)) {
        double pb[3], t, d;
        if (CrvPoint(B, s, pb) && CrvPointExtreme(A, nullptr, pb, true, Eps, t, d))
            Out.Offer(d, {t, s});
    }
    return Out.Found;
}

// (u, v, t) of the nearest points of a surface and a curve.
bool CrvSrfMin(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, Best &Out)
{
    const double eps = 1e-3;
    double loS[3], hiS[3], loC[3], hiC[3];
    SrfBox(Srf, loS, hiS);
    CrvBox(Crv, loC, hiC);
    // Disjoint bounding boxes rule out a meeting, which saves the intersection call.
    MvPtPtr hit(BoxesApart(loS, hiS, loC, hiC) ? nullptr : MvarCrvSrfInter(Crv, Srf, eps, 1e-10));
    if (hit != nullptr) {
        // The intersection lists the curve parameter first, so (0.5, 0.2, 0.8) is reordered to u =
        // 0.2, v = 0.8, t = 0.5.
        Out.Offer(0.0, {hit->Pt[1], hit->Pt[2], hit->Pt[0]});
        return true;
    }
    // The surface takes directions 0 and 1 and the curve direction 2, which matches the (u, v, t)
    // order of the solutions.
    MVPtr s = SrfToMV(Srf, 3, 0), c = CrvToMV(Crv, 3, 2);
    AlignDomains({&s, &c});
    std::vector<Point> pts;
    if (s == nullptr || c == nullptr || !OrthogonalPairs(s.get(), c.get(), 2, 1, eps, pts))
        return false;
    for (const Point &p : pts) {
        double ps[3], pc[3];
        if (SrfPoint(Srf, p[0], p[1], ps) && CrvPoint(Crv, p[2], pc))
            Out.Offer(Dist3(ps, pc), p);
    }
    for (double t : CrvSpecialParams(Crv)) {
        double pc[3], uv[2], d;
        if (CrvPoint(Crv, t, pc) && SrfPointExtreme(Srf, nullptr, pc, true, eps, 1e-10, uv, d))
            Out.Offer(d, {uv[0], uv[1], t});
    }
    for (const auto &iso : SrfSpecialIsos(Srf)) {
        CrvPtr bnd(CagdCrvFromSrf(Srf, iso.first, iso.second));
        Best b;
        double pole[3], t, d, dom[4];
        // An iso-curve collapsed to a single point has no usable tangent, so it is handled as a
        // point against the curve. Its free parameter is arbitrary and is set to the start of the
        // domain: a pole at u = 1 with v starting at 0 yields (1, 0, t).
        if (bnd != nullptr && PointCurve(bnd.get(), pole) && SrfDomain(Srf, dom)) {
            if (CrvPointExtreme(Crv, nullptr, pole, true, eps, t, d))
                Out.Offer(d, {iso.second == CAGD_CONST_U_DIR ? iso.first : dom[0],
                              iso.second == CAGD_CONST_U_DIR ? dom[2] : iso.first, t});
            continue;
        }
        // Intersections are not requested because the surface as a whole was already tested
        // against the curve above. A fresh b for each iso keeps one result from leaking into the
        // next.
        if (bnd != nullptr && CrvCrvMin(bnd.get(), Crv, false, eps, b)) {
            const Point uv = IsoToSrf(iso, b.Params[0]);
            Out.Offer(b.Dist, {uv[0], uv[1], b.Params[1]});
        }
    }
    return Out.Found;
}

// Params are stored as (u, v) of A followed by (u, v) of B. Candidates come from a meeting, then
// interior pairs, then the special isos of each surface against the whole of the other.
bool SrfSrfMin(const CagdSrfStruct *A, const CagdSrfStruct *B, Best &Out)
{
    const double eps = 1e-3;
    // A meeting point: the surfaces' intersection, when they have one.
    double loA[3], hiA[3], loB[3], hiB[3];
    SrfBox(A, loA, hiA);
    SrfBox(B, loB, hiB);
    MvPolyPtr curves(BoxesApart(loA, hiA, loB, hiB) ? nullptr : MvarSrfSrfInter(A, B, 0.05, eps, 1e-10));
    if (curves != nullptr && curves->Pl != nullptr) {
        // The first vertex of the first polyline is enough, since any point of the intersection
        // has distance 0.
        const double *p = curves->Pl->Pt;
        Out.Offer(0.0, {p[0], p[1], p[2], p[3]});
        return true;
    }
    MVPtr a = SrfToMV(A, 4, 0), b = SrfToMV(B, 4, 2);
    AlignDomains({&a, &b});
    std::vector<Point> pts;
    if (a == nullptr || b == nullptr || !OrthogonalPairs(a.get(), b.get(), 2, 2, eps, pts))
        return false;
    for (const Point &p : pts) {
        double pa[3], pb[3];
        if (SrfPoint(A, p[0], p[1], pa) && SrfPoint(B, p[2], p[3], pb))
            Out.Offer(Dist3(pa, pb), p);
    }
    for (const auto &iso : SrfSpecialIsos(A)) {
        CrvPtr bnd(CagdCrvFromSrf(A, iso.first, iso.second));
        Best b;
        // CrvSrfMin also goes through B's own special isos, so pairs lying on boundaries of both
        // surfaces are covered here. It returns B's (u, v) first and the iso parameter last, hence
        // the rearrangement below.
        if (bnd != nullptr && CrvSrfMin(B, bnd.get(), b)) {
            const Point uv = IsoToSrf(iso, b.Params[2]);
            Out.Offer(b.Dist, {uv[0], uv[1], b.Params[0], b.Params[1]});
        }
    }
    for (const auto &iso : SrfSpecialIsos(B)) {
        CrvPtr bnd(CagdCrvFromSrf(B, iso.first, iso.second));
        Best b;
        if (bnd != nullptr && CrvSrfMin(A, bnd.get(), b)) {
            // A is now the surface argument, so its (u, v) already comes first and only B's pair
            // has to be rebuilt from the iso.
            const Point uv = IsoToSrf(iso, b.Params[2]);
            Out.Offer(b.Dist, {b.Params[0], b.Params[1], uv[0], uv[1]});
        }
    }
    return Out.Found;
}

// When nothing was found the distance is written as 0, the same value as for a meeting, so callers
// must test the returned pointer to tell the two apart.
MvarPtStruct *Answer(const Best &B, double *MinDist)
{
    if (MinDist != nullptr)
        *MinDist = B.Found ? B.Dist : 0.0;
    if (!B.Found)
        return nullptr;
    return ToMvarPoints({B.Params});
}

} // namespace

extern "C" {

// The branch and bound search runs first; the algebraic route is used only when that search gives
// no answer, and only there does Epsilon matter. Null curves return before *MinDist is written.
MvarPtStruct *MvarCrvCrvMinimalDist(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double *MinDist,
                                    VornBType ComputeIntersections, double Epsilon)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    Best best;
    double t, s, d;
    if (NearestCrvCrv(Crv1, Crv2, t, s, d)) {
        // Curves that meet (to the intersection solver's numeric tolerance,
        // relative to their size) are at distance 0 when meetings count.
        double lo[3], hi[3], lo2[3], hi2[3], size = 0.0;
        CrvBox(Crv1, lo, hi);
        CrvBox(Crv2, lo2, hi2);
        for (int c = 0; c < 3; ++c)
            size = std::max(size, std::max(hi[c], hi2[c]) - std::min(lo[c], lo2[c]));
        // With a joint extent of 10 the threshold is 1e-9, so a distance of 5e-10 becomes 0 if
        // intersections are wanted and stays 5e-10 otherwise. The parameters are kept either way.
        best.Offer(ComputeIntersections && d <= 1e-10 * size ? 0.0 : d, {t, s});
    }
    else
        CrvCrvMin(Crv1, Crv2, ComputeIntersections != FALSE, SubdivTolOf(Epsilon), best);
    return Answer(best, MinDist);
} catch (...) {
    // An exception must not cross the C interface, so it is reported here and the caller receives
    // a null pointer.
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarCrvSrfMinimalDist(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, double *MinDist)
try {
    if (Srf == nullptr || Crv == nullptr) {
        VornMvarFatalError(Srf == nullptr ? CAGD_ERR_UNDEF_SRF : CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    Best best;
    // The return value can be ignored because Answer reads best.Found, which stays false if no
    // candidate was offered.
    CrvSrfMin(Srf, Crv, best);
    return Answer(best, MinDist);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarSrfSrfMinimalDist(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, double *MinDist)
try {
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    Best best;
    SrfSrfMin(Srf1, Srf2, best);
    return Answer(best, MinDist);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
