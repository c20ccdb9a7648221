// Control-point editing, degree change, Bezier to B-spline form,
// compatibility and morphing: CEDITPT, SEDITPT, TEDITPT, CRAISE, CREDUCE,
// SRAISE, TRAISE, MRAISE, BZR2BSP, BSP2BZR, FFCOMPAT, CMORPH, SMORPH, TMORPH.
#ifndef KELMO_INTERP_VORN_BIND_DEGREE_H
#define KELMO_INTERP_VORN_BIND_DEGREE_H

#include "vp.h"

VPObjectStruct *EditCrvControlPoint(VPObjectStruct *CrvObj, VPObjectStruct *PtOrNumber,
                                    const double *Index);
VPObjectStruct *EditSrfControlPoint(VPObjectStruct *SrfObj, VPObjectStruct *CtlPt,
                                    const double *UIndex, const double *VIndex);
VPObjectStruct *EditTVControlPoint(VPObjectStruct *TVObj, VPObjectStruct *CtlPt,
                                   const double *UIndex, const double *VIndex,
                                   const double *WIndex);
// A Bezier curve, surface, trivariate or multivariate as a B-spline of the
// same shape; one that is already a B-spline as a copy; nothing for the power
// basis.
VPObjectStruct *CnvrtBezierToBspline(VPObjectStruct *FF);
VPObjectStruct *CnvrtBsplineToBezier(VPObjectStruct *FF);
VPObjectStruct *RaiseCurveObject(VPObjectStruct *CrvObj, const double *Order);
VPObjectStruct *ReduceCurveObject(VPObjectStruct *CrvObj, const double *Order);
VPObjectStruct *RaiseSurfaceObject(VPObjectStruct *SrfObj, const double *Dir, const double *Order);
VPObjectStruct *RaiseTrivarObject(VPObjectStruct *TVObj, const double *Dir, const double *Order);
VPObjectStruct *RaiseMultivarObject(VPObjectStruct *MVObj, const double *Dir, const double *Order);
// A procedure: the two arguments' geometry is replaced by compatible copies.
void MakeFreeFormCompatible(VPObjectStruct *FF1, VPObjectStruct *FF2);
VPObjectStruct *TwoCrvsMorphing(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Method,
                                const double *t);
VPObjectStruct *TwoSrfsMorphing(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *t);
VPObjectStruct *TwoTVsMorphing(VPObjectStruct *TV1, VPObjectStruct *TV2, const double *t);

#endif
