// Built-ins that build primitive shapes: BOX, GBOX, CONE, CON2, CYLIN, SPHERE,
// TORUS, CIRCPOLY, POLY, MERGEPOLY, CROSSEC, SURFREV, SURFREVAXS, SURFREV2,
// SURFREVAX2, EXTRUDE and ZTEXTRUDE. The solids take the primitive
// resolution from RESOLUTION first; a failure writes its message and gives
// nothing.
#ifndef KELMO_INTERP_VORN_BUILTINS_PRIMS_H
#define KELMO_INTERP_VORN_BUILTINS_PRIMS_H

#include "VornInptPrsrTree.h"
#include "vp.h"

VPObjectStruct *GenBOXObject(const double *Pt, const double *WidthX, const double *WidthY,
                             const double *WidthZ);
// Receives the call's argument list unevaluated: 4, 6 or 8 points or vectors.
VPObjectStruct *GenGBOXObject(VornInptPrsrTreeStruct *ArgList);
VPObjectStruct *GenCONEObject(const double *Pt, const double *Dir, const double *Radius,
                              const double *Caps);
VPObjectStruct *GenCONE2Object(const double *Pt, const double *Dir, const double *Radius1,
                               const double *Radius2, const double *Caps);
VPObjectStruct *GenCYLINObject(const double *Pt, const double *Dir, const double *Radius,
                               const double *Caps);
VPObjectStruct *GenSPHEREObject(const double *Center, const double *Radius);
VPObjectStruct *GenTORUSObject(const double *Center, const double *Normal, const double *Rmajor,
                               const double *Rminor);
VPObjectStruct *GenPOLYDISKObject(const double *Normal, const double *Trans, const double *Radius);
VPObjectStruct *GenPOLYGONObject(VPObjectStruct *PtList, const double *Kind);
VPObjectStruct *GenObjectFromPolyList(VPObjectStruct *PolyList);
VPObjectStruct *GenCROSSECObject(VPObjectStruct *Obj);
VPObjectStruct *GenSURFREVObject(VPObjectStruct *Cross);
VPObjectStruct *GenSURFREVAxisObject(VPObjectStruct *Cross, const double *Axis);
VPObjectStruct *GenSURFREV2Object(VPObjectStruct *Cross, const double *Start, const double *End);
VPObjectStruct *GenSURFREV2AxisObject(VPObjectStruct *Cross, const double *Start,
                                      const double *End, const double *Axis);
VPObjectStruct *GenEXTRUDEObject(VPObjectStruct *Obj, const double *Dir, const double *Number);
VPObjectStruct *GenZTwistEXTRUDEObject(VPObjectStruct *Obj, const double *Number,
                                       const double *Angle);

#endif
