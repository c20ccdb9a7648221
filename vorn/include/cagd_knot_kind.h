/* The end-condition classification of a knot vector (the Bsp family; its
 * declaration joins cagd.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_CAGD_KNOT_KIND_H
#define VORN_CAGD_KNOT_KIND_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The end condition of the Len + Order knots KV of a curve of Len points:
 * CAGD_END_COND_OPEN (1) for uniform open knots (the end knots repeated Order
 * times, the domain's knots equally spaced), CAGD_END_COND_FLOAT (2) for knots
 * all equally spaced, CAGD_END_COND_GENERAL (0) otherwise (also for a null KV
 * or Len below Order). Uniform periodic knots are the floating ones
 * (BspKnotUniformPeriodic), so they read as 2: whether a curve is periodic is
 * its own flag, which callers ask first. Knots compare within a tolerance
 * relative to the vector's span. */
VORN_API int BspIsKnotUniform(int Len, int Order, const double *KV);

/* Maps the Len knots KV of a curve of order Order in place, affinely, so
 * that the domain's ends KV[Order - 1] and KV[Len - Order] become TMin and
 * TMax (all knots TMin when the domain is empty). Nothing for a null KV or
 * Len below 2 Order. */
VORN_API void BspKnotAffineTransOrder2(double *KV, int Order, int Len, double TMin, double TMax);

VORN_EXTERN_C_END

#endif
