// Distances, Hausdorff distances and rigid similarity: DIST2FF, MINDIST2FF,
// HAUSDORFF, HAUSDRPTS, FFRIGIDSIM.
#ifndef KELMO_INTERP_VORN_BIND_HAUSDORFF_H
#define KELMO_INTERP_VORN_BIND_HAUSDORFF_H

#include "vp.h"

// Declares the handlers that compare two geometries. Four of them return a new object, such as a
// distance field or a list holding a distance and its parameters, while the sampled variant
// returns a bare double and takes its sample counts as a list object.
VPObjectStruct *DistanceTwoFreeforms(VPObjectStruct *FF1, VPObjectStruct *FF2,
                                     const double *DistType);
VPObjectStruct *MinimalDistance(VPObjectStruct *A, VPObjectStruct *B, const double *Eps);
VPObjectStruct *HausdorffDistance(VPObjectStruct *A, VPObjectStruct *B, const double *Eps,
                                  const double *OneSided);
double HausdorffDistByPts(VPObjectStruct *A, VPObjectStruct *B, VPObjectStruct *Samples);
VPObjectStruct *FreeformCompareUptoRigidScale2D(VPObjectStruct *FF1, VPObjectStruct *FF2,
                                                const double *Eps);

#endif
