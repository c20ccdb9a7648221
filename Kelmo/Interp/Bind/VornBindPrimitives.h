// Primitive curves and surfaces through curves: CIRCLE, PCIRCLE, PCIRCAPX,
// CSPIRAL, CHELIX, CSINE, ARC, ARC360, SFROMCRVS, SINTPCRVS.
#ifndef KELMO_INTERP_VORN_BIND_PRIMITIVES_H
#define KELMO_INTERP_VORN_BIND_PRIMITIVES_H

#include "vp.h"

// Declares functions that build curve objects from centers, radii, angles and sampling counts, and
// surface objects from a list of curves. Numeric arguments come in as addresses of const doubles,
// including those that count something, such as loops, points or an order, so a caller holds an
// integer as a double and passes its address. Curve lists come in as interpreter objects, and
// results go back as object pointers.
VPObjectStruct *GenCircleCurveObject(const double *Center, const double *Radius);
VPObjectStruct *GenPCircleCurveObject(const double *Center, const double *Radius);
VPObjectStruct *GenPCircleApproxCurveObj(const double *Center, const double *Radius,
                                         const double *Order, const double *Continuity,
                                         const double *Tolerance);
VPObjectStruct *GenSpiralCurveObject(const double *NumLoops, const double *Pitch,
                                     const double *PtsPerLoop, const double *Order);
VPObjectStruct *GenHelixCurveObject(const double *NumLoops, const double *Pitch,
                                    const double *Radius, const double *PtsPerLoop,
                                    const double *Order);
VPObjectStruct *GenSineCurveObject(const double *NumCycles, const double *PtsPerCycle,
                                   const double *Order);
VPObjectStruct *GenArcCurveObject(const double *Start, const double *Center, const double *End);
VPObjectStruct *GenArc2CurveObject(const double *Center, const double *Radius,
                                   const double *StartAngle, const double *EndAngle);
// KnotsOrKind is an object rather than the address of a double, unlike Param in
// GenSrfInterpolateCrvsObject, so what it holds can differ in type between calls.
VPObjectStruct *GenSrfFromCrvsObject(VPObjectStruct *CrvList, const double *Order,
                                     VPObjectStruct *KnotsOrKind);
VPObjectStruct *GenSrfInterpolateCrvsObject(VPObjectStruct *CrvList, const double *Order,
                                            const double *EndCond, const double *Param);

#endif
