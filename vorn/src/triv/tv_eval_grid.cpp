// TrivTVEvalGrid: a trivariate on a tensor grid of parameters. For each w of
// the grid the mesh is contracted once into a surface mesh (and its
// w-derivative), which is then evaluated on the (u, v) grid iso-line by
// iso-line.
#include <algorithm>

#include "common/tensor_grid.h"
#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

namespace
{

// Runs over each axis before sampling starts, so a parameter outside the domain is refused before
// any output is written. The clamped value is dropped; this is just a test.
bool ParamsInDomain(const TrivTVStruct *TV, int d, const double *Params, int Num)
{
    for (int i = 0; i < Num; ++i) {
        double t = Params[i];
        if (!ClampTVParam(TV, d, t))
            return false;
    }
    return true;
}

// The surface mesh M contracted along w by the basis Val (Order values from
// control layer First on), into the four arrays of Slab (w, x, y, z).
void ContractLayers(const tensor::MeshView &M, int First, const double *Val,
                    std::vector<double> Slab[4])
{
    // One layer holds all u and v control points for a fixed w index, so layer is also the
    // distance between neighbours along w.
    const int layer = M.Length[0] * M.Length[1], kw = M.Order[2];
    const double *coords[4] = {M.W, M.X[0], M.X[1], M.X[2]};
    for (int c = 0; c < 4; ++c) {
        std::vector<double> &out = Slab[c];
        // A missing weight array leaves a layer of ones, and a missing coordinate leaves zeros.
        // Arrays that exist are cleared again before the sum.
        out.assign(static_cast<size_t>(layer), c == 0 ? 1.0 : 0.0);
        if (coords[c] == nullptr)
            continue;
        std::fill(out.begin(), out.end(), 0.0);
        for (int e = 0; e < kw; ++e) {
            // The modulo wraps around the end of a periodic mesh. With 5 layers, First 3 and order
            // 4, the layers used are 3, 4, 0 and 1.
            const double *src = coords[c] + static_cast<size_t>((First + e) % M.Length[2]) * layer;
            const double b = Val[e];
            for (int p = 0; p < layer; ++p)
                out[static_cast<size_t>(p)] += b * src[p];
        }
    }
}

tensor::MeshView SlabView(const tensor::MeshView &M, std::vector<double> Slab[4])
{
    // Starts from a copy of M to keep its u and v data, then drops the third dimension. The
    // pointers lead into Slab, so the view is good until those vectors are refilled.
    tensor::MeshView s = M;
    s.Dims = 2;
    // A polynomial mesh keeps a null weight, so the layer of ones is not handed on as real
    // weights.
    s.W = M.W != nullptr ? Slab[0].data() : nullptr;
    for (int c = 0; c < 3; ++c)
        s.X[c] = Slab[c + 1].data();
    return s;
}

} // namespace

extern "C" {

// Points and the optional derivative arrays take three doubles per grid point, u fastest, then v,
// then w. With NumU 4 and NumV 3, the point i = 1, j = 2, k = 1 starts at (12 + 2 * 4 + 1) * 3 =
// 63.
VornBType TrivTVEvalGrid(const TrivTVStruct *TV, const double *UParams, int NumU,
                         const double *VParams, int NumV, const double *WParams, int NumW,
                         double *Points, double *DuPoints, double *DvPoints, double *DwPoints)
try {
    if (UParams == nullptr || VParams == nullptr || WParams == nullptr || NumU < 1 || NumV < 1 ||
        NumW < 1 || Points == nullptr) {
        VornTrivFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    if (!CheckTVFast(TV) || !ParamsInDomain(TV, 0, UParams, NumU) ||
        !ParamsInDomain(TV, 1, VParams, NumV) || !ParamsInDomain(TV, 2, WParams, NumW))
        return FALSE;
    const tensor::MeshView mesh = tensor::ViewOfTV(TV);
    const bool uvDerivs = DuPoints != nullptr || DvPoints != nullptr;
    // Per-thread storage lets repeated calls reuse the memory of earlier ones, while calls on
    // different threads do not share it.
    thread_local tensor::GridScratch scratch;
    thread_local std::vector<double> slab[4], slabDw[4], weights;
    tensor::AxisBases &bu = scratch.Bases[0], &bv = scratch.Bases[1], &bw = scratch.Bases[2];
    // Derivative bases are asked for only when an output needs them: u and v together, w
    // separately.
    if (!tensor::SampleAxis(mesh, 0, UParams, NumU, uvDerivs, bu) ||
        !tensor::SampleAxis(mesh, 1, VParams, NumV, uvDerivs, bv) ||
        !tensor::SampleAxis(mesh, 2, WParams, NumW, DwPoints != nullptr, bw)) {
        VornTrivFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
        return FALSE;
    }
    const size_t sliceSize = static_cast<size_t>(NumU) * NumV;
    // Keeps the weights of the current slice from the position sweep for the w-derivative sweep
    // that follows.
    weights.resize(sliceSize);
    bool zeroWeight = false;
    for (int k = 0; k < NumW && !zeroWeight; ++k) {
        const size_t slice = static_cast<size_t>(k) * sliceSize;
        const int kw = bw.Order;
        ContractLayers(mesh, bw.First[static_cast<size_t>(k)],
                       &bw.Val[static_cast<size_t>(k) * kw], slab);
        const auto sink = [&](const tensor::GridPoint &G) {
            const size_t local = static_cast<size_t>(G.J) * NumU + G.I;
            const size_t at = (slice + local) * 3;
            const double w = G.X[0];
            weights[local] = w;
            // Returning leaves just this point; the sweep goes on with the others. The flag then
            // ends the loop over w, so a failed call can leave the outputs partly filled.
            if (w == 0.0) {
                zeroWeight = true;
                return;
            }
            for (int c = 0; c < 3; ++c) {
                const double p = G.X[c + 1] / w;
                Points[at + c] = p;
                // Quotient rule on X = w p: p' = (X' - w' p) / w.
                if (DuPoints != nullptr)
                    DuPoints[at + c] = (G.Xu[c + 1] - G.Xu[0] * p) / w;
                if (DvPoints != nullptr)
                    DvPoints[at + c] = (G.Xv[c + 1] - G.Xv[0] * p) / w;
            }
        };
        tensor::SweepSurface(SlabView(mesh, slab), bu, bv, uvDerivs, scratch.Line, sink);
        // A zero weight must also skip the second sweep, which would divide by it.
        if (DwPoints == nullptr || zeroWeight)
            continue;
        // Uses the same control layers as the positions, but weighted by the derivatives of the w
        // basis, which gives the w-derivative of the undivided mesh.
        ContractLayers(mesh, bw.First[static_cast<size_t>(k)],
                       &bw.Der[static_cast<size_t>(k) * kw], slabDw);
        const auto sinkDw = [&](const tensor::GridPoint &G) {
            const size_t local = static_cast<size_t>(G.J) * NumU + G.I;
            const size_t at = (slice + local) * 3;
            // G.X[0] belongs to the derivative slab here, so the true weight comes from the saved
            // slice.
            const double w = weights[local];
            // A polynomial's "weight" derivative layer holds ones: its w' is 0.
            const double dw = mesh.W != nullptr ? G.X[0] : 0.0;
            // Points must already hold this slice. With X' = 6, w' = 1, p = 2 and w = 2, the
            // derivative is (6 - 1 * 2) / 2 = 2.
            for (int c = 0; c < 3; ++c)
                DwPoints[at + c] = (G.X[c + 1] - dw * Points[at + c]) / w;
        };
        tensor::SweepSurface(SlabView(mesh, slabDw), bu, bv, false, scratch.Line, sinkDw);
    }
    // Reported here, after the loop, so the error is raised once however many points had a zero
    // weight.
    if (zeroWeight) {
        VornTrivFatalError(CAGD_ERR_W_ZERO);
        return FALSE;
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
