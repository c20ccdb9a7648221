/* Circles through points and fitted to points: to join geom.h when the
 * kernel is next rebuilt as a whole. */
#ifndef VORN_GEOM_CIRCLES_H
#define VORN_GEOM_CIRCLES_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* ---- Circles in the XY plane. Center gets z of P1 (of the points' mean). */
/* The circle through three points; FALSE (reported) when they are collinear. */
VORN_API VornBType GMCircleFrom3Points(double Center[3], double *Radius, const double P1[3],
                                       const double P2[3], const double P3[3]);
/* The circle nearest (least squares of the distances) to NumPts points, Pts
 * holding x, y, z of each in turn. FALSE for fewer than three points or
 * points on a line. */
VORN_API VornBType GMCircleFromLstSqrPts(double Center[3], double *Radius, const double *Pts,
                                         int NumPts);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_CIRCLES_H */
