// Points and curves of a surface where its local shape is special: miter
// points (the tangent plane degenerates), flecnodal curves (an asymptotic
// line has four-point contact) and flecnodal points (both asymptotic lines
// do: two distinct directions solved together).
//
// Flecnodal conditions. Over the tangent plane the surface is the height
// f(x) = Q(x) / 2 + C(x) / 6 + ..., and a tangent line of direction T has
// four-point contact when Q(T) = C(T) = 0. Along the parameter line p + l d
// (T = S_u a + S_v b for d = (a, b)) the height is h(l) = Q(T) l^2 / 2 +
// (Q(T, t2) / 2 + C(T) / 6) l^3 + ..., t2 the tangential part of D^2S[d],
// so C(T) = h'''(0) - 3 Q(T, t2). With the unnormalised normal N = S_u x
// S_v, the first form E, F, G (Delta = EG - F^2) and the second L, M, NN
// (N . S_uu ...), both are binary forms in d, times positive factors:
//   Q(d) = L a^2 + 2 M a b + NN b^2,
//   C(d) = Delta N . D^3S[d] - 3 N . D^2S[d, w], Delta w = (G g1 - F g2,
//          -F g1 + E g2), g1 = D^2S[d] . S_u, g2 = D^2S[d] . S_v.
// Directions are taken in two charts, d = (1, s) and d = (s, 1), s in
// [-1, 1].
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

// The two binary forms of a polynomial surface as scalar grids over (u,
// v): Q's coefficients (L, 2M, NN) of a^2, a b, b^2 and C's of a^3, a^2 b,
// a b^2, b^3.
struct FlecForms {
    Grid Q[3];
    Grid C[4];
};

bool BuildForms(const CagdSrfStruct *Srf, FlecForms &Out)
{
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    Vec3 s;
    if (mv == nullptr || !PolynomialCoords(mv.get(), s))
        return false;
    const Vec3 su = Derive(s, 0), sv = Derive(s, 1);
    const Vec3 suu = Derive(su, 0), suv = Derive(su, 1), svv = Derive(sv, 1);
    const Vec3 suuu = Derive(suu, 0), suuv = Derive(suu, 1), suvv = Derive(suv, 1), svvv = Derive(svv, 1);
    const Vec3 n = Cross(su, sv);
    const Grid e = Dot(su, su), f = Dot(su, sv), g = Dot(sv, sv);
    const Grid delta = AddScalars(MultScalars(e, g), MultScalars(f, f), -1.0);
    const Grid l = Dot(n, suu), m = Dot(n, suv), nn = Dot(n, svv);
    const Grid t[4] = {Dot(n, suuu), Dot(n, suuv), Dot(n, suvv), Dot(n, svvv)};
    // g1, g2 as quadratic forms in (a, b): coefficients of a^2, a b, b^2.
    const Grid h1[3] = {Dot(suu, su), AddScalars(Dot(suv, su), Dot(suv, su), 1.0), Dot(svv, su)};
    const Grid h2[3] = {Dot(suu, sv), AddScalars(Dot(suv, sv), Dot(suv, sv), 1.0), Dot(svv, sv)};
    Grid da[3], db[3];
    for (int k = 0; k < 3; ++k) {
        da[k] = AddScalars(MultScalars(g, h1[k]), MultScalars(f, h2[k]), -1.0);
        db[k] = AddScalars(MultScalars(e, h2[k]), MultScalars(f, h1[k]), -1.0);
    }
    auto sum = [](std::initializer_list<Grid> Terms) {
        Grid acc = *Terms.begin();
        for (auto it = Terms.begin() + 1; it != Terms.end(); ++it)
            acc = AddScalars(acc, *it, 1.0);
        return acc;
    };
    // The terms of N . D^2S[d, w] (times Delta), by monomial.
    const Grid w3 = sum({MultScalars(da[0], l), MultScalars(db[0], m)});
    const Grid w2 = sum({MultScalars(da[1], l), MultScalars(db[1], m), MultScalars(da[0], m), MultScalars(db[0], nn)});
    const Grid w1 = sum({MultScalars(da[2], l), MultScalars(db[2], m), MultScalars(da[1], m), MultScalars(db[1], nn)});
    const Grid w0 = sum({MultScalars(da[2], m), MultScalars(db[2], nn)});
    Out.C[0] = AddScalars(MultScalars(delta, t[0]), w3, -3.0);
    Out.C[1] = AddScalars(AddScalars(MultScalars(delta, t[1]), MultScalars(delta, t[1]), 2.0), w2, -3.0);
    Out.C[2] = AddScalars(AddScalars(MultScalars(delta, t[2]), MultScalars(delta, t[2]), 2.0), w1, -3.0);
    Out.C[3] = AddScalars(MultScalars(delta, t[3]), w0, -3.0);
    Out.Q[0] = l;
    Out.Q[1] = AddScalars(m, m, 1.0);
    Out.Q[2] = nn;
    return true;
}

// The forms in a chart as polynomials in s: chart 0 d = (1, s), chart 1 d =
// (s, 1) (the coefficients then run the other way).
std::vector<Grid> InChart(const Grid *Coef, int Count, int Chart)
{
    std::vector<Grid> out(Coef, Coef + Count);
    if (Chart == 1)
        std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

extern "C" {

MvarPtStruct *MvarFindSrfMiterPoints(const CagdSrfStruct *Srf, int Reserved, double SubdivTol,
                                     double NumericTol, VornBType Euclidean)
try {
    (void)Reserved;
    if (Srf == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    Grid g;
    if (mv == nullptr || !ToGrid(mv.get(), nullptr, g))
        return nullptr;
    // Homogeneous tangents (w X_u - w_u X ...): their cross product is S_u x
    // S_v times a positive factor.
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int have = CAGD_NUM_OF_PT_COORD(Srf->PType);
    Vec3 x, tu, tv;
    Grid w;
    if (rational)
        w = ExtractCoord(g, 0);
    for (int c = 0; c < 3; ++c) {
        x.C[c] = ExtractCoord(g, std::min(c, have - 1) + (rational ? 1 : 0));
        if (c >= have)
            std::fill(x.C[c].Data.begin(), x.C[c].Data.end(), 0.0);
    }
    for (int c = 0; c < 3; ++c) {
        const Grid xu = DeriveScalar(x.C[c], 0), xv = DeriveScalar(x.C[c], 1);
        tu.C[c] = rational ? AddScalars(MultScalars(w, xu), MultScalars(DeriveScalar(w, 0), x.C[c]), -1.0) : xu;
        tv.C[c] = rational ? AddScalars(MultScalars(w, xv), MultScalars(DeriveScalar(w, 1), x.C[c]), -1.0) : xv;
    }
    const Vec3 n = Cross(tu, tv);
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    for (int c = 0; c < 3; ++c)
        if (!zeros::AddGrid(s, n.C[c], zeros::Kind::Equal))
            return nullptr;
    std::vector<Point> pts = zeros::SolvePoints(s);
    if (Euclidean)
        for (Point &p : pts) {
            double q[3];
            if (!SrfPoint(Srf, p[0], p[1], q))
                return nullptr;
            p.assign(q, q + 3);
        }
    return ToMvarPoints(pts);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarSrfFlecnodalCrvs(const CagdSrfStruct *Srf, double Step, double SubdivTol,
                                         double NumericTol)
try {
    if (Srf == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    FlecForms forms;
    if (!BuildForms(Srf, forms))
        return nullptr;
    const double sub = SubdivTolOf(SubdivTol), num = NumericTolOf(NumericTol);
    std::vector<zeros::Polyline> all;
    for (int chart = 0; chart < 2; ++chart) {
        zeros::System s = NewSystem(sub, num);
        if (!zeros::AddGrid(s, PolyInExtra(InChart(forms.Q, 3, chart), -1.0, 1.0), zeros::Kind::Equal) ||
            !zeros::AddGrid(s, PolyInExtra(InChart(forms.C, 4, chart), -1.0, 1.0), zeros::Kind::Equal))
            return nullptr;
        for (zeros::Polyline &line : zeros::SolveCurves(s, Step > 0.0 ? Step : 10.0 * sub)) {
            for (Point &p : line)
                p.resize(2);
            all.push_back(std::move(line));
        }
    }
    return ToMvarPolylines(all);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarSrfFlecnodalPts(const CagdSrfStruct *Srf, double SubdivTol, double NumericTol)
try {
    if (Srf == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    FlecForms forms;
    if (!BuildForms(Srf, forms))
        return nullptr;
    double dom[4];
    if (!SrfDomain(Srf, dom))
        return nullptr;
    const double sub = SubdivTolOf(SubdivTol), num = NumericTolOf(NumericTol);
    // Two directions (u, v, s1, s2), both flecnodal and distinct: in one
    // chart each (s1 < s2 when both use the same one), the second chart's
    // s kept off +-1, which the first chart's directions already cover.
    constexpr double kGap = 1e-4;
    std::vector<Point> all;
    for (int c1 = 0; c1 < 2; ++c1)
        for (int c2 = c1; c2 < 2; ++c2) {
            const double lo2 = c2 != c1 ? -1.0 + kGap : -1.0, hi2 = c2 != c1 ? 1.0 - kGap : 1.0;
            zeros::System s = NewSystem(sub, num);
            bool ok = true;
            for (const auto &[coef, count] : {std::pair{forms.Q, 3}, std::pair{forms.C, 4}}) {
                const std::vector<Grid> first = InChart(coef, count, c1), second = InChart(coef, count, c2);
                std::vector<Grid> lifted;
                for (const Grid &g : second)
                    lifted.push_back(ConstantInExtra(g, -1.0, 1.0));
                ok = ok && zeros::AddGrid(s, ConstantInExtra(PolyInExtra(first, -1.0, 1.0), lo2, hi2), zeros::Kind::Equal) &&
                     zeros::AddGrid(s, PolyInExtra(lifted, lo2, hi2), zeros::Kind::Equal);
            }
            if (c1 == c2) {
                // s2 - s1 - gap > 0 (constants from a zero grid of the
                // forms' layout: Bernstein coefficients sum to one).
                Grid zero = AddScalars(forms.Q[0], forms.Q[0], -1.0), one = zero;
                for (double &v : one.Data)
                    v = 1.0;
                const Grid s1 = ConstantInExtra(PolyInExtra({zero, one}, -1.0, 1.0), lo2, hi2);
                const Grid s2 = PolyInExtra({ConstantInExtra(zero, -1.0, 1.0), ConstantInExtra(one, -1.0, 1.0)}, lo2, hi2);
                Grid order = AddScalars(s2, s1, -1.0);
                for (double &v : order.Data)
                    v -= kGap;
                ok = ok && zeros::AddGrid(s, order, zeros::Kind::Positive);
            }
            if (!ok)
                return nullptr;
            for (const Point &x : zeros::SolvePoints(s))
                if (c1 != c2 || x[3] - x[2] > kGap)
                    all.push_back({x[0], x[1]});
        }
    MergePoints(all, sub * std::max(dom[1] - dom[0], dom[3] - dom[2]));
    return ToMvarPoints(all);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
