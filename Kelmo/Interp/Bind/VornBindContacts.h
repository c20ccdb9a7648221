// Contacts and mechanisms solved by the multivariate solver: C2CONTACT, the
// motions of a curve touching two obstacles, and STEWARTPL, the positions of
// a Stewart platform; CIRCPACK, circles packed in a closed curve;
// SRFPTDSTCRV, the curves of a surface at a distance from a point.
#ifndef KELMO_INTERP_VORN_BIND_CONTACTS_H
#define KELMO_INTERP_VORN_BIND_CONTACTS_H

#include "vp.h"

VPObjectStruct *VornCurves2ContactAnal(VPObjectStruct *Crv, VPObjectStruct *Obstacles,
                                       const double *Step, const double *SubdivTol,
                                       const double *NumericTol);
VPObjectStruct *EvalStewartPlatformConfig(VPObjectStruct *Base, VPObjectStruct *Rods,
                                          const double *Top, VPObjectStruct *Params);
VPObjectStruct *VornPackCircles(VPObjectStruct *Crv, const double *Radius, const double *Trials,
                                const double *Gap, const double *Tol);
VPObjectStruct *DistCrvOfPtFromSrf(const double *Pt, VPObjectStruct *Srf, const double *Dist,
                                   const double *SubdivTol, const double *NumericTol,
                                   const double *Step, const double *InParamSpace);

#endif
