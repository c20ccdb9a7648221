/* Orthotomics of curves and surfaces with respect to a point (Symb family;
 * these join symb.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_SYMB_ORTHOTOMIC_H
#define VORN_SYMB_ORTHOTOMIC_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The K-orthotomic of a planar curve (its X, Y) or of a surface about Pt:
 * O = Pt + K ((C - Pt) . n) n / (n . n), n the normal (of the curve in the
 * XY plane, Su x Sv of the surface); K = 2 gives the reflections of Pt in
 * the tangent lines (planes), K = 1 the pedal. Exact: a rational freeform
 * (P2 for a curve, P3 for a surface) whose weight vanishes where the normal
 * does. Null (reported) for a curve or surface of order 1. */
VORN_API CagdCrvStruct *SymbCrvOrthotomic(const CagdCrvStruct *Crv, const double Pt[3], double K);
VORN_API CagdSrfStruct *SymbSrfOrthotomic(const CagdSrfStruct *Srf, const double Pt[3], double K);

VORN_EXTERN_C_END

#endif
