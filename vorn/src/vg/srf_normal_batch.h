// Euclidean points and unit normals of four grid points at once: the last
// step of a grid evaluation with normals (a quotient by the weight, a cross
// product, its length and three quotients by it per point), run lane by lane
// on vectors of four points. Every lane takes the same operations in the same
// order as the one-point finish in srf_grid_eval.cpp (no fused multiply-adds),
// so its results are the same bits.
#ifndef VORN_VG_SRF_NORMAL_BATCH_H
#define VORN_VG_SRF_NORMAL_BATCH_H

namespace vorn::vg {

struct NormalBatch {
    static constexpr int kLanes = 4;
    // In: homogeneous value and partials (w, x, y, z), coordinate first:
    // X[c][lane]. A zero weight stands for 1, as in the one-point finish.
    alignas(32) double X[4][kLanes], Xu[4][kLanes], Xv[4][kLanes];
    // Out: the Euclidean point and the unit normal Su x Sv, P[c][lane].
    alignas(32) double P[3][kLanes], N[3][kLanes];
};

// Fills P and N of every lane; returns the lanes (bit l for lane l) whose
// normal is undefined (a vanishing partial or cross product: N of those lanes
// is then unspecified).
unsigned FinishNormalBatch(NormalBatch &B);

} // namespace vorn::vg

#endif
