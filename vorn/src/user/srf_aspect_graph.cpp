// The view directions at which the silhouette curve of a surface (where
// n . V = 0) changes its topology: where the curve grows or loses a loop,
// or two of its branches meet and reconnect. Seen on the sphere of view
// directions these are curves that cut it into regions of one silhouette
// topology each. Three kinds, each found exactly where it is defined:
// - parabolic (the curve's levels n . V have a degenerate critical point
//   on the zero level): V is the asymptotic direction at a parabolic point;
// - boundary tangency: the curve touches an edge of the domain that is no
//   seam and no collapsed edge, V along n x dn/dt there;
// - corners: the curve passes a corner between two such edges, V on the
//   great circle orthogonal to the corner's normal.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "common/exception_guard.h"
#include "grid_zero_set.h"
#include "srf_silhouette.h"
#include "symb.h"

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

double Dot(const Vec &a, const Vec &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec &a, const Vec &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Vec &a) { return std::sqrt(Dot(a, a)); }

double SrfSize(const CagdSrfStruct *Srf)
{
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    const int count = Srf->ULength * Srf->VLength;
    for (int i = 0; i < count; i++) {
        double p[3];
        CagdCoerceToE3(p, Srf->Points, i, Srf->PType);
        for (int k = 0; k < 3; k++) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    return std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                     (hi[2] - lo[2]) * (hi[2] - lo[2]));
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

struct Edge {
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

bool Coincide(const CagdSrfStruct *S, const Edge &A, const Edge &B, int Samples, double Eps)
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
void EdgeEvents(const CagdSrfStruct *S, const Edge &E, int Samples, std::vector<Chain> &Out)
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

void BoundaryEvents(const CagdSrfStruct *Srf, double Tolerance, double Eps,
                    std::vector<Chain> &Out)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const int samples = vorn::user::GridSizeOfFineness(Tolerance);
    // Edges u = u0, u = u1, v = v0, v = v1.
    Edge edges[4] = {{true, u0, v0, v1}, {true, u1, v0, v1}, {false, v0, u0, u1}, {false, v1, u0, u1}};
    for (Edge &e : edges) {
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
        Edge &a = edges[2 * pair], &b = edges[2 * pair + 1];
        if (a.Real && b.Real && Coincide(Srf, a, b, samples, Eps))
            a.Real = b.Real = false;
    }
    for (const Edge &e : edges)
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

VPPolygonStruct *UserSrfTopoAspectGraph(const CagdSrfStruct *Srf, double Tolerance)
try {
    if (Srf == nullptr)
        return nullptr;
    const double eps = 1e-7 * std::max(vsa::SrfSize(Srf), 1e-300);
    std::vector<vsa::Chain> chains;
    vsa::ParabolicEvents(Srf, Tolerance, eps, chains);
    vsa::BoundaryEvents(Srf, Tolerance, eps, chains);
    return vsa::PolylinesOf(chains);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
