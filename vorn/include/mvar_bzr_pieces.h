/* Multivariates cut into their Bezier pieces (Mvar family). */
#ifndef VORN_MVAR_BZR_PIECES_H
#define VORN_MVAR_BZR_PIECES_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* The Bezier pieces of a B-spline multivariate, chained, the first
 * direction's pieces running fastest, then the second's, ...: each piece is
 * the multivariate over one knot span in every direction, exactly (the same
 * point type; rational ones homogeneously). A Bezier multivariate gives a
 * copy, a power one its Bezier form. Null (reported) on failure. */
VORN_API MvarMVStruct *MvarCnvrtBsp2BzrMV(const MvarMVStruct *MV);

VORN_EXTERN_C_END

#endif
