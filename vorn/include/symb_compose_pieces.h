/* Exact compositions whose outer freeform has several polynomial pieces: a
 * curve of curves cut where the inner curve crosses the outer knots, and a
 * surface of surfaces on the one patch the inner surface maps into; and
 * polynomial curves decomposed into a curve of a curve. To join
 * symb.h when the kernel is next rebuilt as a whole. */
#ifndef VORN_SYMB_COMPOSE_PIECES_H
#define VORN_SYMB_COMPOSE_PIECES_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* Crv1(Crv2(t)), exactly: Crv2's first coordinate is the parameter of Crv1.
 * Crv2 is cut where it crosses a knot of Crv1 and each piece is composed with
 * the one Bezier piece of Crv1 it runs in; the pieces are merged in order
 * into one curve over Crv2's domain. When Crv1 is closed (its end points
 * within Epsilon) parameters beyond its domain wrap around by its period;
 * otherwise Crv2 must stay in Crv1's domain. Null (reported) for bad input. */
VORN_API CagdCrvStruct *SymbComposePeriodicCrvCrv(const CagdCrvStruct *Crv1,
                                                  const CagdCrvStruct *Crv2, double Epsilon);

/* Srf1(Srf2(u, v)), exactly: the first two coordinates of Srf2 are the
 * parameters of Srf1; the result has Srf2's domain and Srf1's point type.
 * The control points of Srf2 must lie in one patch of Srf1 (always so for a
 * Bezier Srf1 when Srf2 stays in its domain): a tensor-product surface cannot
 * be cut along the curves where Srf2 crosses the knot lines of Srf1. Null
 * (reported) otherwise. */
VORN_API CagdSrfStruct *SymbComposeSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);

/* A polynomial curve (Bezier, or B-spline of one span) as a composition
 * Crv(t) = A(B(t)): B a scalar (E1) curve of degree s and A a curve of
 * Crv's point type and degree n / s, for the smallest s (1 < s < n)
 * dividing Crv's degree n for which one exists (within a relative 1e-8);
 * B runs over [0, 1] in A's domain and has Crv's domain. Returns the chain
 * A, B, or null when Crv is no such composition (a rational or several-span
 * curve is reported). */
VORN_API CagdCrvStruct *SymbDecomposeCrvCrv(const CagdCrvStruct *Crv);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_COMPOSE_PIECES_H */
