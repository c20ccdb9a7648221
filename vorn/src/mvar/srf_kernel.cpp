// The deepest point of the kernel of closed surfaces: a linear program over
// sampled tangent planes, its point checked against the whole surfaces and
// the worst tangent plane added until the check and the program agree.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "mvar_kernels.h"
#include "kernel_centre_3d.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_srf_kernel
{

// Finds the point lying farthest inside the tangent planes of closed surfaces, and how far inside
// it is. SignedVolume settles one sign for the whole list, and each Patch carries it so that Plane
// yields half-spaces facing inwards. A coarse grid of these planes feeds DeepestPoint; LeastDist
// then measures the point it gives against each patch on its own grid, through Dist. While that
// distance falls short of the solved depth, the offending plane joins the list and the solve is
// repeated.
struct Patch {
    const CagdSrfStruct *S;
    double U0, U1, V0, V1, Orient;

    // The inner half-space of the tangent plane at (u, v): N . P <= B.
    bool Plane(double U, double V, double N[3], double &B) const
    {
        double p[3], n[3];
        CagdSrfEvalToE3(S, U, V, p);
        if (!CagdSrfNormalToData(S, U, V, TRUE, n))
            return false;
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (!(len > 0.5))
            return false; // a pole or collapsed edge: no tangent plane
        for (int k = 0; k < 3; k++)
            N[k] = Orient * n[k];
        B = N[0] * p[0] + N[1] * p[1] + N[2] * p[2];
        return true;
    }
    // Positive on the inner side, and a true length because the normal is taken as unit. Where
    // there is no plane the result is 1e300, so a search for the minimum passes over it.
    double Dist(double U, double V, const double *P) const
    {
        double n[3], b;
        if (!Plane(std::clamp(U, U0, U1), std::clamp(V, V0, V1), n, b))
            return 1e300;
        return b - n[0] * P[0] - n[1] * P[1] - n[2] * P[2];
    }
};

// Three times the signed volume bounded by the surfaces (midpoint rule on
// S . (Su x Sv)): positive when the normals point out.
double SignedVolume(const CagdSrfStruct *Srfs)
{
    double vol = 0;
    constexpr int n = 64;
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext) {
        double u0, u1, v0, v1;
        if (!CagdSrfDomain(s, &u0, &u1, &v0, &v1))
            continue;
        const double du = (u1 - u0) / n, dv = (v1 - v0) / n;
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                // Cell midpoints stay off the domain borders, where poles can lie. For a unit
                // sphere with outward normals the sum nears 4 pi, three times its volume of 4 pi /
                // 3.
                const double u = u0 + (i + 0.5) * du, v = v0 + (j + 0.5) * dv;
                double p[3], nr[3];
                CagdSrfEvalToE3(s, u, v, p);
                if (!CagdSrfNormalToData(s, u, v, FALSE, nr))
                    continue;
                vol += (p[0] * nr[0] + p[1] * nr[1] + p[2] * nr[2]) * du * dv;
            }
    }
    return vol;
}

// The least distance of P from the tangent planes of one patch: the worst
// of an m x m grid, refined by a shrinking pattern search.
double LeastDist(const Patch &S, const double *P, int M, double &UW, double &VW)
{
    double best = 1e300;
    for (int i = 0; i <= M; i++)
        for (int j = 0; j <= M; j++) {
            // Both ends are sampled: M = 4 on [0, 1] gives 0, 0.25, 0.5, 0.75 and 1. If no sample
            // has a plane, UW and VW keep the caller's values and the search below starts there.
            const double u = S.U0 + (S.U1 - S.U0) * i / M, v = S.V0 + (S.V1 - S.V0) * j / M;
            const double d = S.Dist(u, v, P);
            if (d < best) {
                best = d;
                UW = u;
                VW = v;
            }
        }
    double hu = (S.U1 - S.U0) / M, hv = (S.V1 - S.V0) / M;
    // The step is halved only after a sweep that gains nothing; from 1/16 of the domain it takes
    // 43 halvings to pass 1e-14. The cap bounds the sweeps when moves keep succeeding.
    for (int it = 0; it < 200 && (hu > 1e-14 * (S.U1 - S.U0) || hv > 1e-14 * (S.V1 - S.V0)); it++) {
        bool moved = false;
        const double steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
        for (const auto &st : steps) {
            const double u = std::clamp(UW + st[0] * hu, S.U0, S.U1),
                         v = std::clamp(VW + st[1] * hv, S.V0, S.V1);
            const double d = S.Dist(u, v, P);
            if (d < best) {
                best = d;
                UW = u;
                VW = v;
                moved = true;
            }
        }
        if (!moved) {
            hu *= 0.5;
            hv *= 0.5;
        }
    }
    return best;
}

} // namespace vorn_srf_kernel

namespace vsk = vorn_srf_kernel;

extern "C" {

MvarPtStruct *MvarSrfKernelPointIneql(const CagdSrfStruct *Srfs, double SubdivTol,
                                      double NumericTol, double MinDepth, double Margin,
                                      int Samples, int MaxRounds)
try {
    if (Srfs == nullptr)
        return nullptr;
    // One sign serves all surfaces, so their normals must already agree with each other on inside
    // and outside.
    const double orient = vsk::SignedVolume(Srfs) < 0 ? -1.0 : 1.0;
    std::vector<vsk::Patch> patches;
    vorn::kernel::Vec3 lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext) {
        vsk::Patch p{s, 0, 1, 0, 1, orient};
        CagdBBoxStruct b;
        if (!CagdSrfDomain(s, &p.U0, &p.U1, &p.V0, &p.V1) || !CagdSrfBBox(s, &b))
            return nullptr;
        for (int k = 0; k < 3; k++) {
            lo[k] = std::min(lo[k], b.Min[k]);
            hi[k] = std::max(hi[k], b.Max[k]);
        }
        patches.push_back(p);
    }
    // The box diagonal is the scale for Margin and NumericTol: for a unit cube it is 1.732, so a
    // Margin of 0.1 moves each side out by 0.173.
    const double size = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) +
                                  (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                  (hi[2] - lo[2]) * (hi[2] - lo[2]));
    if (!(size > 0))
        return nullptr;
    for (int k = 0; k < 3; k++) {
        lo[k] -= std::max(Margin, 0.0) * size;
        hi[k] += std::max(Margin, 0.0) * size;
    }
    std::vector<vorn::kernel::HalfSpace> spaces;
    auto addPlane = [&](const vsk::Patch &p, double u, double v) {
        double n[3], b;
        if (p.Plane(u, v, n, b))
            spaces.push_back({{n[0], n[1], n[2]}, b});
    };
    // At least 4 samples keep the divisor n - 1 above zero.
    const int n = std::clamp(Samples, 4, 256);
    for (const vsk::Patch &p : patches)
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                addPlane(p, p.U0 + (p.U1 - p.U0) * i / (n - 1), p.V0 + (p.V1 - p.V0) * j / (n - 1));
    // A SubdivTol of 0.01 gives a grid of 100; 0.1 would give 10 and is raised to 16, 0.001 would
    // give 1000 and is cut to 400.
    const int dense = static_cast<int>(std::clamp(1.0 / std::max(SubdivTol, 1e-6), 16.0, 400.0));
    const double tol = std::max(NumericTol, 0.0) * size;
    vorn::kernel::Vec3 pt{};
    double depth = 0, checked = 1e300;
    for (int round = 0; round <= std::max(MaxRounds, 0); round++) {
        if (!vorn::kernel::DeepestPoint(spaces, lo, hi, pt, depth))
            return nullptr;
        checked = 1e300;
        const vsk::Patch *worst = nullptr;
        double uw = 0, vw = 0;
        for (const vsk::Patch &p : patches) {
            double u = p.U0, v = p.V0;
            const double d = vsk::LeastDist(p, pt.data(), dense, u, v);
            if (d < checked) {
                checked = d;
                worst = &p;
                uw = u;
                vw = v;
            }
        }
        // The solve knows only the planes listed so far, so its depth can be too hopeful;
        // agreement within tol ends the rounds. MaxRounds = 0 still solves and checks once.
        if (worst == nullptr || checked >= depth - tol)
            break;
        addPlane(*worst, uw, vw);
    }
    // The rounds may run out before the two agree, so the smaller is reported: a solved 0.50 with
    // a checked 0.47 gives 0.47.
    depth = std::min(depth, checked);
    if (depth < MinDepth)
        return nullptr;
    MvarPtStruct *p = MvarPtNew(4);
    if (p == nullptr)
        return nullptr;
    std::copy(pt.begin(), pt.end(), p->Pt);
    p->Pt[3] = depth;
    return p;
} catch (...) {
    // Exceptions must not cross the C interface. The locals are already destroyed here, and the
    // caller gets null, as for any other failure.
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
