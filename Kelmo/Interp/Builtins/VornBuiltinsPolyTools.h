// Built-ins on polygonal objects and lists of them: MERGEPLLN, MERGELIST,
// FLATTENHIER, INSERTPOLY, PMORPH, POLYHOLES, TRIANGL, MAXEDGELEN, PTS2PLLN,
// UVPOLY, and the helpers SETCOVER, ANIMEVAL and UVECSONSPR.
#ifndef KELMO_INTERP_VORN_BUILTINS_POLY_TOOLS_H
#define KELMO_INTERP_VORN_BUILTINS_POLY_TOOLS_H

#include "vp.h"

VPObjectStruct *GenObjectFromPolylineList(VPObjectStruct *Obj, const double *Tol);
VPObjectStruct *GenObjectFromObjectList(VPObjectStruct *List);
VPObjectStruct *FlattenObjectHierarchy(VPObjectStruct *List);
void InsertPolyToPoly(VPObjectStruct *From, VPObjectStruct *Into);
VPObjectStruct *TwoPolysMorphing(VPObjectStruct *Poly1, VPObjectStruct *Poly2, const double *t);
VPObjectStruct *PolygonHolesObject(VPObjectStruct *Outer, VPObjectStruct *Holes);
VPObjectStruct *ConvertPolysTriangles(VPObjectStruct *Poly, const double *Regular);
VPObjectStruct *LimitTrianglesEdgeLen(VPObjectStruct *Poly, const double *MaxLen);
VPObjectStruct *ConvertPointsToPolys(VPObjectStruct *Points, const double *MaxDist);
VPObjectStruct *SetUVsToPolys(VPObjectStruct *Poly, VPObjectStruct *Scales,
                              VPObjectStruct *Translations);
VPObjectStruct *MinSetCover(VPObjectStruct *Entries, const double *Tol);
VPObjectStruct *EvalAnimationTime(const double *Time, VPObjectStruct *Obj, const double *Flag);
VPObjectStruct *UniformVectorsonSphere(const double *N);

#endif
