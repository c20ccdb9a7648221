// Least-squares fitting and interpolation: LINTERP, PINTERP, CINTERP,
// CINTERP2, SINTERP.
#ifndef KELMO_INTERP_VORN_BIND_FITTING_H
#define KELMO_INTERP_VORN_BIND_FITTING_H

#include "vp.h"

// Declares the fitting entry points, which return a new object or null on failure; the line and
// plane fits return a list ending in the quality of the fit, and numeric arguments must point to a
// value.
VPObjectStruct *LineLeastSquarePtData(VPObjectStruct *PtList);
VPObjectStruct *PlaneLeastSquarePtData(VPObjectStruct *PtList);
VPObjectStruct *CrvLeastSquarePtData(VPObjectStruct *Data, const double *Order,
                                     const double *Size, VPObjectStruct *Param,
                                     const double *Periodic, const double *EndPts);
VPObjectStruct *CrvQuadDirectInterplation(VPObjectStruct *CrvObj, const double *Scale);
VPObjectStruct *SrfLeastSquarePtData(VPObjectStruct *Data, VPObjectStruct *Params);

#endif
