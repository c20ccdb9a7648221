/* Open forms of curves (the Cagd family; the declaration joins cagd.h when
 * the kernel is next rebuilt as a whole). */
#ifndef VORN_CAGD_CRV_OPEN_H
#define VORN_CAGD_CRV_OPEN_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The same curve with open end conditions: a periodic or floating B-spline
 * through its domain with end knots of full multiplicity; other curves are
 * copied. Null for null input. */
VORN_API CagdCrvStruct *CagdCnvrtBsp2OpenCrv(const CagdCrvStruct *Crv);

VORN_EXTERN_C_END

#endif
