// Ray traps of planar curves: closed light paths p0 -> p1 -> ... -> p0, pi
// on curve i, reflecting at each point. With a = p(i-1) - pi, b = p(i+1) -
// pi and T the tangent at pi, the reflection law is T . a / |a| = -T . b /
// |b|; squared, (T . a)^2 |b|^2 - (T . b)^2 |a|^2 = 0, a polynomial in the
// curves' parameters; (T . a)(T . b) <= 0 and both neighbours on one side
// of the tangent tell reflection from turning back or passing straight on. Two curves bounce along a common normal:
// T . a = 0 at both ends. Where consecutive points meet, or the path
// passes straight on, the squared law holds along whole curves of
// parameters: inequalities cut those boxes away.
//
// Surfaces: (a / |a| + b / |b|) along the normal means both partials S_u, S_v
// see T . a |b| = -T . b |a|; the ratio |b| / |a| is then the same for both,
// (a . S_u)(b . S_v) - (a . S_v)(b . S_u) = 0 (a, b and the normal in one
// plane), and the squared law along S_u fixes it.
#include <algorithm>
#include <cmath>

#include "mvar/app_algebra.h"
#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::app;
using zeros::Point;

extern "C" {

MvarPtStruct *MvarComputeRayTraps(const CagdCrvStruct *Crvs, int ProperOrient, double SubdivTol,
                                  double NumericTol, int Reserved)
try {
    (void)Reserved;
    std::vector<MVPtr> owned;
    std::vector<const MvarMVStruct *> mvs;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        owned.emplace_back(MvarCnvrtCrvToMV(c));
        if (owned.back() == nullptr)
            return nullptr;
        mvs.push_back(owned.back().get());
    }
    const int n = static_cast<int>(mvs.size());
    if (n < 2 || n > kMaxDim) {
        VornMvarFatalError(n < 2 ? CAGD_ERR_UNDEF_CRV : CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    std::vector<Vec3> p;
    std::vector<int> start;
    if (!PlaceSideBySide(mvs, p, start))
        return nullptr;
    std::vector<Vec3> tangent(n);
    std::vector<Grid> ta(n), tb(n), aa(n), bb(n);
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    for (int i = 0; i < n; ++i) {
        tangent[i] = Derive(p[i], i);
        const Vec3 a = Add(p[(i + n - 1) % n], p[i], -1.0), b = Add(p[(i + 1) % n], p[i], -1.0);
        ta[i] = Dot(tangent[i], a);
        tb[i] = Dot(tangent[i], b);
        aa[i] = Dot(a, a);
        bb[i] = Dot(b, b);
        const Grid eq = n == 2 ? ta[i]
                               : AddScalars(MultScalars(MultScalars(ta[i], ta[i]), bb[i]),
                                            MultScalars(MultScalars(tb[i], tb[i]), aa[i]), -1.0);
        if (!zeros::AddGrid(s, eq, zeros::Kind::Equal))
            return nullptr;
    }
    // The size of the scene, for what counts as two points meeting.
    double size = 0.0;
    for (const Vec3 &v : p)
        for (int c = 0; c < 2; ++c) {
            const auto [lo, hi] = std::minmax_element(v.C[c].Data.begin(), v.C[c].Data.end());
            size = std::max(size, *hi - *lo);
        }
    const double meet = 1e-3 * std::max(size, 1e-300);
    // Where consecutive points meet (curves sharing an end), the equations
    // vanish along whole curves of parameters: those boxes are cut away
    // (Bernstein coefficients sum to one, so the shift shifts the function).
    for (int i = 0; i < n; ++i) {
        Grid apart = aa[i];
        for (double &x : apart.Data)
            x -= meet * meet;
        if (!zeros::AddGrid(s, apart, zeros::Kind::Positive))
            return nullptr;
        // The squared law also holds where the path passes straight on (or
        // turns back along itself): (T . a)(T . b) > 0 cuts those away.
        if (n > 2 && !zeros::AddGrid(s, MultScalars(ta[i], tb[i]), zeros::Kind::Negative))
            return nullptr;
    }
    std::vector<Point> traps;
    for (const Point &x : zeros::SolvePoints(s)) {
        // (At least a thousandth of the scene's size apart.)
        bool ok = true;
        for (int i = 0; i < n && ok; ++i) {
            const double tai = ValueAt(ta[i], x.data()), tbi = ValueAt(tb[i], x.data());
            const double la = std::sqrt(std::max(ValueAt(aa[i], x.data()), 0.0)),
                         lb = std::sqrt(std::max(ValueAt(bb[i], x.data()), 0.0));
            // Consecutive points apart, tangential parts opposite.
            ok = la > meet && lb > meet && (n == 2 || tai * tbi <= 1e-9 * la * lb * size * size);
            if (!ok)
                break;
            // Reflected rather than passed straight on: both neighbours on
            // one side, with ProperOrient the side of the normal (y', -x').
            const double tx = ValueAt(tangent[i].C[0], x.data()), ty = ValueAt(tangent[i].C[1], x.data());
            const Vec3 a = Add(p[(i + n - 1) % n], p[i], -1.0), b = Add(p[(i + 1) % n], p[i], -1.0);
            const double na = ty * ValueAt(a.C[0], x.data()) - tx * ValueAt(a.C[1], x.data());
            const double nb = ty * ValueAt(b.C[0], x.data()) - tx * ValueAt(b.C[1], x.data());
            ok = na * nb > 0.0 && (!ProperOrient || na > 0.0);
        }
        if (ok)
            traps.push_back(x);
    }
    return ToMvarPoints(traps);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarComputeRayTraps3D(const CagdSrfStruct *Srfs, int ProperOrient, double SubdivTol,
                                    double NumericTol, int Reserved)
try {
    (void)Reserved;
    std::vector<MVPtr> owned;
    std::vector<const MvarMVStruct *> mvs;
    for (const CagdSrfStruct *srf = Srfs; srf != nullptr; srf = srf->Pnext) {
        owned.emplace_back(MvarCnvrtSrfToMV(srf));
        if (owned.back() == nullptr)
            return nullptr;
        mvs.push_back(owned.back().get());
    }
    const int n = static_cast<int>(mvs.size());
    if (n < 2 || 2 * n > kMaxDim) {
        VornMvarFatalError(n < 2 ? CAGD_ERR_UNDEF_SRF : CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    std::vector<Vec3> p;
    std::vector<int> start;
    if (!PlaceSideBySide(mvs, p, start))
        return nullptr;
    double size = 0.0;
    for (const Vec3 &v : p)
        for (int c = 0; c < 3; ++c) {
            const auto [lo, hi] = std::minmax_element(v.C[c].Data.begin(), v.C[c].Data.end());
            size = std::max(size, *hi - *lo);
        }
    const double meet = 1e-3 * std::max(size, 1e-300);
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    std::vector<Vec3> normal(n), a(n), b(n);
    std::vector<Grid> aa(n);
    for (int i = 0; i < n; ++i) {
        const Vec3 su = Derive(p[i], start[i]), sv = Derive(p[i], start[i] + 1);
        normal[i] = Cross(su, sv);
        a[i] = Add(p[(i + n - 1) % n], p[i], -1.0);
        b[i] = Add(p[(i + 1) % n], p[i], -1.0);
        aa[i] = Dot(a[i], a[i]);
        const Grid au = Dot(a[i], su), av = Dot(a[i], sv), bu = Dot(b[i], su), bv = Dot(b[i], sv);
        Grid apart = aa[i];
        for (double &x : apart.Data)
            x -= meet * meet;
        bool ok;
        if (n == 2)
            ok = zeros::AddGrid(s, au, zeros::Kind::Equal) && zeros::AddGrid(s, av, zeros::Kind::Equal);
        else
            ok = zeros::AddGrid(s, AddScalars(MultScalars(au, bv), MultScalars(av, bu), -1.0), zeros::Kind::Equal) &&
                 zeros::AddGrid(s,
                                AddScalars(MultScalars(MultScalars(au, au), Dot(b[i], b[i])),
                                           MultScalars(MultScalars(bu, bu), aa[i]), -1.0),
                                zeros::Kind::Equal) &&
                 zeros::AddGrid(s, MultScalars(au, bu), zeros::Kind::Negative) &&
                 zeros::AddGrid(s, MultScalars(av, bv), zeros::Kind::Negative);
        if (!ok || !zeros::AddGrid(s, apart, zeros::Kind::Positive))
            return nullptr;
    }
    std::vector<Point> traps;
    for (const Point &x : zeros::SolvePoints(s)) {
        bool ok = true;
        for (int i = 0; i < n && ok; ++i) {
            ok = ValueAt(aa[i], x.data()) > meet * meet;
            // Reflected: a and b on the same side of the tangent plane (and
            // with ProperOrient, the side the normal points to).
            const double na = ValueAt(Dot(normal[i], a[i]), x.data()), nb = ValueAt(Dot(normal[i], b[i]), x.data());
            ok = ok && na * nb >= 0.0 && (!ProperOrient || (na > 0.0 && nb > 0.0));
        }
        if (ok)
            traps.push_back(x);
    }
    return ToMvarPoints(traps);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
