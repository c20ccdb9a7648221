/* A transformed copy of a curve chain (the Geom family, beside the in-place
 * transforms of geom.h; the declaration joins geom.h when the kernel is next
 * rebuilt as a whole). */
#ifndef VORN_GEOM_CRV_LIST_TRANSFORM_H
#define VORN_GEOM_CRV_LIST_TRANSFORM_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* A copy of the whole Pnext chain Crvs with every curve's control points
 * mapped by Mat (row vectors, as CagdCrvMatTransform); the input is not
 * touched. Null for an empty chain or a null matrix (reported). */
VORN_API CagdCrvStruct *CagdCrvListMatTransform(const CagdCrvStruct *Crvs, VornHmgnMatType Mat);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_CRV_LIST_TRANSFORM_H */
