// Least-squares fitting, interpolation and low-order approximation: LINTERP,
// PINTERP, CINTERP, CINTERP2, SINTERP, LOWBZRFIT.
#ifndef KELMO_INTERP_VORN_BIND_FITTING_H
#define KELMO_INTERP_VORN_BIND_FITTING_H

#include "vp.h"

VPObjectStruct *LineLeastSquarePtData(VPObjectStruct *PtList);
VPObjectStruct *PlaneLeastSquarePtData(VPObjectStruct *PtList);
VPObjectStruct *CrvLeastSquarePtData(VPObjectStruct *Data, const double *Order,
                                     const double *Size, VPObjectStruct *Param,
                                     const double *Periodic, const double *EndPts);
VPObjectStruct *CrvQuadDirectInterplation(VPObjectStruct *CrvObj, const double *Scale);
VPObjectStruct *SrfLeastSquarePtData(VPObjectStruct *Data, VPObjectStruct *Params);
// A copy of Obj whose curves (at any depth) are replaced by Bezier pieces of
// Order that follow them closely; nothing when the kernel cannot.
VPObjectStruct *ObjApproxLowOrderBzr(VPObjectStruct *Obj, const double *Order);

#endif
