// Accessibility of a surface along a direction field: where the ray
// Srf(u, v) + l D(u, v), l >= 0, starts or stops meeting the obstacle. That
// happens where the ray touches the obstacle, Srf + l D = Check(s, t) with
// D . N(s, t) = 0 (four equations in u, v, s, t, l), or passes over one of
// its open edges, Srf + l D = Edge(w) (three equations in u, v, w, l). Both
// give curves, kept as their (u, v).
#include <algorithm>
#include <cmath>

#include "mvar/app_algebra.h"
#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::app;
using zeros::Point;

namespace {

// The obstacle's point with parameter Dir at A and the other at W.
bool PointOn(const CagdSrfStruct *Srf, int Dir, double A, double W, double *P)
{
    return Dir == 0 ? SrfPoint(Srf, A, W, P) : SrfPoint(Srf, W, A, P);
}

// Largest distance, over samples of the other parameter, between the
// parameter lines Dir = A and Dir = B (with Pole, between the line Dir = A
// and its own first point).
double LinesApart(const CagdSrfStruct *Srf, int Dir, double A, double B, bool Pole, const double *Dom)
{
    const double w0 = Dom[2 * (1 - Dir)], w1 = Dom[2 * (1 - Dir) + 1];
    double first[3];
    if (!PointOn(Srf, Dir, A, w0, first))
        return HUGE_VAL;
    double worst = 0.0;
    for (int i = 0; i <= 16; ++i) {
        const double w = w0 + (w1 - w0) * i / 16.0;
        double p[3], q[3];
        if (!PointOn(Srf, Dir, A, w, p) || (!Pole && !PointOn(Srf, Dir, B, w, q)))
            return HUGE_VAL;
        const double *other = Pole ? first : q;
        worst = std::max(worst, std::hypot(p[0] - other[0], p[1] - other[1], p[2] - other[2]));
    }
    return worst;
}

// The ray's point minus Target, coordinate by coordinate, over one more
// direction l in [0, Reach]: Base + l D - Target.
bool AddRayEquations(zeros::System &S, const Vec3 &Base, const Vec3 &D, const Vec3 &Target, double Reach)
{
    for (int c = 0; c < 3; ++c)
        if (!zeros::AddGrid(S, PolyInExtra({AddScalars(Base.C[c], Target.C[c], -1.0), D.C[c]}, 0.0, Reach),
                            zeros::Kind::Equal))
            return false;
    return true;
}

// The ray directions over the placed parameters: the orienting surface's
// coordinates, else the normal S_u x S_v.
Vec3 Directions(const std::vector<Vec3> &V, bool Oriented)
{
    return Oriented ? V[2] : Cross(Derive(V[0], 0), Derive(V[0], 1));
}

} // namespace

extern "C" {

MvarPolylineStruct *MvarSrfAccessibility(const CagdSrfStruct *Srf, const CagdSrfStruct *OrientSrf,
                                         const CagdSrfStruct *CheckSrf, double SubdivTol, double NumericTol)
try {
    if (Srf == nullptr || CheckSrf == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    double dom[4];
    if (!SrfDomain(CheckSrf, dom))
        return nullptr;
    double lo[3], hi[3], clo[3], chi[3];
    SrfBox(Srf, lo, hi);
    SrfBox(CheckSrf, clo, chi);
    double size = 0.0;
    for (int c = 0; c < 3; ++c)
        size = std::max(size, std::max(hi[c], chi[c]) - std::min(lo[c], clo[c]));
    MVPtr s(MvarCnvrtSrfToMV(Srf)), chk(MvarCnvrtSrfToMV(CheckSrf));
    MVPtr o(OrientSrf != nullptr ? MvarCnvrtSrfToMV(OrientSrf) : nullptr);
    if (s == nullptr || chk == nullptr || (OrientSrf != nullptr && o == nullptr))
        return nullptr;
    const double sub = SubdivTolOf(SubdivTol), num = NumericTolOf(NumericTol);
    std::vector<zeros::Polyline> all;
    auto keepUV = [&](const std::vector<zeros::Polyline> &Lines) {
        for (const zeros::Polyline &line : Lines) {
            zeros::Polyline uv;
            for (const Point &x : line)
                uv.push_back({x[0], x[1]});
            all.push_back(std::move(uv));
        }
    };
    // Solves with the obstacle's piece (the whole surface at direction 2,
    // or an edge curve) placed after Srf's two directions.
    auto solve = [&](const MvarMVStruct *Target, bool Touch) {
        std::vector<const MvarMVStruct *> mvs = {s.get(), Target};
        std::vector<int> start = {0, 2};
        if (o != nullptr) {
            mvs.push_back(o.get());
            start.push_back(0);
        }
        std::vector<Vec3> v;
        if (!PlaceAt(mvs, start, 2 + Target->Dim, v))
            return false;
        const Vec3 d = Directions(v, o != nullptr);
        // The ray leaves the box of both surfaces within 2 size / |D|, |D|
        // taken at its smallest over a grid of samples (a vanishing D caps
        // the reach).
        double dmin = HUGE_VAL;
        const std::vector<double> *breaks = d.C[0].Breaks;
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j) {
                double x[kMaxDim];
                for (int k = 0; k < 2 + Target->Dim; ++k)
                    x[k] = breaks[k].front();
                x[0] += (breaks[0].back() - breaks[0].front()) * i / 8.0;
                x[1] += (breaks[1].back() - breaks[1].front()) * j / 8.0;
                double len = 0.0;
                for (int c = 0; c < 3; ++c)
                    len += ValueAt(d.C[c], x) * ValueAt(d.C[c], x);
                dmin = std::min(dmin, std::sqrt(len));
            }
        const double reach = 2.0 * size / std::max(dmin, 1e-6 * size);
        zeros::System sys = NewSystem(sub, num);
        if (!AddRayEquations(sys, v[0], d, v[1], reach))
            return false;
        if (Touch) {
            const Vec3 n = Cross(Derive(v[1], 2), Derive(v[1], 3));
            if (!zeros::AddGrid(sys, ConstantInExtra(Dot(d, n), 0.0, reach), zeros::Kind::Equal))
                return false;
        }
        keepUV(zeros::SolveCurves(sys, 10.0 * sub));
        return true;
    };
    if (!solve(chk.get(), true))
        return nullptr;
    const double tol = 1e-9 * std::max(size, 1e-300);
    for (int dir = 0; dir < 2; ++dir) {
        const double a = dom[2 * dir], b = dom[2 * dir + 1];
        if (LinesApart(CheckSrf, dir, a, b, false, dom) <= tol)
            continue; // the obstacle closes on itself here: a seam
        for (double value : {a, b}) {
            if (LinesApart(CheckSrf, dir, value, value, true, dom) <= tol)
                continue; // a pole
            CrvPtr edge(CagdCrvFromSrf(CheckSrf, value, dir == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR));
            MVPtr emv(edge != nullptr ? MvarCnvrtCrvToMV(edge.get()) : nullptr);
            if (emv == nullptr || !solve(emv.get(), false))
                return nullptr;
        }
    }
    return ToMvarPolylines(all);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
