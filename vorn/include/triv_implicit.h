/* An implicit trivariate from distances to curves: to join triv.h when the
 * kernel is next rebuilt as a whole. */
#ifndef VORN_TRIV_IMPLICIT_H
#define VORN_TRIV_IMPLICIT_H

#include "triv.h"

VORN_EXTERN_C_BEGIN

/* A scalar (E1) B-spline trivariate of Resolution control points and Order in
 * every direction, uniform open knots, whose parameters are the coordinates x,
 * y, z of the curves' bounding box grown by Margin on every side (a box with
 * no size gets 1): its value approximates the distance to the nearest curve of
 * the chain Crvs (each coefficient is the exact distance from its node), held
 * in [Range[0], Range[1]] when Range is given with Range[0] < Range[1]. Its
 * level set r is a tube of radius r about the curves. Null (reported) for no
 * curves, Order below 2, Resolution below Order or above 256, or a negative
 * margin. */
VORN_API TrivTVStruct *TrivImplicitTVFromDistCrvs(int Resolution, int Order,
                                                  const CagdCrvStruct *Crvs, double Margin,
                                                  const double Range[2]);

VORN_EXTERN_C_END

#endif /* VORN_TRIV_IMPLICIT_H */
