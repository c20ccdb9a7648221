// Euclidean points and unit normals of four grid points at once: the last
// step of a grid evaluation with normals (a quotient by the weight, a cross
// product, its length and three quotients by it per point), run lane by lane
// on vectors of four points. Every lane takes the same operations in the same
// order as the one-point finish in srf_grid_eval.cpp (no fused multiply-adds),
// so its results are the same bits.
#ifndef VORN_VG_SRF_NORMAL_BATCH_H
#define VORN_VG_SRF_NORMAL_BATCH_H

#include "common/tensor_grid.h"

namespace vorn::vg {

// The Euclidean points and unit normals Su x Sv of a quartet, P[c][lane].
struct NormalBatch {
    static constexpr int kLanes = tensor::PointQuartet::kLanes;
    alignas(32) double P[3][kLanes], N[3][kLanes];
};

// Fills Out for every lane of In (a zero weight stands for 1, as in the
// one-point finish); returns the lanes (bit l for lane l) whose normal is
// undefined (a vanishing partial or cross product: N of those lanes is then
// unspecified).
unsigned FinishNormalBatch(const tensor::PointQuartet &In, NormalBatch &Out);

} // namespace vorn::vg

#endif
