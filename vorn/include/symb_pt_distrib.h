/* Points spread evenly over curves and surfaces, by arc length or area
 * (Symb family). */
#ifndef VORN_SYMB_PT_DISTRIB_H
#define VORN_SYMB_PT_DISTRIB_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* NumPts parameters of the curve, increasing: the middles of NumPts arcs of
 * equal length (ParamUniform FALSE) or of NumPts equal parameter spans
 * (ParamUniform TRUE). Arc lengths are integrated to about 1e-10 of the
 * length. An array the caller frees with VornFree; null (reported) for a
 * null curve or NumPts < 1. */
VORN_API double *SymbUniformAprxPtOnCrvDistrib(const CagdCrvStruct *Crv, VornBType ParamUniform,
                                               int NumPts);
/* NumPts parameter pairs (u, v) of the surface, stored u0, v0, u1, v1, ...:
 * a Hammersley set of the unit square ((i + 1/2) / NumPts against the
 * base-2 radical inverse of i) mapped to the domain by the surface's area
 * (ParamUniform FALSE: u through the area's marginal distribution, v
 * through the distribution in that u column, the area element |Su x Sv|
 * integrated over a 64 x 64 grid of cells) or by the parameters
 * (ParamUniform TRUE). Random non-zero takes the first coordinate from a
 * pseudo-random sequence of fixed seed instead, the same on every call. An
 * array the caller frees with VornFree; null (reported) for a null surface
 * or NumPts < 1. */
VORN_API double *SymbUniformAprxPtOnSrfDistrib(const CagdSrfStruct *Srf, VornBType ParamUniform,
                                               int NumPts, int Random);

VORN_EXTERN_C_END

#endif
