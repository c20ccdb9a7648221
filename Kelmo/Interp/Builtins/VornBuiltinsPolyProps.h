// Built-ins on properties of polygon meshes: PCRVTR (curvature attributes),
// PIMPRTNC (silhouette importance), PPROPFTCH (curves of a property value) and
// FITPMODEL (a primitive fitted to the vertices).
#ifndef KELMO_INTERP_VORN_BUILTINS_POLY_PROPS_H
#define KELMO_INTERP_VORN_BUILTINS_POLY_PROPS_H

#include "vp.h"

VPObjectStruct *PolyCurvatureApprox(VPObjectStruct *Poly, const double *Rings,
                                    const double *Degree);
VPObjectStruct *PolyImportanceApprox(VPObjectStruct *Poly, const double *Range);
VPObjectStruct *PolyPropFetch(VPObjectStruct *Poly, const double *Property, VPObjectStruct *Params);
VPObjectStruct *FitPrim2PolyModel(VPObjectStruct *Poly, const double *Shape, const double *Tol,
                                  const double *Rounds);

#endif
