/* Single-parameter B-spline basis values, knot searches with a tolerance and
 * open end conditions of a B-spline curve (the Bsp / Cagd families; the
 * declarations join cagd.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_CAGD_BSP_BASIS_H
#define VORN_CAGD_BSP_BASIS_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The Order basis functions of the knot vector KV that may be non-zero at t
 * (Cox-de Boor). Len is the curve's number of control points; a periodic
 * curve (Periodic) has Len + 2 * Order - 1 knots and its basis runs over
 * Len + Order - 1 functions. t is clamped into the domain. *IndexFirst gets
 * the index of the first returned function (for a periodic curve it may pass
 * Len: take it modulo Len). The values live in a per-thread buffer of the
 * kernel, valid until the next call on the thread; null (reported) for an
 * order outside 1..CAGD_MAX_ORDER, fewer points than the order or a null KV. */
VORN_API double *BspCrvCoxDeBoorBasis(const double *KV, int Order, int Len, VornBType Periodic,
                                      double t, int *IndexFirst);

/* Index of the last of the Len knots KV (non-decreasing) that is at most
 * t + Tol; -1 when even KV[0] is above it. */
VORN_API int BspKnotLastIndexLE(const double *KV, int Len, double t, double Tol);
/* Index of the first of the Len knots KV (non-decreasing) that is above
 * t + Tol; Len when none is. */
VORN_API int BspKnotFirstIndexG(const double *KV, int Len, double t, double Tol);

/* TRUE when Crv is a non-periodic B-spline whose first Order and last Order
 * knots repeat (its ends interpolate the end control points). */
VORN_API VornBType BspCrvOpenEnd(const CagdCrvStruct *Crv);
/* A new open (clamped, non-periodic) copy of the B-spline Crv over the same
 * domain: periodic and floating curves are converted, open ones copied, a
 * Bezier curve copied. Null (reported) for other curves. */
VORN_API CagdCrvStruct *CagdCnvrtBsp2OpenCrv(const CagdCrvStruct *Crv);

VORN_EXTERN_C_END

#endif
