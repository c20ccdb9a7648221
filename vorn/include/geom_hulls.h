/* Convex hulls of points, and minimal spanning circles, spheres
 * and cones of points and directions. */
#ifndef VORN_GEOM_HULLS_H
#define VORN_GEOM_HULLS_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* The convex hull of *NumPts plane points, in place: the hull's corners
 * counter-clockwise from the lowest-leftmost one, *NumPts their count.
 * FALSE (nothing changed) for no points. */
VORN_API VornBType GMConvexHull(double (*Pts)[2], int *NumPts);
/* The smallest circle holding NumPts plane points. FALSE for no points. */
VORN_API VornBType GMMinSpanCirc(const double (*Pts)[2], int NumPts, double Center[2],
                                 double *Radius);
/* The smallest sphere holding NumPts points. FALSE for no points. */
VORN_API VornBType GMMinSpanSphere(const VornPointType *Pts, int NumPts, VornPointType Center,
                                   double *Radius);
/* The narrowest cone about the origin holding NumVecs directions: its unit
 * axis and half-angle (radians). FALSE for no or zero directions, or when
 * no cone narrower than a half-space holds them all. */
VORN_API VornBType GMMinSpanCone(const VornVecType *Vecs, int NumVecs, VornVecType ConeAxis,
                                 double *ConeAngle);
/* The cone about the directions' mean (of their unit vectors) holding them
 * all: its unit axis and half-angle. FALSE for no or zero directions, or a
 * zero mean. */
VORN_API VornBType GMMinSpanConeAvg(const VornVecType *Vecs, int NumVecs, VornVecType ConeAxis,
                                    double *ConeAngle);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_HULLS_H */
