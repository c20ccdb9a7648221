// Inverse evaluation of model-space trimming curves on their surface.
#include "prsr/formats/iges/iges_trim_projection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vorn::prsr::formats::iges {

namespace {

// Finds the uv curve of a model-space curve by sampling it and solving for the nearest surface
// parameters at each sample. ProjectOntoSurface seeds the first sample from a grid of surface
// points, and Refine then improves each guess. Samples must run in order, since each one starts
// from the parameters of the one before.
constexpr int kGrid = 24;
// Refine may stop at this limit without converging and reports nothing, so its caller checks the
// distance itself.
constexpr int kNewtonSteps = 30;

using Vec3 = std::array<double, 3>;

struct Domain {
    double U0, U1, V0, V1;
};

Vec3 Eval(const CagdSrfStruct *Srf, double U, double V)
{
    Vec3 p{};
    CagdSrfEvalToE3(Srf, U, V, p.data());
    return p;
}

double Dist2(const Vec3 &A, const Vec3 &B)
{
    return (A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
           (A[2] - B[2]) * (A[2] - B[2]);
}

// Gauss-Newton on |S(u, v) - Target|^2 from (U, V), kept inside the domain.
void Refine(const CagdSrfStruct *Srf, const Domain &D, const Vec3 &Target, double &U, double &V)
{
    const double hu = 1e-7 * (D.U1 - D.U0), hv = 1e-7 * (D.V1 - D.V0);
    for (int step = 0; step < kNewtonSteps; ++step) {
        const Vec3 p = Eval(Srf, U, V);
        // Steps backwards at the upper edge to stay inside the domain; dividing by the signed step
        // keeps the derivative's sign right.
        const double uh = U + hu <= D.U1 ? hu : -hu, vh = V + hv <= D.V1 ? hv : -hv;
        const Vec3 pu = Eval(Srf, U + uh, V), pv = Eval(Srf, U, V + vh);
        Vec3 su, sv, r;
        for (size_t c = 0; c < 3; ++c) {
            su[c] = (pu[c] - p[c]) / uh;
            sv[c] = (pv[c] - p[c]) / vh;
            r[c] = Target[c] - p[c];
        }
        const double a = su[0] * su[0] + su[1] * su[1] + su[2] * su[2];
        const double b = su[0] * sv[0] + su[1] * sv[1] + su[2] * sv[2];
        const double c = sv[0] * sv[0] + sv[1] * sv[1] + sv[2] * sv[2];
        const double ru = su[0] * r[0] + su[1] * r[1] + su[2] * r[2];
        const double rv = sv[0] * r[0] + sv[1] * r[1] + sv[2] * r[2];
        const double det = a * c - b * b;
        // Parallel or vanishing derivatives, as at a pole, give no unique step, so the current
        // guess stands.
        if (!(std::fabs(det) > 1e-300))
            return;
        // Cramer's rule on the 2 x 2 normal equations: a = 4, b = 0, c = 1, ru = 2, rv = 3 give du
        // = 0.5, dv = 3.
        const double du = (c * ru - b * rv) / det, dv = (a * rv - b * ru) / det;
        U = std::clamp(U + du, D.U0, D.U1);
        V = std::clamp(V + dv, D.V0, D.V1);
        // Tests the step before clamping, so a guess pushed against an edge can use up all the
        // steps.
        if (std::fabs(du) < 1e-13 * (D.U1 - D.U0) && std::fabs(dv) < 1e-13 * (D.V1 - D.V0))
            return;
    }
}

} // namespace

OwnedCrv ProjectOntoSurface(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf)
{
    Domain d{};
    double t0, t1;
    if (!CagdSrfDomain(Srf, &d.U0, &d.U1, &d.V0, &d.V1) || !CagdCrvDomain(Crv, &t0, &t1))
        return nullptr;
    // A coarse grid of surface points gives the first guess; later samples
    // start from their predecessor's parameters.
    std::vector<Vec3> grid;
    grid.reserve((kGrid + 1) * (kGrid + 1));
    double size2 = 0;
    for (int j = 0; j <= kGrid; ++j)
        for (int i = 0; i <= kGrid; ++i) {
            grid.push_back(Eval(Srf, d.U0 + (d.U1 - d.U0) * i / kGrid,
                                d.V0 + (d.V1 - d.V0) * j / kGrid));
            // Squared distance from the first corner to the farthest grid point, the scale for the
            // tolerance below.
            size2 = std::max(size2, Dist2(grid.front(), grid.back()));
        }
    // Four points of order 4 give 64 samples; a two-point line gives the minimum of 16.
    const int samples = std::clamp(4 * Crv->Length * Crv->Order, 16, 2000);
    OwnedCrv uv(BspCrvNew(samples + 1, 2, CAGD_PT_E2_TYPE));
    if (uv == nullptr)
        return nullptr;
    double u = d.U0, v = d.V0;
    for (int k = 0; k <= samples; ++k) {
        Vec3 target{};
        CagdCrvEvalToE3(Crv, t0 + (t1 - t0) * k / samples, target.data());
        if (k == 0) {
            size_t best = 0;
            for (size_t g = 1; g < grid.size(); ++g)
                if (Dist2(grid[g], target) < Dist2(grid[best], target))
                    best = g;
            // The grid is stored row by row, 25 points each: index 60 is column 10, row 2.
            u = d.U0 + (d.U1 - d.U0) * static_cast<double>(best % (kGrid + 1)) / kGrid;
            v = d.V0 + (d.V1 - d.V0) * static_cast<double>(best / (kGrid + 1)) / kGrid;
        }
        Refine(Srf, d, target, u, v);
        // Squared, so the limit is a thousandth of the size: 0.1 for a size of 100.
        if (Dist2(Eval(Srf, u, v), target) > 1e-6 * std::max(size2, 1e-300))
            return nullptr;
        uv->Points[1][k] = u;
        uv->Points[2][k] = v;
    }
    // Order 2 doubles the end knots: 16 samples give 0, 0, 1/16 .. 15/16, 1, 1.
    for (int i = 0; i < samples + 3; ++i)
        uv->KnotVector[i] = static_cast<double>(std::clamp(i - 1, 0, samples)) / samples;
    return uv;
}

} // namespace vorn::prsr::formats::iges
