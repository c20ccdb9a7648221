// Skeletons: points equidistant from three planar primitives (SKEL2DINT),
// circles tangent to multivariates (SKELNDINT), Voronoi cells of plane
// curves (CVORONOICELL) and medial axes (CMAT2D).
#ifndef KELMO_INTERP_VORN_BIND_SKELETONS_H
#define KELMO_INTERP_VORN_BIND_SKELETONS_H

#include "vp.h"

VPObjectStruct *Skel2D2PrimsInter(VPObjectStruct *Prim1, VPObjectStruct *Prim2,
                                  VPObjectStruct *Prim3, const double *Extent,
                                  const double *Epsilon, const double *FineNess,
                                  VPObjectStruct *Tols);
VPObjectStruct *SkelNDPrimsInter(VPObjectStruct *MVList, const double *SubdivTol,
                                 const double *NumericTol, const double *WithRadius);
VPObjectStruct *ComputeVoronoiCell(VPObjectStruct *CrvList);
VPObjectStruct *ComputeCrvMat2D(VPObjectStruct *CrvObj, const double *SubdivTol,
                                const double *NumericTol);

#endif
