// Silhouettes, boundaries, isoclines, orthotomics, duals and reflection
// lines, rational poles, aspect graphs: SILHOUETTE, BOUNDARY, ISOCLINE,
// ORTHOTOMC, DUALITY, RFLCTLN, FFSPLTPOLES, SASPCTGRPH.
#ifndef KELMO_INTERP_VORN_BIND_SILHOUETTES_H
#define KELMO_INTERP_VORN_BIND_SILHOUETTES_H

#include "vp.h"

VPObjectStruct *FreeFormSilhouette(VPObjectStruct *Obj, const double *ViewDir, const double *A,
                                   const double *N);
VPObjectStruct *FreeFormBoundary(VPObjectStruct *Obj);
// The polar silhouette about the axis through the origin along Axis: where
// the normal lies in the plane of the axis and the surface point.
VPObjectStruct *FreeFormPolarSilhouette(VPObjectStruct *Srf, const double *Axis, const double *A,
                                        const double *N);
// The inflections of a surface's outline seen along ViewDir: its parabolic
// silhouette points, as (u, v, 0).
// The view directions (unit vectors) at which the surface's silhouette
// changes topology, as polylines on the sphere of directions.
VPObjectStruct *FreeFormTopoAspectGraph(VPObjectStruct *Srf, const double *A);
VPObjectStruct *FreeFormSilhInflections(VPObjectStruct *Srf, const double *ViewDir,
                                        const double *SubdivTol, const double *NumericTol);
VPObjectStruct *FreeFormIsocline(VPObjectStruct *Srf, const double *ViewDir, const double *A,
                                 const double *B, const double *N, const double *M);
VPObjectStruct *FreeFormOrthotomic(VPObjectStruct *Obj, const double *Pt, const double *K);
VPObjectStruct *FreeFormDuality(VPObjectStruct *Obj);
VPObjectStruct *ReflectionLines(VPObjectStruct *Srf, const double *ViewDir, VPObjectStruct *Spec,
                                const double *N);

VPObjectStruct *FreeFormSplitAtPoles(VPObjectStruct *FF, const double *A, const double *B,
                                     const double *C, const double *Op);

#endif
