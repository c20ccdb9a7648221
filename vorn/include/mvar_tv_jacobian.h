/* The Jacobian determinant of a trivariate as an exact scalar, and its
 * improvement by moving interior control points (the Mvar family; the
 * declarations join mvar.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_MVAR_TV_JACOBIAN_H
#define VORN_MVAR_TV_JACOBIAN_H

#include "mvar.h"
#include "triv.h"

VORN_EXTERN_C_BEGIN

/* det [dT/du dT/dv dT/dw] of the E3/P3 trivariate TV as a new scalar
 * multivariate over TV's domain (E1, or P1 for a rational TV): built from
 * products of the derivative multivariates, so it is exact. Null (reported)
 * for a missing trivariate or another point type. */
VORN_API MvarMVStruct *MvarCalculateTVJacobian(const TrivTVStruct *TV);

/* The ratio of the smallest to the largest sample of TV's Jacobian over an
 * 8 x 8 x 8 grid of its domain (corners included), signed by the majority:
 * 1 for a constant Jacobian, 0 or below where the map folds. -2 for an input
 * MvarCalculateTVJacobian refuses or a Jacobian that is zero everywhere. */
VORN_API double MvarTrivJacobianRatio(const TrivTVStruct *TV);

/* In place, up to NumIters rounds over the interior control points of TV
 * (E3/P3): each is moved StepSize of the way (outside (0, 1]: one half) toward
 * the average of its six mesh neighbours, and the move is kept only when
 * MvarTrivJacobianRatio rises, so the ratio never falls. Boundary control points stay, so the
 * trivariate's faces stay. Returns the final ratio, or -2 (reported) for a
 * trivariate it cannot measure. */
VORN_API double MvarTrivJacobianImprove(TrivTVStruct *TV, double StepSize, int NumIters);

VORN_EXTERN_C_END

#endif
