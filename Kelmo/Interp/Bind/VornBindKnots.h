// Knots, blossoms, integrals and approximations: KNOTCLEAN, KNOTREMOVE,
// BLOSSOM, CAREA, SVOLUME, SMOMENTS, CARCLEN, CBIARCS, CUBICCRVS, CCUBICS, QUADCRVS,
// FFEXTREME, FFEXTREMA, and the multi-resolution decomposition CMULTIRES.
#ifndef KELMO_INTERP_VORN_BIND_KNOTS_H
#define KELMO_INTERP_VORN_BIND_KNOTS_H

#include "vp.h"

// Declares functions that take an interpreter object, with numbers passed by pointer, run a kernel
// computation on its geometry and return a new object, or null on failure. They share no state, so
// calls may come in any order. Numbers that act as switches are rounded before they are compared.
VPObjectStruct *CleanRefinedKnots(VPObjectStruct *Obj);
VPObjectStruct *RemoveKnots(VPObjectStruct *Obj, const double *Tolerance);
VPObjectStruct *BlossomEvaluation(VPObjectStruct *Obj, VPObjectStruct *Values);
VPObjectStruct *CrvAreaIntergal(VPObjectStruct *CrvObj);
VPObjectStruct *SrfVolumeIntergal(VPObjectStruct *SrfObj, const double *Method,
                                  const double *Integrate);
VPObjectStruct *SrfMomentIntergal(VPObjectStruct *SrfObj, const double *Moment, const double *I,
                                  const double *J, const double *Integrate);
VPObjectStruct *CrvArcLenApprox(VPObjectStruct *CrvObj, const double *Tolerance, const double *M);
VPObjectStruct *CrvBiArcApprox(VPObjectStruct *CrvObj, const double *A, const double *B);
VPObjectStruct *ApproxCrvAsCubics(VPObjectStruct *CrvObj, const double *A, const double *B);
VPObjectStruct *CrvCubicApprox(VPObjectStruct *CrvObj, const double *Tolerance);
VPObjectStruct *ApproxCrvAsQuadratics(VPObjectStruct *CrvObj, const double *A, const double *B);
// Reads control points, while ExtremaOfFreeforms solves for extreme points of the shape itself.
VPObjectStruct *ExtremumControlPointVals(VPObjectStruct *Obj, const double *Maximum);
VPObjectStruct *ExtremaOfFreeforms(VPObjectStruct *Obj, const double *Euclidean);
// A Level of -1 returns one curve, other levels a list.
VPObjectStruct *CurveMultiResDecomp(VPObjectStruct *CrvObj, const double *Level, const double *A3);

#endif
