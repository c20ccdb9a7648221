// Angle and view maps of planar curves: the sine of the angle between a
// curve's tangent and the sight line to another curve, times the lengths,
// formed exactly on the Bezier patches of the two parameters; its zero set
// traced, and the points where that set runs parallel to the diagonal.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "mvar/inter_common.h"
#include "symb.h"
#include "user_view_maps.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;

namespace {

Grid Scaled(Grid G, double S)
{
    for (double &c : G.Data)
        c *= S;
    return G;
}

// The homogeneous XY of a curve placed in the two parameters.
struct Planar {
    bool Rational = false;
    Grid W, X, Y;
};

Planar Split(const Grid &G)
{
    Planar p;
    p.Rational = CAGD_IS_RATIONAL_PT(G.PType);
    const int first = p.Rational ? 1 : 0;
    if (p.Rational)
        p.W = ExtractCoord(G, 0);
    p.X = ExtractCoord(G, first);
    p.Y = ExtractCoord(G, first + 1);
    return p;
}

// The numerators of the sight-line map: S_a = cos a (T x D) - sin a (T . D)
// times Den, with T the tangent of A along direction 0 and D = B - A;
// Den = wA^3 wB (absent when both are polynomial).
struct SightForm {
    Grid Cross, Dot, Den;
    bool Rational = false;
    Grid At(double Angle) const
    {
        return AddScalars(Scaled(Cross, std::cos(Angle)), Dot, -std::sin(Angle));
    }
};

bool BuildSight(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, SightForm &Out)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Crv1->PType) || CAGD_IS_RATIONAL_PT(Crv2->PType);
    const CagdPointType pt = rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE;
    CrvPtr c1(CagdCoerceCrvTo(Crv1, pt, FALSE)), c2(CagdCoerceCrvTo(Crv2, pt, FALSE));
    if (c1 == nullptr || c2 == nullptr)
        return false;
    MVPtr a = CrvToMV(c1.get(), 2, 0), b = CrvToMV(c2.get(), 2, 1);
    AlignDomains({&a, &b});
    Grid ga, gb;
    if (a == nullptr || b == nullptr || !ToGrids(a.get(), b.get(), ga, gb))
        return false;
    const Planar pa = Split(ga), pb = Split(gb);
    Grid tx, ty, dx, dy;
    if (rational) {
        // w X' - w' X: the tangent times w^2; D times wA wB.
        const Grid wt = DeriveScalar(pa.W, 0);
        tx = AddScalars(MultScalars(pa.W, DeriveScalar(pa.X, 0)), MultScalars(wt, pa.X), -1.0);
        ty = AddScalars(MultScalars(pa.W, DeriveScalar(pa.Y, 0)), MultScalars(wt, pa.Y), -1.0);
        dx = AddScalars(MultScalars(pb.X, pa.W), MultScalars(pa.X, pb.W), -1.0);
        dy = AddScalars(MultScalars(pb.Y, pa.W), MultScalars(pa.Y, pb.W), -1.0);
        Out.Den = MultScalars(MultScalars(pa.W, pa.W), MultScalars(pa.W, pb.W));
    } else {
        tx = DeriveScalar(pa.X, 0);
        ty = DeriveScalar(pa.Y, 0);
        dx = AddScalars(pb.X, pa.X, -1.0);
        dy = AddScalars(pb.Y, pa.Y, -1.0);
    }
    Out.Rational = rational;
    Out.Cross = AddScalars(MultScalars(tx, dy), MultScalars(ty, dx), -1.0);
    Out.Dot = AddScalars(MultScalars(tx, dx), MultScalars(ty, dy), 1.0);
    return true;
}

// B = A modulo pi: one sight line, the map is S_A alone.
bool SameLine(double A, double B)
{
    return std::fabs(std::sin(B - A)) < 1e-12;
}

// The factors of the map (one or two numerators) and its denominator.
std::vector<Grid> Factors(const SightForm &F, double A, double B)
{
    std::vector<Grid> out{F.At(A)};
    if (!SameLine(A, B))
        out.push_back(F.At(B));
    return out;
}

CagdSrfStruct *MapSurface(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double A, double B)
{
    SightForm f;
    if (!BuildSight(Crv1, Crv2, f))
        return nullptr;
    const std::vector<Grid> factors = Factors(f, A, B);
    Grid coords[2];
    coords[1] = factors.size() == 1 ? factors[0] : MultScalars(factors[0], factors[1]);
    if (f.Rational)
        coords[0] = factors.size() == 1 ? f.Den : MultScalars(f.Den, f.Den);
    MVPtr scalar(FromGrid(Assemble(f.Rational ? CAGD_PT_P1_TYPE : CAGD_PT_E1_TYPE, coords)));
    SrfPtr srf(scalar != nullptr ? MvarCnvrtMVToSrf(scalar.get(), FALSE) : nullptr);
    double t0, t1, r0, r1;
    if (srf == nullptr || !CrvDomain(Crv1, t0, t1) || !CrvDomain(Crv2, r0, r1))
        return nullptr;
    return SymbPrmtSclrSrfTo3D(srf.get(), t0, t1, r0, r1);
}

bool CheckCrv(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    return true;
}

// The scalar grid (r - t)^2 - Gap^2 over the breaks of Shape.
Grid OffDiagonal(const Grid &Shape, double Gap)
{
    Grid g;
    g.CopyLayout(Shape);
    g.PType = CAGD_PT_E1_TYPE;
    g.Orders[0] = g.Orders[1] = 2;
    g.Data.clear();
    for (int j = 0; j < g.Cells(1); ++j)
        for (int i = 0; i < g.Cells(0); ++i)
            for (int b = 0; b < 2; ++b)
                for (int a = 0; a < 2; ++a)
                    g.Data.push_back(g.Breaks[1][j + b] - g.Breaks[0][i + a]);
    Grid sq = MultScalars(g, g);
    for (double &c : sq.Data)
        c -= Gap * Gap;
    return sq;
}

VPObjectStruct *PointsList(const std::vector<zeros::Point> &Pts)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (const zeros::Point &p : Pts) {
        const double z = 0.0;
        VPListObjectAppend(list, VPGenPTObject(&p[0], &p[1], &z));
    }
    return list;
}

} // namespace

extern "C" {

VPObjectStruct *UserCrvViewMap(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double A,
                               double B, int N)
try {
    if (!CheckCrv(Crv1) || !CheckCrv(Crv2))
        return nullptr;
    if (N == 0) {
        CagdSrfStruct *map = MapSurface(Crv1, Crv2, A, B);
        return map != nullptr ? VPGenSRFObject(map) : nullptr;
    }
    SightForm f;
    if (!BuildSight(Crv1, Crv2, f))
        return nullptr;
    // Each factor traced apart: where the two sides of the wedge meet, their
    // product's zero set crosses itself and could not be traced through.
    VPPolygonStruct *polys = nullptr;
    for (Grid &factor : Factors(f, A, B)) {
        zeros::System s = NewSystem(1e-3, 1e-10);
        if (!zeros::AddGrid(s, std::move(factor), zeros::Kind::Equal))
            return nullptr;
        for (const zeros::Polyline &line : zeros::SolveCurves(s, 0.02)) {
            VPVertexStruct *head = nullptr;
            for (auto p = line.rbegin(); p != line.rend(); ++p) {
                head = VPAllocVertex2(head);
                head->Coord[0] = (*p)[0];
                head->Coord[1] = (*p)[1];
                head->Coord[2] = 0.0;
            }
            if (head != nullptr)
                polys = VPAllocPolygon(0, head, polys);
        }
    }
    return polys != nullptr ? VPGenPOLYLINEObject(polys) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *UserCrvAngleMap(const CagdCrvStruct *Crv, double A, double B)
try {
    return CheckCrv(Crv) ? MapSurface(Crv, Crv, A, B) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserCrvOMDiagExtreme(const CagdCrvStruct *Crv, const CagdSrfStruct *Map, int N)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (Map == nullptr || CAGD_NUM_OF_PT_COORD(Map->PType) != 3) {
        VornMvarFatalError(Map == nullptr ? CAGD_ERR_UNDEF_SRF : CAGD_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    double t0, t1, uv[4];
    if (!CrvDomain(Crv, t0, t1) || !SrfDomain(Map, uv))
        return nullptr;
    const double size = t1 - t0, near = 1e-9 * std::max(1.0, std::fabs(t0) + std::fabs(t1));
    if (std::fabs(uv[0] - t0) > near || std::fabs(uv[1] - t1) > near ||
        std::fabs(uv[2] - t0) > near || std::fabs(uv[3] - t1) > near) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtSrfToMV(Map));
    Grid g;
    if (mv == nullptr || !ToGrid(mv.get(), nullptr, g))
        return nullptr;
    // The numerator of m (its weight is positive): at its zeros the
    // derivatives of m and of the numerator point the same way.
    Grid m = ExtractCoord(g, CAGD_IS_RATIONAL_PT(Map->PType) ? 3 : 2);
    Grid along = AddScalars(DeriveScalar(m, 0), DeriveScalar(m, 1), 1.0);
    Grid off = OffDiagonal(m, 1e-3 * size);
    zeros::System s = NewSystem(1e-6, 1e-10);
    if (!zeros::AddGrid(s, std::move(m), zeros::Kind::Equal) ||
        !zeros::AddGrid(s, std::move(along), zeros::Kind::Equal) ||
        !zeros::AddGrid(s, std::move(off), zeros::Kind::Positive))
        return nullptr;
    std::vector<zeros::Point> kept;
    for (const zeros::Point &p : zeros::SolvePoints(s)) {
        double f[3], j[6];
        zeros::Eval(s, p.data(), f, j);
        // A crossing of the set: the gradient of m vanishes there.
        if (std::hypot(j[0], j[1]) * size > 1e-6)
            kept.push_back(p);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const zeros::Point &a, const zeros::Point &b) {
        return std::fabs(a[1] - a[0]) > std::fabs(b[1] - b[0]) + 1e-12;
    });
    if (static_cast<int>(kept.size()) > std::abs(N))
        kept.resize(std::abs(N));
    return PointsList(kept);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
