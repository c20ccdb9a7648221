// Curves traced on a surface by Euclidean distances: offsets of a curve on
// the surface and spirals about a point. Both are continuations: each point
// solves two equations in (u, v) by Newton steps from its neighbour.
#include "mvar_crv_on_srf.h"

#include "common/exception_guard.h"
#include "common/spline_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace
{
namespace crv_on_srf
{

using UV = std::array<double, 2>;
using V3 = std::array<double, 3>;

double Dot(const V3 &a, const V3 &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 Sub(const V3 &a, const V3 &b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 Cross(const V3 &a, const V3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const V3 &a) { return std::sqrt(Dot(a, a)); }
V3 Scaled(const V3 &a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }

// A surface with its two partial derivatives.
struct SrfDiff {
    const CagdSrfStruct *Srf = nullptr;
    CagdSrfStruct *Su = nullptr, *Sv = nullptr;
    double Dom[4] = {0, 1, 0, 1};

    bool Init(const CagdSrfStruct *S)
    {
        Srf = S;
        Su = CagdSrfDerive(S, CAGD_CONST_U_DIR);
        Sv = CagdSrfDerive(S, CAGD_CONST_V_DIR);
        return Su != nullptr && Sv != nullptr && CagdSrfDomain(S, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
    }
    ~SrfDiff()
    {
        CagdSrfFree(Su);
        CagdSrfFree(Sv);
    }
    void Eval(const UV &W, V3 &P, V3 *Pu = nullptr, V3 *Pv = nullptr) const
    {
        CagdSrfEvalToE3(Srf, W[0], W[1], P.data());
        if (Pu != nullptr)
            CagdSrfEvalToE3(Su, W[0], W[1], Pu->data());
        if (Pv != nullptr)
            CagdSrfEvalToE3(Sv, W[0], W[1], Pv->data());
    }
    bool Inside(const UV &W) const
    {
        return W[0] >= Dom[0] && W[0] <= Dom[1] && W[1] >= Dom[2] && W[1] <= Dom[3];
    }
    double Size() const { return std::max(Dom[1] - Dom[0], Dom[3] - Dom[2]); }
    // The (u, v) step whose tangent-plane image is closest to D.
    UV StepFor(const UV &W, const V3 &D) const
    {
        V3 p, pu, pv;
        Eval(W, p, &pu, &pv);
        const double a = Dot(pu, pu), b = Dot(pu, pv), c = Dot(pv, pv), e = Dot(pu, D), f = Dot(pv, D),
                     det = a * c - b * b;
        if (!(std::fabs(det) > 0.0))
            return {0.0, 0.0};
        return {(c * e - b * f) / det, (a * f - b * e) / det};
    }
    V3 Normal(const UV &W) const
    {
        V3 p, pu, pv;
        Eval(W, p, &pu, &pv);
        const V3 n = Cross(pu, pv);
        const double l = Norm(n);
        return l > 0.0 ? Scaled(n, 1.0 / l) : V3{0.0, 0.0, 0.0};
    }
};

// Newton steps on two equations in (u, v): Eq fills the residual R and the
// Jacobian J (rows: equations) at W. Steps are kept to a tenth of the
// domain; the point must end inside the domain with |R| <= Tol.
template <typename Eqs> bool Newton(const SrfDiff &S, Eqs Eq, UV &W, double Tol)
{
    const double maxStep = 0.1 * S.Size();
    for (int it = 0; it < 60; ++it) {
        double R[2], J[2][2];
        Eq(W, R, J);
        if (std::hypot(R[0], R[1]) <= Tol)
            return S.Inside(W);
        const double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
        if (!(std::fabs(det) > 0.0) || !std::isfinite(det))
            return false;
        UV d = {(-R[0] * J[1][1] + R[1] * J[0][1]) / det, (-R[1] * J[0][0] + R[0] * J[1][0]) / det};
        const double len = std::hypot(d[0], d[1]);
        if (len > maxStep)
            d = {d[0] * maxStep / len, d[1] * maxStep / len};
        W = {std::clamp(W[0] + d[0], S.Dom[0], S.Dom[1]), std::clamp(W[1] + d[1], S.Dom[2], S.Dom[3])};
    }
    double R[2], J[2][2];
    Eq(W, R, J);
    return std::hypot(R[0], R[1]) <= Tol && S.Inside(W);
}

// ---- Offsets of a curve on the surface.

struct Offsetter {
    const CagdCrvStruct *Crv;
    CagdCrvStruct *Dc = nullptr;
    const SrfDiff &S;
    double Dist, NumericTol;

    Offsetter(const CagdCrvStruct *C, const SrfDiff &Sd, double D, double Tol)
        : Crv(C), S(Sd), Dist(D), NumericTol(Tol)
    {
        Dc = CagdCrvDerive(C);
    }
    ~Offsetter() { CagdCrvFree(Dc); }

    void CrvAt(double t, V3 &C, V3 &D) const
    {
        CagdCrvEvalToE3(Crv, t, C.data());
        CagdCrvEvalToE3(Dc, t, D.data());
    }

    // The point of the surface nearest C, from the guess W (Gauss-Newton on
    // the foot-point conditions (S - C) . Su = (S - C) . Sv = 0).
    bool Foot(const V3 &C, UV &W) const
    {
        for (int it = 0; it < 60; ++it) {
            V3 p;
            S.Eval(W, p);
            const UV d = S.StepFor(W, Sub(C, p));
            W = {std::clamp(W[0] + d[0], S.Dom[0], S.Dom[1]), std::clamp(W[1] + d[1], S.Dom[2], S.Dom[3])};
            if (std::hypot(d[0], d[1]) <= 1e-14 * S.Size())
                return true;
        }
        return true; // the nearest point found (C may lie off the surface)
    }

    // A rough nearest point on a grid of the domain.
    UV GridFoot(const V3 &C) const
    {
        UV best = {S.Dom[0], S.Dom[2]};
        double bd = -1.0;
        const int n = 32;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                const UV w = {S.Dom[0] + (S.Dom[1] - S.Dom[0]) * i / n, S.Dom[2] + (S.Dom[3] - S.Dom[2]) * j / n};
                V3 p;
                S.Eval(w, p);
                const double d = Norm(Sub(p, C));
                if (bd < 0.0 || d < bd) {
                    bd = d;
                    best = w;
                }
            }
        return best;
    }

    // The offset point at t on the side Side (+1: n x C'), solved from the
    // guess W; Foot is the foot point's (u, v) for the side test.
    bool Solve(double t, int Side, const UV &FootW, UV &W) const
    {
        V3 c, d;
        CrvAt(t, c, d);
        const double dl = Norm(d);
        if (!(dl > 0.0))
            return false;
        auto eq = [&](const UV &X, double R[2], double J[2][2]) {
            V3 p, pu, pv;
            S.Eval(X, p, &pu, &pv);
            const V3 r = Sub(p, c);
            R[0] = (Dot(r, r) - Dist * Dist) / (2.0 * Dist);
            R[1] = Dot(r, d) / dl;
            J[0][0] = Dot(r, pu) / Dist;
            J[0][1] = Dot(r, pv) / Dist;
            J[1][0] = Dot(pu, d) / dl;
            J[1][1] = Dot(pv, d) / dl;
        };
        if (!Newton(S, eq, W, NumericTol))
            return false;
        V3 p;
        S.Eval(W, p);
        return Side * Dot(Sub(p, c), Cross(S.Normal(FootW), d)) > 0.0;
    }

    // The first guess for the offset point, from the foot point along the
    // tangent plane.
    UV Guess(double t, int Side, const UV &FootW) const
    {
        V3 c, d;
        CrvAt(t, c, d);
        V3 side = Cross(S.Normal(FootW), d);
        const double l = Norm(side);
        if (!(l > 0.0))
            return FootW;
        const UV s = S.StepFor(FootW, Scaled(side, Side * Dist / l));
        return {std::clamp(FootW[0] + s[0], S.Dom[0], S.Dom[1]), std::clamp(FootW[1] + s[1], S.Dom[2], S.Dom[3])};
    }
};

// A curve in (u, v) through the points at their parameters: linear, or a
// cubic interpolant (knots by averaging) when Cubic and there are four or
// more points.
CagdCrvStruct *FitUV(const std::map<double, UV> &Pts, bool Cubic)
{
    const int n = static_cast<int>(Pts.size());
    if (n < 2)
        return nullptr;
    std::vector<double> params;
    std::vector<std::vector<double>> cols(2);
    for (const auto &[t, w] : Pts) {
        params.push_back(t);
        cols[0].push_back(w[0]);
        cols[1].push_back(w[1]);
    }
    const int order = Cubic && n >= 4 ? 4 : 2;
    CagdCrvStruct *c = BspCrvNew(n, order, CAGD_PT_E2_TYPE);
    if (c == nullptr)
        return nullptr;
    if (order == 2) {
        for (int i = 0; i < n; ++i) {
            c->KnotVector[i + 1] = params[static_cast<size_t>(i)];
            c->Points[1][i] = cols[0][static_cast<size_t>(i)];
            c->Points[2][i] = cols[1][static_cast<size_t>(i)];
        }
        c->KnotVector[0] = params.front();
        c->KnotVector[n + 1] = params.back();
        return c;
    }
    const double t0 = params.front(), t1 = params.back();
    std::vector<double> unit(params);
    for (double &p : unit)
        p = (p - t0) / (t1 - t0);
    std::vector<double> kv = vorn::fit::KnotsByAveraging(unit, n, order);
    for (double &k : kv)
        k = t0 + k * (t1 - t0);
    std::vector<std::vector<double>> out;
    if (kv.size() != static_cast<size_t>(n + order) ||
        !vorn::fit::FitColumns(kv.data(), n, order, params, cols, true, out)) {
        CagdCrvFree(c);
        return nullptr;
    }
    std::copy(kv.begin(), kv.end(), c->KnotVector);
    for (int i = 0; i < n; ++i) {
        c->Points[1][i] = out[0][static_cast<size_t>(i)];
        c->Points[2][i] = out[1][static_cast<size_t>(i)];
    }
    return c;
}

CagdCrvStruct *EucOffsets(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, double Dist, double Step,
                          double Tol, double NumericTol, int Sides, int Order)
{
    if (Crv == nullptr || Srf == nullptr || !(Dist > 0.0) || !(Step > 0.0) || !(Tol > 0.0) ||
        !(NumericTol > 0.0) || !std::isfinite(Dist + Step + Tol + NumericTol)) {
        VornWarningMsg("MvarEucCrvOffsetOnSrf: a curve, a surface and a positive distance, step and "
                       "tolerances are expected.\n");
        return nullptr;
    }
    SrfDiff sd;
    if (!sd.Init(Srf))
        return nullptr;
    Offsetter off(Crv, sd, Dist, NumericTol);
    double t0, t1;
    if (off.Dc == nullptr || !CagdCrvDomain(Crv, &t0, &t1) || !(t1 > t0))
        return nullptr;

    // Initial samples: chords of the curve no longer than Step.
    double len = 0.0;
    {
        V3 a, b, d;
        off.CrvAt(t0, a, d);
        for (int i = 1; i <= 512; ++i) {
            off.CrvAt(t0 + (t1 - t0) * i / 512, b, d);
            len += Norm(Sub(b, a));
            a = b;
        }
    }
    const int n = static_cast<int>(std::clamp(std::ceil(len / Step), 8.0, 4096.0));
    std::vector<double> ts;
    for (int i = 0; i <= n; ++i)
        ts.push_back(t0 + (t1 - t0) * i / n);
    // Foot points along the curve, each from the one before.
    std::vector<UV> feet(ts.size());
    {
        V3 c, d;
        off.CrvAt(ts[0], c, d);
        UV w = off.GridFoot(c);
        for (size_t i = 0; i < ts.size(); ++i) {
            off.CrvAt(ts[i], c, d);
            off.Foot(c, w);
            feet[i] = w;
        }
    }
    auto footAt = [&](double t, const UV &Near) {
        V3 c, d;
        off.CrvAt(t, c, d);
        UV w = Near;
        off.Foot(c, w);
        return w;
    };
    const double minGap = (t1 - t0) / 4096.0;

    CagdCrvStruct *first = nullptr, **tail = &first;
    for (const int side : {1, -1}) {
        if ((Sides > 0 && side < 0) || (Sides < 0 && side > 0))
            continue;
        // Runs of solved points; a failure cuts the offset.
        std::vector<std::map<double, UV>> runs;
        std::map<double, UV> run;
        bool have = false;
        UV prev{};
        for (size_t i = 0; i < ts.size(); ++i) {
            UV w = have ? prev : off.Guess(ts[i], side, feet[i]);
            bool ok = off.Solve(ts[i], side, feet[i], w);
            if (!ok && have) { // a fresh start from the tangent plane
                w = off.Guess(ts[i], side, feet[i]);
                ok = off.Solve(ts[i], side, feet[i], w);
            }
            if (ok) {
                run[ts[i]] = w;
                prev = w;
                have = true;
            }
            else {
                if (run.size() >= 2)
                    runs.push_back(run);
                run.clear();
                have = false;
            }
        }
        if (run.size() >= 2)
            runs.push_back(run);

        for (auto &r : runs) {
            // Halve the steps where the fitted curve misses the true offset
            // by more than Tol between its points.
            CagdCrvStruct *fit = nullptr;
            for (int round = 0; round < 12; ++round) {
                CagdCrvFree(fit);
                fit = FitUV(r, Order != 2);
                if (fit == nullptr)
                    break;
                std::vector<std::pair<double, UV>> added;
                for (auto it = r.begin(); std::next(it) != r.end(); ++it) {
                    const auto nx = std::next(it);
                    const double tm = 0.5 * (it->first + nx->first);
                    if (nx->first - it->first < 2.0 * minGap)
                        continue;
                    UV w = {0.5 * (it->second[0] + nx->second[0]), 0.5 * (it->second[1] + nx->second[1])};
                    if (!off.Solve(tm, side, footAt(tm, it->second), w))
                        continue;
                    V3 trueP, fitP;
                    sd.Eval(w, trueP);
                    double uv[3];
                    CagdCrvEvalToE3(fit, tm, uv);
                    sd.Eval({std::clamp(uv[0], sd.Dom[0], sd.Dom[1]), std::clamp(uv[1], sd.Dom[2], sd.Dom[3])},
                            fitP);
                    if (Norm(Sub(trueP, fitP)) > Tol)
                        added.emplace_back(tm, w);
                }
                if (added.empty())
                    break;
                for (const auto &[t, w] : added)
                    r[t] = w;
            }
            if (fit != nullptr) {
                *tail = fit;
                tail = &fit->Pnext;
            }
        }
    }
    return first;
}

// ---- Spirals about a point.

CagdCrvStruct *Spiral(const CagdSrfStruct *Srf, int Loops, double Spacing, double U, double V, double Step,
                      int InParamSpace)
{
    if (Srf == nullptr || Loops < 1 || Loops > 10000 || !(Spacing > 0.0) || !(Step > 0.0) ||
        !std::isfinite(Spacing + Step + U + V)) {
        VornWarningMsg("MvarSpiralCrvOnSrf: a surface, 1 or more loops and a positive spacing and step "
                       "are expected.\n");
        return nullptr;
    }
    SrfDiff sd;
    if (!sd.Init(Srf))
        return nullptr;
    const UV center = {U, V};
    if (!sd.Inside(center)) {
        VornWarningMsg("MvarSpiralCrvOnSrf: the centre lies outside the surface's domain.\n");
        return nullptr;
    }
    V3 p, pu, pv;
    sd.Eval(center, p, &pu, &pv);
    const V3 n = sd.Normal(center);
    if (!(Norm(n) > 0.0) || !(Norm(pu) > 0.0)) {
        VornWarningMsg("MvarSpiralCrvOnSrf: the surface has no tangent plane at the centre.\n");
        return nullptr;
    }
    const V3 e1 = Scaled(pu, 1.0 / Norm(pu)), e2 = Cross(n, e1);
    const double total = 2.0 * M_PI * Loops, scale = Norm(pu) + Norm(pv) + Spacing;

    // The point at angle a: in the plane through p spanned by n and the
    // direction e(a), at distance r(a) on e's side.
    auto solve = [&](double a, UV &W) {
        const double r = Spacing * a / (2.0 * M_PI);
        const V3 e = {std::cos(a) * e1[0] + std::sin(a) * e2[0], std::cos(a) * e1[1] + std::sin(a) * e2[1],
                      std::cos(a) * e1[2] + std::sin(a) * e2[2]};
        const V3 m = Cross(n, e);
        auto eq = [&](const UV &X, double R[2], double J[2][2]) {
            V3 q, qu, qv;
            sd.Eval(X, q, &qu, &qv);
            const V3 d = Sub(q, p);
            R[0] = Dot(d, m);
            R[1] = (Dot(d, d) - r * r) / (2.0 * r);
            J[0][0] = Dot(qu, m);
            J[0][1] = Dot(qv, m);
            J[1][0] = Dot(d, qu) / r;
            J[1][1] = Dot(d, qv) / r;
        };
        if (!Newton(sd, eq, W, 1e-13 * scale))
            return false;
        V3 q;
        sd.Eval(W, q);
        return Dot(Sub(q, p), e) > 0.0;
    };
    auto tangentGuess = [&](double a) {
        const double r = Spacing * a / (2.0 * M_PI);
        const V3 e = {std::cos(a) * e1[0] + std::sin(a) * e2[0], std::cos(a) * e1[1] + std::sin(a) * e2[1],
                      std::cos(a) * e1[2] + std::sin(a) * e2[2]};
        const UV s = sd.StepFor(center, Scaled(e, r));
        return UV{std::clamp(center[0] + s[0], sd.Dom[0], sd.Dom[1]), std::clamp(center[1] + s[1], sd.Dom[2], sd.Dom[3])};
    };

    CagdCrvStruct *first = nullptr, **tail = &first;
    std::vector<UV> pts;
    auto flush = [&]() {
        if (pts.size() >= 2) {
            const int m = static_cast<int>(pts.size());
            CagdCrvStruct *c = BspCrvNew(m, 2, InParamSpace ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE);
            if (c != nullptr) {
                for (int i = 0; i < m; ++i) {
                    V3 q;
                    sd.Eval(pts[static_cast<size_t>(i)], q);
                    for (int k = 0; k < (InParamSpace ? 2 : 3); ++k)
                        c->Points[k + 1][i] = InParamSpace ? pts[static_cast<size_t>(i)][static_cast<size_t>(k)]
                                                           : q[static_cast<size_t>(k)];
                }
                BspKnotUniformOpen(m, 2, c->KnotVector);
                *tail = c;
                tail = &c->Pnext;
            }
        }
        pts.clear();
    };

    // The angle advances so that the chord stays within Step: the speed of
    // the planar spiral, sqrt(r^2 + (Spacing / 2 pi)^2), gives the first
    // guess of the angle step, halved while the chord in space is longer
    // (at most 1/16 of a turn).
    pts.push_back(center);
    double a = 0.0;
    UV prev = center, prev2 = center;
    double aPrev = 0.0, aPrev2 = 0.0;
    const double rate = Spacing / (2.0 * M_PI);
    while (a < total) {
        const double r = rate * a;
        double da = std::min(Step / std::sqrt(r * r + rate * rate), 2.0 * M_PI / 16.0);
        da = std::min(da, total - a);
        if (!(da > 1e-12))
            break;
        UV w{};
        bool ok = false;
        for (int halving = 0; halving < 30; ++halving, da *= 0.5) {
            const double next = a + da;
            if (pts.size() >= 2) { // linear extrapolation of the last two points
                const double k = (next - aPrev) / (aPrev - aPrev2);
                w = {std::clamp(prev[0] + (prev[0] - prev2[0]) * k, sd.Dom[0], sd.Dom[1]),
                     std::clamp(prev[1] + (prev[1] - prev2[1]) * k, sd.Dom[2], sd.Dom[3])};
            }
            else
                w = tangentGuess(next);
            ok = solve(next, w);
            if (!ok) {
                w = tangentGuess(next);
                ok = solve(next, w);
            }
            if (!ok || pts.empty())
                break;
            V3 q0, q1;
            sd.Eval(pts.back(), q0);
            sd.Eval(w, q1);
            if (Norm(Sub(q1, q0)) <= Step)
                break;
        }
        a += da;
        if (ok) {
            pts.push_back(w);
            prev2 = prev;
            aPrev2 = aPrev;
            prev = w;
            aPrev = a;
        }
        else
            flush();
    }
    flush();
    return first;
}

} // namespace crv_on_srf
} // namespace

CagdCrvStruct *MvarEucCrvOffsetOnSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, double Dist, double Step,
                                     double Tol, double NumericTol, int Sides, int Order)
{
    return vorn::GuardedEntry("MvarEucCrvOffsetOnSrf", [&]() -> CagdCrvStruct * {
        return crv_on_srf::EucOffsets(Crv, Srf, Dist, Step, Tol, NumericTol, Sides, Order);
    });
}

CagdCrvStruct *MvarSpiralCrvOnSrf(const CagdSrfStruct *Srf, int Loops, double Spacing, double U, double V,
                                  double Step, int InParamSpace)
{
    return vorn::GuardedEntry("MvarSpiralCrvOnSrf", [&]() -> CagdCrvStruct * {
        return crv_on_srf::Spiral(Srf, Loops, Spacing, U, V, Step, InParamSpace);
    });
}
