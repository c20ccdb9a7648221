// Silhouettes, boundaries, isoclines, orthotomics, duals and reflection
// lines, rational poles: SILHOUETTE, BOUNDARY, ISOCLINE, ORTHOTOMC,
// DUALITY, RFLCTLN, FFSPLTPOLES.
#ifndef KELMO_INTERP_VORN_BIND_SILHOUETTES_H
#define KELMO_INTERP_VORN_BIND_SILHOUETTES_H

#include "vp.h"

VPObjectStruct *FreeFormSilhouette(VPObjectStruct *Obj, const double *ViewDir, const double *A,
                                   const double *N);
VPObjectStruct *FreeFormBoundary(VPObjectStruct *Obj);
VPObjectStruct *FreeFormIsocline(VPObjectStruct *Srf, const double *ViewDir, const double *A,
                                 const double *B, const double *N, const double *M);
VPObjectStruct *FreeFormOrthotomic(VPObjectStruct *Obj, const double *Pt, const double *K);
VPObjectStruct *FreeFormDuality(VPObjectStruct *Obj);
VPObjectStruct *ReflectionLines(VPObjectStruct *Srf, const double *ViewDir, VPObjectStruct *Spec,
                                const double *N);

VPObjectStruct *FreeFormSplitAtPoles(VPObjectStruct *FF, const double *A, const double *B,
                                     const double *C, const double *Op);

#endif
