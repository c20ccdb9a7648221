// Lines touching a surface at three distinct points p1, p2, p3 (seen along
// such a line the outline has a triple point). Lines tangent to a surface
// form a family of three dimensions and each further contact costs one
// condition, so these lines form curves: five equations in the six
// parameters (u1, v1, u2, v2, u3, v3). With d = p2 - p1, e = p3 - p1 and ni
// the (unnormalized) normals:
//   n1 . d = n2 . d = n3 . d = 0,   n1 . e = 0,   n1 . (d x e) = 0.
// The last two put e in the plane of n1 and d, orthogonal to n1 x d, so e
// runs along d. Every triple with two equal points solves the system too
// (sets of two to four dimensions), so the curves are traced from start
// points found away from that diagonal: for view directions on a grid of the
// sphere, the outline is projected and where two of its branches cross near
// a third, the three points (distinct on the surface) start Newton's method.
// Each start that lands on no curve traced yet is traced both ways by a
// predictor-corrector on the Jacobian's null space, until the curve leaves
// the domain, closes, or two of its points merge.
#include "srf_triple_points.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <Eigen/Dense>

#include "grid_zero_set.h"
#include "user/srf_extent.h"
#include "user/srf_partials.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_srf_triple
{

using Vec = std::array<double, 3>;
using X6 = Eigen::Matrix<double, 6, 1>;
using F5 = Eigen::Matrix<double, 5, 1>;
using J56 = Eigen::Matrix<double, 5, 6>;

double Dot(const Vec &a, const Vec &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec Cross(const Vec &a, const Vec &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Sub(const Vec &a, const Vec &b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec Add(const Vec &a, const Vec &b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vec Scale(const Vec &a, double s)
{
    return {a[0] * s, a[1] * s, a[2] * s};
}
double Norm(const Vec &a)
{
    return std::sqrt(Dot(a, a));
}

// The surface and its normal to first order at a point, parameters scaled to
// [0, 1] so that steps weigh alike in both directions.
struct Local {
    Vec P, Su, Sv, N, Nu, Nv;
};

class TripleSystem : public vorn::user::SrfPartials
{
  public:
    bool Make(const CagdSrfStruct *Srf) { return SrfPartials::Make(Srf) && U1 > U0 && V1 > V0; }

    // Kept in the domain: steps may overshoot it before they are cut back.
    double U(double s) const { return std::clamp(U0 + s * (U1 - U0), U0, U1); }
    double V(double t) const { return std::clamp(V0 + t * (V1 - V0), V0, V1); }

    Vec Point(double s, double t) const
    {
        Vec p;
        CagdSrfEvalToE3(S, U(s), V(t), p.data());
        return p;
    }

    Local At(double s, double t) const
    {
        const double u = U(s), v = V(t), ku = U1 - U0, kv = V1 - V0;
        Local L;
        Vec d[5];
        CagdSrfEvalToE3(S, u, v, L.P.data());
        for (int k = 0; k < 5; k++)
            CagdSrfEvalToE3(D[k].get(), u, v, d[k].data());
        L.Su = Scale(d[0], ku);
        L.Sv = Scale(d[1], kv);
        const Vec suu = Scale(d[2], ku * ku), suv = Scale(d[3], ku * kv),
                  svv = Scale(d[4], kv * kv);
        L.N = Cross(L.Su, L.Sv);
        L.Nu = Add(Cross(suu, L.Sv), Cross(L.Su, suv));
        L.Nv = Add(Cross(suv, L.Sv), Cross(L.Su, svv));
        return L;
    }

    // The five equations and, when J is given, their Jacobian.
    void Eval(const X6 &x, F5 &F, J56 *J) const
    {
        const Local L[3] = {At(x[0], x[1]), At(x[2], x[3]), At(x[4], x[5])};
        const Vec d = Sub(L[1].P, L[0].P), e = Sub(L[2].P, L[0].P), de = Cross(d, e);
        F << Dot(L[0].N, d), Dot(L[1].N, d), Dot(L[2].N, d), Dot(L[0].N, e), Dot(L[0].N, de);
        if (J == nullptr)
            return;
        const Vec zero = {0, 0, 0};
        for (int i = 0; i < 3; i++)
            for (int k = 0; k < 2; k++) {
                const Vec &dp = k == 0 ? L[i].Su : L[i].Sv;
                const Vec &dn = k == 0 ? L[i].Nu : L[i].Nv;
                // How d, e and the three normals move with this parameter.
                const Vec dd = i == 0 ? Scale(dp, -1) : i == 1 ? dp : zero;
                const Vec ee = i == 0 ? Scale(dp, -1) : i == 2 ? dp : zero;
                Vec dN[3] = {zero, zero, zero};
                dN[i] = dn;
                const int c = 2 * i + k;
                (*J)(0, c) = Dot(dN[0], d) + Dot(L[0].N, dd);
                (*J)(1, c) = Dot(dN[1], d) + Dot(L[1].N, dd);
                (*J)(2, c) = Dot(dN[2], d) + Dot(L[2].N, dd);
                (*J)(3, c) = Dot(dN[0], e) + Dot(L[0].N, ee);
                (*J)(4, c) = Dot(dN[0], de) + Dot(L[0].N, Add(Cross(dd, e), Cross(d, ee)));
            }
    }
};

bool Inside(const X6 &x, double Slack)
{
    return (x.array() >= -Slack).all() && (x.array() <= 1 + Slack).all();
}

// The six orders of the three points of x.
X6 Permuted(const X6 &x, int Perm)
{
    static const int order[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                    {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    X6 y;
    for (int i = 0; i < 3; i++) {
        y[2 * i] = x[2 * order[Perm][i]];
        y[2 * i + 1] = x[2 * order[Perm][i] + 1];
    }
    return y;
}

// The distance of x to y, whatever the order of the points of either.
double SetDistance(const X6 &x, const X6 &y)
{
    double best = 1e300;
    for (int p = 0; p < 6; p++)
        best = std::min(best, (Permuted(x, p) - y).norm());
    return best;
}

class Tracer
{
  public:
    Tracer(const TripleSystem &Sys, double Gap, double Step) : Sys_(Sys), Gap_(Gap), HMax_(Step) {}

    // A triple of the curves: three distinct points of the surface on one
    // line that is tangent to it at each, checked with unit vectors.
    bool Valid(const X6 &x) const
    {
        if (!Inside(x, 1e-12))
            return false;
        Local L[3];
        for (int i = 0; i < 3; i++)
            L[i] = Sys_.At(x[2 * i], x[2 * i + 1]);
        for (int i = 0; i < 3; i++)
            for (int j = i + 1; j < 3; j++)
                if (!(Norm(Sub(L[i].P, L[j].P)) > Gap_))
                    return false;
        const Vec d = Sub(L[1].P, L[0].P), e = Sub(L[2].P, L[0].P);
        const Vec dir = Scale(d, 1 / Norm(d));
        if (Norm(Cross(dir, Scale(e, 1 / Norm(e)))) > 1e-9)
            return false;
        for (const Local &l : L) {
            const double n = Norm(l.N);
            if (!(n > 0) || std::fabs(Dot(l.N, dir)) > 1e-9 * n)
                return false;
        }
        return true;
    }

    // Newton's method with least-norm steps onto the curve from near it.
    bool Correct(X6 &x) const
    {
        F5 F;
        J56 J;
        for (int it = 0; it < 40; it++) {
            Sys_.Eval(x, F, &J);
            X6 dx = J.completeOrthogonalDecomposition().solve(-F);
            if (!dx.allFinite())
                return false;
            const double len = dx.lpNorm<Eigen::Infinity>();
            if (len > 0.05)
                dx *= 0.05 / len;
            x += dx;
            if (!Inside(x, 0.05))
                return false;
            if (len < 1e-14)
                break;
        }
        x = x.cwiseMax(0.0).cwiseMin(1.0);
        return Valid(x);
    }

    // The unit null vector of the Jacobian, on the side of Prev; false where
    // the curve is singular.
    bool Tangent(const X6 &x, const X6 *Prev, X6 &T) const
    {
        F5 F;
        J56 J;
        Sys_.Eval(x, F, &J);
        // Dynamic sizes: the fixed-size SVD trips a false uninitialized
        // warning in GCC.
        const Eigen::MatrixXd Jd = J;
        Eigen::JacobiSVD<Eigen::MatrixXd> svd(Jd, Eigen::ComputeFullV);
        const Eigen::VectorXd sv = svd.singularValues();
        if (!(sv[4] > 1e-10 * sv[0]))
            return false;
        T = svd.matrixV().col(5);
        if (Prev != nullptr && T.dot(*Prev) < 0)
            T = -T;
        return true;
    }

    // One predictor-corrector step of length about H; the corrector moves in
    // the hyperplane orthogonal to T.
    bool Step(const X6 &x, const X6 &T, double H, X6 &y) const
    {
        y = x + H * T;
        F5 F;
        J56 J;
        for (int it = 0; it < 12; it++) {
            Sys_.Eval(y, F, &J);
            Eigen::Matrix<double, 6, 6> A;
            A.topRows<5>() = J;
            A.row(5) = T.transpose();
            Eigen::Matrix<double, 6, 1> rhs;
            rhs.head<5>() = -F;
            rhs[5] = H - T.dot(y - x);
            const X6 dy = A.partialPivLu().solve(rhs);
            if (!dy.allFinite() || (it == 0 && dy.norm() > 0.5 * H))
                return false;
            y += dy;
            if (dy.lpNorm<Eigen::Infinity>() < 1e-14)
                return true;
        }
        F5 G;
        Sys_.Eval(y, G, nullptr);
        return G.norm() <= 1e-12 * std::max(1.0, F.norm());
    }

    // Where the step from x (inside) to y (outside) leaves the unit cube:
    // the system with that parameter fixed at its bound, by Newton.
    bool ToBoundary(const X6 &x, const X6 &y, X6 &z) const
    {
        double frac = 1;
        int k = -1;
        double bound = 0;
        for (int i = 0; i < 6; i++) {
            for (double b : {0.0, 1.0}) {
                if ((b == 0.0 && y[i] < 0) || (b == 1.0 && y[i] > 1)) {
                    const double f = (b - x[i]) / (y[i] - x[i]);
                    if (f < frac) {
                        frac = f;
                        k = i;
                        bound = b;
                    }
                }
            }
        }
        if (k < 0)
            return false;
        z = x + frac * (y - x);
        F5 F;
        J56 J;
        for (int it = 0; it < 20; it++) {
            Sys_.Eval(z, F, &J);
            Eigen::Matrix<double, 6, 6> A = Eigen::Matrix<double, 6, 6>::Zero();
            A.topRows<5>() = J;
            A(5, k) = 1;
            Eigen::Matrix<double, 6, 1> rhs;
            rhs.head<5>() = -F;
            rhs[5] = bound - z[k];
            const X6 dz = A.partialPivLu().solve(rhs);
            if (!dz.allFinite() || dz.norm() > 2 * HMax_)
                return false;
            z += dz;
            if (dz.lpNorm<Eigen::Infinity>() < 1e-14)
                break;
        }
        z[k] = bound;
        return Valid(z);
    }

    // The curve from Start along Dir, Start left out; Closed when it came
    // back to Start (then its last point).
    std::vector<X6> Run(const X6 &Start, const X6 &Dir, bool &Closed) const
    {
        Closed = false;
        std::vector<X6> out;
        X6 x = Start, t = Dir;
        double h = HMax_, travelled = 0;
        const double hMin = 1e-5 * HMax_;
        for (int steps = 0; steps < 20000; steps++) {
            X6 y;
            X6 ty;
            // A step that would leave the domain ends the curve on its
            // edge (evaluations are clamped to the domain, which the
            // corrector cannot converge across).
            const X6 ahead = x + h * t;
            if (!Inside(ahead, 0)) {
                X6 z;
                if (ToBoundary(x, ahead, z)) {
                    if ((z - x).norm() > 1e-14)
                        out.push_back(z);
                    break;
                }
                h /= 2;
                if (h < hMin)
                    break;
                continue;
            }
            bool ok = Step(x, t, h, y);
            if (ok && !Inside(y, 1e-12)) {
                X6 z;
                if (ToBoundary(x, y, z))
                    out.push_back(z);
                break;
            }
            ok = ok && Valid(y) && Tangent(y, &t, ty) && ty.dot(t) > 0.95;
            if (!ok) {
                h /= 2;
                if (h < hMin)
                    break;
                continue;
            }
            travelled += (y - x).norm();
            out.push_back(y);
            // Closed: back at the start, or at it with its points in
            // another order (the same line).
            if (travelled > 3 * HMax_ && SetDistance(y, Start) < 0.75 * HMax_) {
                int best = 0;
                for (int p = 1; p < 6; p++)
                    if ((Permuted(Start, p) - y).norm() < (Permuted(Start, best) - y).norm())
                        best = p;
                out.push_back(Permuted(Start, best));
                Closed = true;
                break;
            }
            x = y;
            t = ty;
            h = std::min(HMax_, 1.5 * h);
        }
        return out;
    }

    std::vector<X6> Trace(const X6 &Start) const
    {
        X6 t;
        if (!Tangent(Start, nullptr, t))
            return {};
        bool closed = false;
        std::vector<X6> back = Run(Start, -t, closed);
        std::vector<X6> chain(back.rbegin(), back.rend());
        if (closed)
            return chain; // starts and ends at Start
        chain.push_back(Start);
        const std::vector<X6> ahead = Run(Start, t, closed);
        chain.insert(chain.end(), ahead.begin(), ahead.end());
        return chain;
    }

  private:
    const TripleSystem &Sys_;
    double Gap_, HMax_;
};

// Candidate triples from the projected outlines: for each view direction,
// the silhouette n . V = 0 on a grid of the domain as segments, their
// crossings in the plane orthogonal to V and a third segment passing within
// Reach of the crossing, all three far apart on the surface.
class StartFinder
{
  public:
    bool Make(const CagdSrfStruct *Srf, int Size, double Extent)
    {
        M = Size;
        const size_t n = static_cast<size_t>(M + 1);
        std::vector<double> ts(n);
        for (size_t i = 0; i < n; i++)
            ts[i] = static_cast<double>(i) / M;
        double u0, u1, v0, v1;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        std::vector<double> us(n), vs(n);
        for (size_t i = 0; i < n; i++) {
            us[i] = u0 + (u1 - u0) * ts[i];
            vs[i] = v0 + (v1 - v0) * ts[i];
        }
        P.resize(3 * n * n);
        N.resize(3 * n * n);
        Far = std::max(2.0 * Extent / M, 1e-3 * Extent);
        return CagdSrfEvalGrid(Srf, us.data(), M + 1, vs.data(), M + 1, P.data(), nullptr, nullptr,
                               N.data()) != FALSE;
    }

    struct Seg {
        double UV[2][2];
        Vec P[2];
        double Q[2][2];
    };

    // The triples (in [0, 1] parameters) seen along View.
    void Candidates(const Vec &View, double Reach, std::vector<X6> &Out) const
    {
        const size_t n = static_cast<size_t>(M + 1);
        // Scratch kept from one direction to the next.
        std::vector<double> &f = F_;
        std::vector<Seg> &segs = Segs_;
        f.resize(n * n);
        segs.clear();
        for (size_t k = 0; k < n * n; k++)
            f[k] = N[3 * k] * View[0] + N[3 * k + 1] * View[1] + N[3 * k + 2] * View[2];
        const Vec helper = std::fabs(View[0]) < 0.6 ? Vec{1, 0, 0} : Vec{0, 1, 0};
        Vec a = Cross(View, helper);
        a = Scale(a, 1 / Norm(a));
        const Vec b = Cross(View, a);
        const auto node = [&](size_t i, size_t j) { return j * n + i; };
        const auto cut = [&](size_t p, size_t q, double *uv, Vec &x) {
            const double t = f[p] / (f[p] - f[q]);
            const double pu = static_cast<double>(p % n) / M, pv = static_cast<double>(p / n) / M;
            const double qu = static_cast<double>(q % n) / M, qv = static_cast<double>(q / n) / M;
            uv[0] = pu + t * (qu - pu);
            uv[1] = pv + t * (qv - pv);
            for (int c = 0; c < 3; c++)
                x[static_cast<size_t>(c)] =
                    P[3 * p + static_cast<size_t>(c)] +
                    t * (P[3 * q + static_cast<size_t>(c)] - P[3 * p + static_cast<size_t>(c)]);
        };
        for (size_t j = 0; j + 1 < n; j++)
            for (size_t i = 0; i + 1 < n; i++) {
                const size_t tri[2][3] = {{node(i, j), node(i + 1, j), node(i + 1, j + 1)},
                                          {node(i, j), node(i + 1, j + 1), node(i, j + 1)}};
                for (const auto &t : tri) {
                    Seg s;
                    int m = 0;
                    for (int e = 0; e < 3 && m < 2; e++) {
                        const size_t p = t[e], q = t[(e + 1) % 3];
                        if ((f[p] < 0) != (f[q] < 0)) {
                            cut(p, q, s.UV[m], s.P[m]);
                            m++;
                        }
                    }
                    if (m != 2)
                        continue;
                    for (int k = 0; k < 2; k++) {
                        s.Q[k][0] = Dot(s.P[k], a);
                        s.Q[k][1] = Dot(s.P[k], b);
                    }
                    segs.push_back(s);
                }
            }
        if (segs.size() < 3)
            return;
        // Buckets over the projected box.
        double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        for (const Seg &s : segs)
            for (const auto &q : s.Q)
                for (int c = 0; c < 2; c++) {
                    lo[c] = std::min(lo[c], q[c]);
                    hi[c] = std::max(hi[c], q[c]);
                }
        const int B =
            std::clamp(static_cast<int>(std::sqrt(static_cast<double>(segs.size()))), 1, 128);
        const double w[2] = {std::max(hi[0] - lo[0], 1e-300) / B,
                             std::max(hi[1] - lo[1], 1e-300) / B};
        const auto cell = [&](double x, int c) {
            return std::clamp(static_cast<int>((x - lo[c]) / w[c]), 0, B - 1);
        };
        std::vector<std::vector<int>> &bucket = Buckets_;
        bucket.resize(static_cast<size_t>(B * B));
        for (auto &list : bucket)
            list.clear();
        for (size_t k = 0; k < segs.size(); k++) {
            const Seg &s = segs[k];
            const int i0 = cell(std::min(s.Q[0][0], s.Q[1][0]), 0),
                      i1 = cell(std::max(s.Q[0][0], s.Q[1][0]), 0);
            const int j0 = cell(std::min(s.Q[0][1], s.Q[1][1]), 1),
                      j1 = cell(std::max(s.Q[0][1], s.Q[1][1]), 1);
            for (int j = j0; j <= j1; j++)
                for (int i = i0; i <= i1; i++)
                    bucket[static_cast<size_t>(j * B + i)].push_back(static_cast<int>(k));
        }
        const auto lerp = [](const Seg &s, double t, double *uv, Vec &x) {
            uv[0] = s.UV[0][0] + t * (s.UV[1][0] - s.UV[0][0]);
            uv[1] = s.UV[0][1] + t * (s.UV[1][1] - s.UV[0][1]);
            x = Add(s.P[0], Scale(Sub(s.P[1], s.P[0]), t));
        };
        for (int bj = 0; bj < B; bj++)
            for (int bi = 0; bi < B; bi++) {
                const auto &list = bucket[static_cast<size_t>(bj * B + bi)];
                for (size_t x1 = 0; x1 < list.size(); x1++)
                    for (size_t x2 = x1 + 1; x2 < list.size(); x2++) {
                        const Seg &s = segs[static_cast<size_t>(list[x1])];
                        const Seg &t = segs[static_cast<size_t>(list[x2])];
                        // The crossing of the two projected segments.
                        const double r[2] = {s.Q[1][0] - s.Q[0][0], s.Q[1][1] - s.Q[0][1]};
                        const double q[2] = {t.Q[1][0] - t.Q[0][0], t.Q[1][1] - t.Q[0][1]};
                        const double den = r[0] * q[1] - r[1] * q[0];
                        if (!(std::fabs(den) > 0))
                            continue;
                        const double g[2] = {t.Q[0][0] - s.Q[0][0], t.Q[0][1] - s.Q[0][1]};
                        const double al = (g[0] * q[1] - g[1] * q[0]) / den;
                        const double be = (g[0] * r[1] - g[1] * r[0]) / den;
                        if (al < 0 || al > 1 || be < 0 || be > 1)
                            continue;
                        const double X[2] = {s.Q[0][0] + al * r[0], s.Q[0][1] + al * r[1]};
                        if (cell(X[0], 0) != bi || cell(X[1], 1) != bj)
                            continue; // counted in its own bucket
                        X6 c;
                        Vec A, Bp;
                        lerp(s, al, &c[0], A);
                        lerp(t, be, &c[2], Bp);
                        if (Norm(Sub(A, Bp)) < Far)
                            continue;
                        // The nearest third branch.
                        double best = Reach;
                        bool found = false;
                        const int i0 = cell(X[0] - Reach, 0), i1 = cell(X[0] + Reach, 0);
                        const int j0 = cell(X[1] - Reach, 1), j1 = cell(X[1] + Reach, 1);
                        for (int j = j0; j <= j1; j++)
                            for (int i = i0; i <= i1; i++)
                                for (int k : bucket[static_cast<size_t>(j * B + i)]) {
                                    const Seg &o = segs[static_cast<size_t>(k)];
                                    const double e[2] = {o.Q[1][0] - o.Q[0][0],
                                                         o.Q[1][1] - o.Q[0][1]};
                                    const double ee = e[0] * e[0] + e[1] * e[1];
                                    double tt = ee > 0 ? ((X[0] - o.Q[0][0]) * e[0] +
                                                          (X[1] - o.Q[0][1]) * e[1]) /
                                                             ee
                                                       : 0;
                                    tt = std::clamp(tt, 0.0, 1.0);
                                    const double dist = std::hypot(o.Q[0][0] + tt * e[0] - X[0],
                                                                   o.Q[0][1] + tt * e[1] - X[1]);
                                    if (!(dist < best))
                                        continue;
                                    double uv[2];
                                    Vec C;
                                    lerp(o, tt, uv, C);
                                    if (Norm(Sub(C, A)) < Far || Norm(Sub(C, Bp)) < Far)
                                        continue;
                                    best = dist;
                                    c[4] = uv[0];
                                    c[5] = uv[1];
                                    found = true;
                                }
                        if (found)
                            Out.push_back(c);
                    }
            }
    }

  private:
    int M = 0;
    double Far = 0;
    std::vector<double> P, N;
    mutable std::vector<double> F_;
    mutable std::vector<Seg> Segs_;
    mutable std::vector<std::vector<int>> Buckets_;
};

} // namespace vorn_srf_triple

namespace vorn::user
{

std::vector<TripleChain> TriplePointChains(const CagdSrfStruct *Srf, double Tolerance)
{
    namespace vst = vorn_srf_triple;
    std::vector<TripleChain> result;
    if (Srf == nullptr)
        return result;
    const double extent = SrfExtent(Srf);
    if (!(extent > 0))
        return result;
    vst::TripleSystem sys;
    if (!sys.Make(Srf))
        return result;
    const int n = GridSizeOfFineness(Tolerance);
    vst::StartFinder finder;
    const int cells = std::clamp(n, 16, 64);
    if (!finder.Make(Srf, cells, extent))
        return result;
    const double step = 1.0 / n;
    const vst::Tracer tracer(sys, 1e-3 * extent, step);
    // View directions spread evenly over a half sphere (V and -V see the
    // same outline), about Spacing apart.
    const int count = std::clamp(n * n, 256, 4096);
    const double spacing = std::sqrt(2 * M_PI / count);
    const double reach = 1.5 * spacing * extent;
    std::vector<std::vector<vst::X6>> traced;
    const auto covered = [&traced](const vst::X6 &x, double Within) {
        for (const auto &chain : traced)
            for (const vst::X6 &y : chain)
                if (vst::SetDistance(x, y) < Within)
                    return true;
        return false;
    };
    const double golden = M_PI * (3 - std::sqrt(5.0));
    std::vector<vst::X6> starts;
    for (int k = 0; k < count; k++) {
        const double z = (k + 0.5) / count, r = std::sqrt(1 - z * z), phi = golden * k;
        starts.clear();
        finder.Candidates({r * std::cos(phi), r * std::sin(phi), z}, reach, starts);
        for (vst::X6 x : starts) {
            // Raw starts are a few grid cells off their curve.
            if (covered(x, step + 3.0 / cells))
                continue;
            if (!tracer.Correct(x) || covered(x, step))
                continue;
            // Kept even when it is a single point, so that it is not
            // started again.
            std::vector<vst::X6> chain = tracer.Trace(x);
            traced.push_back(chain.empty() ? std::vector<vst::X6>{x} : std::move(chain));
        }
    }
    for (const auto &chain : traced) {
        if (chain.size() < 2)
            continue;
        TripleChain out;
        for (const vst::X6 &x : chain)
            out.push_back(
                {sys.U(x[0]), sys.V(x[1]), sys.U(x[2]), sys.V(x[3]), sys.U(x[4]), sys.V(x[5])});
        result.push_back(std::move(out));
    }
    return result;
}

} // namespace vorn::user
