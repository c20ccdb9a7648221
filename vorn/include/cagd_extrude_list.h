/* Extrusions of whole curve chains (the Cagd family; the declaration joins
 * cagd.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_CAGD_EXTRUDE_LIST_H
#define VORN_CAGD_EXTRUDE_LIST_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* One extrusion (CagdExtrudeSrf: Crv(u) + v Vec, v in [0, 1]) per curve of
 * the Pnext chain Crvs, chained in the curves' order. Null for an empty
 * chain or a null vector; a curve that cannot be extruded is reported and
 * the whole chain made so far is freed (null). */
VORN_API CagdSrfStruct *CagdExtrudeSrfList(const CagdCrvStruct *Crvs, const CagdVecStruct *Vec);

VORN_EXTERN_C_END

#endif /* VORN_CAGD_EXTRUDE_LIST_H */
