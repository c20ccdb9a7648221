// Circles tangent to curves, bi-tangents of curves, rounded tangent
// discontinuities, belts around circles and tangents through a point:
// CRC2CRVTAN, CRV2TANS, CRVC1RND, BELTCURVE, CRVPTTAN, and planes tangent to
// three surfaces: SRF3TANS, and the lines tangent to three surfaces:
// SRF3TANSLN.
#ifndef KELMO_INTERP_VORN_BIND_TANGENTS_H
#define KELMO_INTERP_VORN_BIND_TANGENTS_H

#include "vp.h"

VPObjectStruct *CircTangentsTwoCrvs(VPObjectStruct *Crv1, VPObjectStruct *Crv2,
                                    const double *Radius, const double *Tol);
VPObjectStruct *CrvTwoTangents(VPObjectStruct *Crvs, const double *Tol);
VPObjectStruct *ComputeBeltCurve(VPObjectStruct *Circs, const double *Thickness,
                                 const double *BoundingArcs, const double *Reserved);
VPObjectStruct *CurveRoundC1Disconts(VPObjectStruct *Crv, const double *Method,
                                     const double *Radius);
VPObjectStruct *CrvPointTangents(VPObjectStruct *Crv, const double *Pt, const double *Tol);
VPObjectStruct *SrfThreeTangents(VPObjectStruct *Srfs, const double *Orientation,
                                 const double *SubdivTol, const double *NumericTol);
VPObjectStruct *SrfThreeTangentsLine(VPObjectStruct *Srfs, const double *Step,
                                     const double *SubdivTol, const double *NumericTol,
                                     const double *Orientation);

#endif
