// The view directions at which the silhouette curve of a surface (where
// n . V = 0) or its outline changes its topology: where the curve grows or
// loses a loop, two of its branches meet and reconnect, or the outline
// gains a swallowtail. Seen on the sphere of view directions these are
// curves that cut it into regions of one silhouette topology each. Of the
// events of distant points at once, tangent crossings and triple points.
// The kinds, each found exactly where it is defined:
// - parabolic (the curve's levels n . V have a degenerate critical point
//   on the zero level): V is the asymptotic direction at a parabolic point;
// - flecnodal (the outline seen along V gains or loses a swallowtail, two
//   cusps and a crossing): V is an asymptotic direction whose line has
//   four-point contact with the surface;
// - boundary tangency: the curve touches an edge of the domain that is no
//   seam and no collapsed edge, V along n x dn/dt there;
// - corners: the curve passes a corner between two such edges, V on the
//   great circle orthogonal to the corner's normal;
// - tangent crossings: two distinct points p, q share their tangent plane,
//   V along q - p (the outline's two branches through their images touch);
// - triple points: a line touches the surface at three distinct points, V
//   along it (three branches of the outline pass through one point).
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <Eigen/Dense>

#include "common/exception_guard.h"
#include "grid_zero_set.h"
#include "srf_silhouette.h"
#include "srf_triple_points.h"
#include "symb.h"
#include "user/srf_extent.h"
#include "user/srf_partials.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_srf_aspect
{

using Vec = std::array<double, 3>;
using Chain = std::vector<Vec>;

struct SrfDel {
    void operator()(CagdSrfStruct *S) const
    {
        SymbEvalSrfCurvPrep(S, FALSE);
        CagdSrfFree(S);
    }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDel>;

double Dot(const Vec &a, const Vec &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec Cross(const Vec &a, const Vec &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Vec &a)
{
    return std::sqrt(Dot(a, a));
}

Vec PointAt(const CagdSrfStruct *S, double u, double v)
{
    Vec p;
    CagdSrfEvalToE3(S, u, v, p.data());
    return p;
}

bool UnitNormalAt(const CagdSrfStruct *S, double u, double v, Vec &N)
{
    return CagdSrfNormalToData(S, u, v, TRUE, N.data()) != FALSE && Norm(N) > 0.5;
}

// Keeps consecutive directions of a chain on one side (a direction field
// has no sign), then hands out the chain and its antipode: V and -V give
// the same silhouette.
void AddBothSigns(Chain C, std::vector<Chain> &Out)
{
    if (C.size() < 2)
        return;
    for (size_t i = 1; i < C.size(); i++)
        if (Dot(C[i], C[i - 1]) < 0)
            C[i] = {-C[i][0], -C[i][1], -C[i][2]};
    Chain minus(C);
    for (Vec &d : minus)
        d = {-d[0], -d[1], -d[2]};
    Out.push_back(std::move(C));
    Out.push_back(std::move(minus));
}

// The directions V where the silhouette has a degenerate point: along the
// zero set of the Gaussian curvature's numerator, the principal direction
// of the vanishing curvature.
void ParabolicEvents(const CagdSrfStruct *Srf, double Tolerance, double Eps,
                     std::vector<Chain> &Out)
{
    SrfPtr k(SymbSrfGaussCurvature(Srf, TRUE));
    SrfPtr prepared(CagdSrfCopy(Srf));
    if (!k || !prepared)
        return;
    SymbEvalSrfCurvPrep(prepared.get(), TRUE);
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    // Where the normal vanishes (a pole, a collapsed edge) the numerator
    // vanishes too, its sign then rounding noise: values that small count
    // as zero, which counts as positive.
    double scale = 0;
    for (int i = 0; i < k->ULength * k->VLength; i++)
        scale = std::max(scale, std::fabs(k->Points[1][i]));
    const double floor = 1e-12 * scale;
    const CagdSrfStruct *field = k.get();
    const auto chains = vorn::user::GridZeroChains(
        [field, floor](double U, double V) {
            double buf[CAGD_MAX_PT_SIZE] = {};
            CagdSrfEvalToData(field, U, V, buf);
            return std::fabs(buf[0]) < floor ? 0.0 : buf[0];
        },
        u0, u1, v0, v1, vorn::user::GridSizeOfFineness(Tolerance));
    for (const auto &uv : chains) {
        // Traces of a collapsed edge, where the normal vanishes, are none.
        const Vec p0 = PointAt(Srf, uv[0][0], uv[0][1]);
        bool collapsed = true;
        for (const auto &q : uv) {
            const Vec p = PointAt(Srf, q[0], q[1]);
            if (std::fabs(p[0] - p0[0]) + std::fabs(p[1] - p0[1]) + std::fabs(p[2] - p0[2]) > Eps)
                collapsed = false;
        }
        if (collapsed)
            continue;
        Chain dirs;
        for (const auto &q : uv) {
            double k1, k2;
            Vec d1, d2;
            if (!SymbEvalSrfCurvature(prepared.get(), q[0], q[1], FALSE, &k1, &k2, d1.data(),
                                      d2.data())) {
                AddBothSigns(std::move(dirs), Out);
                dirs.clear();
                continue;
            }
            dirs.push_back(std::fabs(k1) <= std::fabs(k2) ? d1 : d2);
        }
        AddBothSigns(std::move(dirs), Out);
    }
}

// The surface's derivatives to the third order, exact (quotient rule for
// rational surfaces), evaluated together.
struct Jet {
    SrfPtr D[10]; // S1, S2, S11, S12, S22, S111, S112, S122, S222 (D[0] unused)
    bool Make(const CagdSrfStruct *Srf)
    {
        const CagdSrfDirType a = CAGD_CONST_U_DIR, b = CAGD_CONST_V_DIR;
        D[1].reset(CagdSrfDerive(Srf, a));
        D[2].reset(CagdSrfDerive(Srf, b));
        if (!D[1] || !D[2])
            return false;
        D[3].reset(CagdSrfDerive(D[1].get(), a));
        D[4].reset(CagdSrfDerive(D[1].get(), b));
        D[5].reset(CagdSrfDerive(D[2].get(), b));
        if (!D[3] || !D[4] || !D[5])
            return false;
        D[6].reset(CagdSrfDerive(D[3].get(), a));
        D[7].reset(CagdSrfDerive(D[3].get(), b));
        D[8].reset(CagdSrfDerive(D[4].get(), b));
        D[9].reset(CagdSrfDerive(D[5].get(), b));
        return D[6] && D[7] && D[8] && D[9];
    }
    void At(double u, double v, Vec Out[10]) const
    {
        for (int i = 1; i < 10; i++) {
            CagdSrfEvalToE3(D[i].get(), u, v, Out[i].data());
        }
    }
};

// At one parameter: the second fundamental form's quadratic Q(a) = II(a, a)
// and the cubic G(a) whose common real root with Q is a flecnodal
// direction: with b(a) the parameter acceleration that keeps the surface
// curve's acceleration along the tangent, G(a) = n . (S_aaa + 3 D2S[a, b])
// is the normal part of its third derivative; both as binary forms in
// a = (a1, a2), and the tangent map for turning a into a 3D direction.
struct Forms {
    double Q[3], G[4];
    Vec S1, S2;
};

bool FormsAt(const Jet &J, double u, double v, Forms &F)
{
    Vec d[10];
    J.At(u, v, d);
    F.S1 = d[1];
    F.S2 = d[2];
    Vec n = Cross(d[1], d[2]);
    const double len = Norm(n);
    if (!(len > 0))
        return false;
    n = {n[0] / len, n[1] / len, n[2] / len};
    const double e = Dot(d[1], d[1]), f = Dot(d[1], d[2]), g = Dot(d[2], d[2]), det = e * g - f * f;
    if (!(det > 0))
        return false;
    F.Q[0] = Dot(n, d[3]);
    F.Q[1] = 2 * Dot(n, d[4]);
    F.Q[2] = Dot(n, d[5]);
    const auto cubic = [&](double a1, double a2) {
        Vec saa, saaa;
        for (int k = 0; k < 3; k++) {
            saa[k] = a1 * a1 * d[3][k] + 2 * a1 * a2 * d[4][k] + a2 * a2 * d[5][k];
            saaa[k] = a1 * a1 * a1 * d[6][k] + 3 * a1 * a1 * a2 * d[7][k] +
                      3 * a1 * a2 * a2 * d[8][k] + a2 * a2 * a2 * d[9][k];
        }
        const double r1 = -Dot(d[1], saa), r2 = -Dot(d[2], saa);
        const double b1 = (g * r1 - f * r2) / det, b2 = (e * r2 - f * r1) / det;
        Vec sab;
        for (int k = 0; k < 3; k++)
            sab[k] = a1 * b1 * d[3][k] + (a1 * b2 + a2 * b1) * d[4][k] + a2 * b2 * d[5][k];
        return Dot(n, saaa) + 3 * Dot(n, sab);
    };
    const double g10 = cubic(1, 0), g01 = cubic(0, 1), gp = cubic(1, 1), gm = cubic(1, -1);
    F.G[0] = g10;
    F.G[3] = g01;
    F.G[1] = (gp - gm) / 2 - g01;
    F.G[2] = (gp + gm) / 2 - g10;
    return true;
}

// The resultant of Q and G, each scaled to unit size first (only its sign
// is used): zero where they share a root, whatever the roots' signs.
double Resultant(const Forms &F)
{
    const double qs = std::max({std::fabs(F.Q[0]), std::fabs(F.Q[1]), std::fabs(F.Q[2]), 1e-300});
    const double gs = std::max(
        {std::fabs(F.G[0]), std::fabs(F.G[1]), std::fabs(F.G[2]), std::fabs(F.G[3]), 1e-300});
    const double q[3] = {F.Q[0] / qs, F.Q[1] / qs, F.Q[2] / qs};
    const double c[4] = {F.G[0] / gs, F.G[1] / gs, F.G[2] / gs, F.G[3] / gs};
    Eigen::Matrix<double, 5, 5> m = Eigen::Matrix<double, 5, 5>::Zero();
    for (int r = 0; r < 3; r++)
        for (int k = 0; k < 3; k++)
            m(r, r + k) = q[k];
    for (int r = 0; r < 2; r++)
        for (int k = 0; k < 4; k++)
            m(3 + r, r + k) = c[k];
    return m.determinant();
}

// The asymptotic direction (3D, unit) on which G vanishes, of the two.
bool FlecnodalDirection(const Forms &F, Vec &Dir)
{
    const double disc = F.Q[1] * F.Q[1] - 4 * F.Q[0] * F.Q[2];
    if (disc < 0)
        return false;
    const double s = std::sqrt(disc);
    double roots[2][2];
    if (std::fabs(F.Q[0]) >= std::fabs(F.Q[2])) {
        roots[0][0] = -F.Q[1] + s, roots[0][1] = 2 * F.Q[0];
        roots[1][0] = -F.Q[1] - s, roots[1][1] = 2 * F.Q[0];
    } else {
        roots[0][0] = 2 * F.Q[2], roots[0][1] = -F.Q[1] + s;
        roots[1][0] = 2 * F.Q[2], roots[1][1] = -F.Q[1] - s;
    }
    double best = 1e300;
    for (const auto &r : roots) {
        Vec t;
        for (int k = 0; k < 3; k++)
            t[k] = r[0] * F.S1[k] + r[1] * F.S2[k];
        const double l = Norm(t);
        if (!(l > 0))
            continue;
        const double a1 = r[0] / l, a2 = r[1] / l;
        const double gv = std::fabs(F.G[0] * a1 * a1 * a1 + F.G[1] * a1 * a1 * a2 +
                                    F.G[2] * a1 * a2 * a2 + F.G[3] * a2 * a2 * a2);
        if (gv < best) {
            best = gv;
            Dir = {t[0] / l, t[1] / l, t[2] / l};
        }
    }
    return best < 1e300;
}

// The flecnodal curve: zeros of the resultant where the surface is
// hyperbolic (elsewhere Q has no real root; the field is held at 1 there,
// and the jumps this makes at the parabolic curve are no zeros).
void FlecnodalEvents(const CagdSrfStruct *Srf, double Tolerance, std::vector<Chain> &Out)
{
    Jet jet;
    SrfPtr k(SymbSrfGaussCurvature(Srf, TRUE));
    if (!k || !jet.Make(Srf))
        return;
    double scale = 0;
    for (int i = 0; i < k->ULength * k->VLength; i++)
        scale = std::max(scale, std::fabs(k->Points[1][i]));
    const double floor = 1e-9 * scale;
    const CagdSrfStruct *kf = k.get();
    const auto hyperbolic = [kf, floor](double U, double V) {
        double buf[CAGD_MAX_PT_SIZE] = {};
        CagdSrfEvalToData(kf, U, V, buf);
        return buf[0] < -floor;
    };
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const auto chains = vorn::user::GridZeroChains(
        [&jet, &hyperbolic](double U, double V) {
            Forms f;
            if (!hyperbolic(U, V) || !FormsAt(jet, U, V, f))
                return 1.0;
            return Resultant(f);
        },
        u0, u1, v0, v1, vorn::user::GridSizeOfFineness(Tolerance));
    for (const auto &uv : chains) {
        Chain dirs;
        for (const auto &q : uv) {
            Forms f;
            Vec d;
            // A crossing is a zero of the resultant; where the field only
            // jumps (at the edge of the hyperbolic part) it is none.
            if (hyperbolic(q[0], q[1]) && FormsAt(jet, q[0], q[1], f) &&
                std::fabs(Resultant(f)) < 1e-8 && FlecnodalDirection(f, d)) {
                dirs.push_back(d);
                continue;
            }
            AddBothSigns(std::move(dirs), Out);
            dirs.clear();
        }
        AddBothSigns(std::move(dirs), Out);
    }
}

struct DomainSide {
    bool AlongV; // the edge runs in v at u = Fixed, else in u at v = Fixed
    double Fixed, T0, T1;
    bool Real = true; // no seam, not collapsed

    Vec At(const CagdSrfStruct *S, double t) const
    {
        return AlongV ? PointAt(S, Fixed, t) : PointAt(S, t, Fixed);
    }
    bool Normal(const CagdSrfStruct *S, double t, Vec &N) const
    {
        return AlongV ? UnitNormalAt(S, Fixed, t, N) : UnitNormalAt(S, t, Fixed, N);
    }
};

bool Coincide(const CagdSrfStruct *S, const DomainSide &A, const DomainSide &B, int Samples,
              double Eps)
{
    for (int i = 0; i <= Samples; i++) {
        const double s = static_cast<double>(i) / Samples;
        const Vec a = A.At(S, A.T0 + s * (A.T1 - A.T0)), b = B.At(S, B.T0 + s * (B.T1 - B.T0));
        if (Norm({a[0] - b[0], a[1] - b[1], a[2] - b[2]}) > Eps)
            return false;
    }
    return true;
}

// Directions along which the silhouette touches the edge: n . V = 0 and
// dn/dt . V = 0, so V runs along n x dn/dt. Where dn/dt vanishes (the
// normal is constant along the edge) the chain breaks.
void EdgeEvents(const CagdSrfStruct *S, const DomainSide &E, int Samples, std::vector<Chain> &Out)
{
    const double len = E.T1 - E.T0, h = 1e-6 * len;
    Chain dirs;
    for (int i = 0; i <= Samples; i++) {
        const double t = E.T0 + len * i / Samples;
        const double ta = std::max(E.T0, t - h), tb = std::min(E.T1, t + h);
        Vec n, na, nb;
        bool ok = E.Normal(S, t, n) && E.Normal(S, ta, na) && E.Normal(S, tb, nb);
        Vec w{};
        if (ok) {
            const Vec dn = {(nb[0] - na[0]) / (tb - ta), (nb[1] - na[1]) / (tb - ta),
                            (nb[2] - na[2]) / (tb - ta)};
            w = Cross(n, dn);
            ok = Norm(w) > 1e-9;
        }
        if (!ok) {
            AddBothSigns(std::move(dirs), Out);
            dirs.clear();
            continue;
        }
        const double l = Norm(w);
        dirs.push_back({w[0] / l, w[1] / l, w[2] / l});
    }
    AddBothSigns(std::move(dirs), Out);
}

// The great circle of directions orthogonal to N.
Chain GreatCircle(const Vec &N, int Samples)
{
    const Vec helper = std::fabs(N[0]) < 0.6 ? Vec{1, 0, 0} : Vec{0, 1, 0};
    Vec e1 = Cross(N, helper);
    const double l = Norm(e1);
    e1 = {e1[0] / l, e1[1] / l, e1[2] / l};
    const Vec e2 = Cross(N, e1);
    Chain c;
    for (int i = 0; i <= Samples; i++) {
        const double a = 2 * M_PI * (i == Samples ? 0 : i) / Samples;
        c.push_back({std::cos(a) * e1[0] + std::sin(a) * e2[0],
                     std::cos(a) * e1[1] + std::sin(a) * e2[1],
                     std::cos(a) * e1[2] + std::sin(a) * e2[2]});
    }
    return c;
}

void BoundaryEvents(const CagdSrfStruct *Srf, double Tolerance, double Eps, std::vector<Chain> &Out)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const int samples = vorn::user::GridSizeOfFineness(Tolerance);
    // Edges u = u0, u = u1, v = v0, v = v1.
    DomainSide edges[4] = {
        {true, u0, v0, v1}, {true, u1, v0, v1}, {false, v0, u0, u1}, {false, v1, u0, u1}};
    for (DomainSide &e : edges) {
        const Vec p0 = e.At(Srf, e.T0);
        bool collapsed = true;
        for (int i = 1; i <= samples && collapsed; i++) {
            const Vec p = e.At(Srf, e.T0 + (e.T1 - e.T0) * i / samples);
            collapsed = Norm({p[0] - p0[0], p[1] - p0[1], p[2] - p0[2]}) <= Eps;
        }
        if (collapsed)
            e.Real = false;
    }
    for (int pair = 0; pair < 2; pair++) {
        DomainSide &a = edges[2 * pair], &b = edges[2 * pair + 1];
        if (a.Real && b.Real && Coincide(Srf, a, b, samples, Eps))
            a.Real = b.Real = false;
    }
    for (const DomainSide &e : edges)
        if (e.Real)
            EdgeEvents(Srf, e, samples, Out);
    // A corner counts where both of its edges are real boundaries.
    for (int i = 0; i < 2; i++)
        for (int j = 2; j < 4; j++) {
            if (!edges[i].Real || !edges[j].Real)
                continue;
            Vec n;
            if (UnitNormalAt(Srf, edges[i].Fixed, edges[j].Fixed, n))
                Out.push_back(GreatCircle(n, std::max(samples, 64)));
        }
}

// Tangent crossings. For a point p with unit normal e, the partners q are
// the critical points of the height h(x) = e . (S(x) - S(p)) other than p
// (there the normal is parallel to e); a pair shares its tangent plane where
// h(q) = 0. Over the (u, v) of p the field
//   (-1)^(number of partners with h < 0) * min |h|
// changes sign exactly where one partner's height does: partners that are
// born or die in pairs at a fold have one sign there, so only leaving the
// domain or coming within Gap of p makes it jump, and such points are no
// zeros of any height and are dropped. Working on p alone keeps the pairs
// off the diagonal p = q, where every point is its own partner.
using vorn::user::UVPoint;

struct PartnerSearch : vorn::user::SrfPartials {
    double Gap = 0, Merge = 0;
    int M = 0;
    std::vector<double> Du, Dv; // the partials on an (M + 1)^2 grid

    bool Make(const CagdSrfStruct *Srf, int Size, double Extent)
    {
        if (!SrfPartials::Make(Srf))
            return false;
        M = Size;
        Gap = 1e-3 * Extent;
        Merge = 1e-7 * Extent;
        std::vector<double> us(static_cast<size_t>(M + 1)), vs(us.size());
        for (int i = 0; i <= M; i++) {
            us[static_cast<size_t>(i)] = U0 + (U1 - U0) * i / M;
            vs[static_cast<size_t>(i)] = V0 + (V1 - V0) * i / M;
        }
        std::vector<double> pts(3 * us.size() * vs.size());
        Du.resize(pts.size());
        Dv.resize(pts.size());
        return CagdSrfEvalGrid(Srf, us.data(), M + 1, vs.data(), M + 1, pts.data(), Du.data(),
                               Dv.data(), nullptr) != FALSE;
    }

    // Newton's method on the gradient of h from (u, v), kept in the domain;
    // true at a point whose unit normal is parallel to E.
    bool Critical(const Vec &E, double &u, double &v) const
    {
        const double su = U1 - U0, sv = V1 - V0;
        for (int it = 0; it < 25; it++) {
            Vec d[5];
            for (int k = 0; k < 5; k++)
                CagdSrfEvalToE3(D[k].get(), u, v, d[k].data());
            const double g0 = Dot(E, d[0]), g1 = Dot(E, d[1]);
            const double h00 = Dot(E, d[2]), h01 = Dot(E, d[3]), h11 = Dot(E, d[4]);
            const double det = h00 * h11 - h01 * h01;
            if (!(std::fabs(det) > 0))
                break;
            const double du = -(h11 * g0 - h01 * g1) / det, dv = -(h00 * g1 - h01 * g0) / det;
            if (!std::isfinite(du) || !std::isfinite(dv))
                return false;
            u = std::clamp(u + du, U0, U1);
            v = std::clamp(v + dv, V0, V1);
            if (std::fabs(du) <= 1e-15 * su && std::fabs(dv) <= 1e-15 * sv)
                break;
        }
        Vec n;
        return UnitNormalAt(S, u, v, n) && Norm(Cross(n, E)) < 1e-9;
    }

    struct Partner {
        double U, V, H;
    };

    // The partners of (u, v): Newton from every cell of the grid where both
    // components of h's gradient may vanish, one answer per surface point.
    bool Partners(double u, double v, std::vector<Partner> &Out) const
    {
        Out.clear();
        Vec e;
        if (!UnitNormalAt(S, u, v, e))
            return false;
        const Vec p = PointAt(S, u, v);
        const size_t n = static_cast<size_t>(M + 1);
        std::vector<double> g0(n * n), g1(n * n);
        for (size_t k = 0; k < n * n; k++) {
            g0[k] = e[0] * Du[3 * k] + e[1] * Du[3 * k + 1] + e[2] * Du[3 * k + 2];
            g1[k] = e[0] * Dv[3 * k] + e[1] * Dv[3 * k + 1] + e[2] * Dv[3 * k + 2];
        }
        const auto straddles = [](const std::vector<double> &g, size_t a, size_t b, size_t c,
                                  size_t d) {
            const double lo = std::min({g[a], g[b], g[c], g[d]}),
                         hi = std::max({g[a], g[b], g[c], g[d]});
            return lo <= 0 && hi >= 0;
        };
        std::vector<Vec> seen = {p};
        // A cell that holds a point found already (p among them) is not
        // searched again: Newton would mostly find that point.
        std::vector<UVPoint> found = {{u, v}};
        const double hu = 0.5 * (U1 - U0) / M, hv = 0.5 * (V1 - V0) / M;
        for (size_t j = 0; j < n - 1; j++)
            for (size_t i = 0; i < n - 1; i++) {
                const size_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
                if (!straddles(g0, a, b, c, d) || !straddles(g1, a, b, c, d))
                    continue;
                double qu = U0 + (U1 - U0) * (i + 0.5) / M, qv = V0 + (V1 - V0) * (j + 0.5) / M;
                if (std::any_of(found.begin(), found.end(), [&](const UVPoint &f) {
                        return std::fabs(f[0] - qu) <= hu && std::fabs(f[1] - qv) <= hv;
                    }))
                    continue;
                if (!Critical(e, qu, qv))
                    continue;
                found.push_back({qu, qv});
                const Vec q = PointAt(S, qu, qv);
                bool known = false;
                for (size_t k = 0; k < seen.size() && !known; k++) {
                    const Vec w = {q[0] - seen[k][0], q[1] - seen[k][1], q[2] - seen[k][2]};
                    known = Norm(w) < (k == 0 ? Gap : Merge);
                }
                if (known)
                    continue;
                seen.push_back(q);
                Out.push_back({qu, qv, Dot(e, {q[0] - p[0], q[1] - p[1], q[2] - p[2]})});
            }
        return true;
    }

    double Field(double u, double v) const
    {
        std::vector<Partner> ps;
        if (!Partners(u, v, ps) || ps.empty())
            return 1.0;
        bool negative = false;
        double least = 1e300;
        for (const Partner &q : ps) {
            negative = negative != (q.H < 0);
            least = std::min(least, std::fabs(q.H));
        }
        return negative ? -least : least;
    }
};

using PairChain = std::vector<std::array<double, 4>>;

// Chains of (u1, v1, u2, v2): p runs along the zero set of the field, q is
// its partner of zero height. A point with none (a jump of the field) ends a
// chain; chains of fewer than two pairs are left out.
std::vector<PairChain> TangentCrossingPairs(const CagdSrfStruct *Srf, double Tolerance)
{
    std::vector<PairChain> out;
    const double extent = vorn::user::SrfExtent(Srf);
    if (!(extent > 0))
        return out;
    const int n = vorn::user::GridSizeOfFineness(Tolerance);
    PartnerSearch search;
    if (!search.Make(Srf, std::clamp(n, 16, 64), extent))
        return out;
    const auto chains =
        vorn::user::GridZeroChains([&search](double U, double V) { return search.Field(U, V); },
                                   search.U0, search.U1, search.V0, search.V1, n);
    const double zero = 1e-10 * extent;
    const auto flush = [&out](PairChain &C) {
        if (C.size() >= 2)
            out.push_back(C);
        C.clear();
    };
    std::vector<PartnerSearch::Partner> ps;
    for (const auto &uv : chains) {
        PairChain run;
        for (const auto &p : uv) {
            const PartnerSearch::Partner *best = nullptr;
            if (search.Partners(p[0], p[1], ps))
                for (const auto &q : ps)
                    if (best == nullptr || std::fabs(q.H) < std::fabs(best->H))
                        best = &q;
            if (best == nullptr || !(std::fabs(best->H) <= zero)) {
                flush(run);
                continue;
            }
            run.push_back({p[0], p[1], best->U, best->V});
        }
        flush(run);
    }
    return out;
}

void TangentCrossingEvents(const CagdSrfStruct *Srf, double Tolerance, std::vector<Chain> &Out)
{
    for (const PairChain &pc : TangentCrossingPairs(Srf, Tolerance)) {
        Chain dirs;
        for (const auto &pq : pc) {
            const Vec p = PointAt(Srf, pq[0], pq[1]), q = PointAt(Srf, pq[2], pq[3]);
            const Vec d = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
            const double l = Norm(d);
            dirs.push_back({d[0] / l, d[1] / l, d[2] / l});
        }
        AddBothSigns(std::move(dirs), Out);
    }
}

// A line touching the surface three times, as its three points.
using Line3 = std::array<Vec, 3>;

// How far apart two such lines are, whatever the order of their points.
double LineGap(const Line3 &A, const Line3 &B)
{
    double worst = 0;
    for (const Vec &a : A) {
        double best = 1e300;
        for (const Vec &b : B)
            best = std::min(best, Norm({a[0] - b[0], a[1] - b[1], a[2] - b[2]}));
        worst = std::max(worst, best);
    }
    return worst;
}

// The directions of the triple-point lines. A curve of them that crosses a
// seam of a closed surface (one place at two parameters) comes in pieces;
// pieces are joined again where one ends on the line another starts or
// ends on.
void TriplePointEvents(const CagdSrfStruct *Srf, double Tolerance, double Eps,
                       std::vector<Chain> &Out)
{
    std::vector<std::vector<Line3>> pieces;
    for (const auto &tc : vorn::user::TriplePointChains(Srf, Tolerance)) {
        pieces.emplace_back();
        for (const auto &x : tc)
            pieces.back().push_back(
                {PointAt(Srf, x[0], x[1]), PointAt(Srf, x[2], x[3]), PointAt(Srf, x[4], x[5])});
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < pieces.size(); i++)
            for (size_t j = 0; j < pieces.size() && !pieces[i].empty(); j++) {
                auto &a = pieces[i], &b = pieces[j];
                if (i == j || b.empty())
                    continue;
                if (LineGap(a.front(), b.front()) < Eps || LineGap(a.front(), b.back()) < Eps)
                    std::reverse(a.begin(), a.end());
                if (LineGap(a.back(), b.back()) < Eps)
                    std::reverse(b.begin(), b.end());
                if (LineGap(a.back(), b.front()) < Eps) {
                    a.insert(a.end(), b.begin() + 1, b.end());
                    b.clear();
                    joined = true;
                }
            }
    }
    for (const auto &piece : pieces) {
        Chain dirs;
        for (const Line3 &l : piece) {
            const Vec d = {l[1][0] - l[0][0], l[1][1] - l[0][1], l[1][2] - l[0][2]};
            const double n = Norm(d);
            dirs.push_back({d[0] / n, d[1] / n, d[2] / n});
        }
        AddBothSigns(std::move(dirs), Out);
    }
}

// Chains of parameter tuples as polylines of Dim-coordinate points.
template <size_t Dim>
MvarPolylineStruct *MvarPolylinesOf(const std::vector<std::vector<std::array<double, Dim>>> &Chains)
{
    MvarPolylineStruct *result = nullptr;
    for (auto c = Chains.rbegin(); c != Chains.rend(); ++c) {
        MvarPtStruct *head = nullptr;
        for (auto x = c->rbegin(); x != c->rend(); ++x) {
            MvarPtStruct *pt = MvarPtNew(static_cast<int>(Dim));
            if (pt == nullptr) {
                MvarPtFreeList(head);
                MvarPolylineFreeList(result);
                return nullptr;
            }
            std::copy(x->begin(), x->end(), pt->Pt);
            pt->Pnext = head;
            head = pt;
        }
        MvarPolylineStruct *pl = MvarPolylineNew(head);
        if (pl == nullptr) {
            MvarPtFreeList(head);
            MvarPolylineFreeList(result);
            return nullptr;
        }
        pl->Pnext = result;
        result = pl;
    }
    return result;
}

VPPolygonStruct *PolylinesOf(const std::vector<Chain> &Chains)
{
    VPPolygonStruct *result = nullptr;
    for (auto c = Chains.rbegin(); c != Chains.rend(); ++c) {
        VPVertexStruct *head = nullptr;
        for (auto d = c->rbegin(); d != c->rend(); ++d) {
            head = VPAllocVertex2(head);
            std::copy(d->begin(), d->end(), head->Coord);
        }
        result = VPAllocPolygon(0, head, result);
    }
    return result;
}

} // namespace vorn_srf_aspect

namespace vsa = vorn_srf_aspect;

extern "C" {

VPPolygonStruct *UserSrfAspectEvents(const CagdSrfStruct *Srf, double Tolerance, int Kinds)
try {
    if (Srf == nullptr)
        return nullptr;
    const double eps = 1e-7 * std::max(vorn::user::SrfExtent(Srf), 1e-300);
    std::vector<vsa::Chain> chains;
    if (Kinds & 1)
        vsa::ParabolicEvents(Srf, Tolerance, eps, chains);
    if (Kinds & 2)
        vsa::FlecnodalEvents(Srf, Tolerance, chains);
    if (Kinds & 4)
        vsa::BoundaryEvents(Srf, Tolerance, eps, chains);
    if (Kinds & 8)
        vsa::TangentCrossingEvents(Srf, Tolerance, chains);
    if (Kinds & 16)
        vsa::TriplePointEvents(Srf, Tolerance, eps, chains);
    return vsa::PolylinesOf(chains);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *UserSrfTopoAspectGraph(const CagdSrfStruct *Srf, double Tolerance)
try {
    return UserSrfAspectEvents(Srf, Tolerance, 31);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *UserSrfTangentCrossingPairs(const CagdSrfStruct *Srf, double Tolerance)
try {
    if (Srf == nullptr)
        return nullptr;
    return vsa::MvarPolylinesOf(vsa::TangentCrossingPairs(Srf, Tolerance));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *UserSrfTriplePointLines(const CagdSrfStruct *Srf, double Tolerance)
try {
    if (Srf == nullptr)
        return nullptr;
    return vsa::MvarPolylinesOf(vorn::user::TriplePointChains(Srf, Tolerance));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
