// Curves and analytic patches fitted to point clouds, and rigid registration
// of point sets: CBSP_FIT, ANALYFIT, PTREGISTER.
#ifndef KELMO_INTERP_VORN_BIND_POINT_FITS_H
#define KELMO_INTERP_VORN_BIND_POINT_FITS_H

#include "vp.h"

VPObjectStruct *BspCrvFitting(VPObjectStruct *PtList, VPObjectStruct *Shape,
                              const double *FitType, VPObjectStruct *Params);
VPObjectStruct *AnalyticSrfFit(VPObjectStruct *ParamPts, VPObjectStruct *EuclidPts,
                               const double *Normalize, const double *Order);
VPObjectStruct *RegisterPointSet(VPObjectStruct *PtList, VPObjectStruct *Target,
                                 const double *Alpha, const double *Tolerance);

#endif
