// Contacts and mechanisms solved by the multivariate solver: C2CONTACT, the
// motions of a curve touching two obstacles, and STEWARTPL, the positions of
// a Stewart platform; CIRCPACK, circles packed in a closed curve;
// SRFPTDSTCRV, the curves of a surface at a distance from a point;
// EUCOFSTONSRF and EUCSPRLONSRF, offsets and spirals on a surface at
// Euclidean distances; DVLPSTRIP, a developable strip between two frames;
// SRFORTHONET, a surface with an orthogonal net; CRVCOVER, a random cover
// of a region by copies of a shape.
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

VPObjectStruct *VornRandomCurveCover(VPObjectStruct *Crv, VPObjectStruct *Shape, const double *Size,
                                     const double *Tol, const double *MaxAngle, const double *Seed,
                                     const double *MaxShapes, const double *Trials);
VPObjectStruct *VornDevelopableStrip(const double *Pos1, const double *Tan1, const double *Nrml1,
                                     const double *Pos2, const double *Tan2, const double *Nrml2,
                                     const double *Width, const double *Tension, const double *Degree);
VPObjectStruct *SrfOrthoNetwork(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Samples,
                                const double *Project);
VPObjectStruct *EucSpiralCrvOnSurface(VPObjectStruct *Srf, const double *Loops, const double *Spacing,
                                      const double *U, const double *V, const double *Step,
                                      const double *InParamSpace);
VPObjectStruct *EucCrvOffsetOnSurface(VPObjectStruct *Crv, const double *InParamSpace, VPObjectStruct *Srf,
                                      const double *Dist, const double *Step, const double *Tol,
                                      const double *NumericTol, const double *Sides, const double *TrimTol,
                                      const double *Order);

#endif
