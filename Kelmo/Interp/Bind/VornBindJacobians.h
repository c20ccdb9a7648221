// Hermite blends and Jacobians of surfaces and trivariates: HERMITE,
// SIMPJACOB, TVZRJACOB, TVJACOBIAN, TVIMPJACOB.
#ifndef KELMO_INTERP_VORN_BIND_JACOBIANS_H
#define KELMO_INTERP_VORN_BIND_JACOBIANS_H

#include "vp.h"

VPObjectStruct *GenHermiteObject(VPObjectStruct *Pos1, VPObjectStruct *Pos2,
                                 VPObjectStruct *Dir1, VPObjectStruct *Dir2);
VPObjectStruct *SrfImproveJacobian(VPObjectStruct *Srf, const double *StepSize,
                                   const double *NumIters);
VPObjectStruct *TrivZeroJacobian(VPObjectStruct *TV, const double *Euclidean,
                                 const double *SamplingRate, VPObjectStruct *Fineness);
VPObjectStruct *TrivComputeJacobian(VPObjectStruct *TV);
VPObjectStruct *TrivImproveJacobian(VPObjectStruct *TV, const double *StepSize,
                                    const double *NumIters);
// The ratio of the smallest to the largest Jacobian (dS/du x dS/dv along the
// surface's mean normal) over a 16 x 16 grid of samples: 1 for an even
// parametrisation, 0 or less where it folds. 0 for a surface without area.
double VornSrfJacobianRatio(const CagdSrfStruct *Srf);

#endif
