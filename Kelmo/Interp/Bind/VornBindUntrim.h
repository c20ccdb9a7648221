// Untrimming, piecewise ruled and developable approximation, tile
// deformation and mesh rounding: UNTRIM, PRULEDALG, PDVLPALG, TDEFORM,
// PLYROUND.
#ifndef KELMO_INTERP_VORN_BIND_UNTRIM_H
#define KELMO_INTERP_VORN_BIND_UNTRIM_H

#include "vp.h"

// For a trimmed surface Weights is empty, one code or three factors; for a volumetric model it is
// empty or two numbers.
VPObjectStruct *VornUntrimming(VPObjectStruct *Obj, VPObjectStruct *Weights,
                               const double *Samples);
// Returns a list of lines and rulings, or the ruled surfaces when Build rounds to nonzero, in
// which case Mapped is ignored.
VPObjectStruct *VornPiecewiseRuledAlgApprox(VPObjectStruct *Srf, const double *Tolerance,
                                            const double *Mapped, const double *Dir,
                                            const double *Samples, const double *MinWidth,
                                            const double *Build);
// Only a curve object in Crv has an effect.
VPObjectStruct *VornPiecewiseDvlpAlgApprox(VPObjectStruct *Srf, VPObjectStruct *Crv,
                                           const double *Tolerance, const double *Unused4,
                                           const double *Dir, const double *Samples,
                                           const double *MinWidth, const double *Width,
                                           const double *Unused9, const double *MaxPieces);
// Deform must be a trivariate or a surface; Method 0 selects free-form deformation, other values
// composition.
VPObjectStruct *VornObjectTileFFD(VPObjectStruct *Tile, VPObjectStruct *Deform, const double *U,
                                  const double *V, const double *W, const double *Reserved,
                                  const double *Method, const double *MaxEdgeLen);
// Method is 1 for one mesh or 3 for a list of two; the result is a new object.
VPObjectStruct *VornPolyMeshRound(const double *Method, VPObjectStruct *Mesh, VPObjectStruct *Edge,
                                  VPObjectStruct *Params);

#endif
