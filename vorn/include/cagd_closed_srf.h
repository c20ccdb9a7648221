/* Closedness of a surface in one direction and the box of a curve chain
 * (the Cagd family; the declarations join cagd.h when the kernel is next
 * rebuilt as a whole). */
#ifndef VORN_CAGD_CLOSED_SRF_H
#define VORN_CAGD_CLOSED_SRF_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* TRUE when Srf is closed in Dir (CAGD_CONST_U_DIR 1301: its u = UMin and
 * u = UMax boundaries coincide; CAGD_CONST_V_DIR 1302 likewise in v), within
 * 1e-6 of the surface's size, or when it is periodic in that direction.
 * FALSE for a null surface or another direction. */
VORN_API VornBType CagdIsClosedSrf(const CagdSrfStruct *Srf, int Dir);
/* The box of every curve of the Pnext chain Crvs (Euclidean coordinates;
 * missing ones 0). FALSE, with BBox untouched, for an empty chain. */
VORN_API VornBType CagdCrvListBBox(const CagdCrvStruct *Crvs, CagdBBoxStruct *BBox);

VORN_EXTERN_C_END

#endif
