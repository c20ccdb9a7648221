// CagdSrfEvalGrid: a surface on a tensor grid of parameters, each basis
// computed once per parameter and the mesh contracted one iso-line at a time.
#include <cmath>

#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/tensor_grid.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

namespace
{

// Fills a grid of surface points and, on request, partials and unit normals. Parameters are
// range-checked, the bases of both axes are sampled into scratch memory kept by the thread, and a
// sweep then contracts the mesh. Requests without normals that want both partials or neither go to
// SweepSurfaceEuclid; the other mixes use a sink that does the weight division itself.
bool ParamsInDomain(const CagdSrfStruct *Srf, int d, const double *Params, int Num)
{
    for (int i = 0; i < Num; ++i) {
        // The clamp acts on a copy, so the caller's array is only tested.
        double t = Params[i];
        if (!ClampSrfParam(Srf, d, t))
            return false;
    }
    return true;
}

} // namespace

extern "C" {

// Each output array given must hold 3 * NumU * NumV doubles; all but Points may be null. A zero
// weight is reported after the grid has been partly written, so the arrays hold no usable result
// when FALSE is returned.
VornBType CagdSrfEvalGrid(const CagdSrfStruct *Srf, const double *UParams, int NumU,
                          const double *VParams, int NumV, double *Points, double *DuPoints,
                          double *DvPoints, double *Normals)
try {
    if (UParams == nullptr || VParams == nullptr || NumU < 1 || NumV < 1 || Points == nullptr) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    if (!CheckSrfFast(Srf) || !ParamsInDomain(Srf, 0, UParams, NumU) ||
        !ParamsInDomain(Srf, 1, VParams, NumV))
        return FALSE;
    const tensor::MeshView mesh = tensor::ViewOfSrf(Srf);
    const bool derivs = DuPoints != nullptr || DvPoints != nullptr || Normals != nullptr;
    thread_local tensor::GridScratch scratch;
    if (!tensor::SampleAxis(mesh, 0, UParams, NumU, derivs, scratch.Bases[0]) ||
        !tensor::SampleAxis(mesh, 1, VParams, NumV, derivs, scratch.Bases[1])) {
        VornCagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
        return FALSE;
    }
    // The comparison holds when both partials are wanted or both are absent; a single one has to
    // go through the sink.
    if (Normals == nullptr && (DuPoints == nullptr) == (DvPoints == nullptr)) {
        if (tensor::SweepSurfaceEuclid(mesh, scratch.Bases[0], scratch.Bases[1], scratch.Line,
                                       Points, DuPoints, DvPoints))
            return TRUE;
        VornCagdFatalError(CAGD_ERR_W_ZERO);
        return FALSE;
    }
    bool zeroWeight = false;
    const bool rational = mesh.W != nullptr;
    const auto sink = [&](const tensor::GridPoint &G) {
        // Points are stored with u fastest: I = 3, J = 2 and NumU = 10 give (2 * 10 + 3) * 3 = 69.
        const size_t at = (static_cast<size_t>(G.J) * NumU + G.I) * 3;
        const double w = G.X[0];
        if (w == 0.0) {
            // Returning leaves just this point, not the sweep, so the flag carries the failure out
            // to the check at the end.
            zeroWeight = true;
            return;
        }
        // One division per point; none for a polynomial surface.
        const double inv = rational ? 1.0 / w : 1.0;
        double p[3], su[3], sv[3];
        for (int c = 0; c < 3; ++c)
            p[c] = G.X[c + 1] * inv;
        Points[at] = p[0];
        Points[at + 1] = p[1];
        Points[at + 2] = p[2];
        if (!derivs)
            return;
        // Quotient rule on X = w p: p' = (X' - w' p) / w.
        for (int c = 0; c < 3; ++c) {
            // Uses p after its division, so the position has to be computed before the partials.
            su[c] = (G.Xu[c + 1] - G.Xu[0] * p[c]) * inv;
            sv[c] = (G.Xv[c + 1] - G.Xv[0] * p[c]) * inv;
        }
        if (DuPoints != nullptr)
            for (int c = 0; c < 3; ++c)
                DuPoints[at + c] = su[c];
        if (DvPoints != nullptr)
            for (int c = 0; c < 3; ++c)
                DvPoints[at + c] = sv[c];
        if (Normals == nullptr)
            return;
        double *n = Normals + at;
        // The normal comes back unscaled and is brought to unit length here. Where the partials
        // give none, UnitNormalNear is tried at the same parameters, and a zero vector marks a
        // point where that fails too.
        if (NormalOfPartials(su, sv, n)) {
            const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            for (int c = 0; c < 3; ++c)
                n[c] /= len;
        }
        else if (!UnitNormalNear(Srf, UParams[G.I], VParams[G.J], n)) {
            n[0] = n[1] = n[2] = 0.0;
        }
    };
    tensor::SweepSurface(mesh, scratch.Bases[0], scratch.Bases[1], derivs, scratch.Line, sink);
    if (zeroWeight) {
        VornCagdFatalError(CAGD_ERR_W_ZERO);
        return FALSE;
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
