/* Curves as chains of cubic Bezier curves (Symb family). */
#ifndef VORN_SYMB_CRV_CUBICS_H
#define VORN_SYMB_CRV_CUBICS_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The curve as a chain of cubic Bezier curves in order: a polynomial curve
 * of order at most 4 exactly (its Bezier pieces, raised to cubics), any
 * other within Tolerance (> 0) by C1 cubic Hermite pieces whose spans are
 * halved until they hold it. Null (reported) on failure. */
VORN_API CagdCrvStruct *SymbCrvCubicApprox(const CagdCrvStruct *Crv, double Tolerance);

VORN_EXTERN_C_END

#endif
