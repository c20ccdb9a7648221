// Intersections, contacts and curve arrangements: CCINTER, CCINTRPROP,
// CARRANGMNT, SSINTER, MVINTER, MVCONTACT, RRINTER, GGINTER
// (VornBindIntersect.cpp) and CARNGMNT2 (VornBindCrvArrangement.cpp).
#ifndef KELMO_INTERP_VORN_BIND_INTERSECT_H
#define KELMO_INTERP_VORN_BIND_INTERSECT_H

#include "vp.h"

// Returns a list of points when Eps is positive and a single surface object otherwise, so callers
// have to know which they asked for.
VPObjectStruct *CrvCrvInter(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Eps,
                            const double *SelfInter);
// The first member of a non-empty result is the gradient, not a region.
VPObjectStruct *CrvCrvInterProps(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Eps);
// Origin must be a valid object even for operations that ignore it, though just operation 4 needs
// it to be a point.
VPObjectStruct *CrvCrvInterArrangment(VPObjectStruct *Crvs, const double *Eps,
                                      const double *Operation, VPObjectStruct *Origin);
VPObjectStruct *CrvCrvInterArrangment2(VPObjectStruct *Input, const double *Operation,
                                       VPObjectStruct *Params);
VPObjectStruct *SrfSrfInter(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *A3,
                            const double *A4, const double *A5);
// Two or three surfaces need at least three coordinates each. Two curves are not tested for this.
VPObjectStruct *MultiVarsInter(VPObjectStruct *Geoms, const double *SubdivTol,
                               const double *NumericTol, const double *Flag);
// Needs at least one motion curve named MOV_XYZ or SCL in Motions, or the result is null.
VPObjectStruct *MultiVarsContact(VPObjectStruct *FF1, VPObjectStruct *FF2,
                                 VPObjectStruct *Motions, const double *A4, const double *A5,
                                 const double *A6);
// Gives one surface if ZeroSet rounds to non-zero, otherwise a list.
VPObjectStruct *RuledRuledInter(VPObjectStruct *C1, VPObjectStruct *C2, VPObjectStruct *C3,
                                VPObjectStruct *C4, const double *Tol, const double *ZeroSet);
VPObjectStruct *RingRingInter(VPObjectStruct *C1, VPObjectStruct *C2, VPObjectStruct *C3,
                              VPObjectStruct *C4, const double *Tol, const double *ZeroSet);

#endif
