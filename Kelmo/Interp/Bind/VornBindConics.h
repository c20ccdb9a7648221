// Conics, quadrics, implicit forms and geometry classification: CONICSEC,
// ELLIPSE3PT, QUADRIC, CNC2QUAD, IMPLCTRANS, ISGEOM, TVCRVS2IMP.
#ifndef KELMO_INTERP_VORN_BIND_CONICS_H
#define KELMO_INTERP_VORN_BIND_CONICS_H

#include "vp.h"

// Declares the entry points that build conics, ellipses and quadrics, promote or transform their
// coefficient objects, classify geometry and derive an implicit trivariate from curves. Geometry
// is passed as object pointers and numbers by address, so a caller has to hold even a single
// number in a variable; each function hands its answer back as an object pointer.
VPObjectStruct *GenConicSection(VPObjectStruct *Coefs, const double *ZLevel, const double *Dist,
                                const double *Kind);
VPObjectStruct *GenEllipse3Points(const double *P1, const double *P2, const double *P3,
                                  const double *Offset);
VPObjectStruct *GenQuadric(VPObjectStruct *Coefs);
VPObjectStruct *PromoteConicToQuadric(VPObjectStruct *Coefs, const double *ZLevel);
VPObjectStruct *TransformImplicit(const double *Unused, VPObjectStruct *Coefs,
                                  VPObjectStruct *Mat);

VPObjectStruct *WhatIsGeometryType(VPObjectStruct *Obj, const double *Class, const double *Eps);
VPObjectStruct *ImplicitTVFromDistCrvs(const double *Resolution, const double *Order,
                                       VPObjectStruct *Crvs, const double *Margin,
                                       const double *Low, const double *High);

#endif
