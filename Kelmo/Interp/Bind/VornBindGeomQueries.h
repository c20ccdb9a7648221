// Geometric queries over points, curves, surfaces and meshes: PTHMSPR,
// NRMLCONE, GEODESICDIST, FFPTDIST, CVISIBLE, SVISIBLE.
#ifndef KELMO_INTERP_VORN_BIND_GEOM_QUERIES_H
#define KELMO_INTERP_VORN_BIND_GEOM_QUERIES_H

#include "vp.h"

// Declares six built-ins that put geometric questions to script objects and hand each answer back
// as another object. Geometry arrives as VPObjectStruct pointers and numbers arrive by address, so
// a caller must keep both the objects and the numeric values alive during the call.
VPObjectStruct *PointCoverOfHemiSphere(const double *Count);
VPObjectStruct *EvalSrfNormalsCone(VPObjectStruct *Srf);
VPObjectStruct *VornPolyGeodesicDistance(VPObjectStruct *Polys, const double *Pt,
                                         const double *MaxDist);
VPObjectStruct *FreeformPointDistrib(VPObjectStruct *FF, const double *ParamUniform,
                                     const double *Count);
VPObjectStruct *CurveVisibility(VPObjectStruct *Crv, const double *View, const double *Tol);
VPObjectStruct *VisibConeDecomposition(VPObjectStruct *Srf, const double *MaxAngle,
                                       const double *SubdivTol);

#endif
