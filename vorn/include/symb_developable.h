/* Developable surfaces along a curve on a surface (the Symb family; the
 * declarations join symb.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_SYMB_DEVELOPABLE_H
#define VORN_SYMB_DEVELOPABLE_H

#include "symb.h"

VORN_EXTERN_C_BEGIN

/* The developable strip tangent to Srf along the curve Srf(UVCrv(t)) (UVCrv
 * in Srf's parameter space, E2 or P2; E1 reads v = 0): the envelope of the
 * surface's tangent planes along the curve, whose rulings run along
 * n x dn/dt (n the unit normal; where n does not turn, as on a plane, the
 * ruling is normal to the curve in the tangent plane). D(t, s) = C(t) +
 * s Width R(t), t mapped onto [0, 1], s in [-1, 1], R the unit rulings:
 * order 4 in t through dense samples of the curve and the rulings (the same
 * knots, so D(t, 0) holds the curve to the sampling's accuracy and every
 * t-iso is a straight ruling), linear in s. Null (reported) for a missing input, Width <= 0 or
 * a degenerate curve. */
VORN_API CagdSrfStruct *SymbSrfDevelopableCrvOnSrf(const CagdSrfStruct *Srf,
                                                   const CagdCrvStruct *UVCrv, double Width);

VORN_EXTERN_C_END

#endif
