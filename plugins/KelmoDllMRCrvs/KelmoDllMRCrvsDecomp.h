// The multi-resolution decomposition of a B-spline curve: a hierarchy of
// ever coarser knot vectors (each keeping every other interior knot of the
// one below), the split of a support fraction over two neighbouring levels,
// the edit that moves one curve point by a displacement through those levels,
// and the region of the curve such an edit moves. Plain functions on the
// kernel; no host call.
#ifndef KELMO_DLL_MRCRVS_DECOMP_H
#define KELMO_DLL_MRCRVS_DECOMP_H

#include <vector>

#include "cagd.h"
#include "vp.h"

struct VrnMdlrMRLevelStruct {
    std::vector<double> Knots; // order k: Knots.size() - k control points (less k - 1 when periodic)
};

struct VrnMdlrMRDecompStruct {
    std::vector<VrnMdlrMRLevelStruct> Levels; // 0: the curve's own knots, then coarser
    int N = 0;                                // control points counted for the knots
    int Order = 0;
    bool Periodic = false;
    int LevelCount() const { return static_cast<int>(Levels.size()); }
};

// The decomposition of a curve with N control points (its length, plus
// Order - 1 when periodic), Order and its N + Order knots KV.
VrnMdlrMRDecompStruct VrnMdlrMRDecompBuild(int N, int Order, bool Periodic, const double *KV);
// The levels of Decomp (its N, Order and Periodic set) from KV.
void VrnMdlrMRDecompBuildLevels(VrnMdlrMRDecompStruct &Decomp, const double *KV);
// Support fraction S (0 the curve's own knots, 1 the coarsest level) as two
// neighbouring levels and the share of the upper one.
void VrnMdlrMRDecompSplitSupport(const VrnMdlrMRDecompStruct &Decomp, double S, int *Lower,
                                 int *Upper, double *Fraction);
// Adds to Crv's control points the change of least sum of squares that moves
// Crv(t) by D (E2 and E3 curves; for P2 and P3 the coordinates are scaled by
// the weights, which are cleared with the rest first).
void VrnMdlrMRAddMinNormDisplacement(CagdCrvStruct *Crv, double t, const double D[3]);
// Crv with its point at t (clamped to the domain) moved by D through the
// levels that S picks: a new curve, Crv untouched; null when the kernel fails.
CagdCrvStruct *VrnMdlrMRDecompEdit(const VrnMdlrMRDecompStruct &Decomp, const CagdCrvStruct *Crv,
                                   double S, double t, const double D[3]);
// The part of Crv that an edit at t with support S moves, as a new curve
// object (a periodic curve's part over the seam comes as two linked curves);
// null when the decomposition is empty or the kernel fails.
VPObjectStruct *VrnMdlrMRDecompRegion(const VrnMdlrMRDecompStruct &Decomp,
                                      const CagdCrvStruct *Crv, double S, double t);

#endif
