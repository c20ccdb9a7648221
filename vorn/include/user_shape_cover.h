/* A random cover of the region inside a closed planar curve by copies of a
 * shape (the User family). */
#ifndef VORN_USER_SHAPE_COVER_H
#define VORN_USER_SHAPE_COVER_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* Copies of Shape (a closed planar curve, moved so that its bounding box's
 * centre is the origin, then scaled by Size; null: the circle of radius
 * Size) that together cover the region inside the closed curve Crv (both
 * read in XY as polylines within Tol). The region is sampled on a grid Tol
 * apart and along its border Tol apart; copies are placed until every
 * sample lies inside one: each copy is the best (covering the most samples
 * still uncovered) of Trials candidates (at least 1), each centred at an
 * uncovered sample drawn at random (Seed) and turned by a random angle of
 * at most MaxAngle degrees. MaxShapes > 0 stops after that many copies.
 * Returns the copies as a chain of curves, in placing order, or null for
 * bad input, an open curve, a shape that does not hold its centre or more
 * than four million samples (reported). */
VORN_API CagdCrvStruct *UserSCvrCoverSrf(const CagdCrvStruct *Crv, const CagdCrvStruct *Shape, double Size,
                                         double Tol, double MaxAngle, int Seed, double MaxShapes,
                                         double Trials);

VORN_EXTERN_C_END

#endif /* VORN_USER_SHAPE_COVER_H */
