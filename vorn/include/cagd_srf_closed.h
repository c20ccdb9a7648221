/* Surfaces closed in a direction (the Cagd family; the declaration joins
 * cagd.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_CAGD_SRF_CLOSED_H
#define VORN_CAGD_SRF_CLOSED_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* TRUE when Srf closes in direction Dir (CAGD_CONST_U_DIR: u, else v): a
 * periodic direction, or its two boundary curves across that direction
 * equal within 1e-6 of the surface's size (checked at 32 points). FALSE for
 * null. */
VORN_API VornBType CagdIsClosedSrf(const CagdSrfStruct *Srf, CagdSrfDirType Dir);

VORN_EXTERN_C_END

#endif
