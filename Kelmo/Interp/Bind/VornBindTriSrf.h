// Triangular surfaces: TSBEZIER, TSBSPLINE, TSGREGORY, TSEVAL, TSNORMAL,
// TSDERIVE.
#ifndef KELMO_INTERP_VORN_BIND_TRISRF_H
#define KELMO_INTERP_VORN_BIND_TRISRF_H

#include "vp.h"

// Entry points that build triangular surfaces from a control point list and evaluate, take normals
// of or derive an existing one. Numbers come in as pointers to double, script objects and results
// as object pointers, and the three query calls take the surface first.
VPObjectStruct *GenBezierTriSrfObject(const double *Length, VPObjectStruct *PtList);
VPObjectStruct *GenBsplineTriSrfObject(const double *Length, const double *Order,
                                       VPObjectStruct *PtList, VPObjectStruct *KnotList);
VPObjectStruct *GenGregoryTriSrfObject(const double *Length, VPObjectStruct *PtList);
VPObjectStruct *EvalTriSrfObject(VPObjectStruct *TriSrf, const double *U, const double *V,
                                 const double *W);
VPObjectStruct *NormalTriSrfObject(VPObjectStruct *TriSrf, const double *U, const double *V,
                                   const double *W);
VPObjectStruct *DeriveTriSrfObject(VPObjectStruct *TriSrf, const double *Dir);

#endif
