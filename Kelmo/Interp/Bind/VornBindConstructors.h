// Freeform constructors of the script language: Bezier, power and B-spline
// curves, surfaces and trivariates from lists of control points and knots,
// and the incremental curve construction (CRVBUILD).
#ifndef KELMO_INTERP_VORN_BIND_CONSTRUCTORS_H
#define KELMO_INTERP_VORN_BIND_CONSTRUCTORS_H

#include <string>

#include "vp.h"

// The basis a mesh builder makes.
enum class VornBindBasis { Bezier, BSpline, Power };

// A surface object from a list of rows (lists of points, vectors or control
// points, all rows of one length): u along a row, v across the rows, point
// type the common one. Orders are used by the B-spline basis only (its knots
// are uniform open until replaced). Null with Error set on failure.
VPObjectStruct *GenSrfFromPtLstLst(const VPObjectStruct *LstLst, int UOrder, int VOrder,
                                   VornBindBasis Basis, std::string &Error);
// A trivariate object from a list of layers, each a surface mesh as above
// (every layer with the rows of the first): u along a row, v across rows, w
// across layers.
VPObjectStruct *GenTVFromPtLstLstLst(const VPObjectStruct *LstLstLst, int UOrder, int VOrder,
                                     int WOrder, VornBindBasis Basis, std::string &Error);

VPObjectStruct *GenBezierCurveObject(VPObjectStruct *PtList);
VPObjectStruct *GenPowerCurveObject(VPObjectStruct *PtList);
VPObjectStruct *GenBsplineCurveObject(const double *Order, VPObjectStruct *PtList,
                                      VPObjectStruct *KnotList);
VPObjectStruct *GenBezierSurfaceObject(VPObjectStruct *LstLst);
VPObjectStruct *GenPowerSurfaceObject(VPObjectStruct *LstLst);
VPObjectStruct *GenBsplineSurfaceObject(const double *UOrder, const double *VOrder,
                                        VPObjectStruct *LstLst, VPObjectStruct *KnotLists);
VPObjectStruct *GenBezierTrivarObject(VPObjectStruct *LstLstLst);
VPObjectStruct *GenBsplineTrivarObject(const double *UOrder, const double *VOrder,
                                       const double *WOrder, VPObjectStruct *LstLstLst,
                                       VPObjectStruct *KnotLists);
// CRVBUILD: operation number and a list of up to four numbers.
VPObjectStruct *GenCrvIncrementally(const double *Operation, VPObjectStruct *Params);

#endif
