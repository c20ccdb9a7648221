// Surface intersections, self-intersections, antipodal points, Minkowski
// sums and ray clipping: SSINTR2, SCINTER, SLINTER, SELFINTER, ANTIPODAL,
// SSMNKSKI, CSMNKSKI, SRAYCLIP.
#ifndef KELMO_INTERP_VORN_BIND_SELF_INTER_H
#define KELMO_INTERP_VORN_BIND_SELF_INTER_H

#include "vp.h"

// Declares the calls that query or combine curves, surfaces and lines and return the answer as a
// new object. Scalars arrive as pointers to double, flags included. In the first four calls E
// selects parameters or Euclidean positions, while D switches the solver variant in SrfSrfInter2.
VPObjectStruct *SrfSrfInter2(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *A,
                             const double *B, const double *C, const double *E,
                             const double *D);
VPObjectStruct *SrfCrvInter(VPObjectStruct *SrfObj, VPObjectStruct *CrvObj, const double *A,
                            const double *B, const double *E);
VPObjectStruct *SrfLineInter(VPObjectStruct *SrfObj, const double *Pt, const double *Vec,
                             const double *A, const double *B, const double *E);
// C selects the method as well as tuning it, with negative values acting as codes for surfaces.
// Objects other than curves and surfaces give null.
VPObjectStruct *FreeformSelfInter(VPObjectStruct *FF, const double *A, const double *B,
                                  const double *C, const double *E);
VPObjectStruct *FreeformAntipodalPoints(VPObjectStruct *FF, const double *A, const double *B);
VPObjectStruct *SrfSrfMinkowskiSum(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *A,
                                   const double *B, const double *C, const double *N,
                                   const double *D);
VPObjectStruct *CrvSrfMinkowskiSum(VPObjectStruct *CrvObj, VPObjectStruct *SrfObj,
                                   const double *A, const double *B, const double *C,
                                   const double *D);
// The result starts with the number of hits, then holds two points per hit.
VPObjectStruct *BezierRayClipping(const double *Pt, const double *Vec, VPObjectStruct *SrfObj);

#endif
