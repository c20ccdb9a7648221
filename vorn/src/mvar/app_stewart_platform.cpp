// The forward position problem of a Stewart platform reduced to one angle.
// Each top vertex, held by two rods of fixed length, turns on a circle about
// the line of its two bottom points. Given the first vertex's angle, the two
// others follow in closed form from their edges to it (a cos + b sin = c on
// their circles, two branches each); the third edge's length is then a
// function of the first angle alone on each of the four branches, whose
// sign changes are bracketed by sampling, bisected and polished by Newton
// steps on the whole three-angle system.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "mvar.h"
#include "mvar_stewart.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles its files in batches.
namespace vorn_stewart {

using Vec = std::array<double, 3>;

Vec Sub(const Vec &A, const Vec &B)
{
    return {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
}

double Dot(const Vec &A, const Vec &B)
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

Vec Cross(const Vec &A, const Vec &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

double Norm(const Vec &A)
{
    return std::sqrt(Dot(A, A));
}

// The circle a top vertex runs on.
struct Circle {
    Vec C, U, V;
    double R;

    Vec At(double T) const
    {
        const double c = R * std::cos(T), s = R * std::sin(T);
        return {C[0] + c * U[0] + s * V[0], C[1] + c * U[1] + s * V[1], C[2] + c * U[2] + s * V[2]};
    }
    Vec Deriv(double T) const
    {
        const double c = R * std::cos(T), s = R * std::sin(T);
        return {-s * U[0] + c * V[0], -s * U[1] + c * V[1], -s * U[2] + c * V[2]};
    }
};

enum class Made { Ok, Degenerate, Unreachable };

// The circle of the points at La from A and Lb from B.
Made MakeCircle(const Vec &A, const Vec &B, double La, double Lb, Circle &Out)
{
    const Vec ab = Sub(B, A);
    const double d = Norm(ab);
    if (d < 1e-12)
        return Made::Degenerate;
    const Vec w = {ab[0] / d, ab[1] / d, ab[2] / d};
    const double x = (La * La - Lb * Lb + d * d) / (2.0 * d);
    const double r2 = La * La - x * x;
    if (r2 < -1e-12 * La * La)
        return Made::Unreachable;
    Out.R = std::sqrt(std::max(0.0, r2));
    Out.C = {A[0] + x * w[0], A[1] + x * w[1], A[2] + x * w[2]};
    Vec u = Cross(w, {0.0, 0.0, 1.0});
    if (Norm(u) < 1e-9)
        u = Cross(w, {1.0, 0.0, 0.0});
    const double nu = Norm(u);
    Out.U = {u[0] / nu, u[1] / nu, u[2] / nu};
    Out.V = Cross(w, Out.U);
    return Made::Ok;
}

// The angle on K where the point is at E from Q, on branch Sign; NaN when
// no point of K is.
double AngleAt(const Circle &K, const Vec &Q, double E, int Sign)
{
    const Vec cq = Sub(K.C, Q);
    const double a = 2.0 * K.R * Dot(K.U, cq), b = 2.0 * K.R * Dot(K.V, cq);
    const double c = E * E - Dot(cq, cq) - K.R * K.R;
    const double rho = std::hypot(a, b);
    if (rho < 1e-300 || std::fabs(c) > rho)
        return std::nan("");
    return std::atan2(b, a) + Sign * std::acos(c / rho);
}

struct Platform {
    Circle K[3];
    double E[3]; // |T1 T2|, |T2 T3|, |T3 T1|

    // The three angles on branches (S1, S2) at the first angle T0; false
    // where a branch does not exist.
    bool Angles(double T0, int S1, int S2, double Out[3]) const
    {
        const Vec t0 = K[0].At(T0);
        Out[0] = T0;
        Out[1] = AngleAt(K[1], t0, E[0], S1);
        Out[2] = AngleAt(K[2], t0, E[2], S2);
        return std::isfinite(Out[1]) && std::isfinite(Out[2]);
    }
    double Residual(double T0, int S1, int S2, bool &Ok) const
    {
        double t[3];
        Ok = Angles(T0, S1, S2, t);
        if (!Ok)
            return 0.0;
        const Vec d = Sub(K[1].At(t[1]), K[2].At(t[2]));
        return Dot(d, d) - E[1] * E[1];
    }
    // The three edge constraints at the angles T.
    void System(const double T[3], double F[3], double J[3][3]) const
    {
        const Vec p[3] = {K[0].At(T[0]), K[1].At(T[1]), K[2].At(T[2])};
        const Vec dp[3] = {K[0].Deriv(T[0]), K[1].Deriv(T[1]), K[2].Deriv(T[2])};
        for (int e = 0; e < 3; ++e) {
            const int i = e, j = (e + 1) % 3;
            const Vec d = Sub(p[i], p[j]);
            F[e] = Dot(d, d) - E[e] * E[e];
            for (int k = 0; k < 3; ++k)
                J[e][k] = 0.0;
            J[e][i] = 2.0 * Dot(d, dp[i]);
            J[e][j] = -2.0 * Dot(d, dp[j]);
        }
    }
};

// Newton steps on the three-angle system (Cramer's rule); the largest
// constraint residual left.
double Polish(const Platform &P, double T[3])
{
    double f[3], j[3][3];
    for (int it = 0; it < 8; ++it) {
        P.System(T, f, j);
        const double det = j[0][0] * (j[1][1] * j[2][2] - j[1][2] * j[2][1]) -
                           j[0][1] * (j[1][0] * j[2][2] - j[1][2] * j[2][0]) +
                           j[0][2] * (j[1][0] * j[2][1] - j[1][1] * j[2][0]);
        if (std::fabs(det) < 1e-300)
            break;
        double step[3];
        for (int c = 0; c < 3; ++c) {
            double m[3][3];
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k)
                    m[r][k] = k == c ? f[r] : j[r][k];
            step[c] = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])) /
                      det;
        }
        double better[3] = {T[0] - step[0], T[1] - step[1], T[2] - step[2]}, g[3], jg[3][3];
        P.System(better, g, jg);
        const double before = std::max({std::fabs(f[0]), std::fabs(f[1]), std::fabs(f[2])});
        const double after = std::max({std::fabs(g[0]), std::fabs(g[1]), std::fabs(g[2])});
        if (!(after < before))
            break;
        std::copy(better, better + 3, T);
    }
    P.System(T, f, j);
    return std::max({std::fabs(f[0]), std::fabs(f[1]), std::fabs(f[2])});
}

struct Solution {
    double T0;
    double Pt[9];
};

bool Finite(const double *V, int N, bool Positive)
{
    for (int i = 0; i < N; ++i)
        if (!std::isfinite(V[i]) || (Positive && !(V[i] > 0.0)))
            return false;
    return true;
}

} // namespace vorn_stewart

MvarPtStruct *MvarStewartPlatform2Solve(const double *Bottom, const double *RodLens, const double *TopEdgeLens,
                                        const int *RodEnds, double SubdivTol, double NumericTol)
try {
    using namespace vorn_stewart;
    static const int kUsualEnds[6] = {0, 1, 1, 2, 2, 0};
    const int *ends = RodEnds != nullptr ? RodEnds : kUsualEnds;
    if (Bottom == nullptr || RodLens == nullptr || TopEdgeLens == nullptr || !Finite(Bottom, 9, false) ||
        !Finite(RodLens, 6, true) || !Finite(TopEdgeLens, 3, true) || !(SubdivTol > 0.0) ||
        !(NumericTol > 0.0) || !std::isfinite(SubdivTol) || !std::isfinite(NumericTol)) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    for (int i = 0; i < 6; ++i)
        if (ends[i] < 0 || ends[i] > 2) {
            VornMvarFatalError(CAGD_ERR_WRONG_INDEX);
            return nullptr;
        }
    Platform p{};
    double scale = 0.0;
    for (int j = 0; j < 3; ++j) {
        const double *a = Bottom + 3 * ends[2 * j], *b = Bottom + 3 * ends[2 * j + 1];
        const Made made = MakeCircle({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, RodLens[2 * j], RodLens[2 * j + 1], p.K[j]);
        if (made == Made::Degenerate) {
            VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
            return nullptr;
        }
        if (made == Made::Unreachable)
            return nullptr;
        p.E[j] = TopEdgeLens[j];
        scale = std::max({scale, RodLens[2 * j], RodLens[2 * j + 1], TopEdgeLens[j]});
    }

    const int n = static_cast<int>(std::clamp(std::ceil(2.0 * M_PI / SubdivTol), 16.0, 1e6));
    const double accept = std::max(NumericTol, 1e-12) * scale * scale * 10.0;
    std::vector<Solution> found;
    for (const int s1 : {-1, 1})
        for (const int s2 : {-1, 1}) {
            bool okPrev = false;
            double prev = p.Residual(0.0, s1, s2, okPrev);
            for (int k = 1; k <= n; ++k) {
                double a = 2.0 * M_PI * (k - 1) / n, b = 2.0 * M_PI * k / n;
                bool ok = false;
                const double cur = p.Residual(b, s1, s2, ok);
                const bool bracket = okPrev && ok && ((prev <= 0.0 && cur > 0.0) || (prev > 0.0 && cur <= 0.0));
                if (bracket) {
                    double fa = prev;
                    bool alive = true;
                    for (int it = 0; it < 200 && b - a > 0.01 * NumericTol; ++it) {
                        const double m = 0.5 * (a + b);
                        bool okm = false;
                        const double fm = p.Residual(m, s1, s2, okm);
                        if (!okm) {
                            alive = false;
                            break;
                        }
                        if ((fa <= 0.0) == (fm <= 0.0)) {
                            a = m;
                            fa = fm;
                        } else
                            b = m;
                    }
                    double t[3];
                    if (alive && p.Angles(0.5 * (a + b), s1, s2, t) && Polish(p, t) <= accept) {
                        Solution sol{};
                        sol.T0 = std::remainder(t[0], 2.0 * M_PI);
                        if (sol.T0 < 0.0)
                            sol.T0 += 2.0 * M_PI;
                        for (int j = 0; j < 3; ++j) {
                            const Vec v = p.K[j].At(t[j]);
                            std::copy(v.begin(), v.end(), sol.Pt + 3 * j);
                        }
                        found.push_back(sol);
                    }
                }
                prev = cur;
                okPrev = ok;
            }
        }

    // The same position reached from two branches or both ends of the turn.
    std::vector<Solution> unique;
    for (const Solution &s : found) {
        bool seen = false;
        for (const Solution &u : unique) {
            double d = 0.0;
            for (int c = 0; c < 9; ++c)
                d = std::max(d, std::fabs(s.Pt[c] - u.Pt[c]));
            seen |= d <= 1e-6 * std::max(1.0, scale);
        }
        if (!seen)
            unique.push_back(s);
    }
    std::sort(unique.begin(), unique.end(), [](const Solution &A, const Solution &B) { return A.T0 < B.T0; });

    MvarPtStruct *first = nullptr, *last = nullptr;
    for (const Solution &s : unique) {
        MvarPtStruct *pt = MvarPtNew(9);
        if (pt == nullptr) {
            MvarPtFreeList(first);
            return nullptr;
        }
        std::copy(s.Pt, s.Pt + 9, pt->Pt);
        if (last == nullptr)
            first = pt;
        else
            last->Pnext = pt;
        last = pt;
    }
    return first;
} catch (...) {
    vorn::ReportEscapingException("MvarStewartPlatform2Solve");
    return nullptr;
}

MvarPtStruct *MvarStewartPlatformSolveInBox(const double *Bottom, const double *RodLens,
                                            const double *TopEdgeLens, const double *BoxMin,
                                            const double *BoxMax, double SubdivTol, double NumericTol)
try {
    using namespace vorn_stewart;
    if (BoxMin == nullptr || BoxMax == nullptr || !Finite(BoxMin, 3, false) || !Finite(BoxMax, 3, false)) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    MvarPtStruct *all = MvarStewartPlatform2Solve(Bottom, RodLens, TopEdgeLens, nullptr, SubdivTol, NumericTol),
                 *first = nullptr, *last = nullptr;
    // A box edge that the polished solution reaches within the solver's own
    // accuracy still holds it.
    const double slack = std::max(NumericTol, 1e-12);
    while (all != nullptr) {
        MvarPtStruct *pt = all;
        all = all->Pnext;
        pt->Pnext = nullptr;
        bool inside = true;
        for (int c = 0; c < 9; ++c)
            inside &= pt->Pt[c] >= BoxMin[c % 3] - slack && pt->Pt[c] <= BoxMax[c % 3] + slack;
        if (!inside) {
            MvarPtFree(pt);
            continue;
        }
        if (last == nullptr)
            first = pt;
        else
            last->Pnext = pt;
        last = pt;
    }
    return first;
} catch (...) {
    vorn::ReportEscapingException("MvarStewartPlatformSolveInBox");
    return nullptr;
}
