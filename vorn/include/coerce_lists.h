/* Whole lists of freeform records copied with another point type (the Cagd,
 * Triv and Mvar families; their declarations join cagd.h, triv.h and mvar.h
 * when the kernel is next rebuilt as a whole). */
#ifndef VORN_COERCE_LISTS_H
#define VORN_COERCE_LISTS_H

#include "cagd.h"
#include "mvar.h"
#include "triv.h"

VORN_EXTERN_C_BEGIN

/* Copies of every record of the linked list, in order, with point type
 * PType: Euclidean to projective takes weight 1, projective to Euclidean
 * divides by the weight, extra coordinates are 0 (times the weight when
 * rational) and surplus ones dropped; knots, orders, attributes kept. A new
 * list the caller frees; null (reported) for an empty list or a bad point
 * type. */
VORN_API CagdCrvStruct *CagdCoerceCrvsTo(const CagdCrvStruct *Crvs, CagdPointType PType);
VORN_API CagdSrfStruct *CagdCoerceSrfsTo(const CagdSrfStruct *Srfs, CagdPointType PType);
VORN_API TrivTVStruct *TrivCoerceTVsTo(const TrivTVStruct *TVs, CagdPointType PType);
VORN_API MvarMVStruct *MvarCoerceMVsTo(const MvarMVStruct *MVs, CagdPointType PType);

VORN_EXTERN_C_END

#endif
