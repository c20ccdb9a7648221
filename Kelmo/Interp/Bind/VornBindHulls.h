// Convex hulls and minimal spanning shapes: CNVXHULL, MSCONE, MSCIRC,
// MSSPHERE.
#ifndef KELMO_INTERP_VORN_BIND_HULLS_H
#define KELMO_INTERP_VORN_BIND_HULLS_H

#include "vp.h"

VPObjectStruct *ComputeConvexHull(VPObjectStruct *Obj, const double *Tol);
VPObjectStruct *ComputeMinSpanCone(VPObjectStruct *List);
VPObjectStruct *ComputeMinSpanCirc(VPObjectStruct *Obj, VPObjectStruct *Tols);
VPObjectStruct *ComputeMinSpanSphere(VPObjectStruct *List);

#endif
