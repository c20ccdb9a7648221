/* Polylines as linear curves (the User family; the declarations join user.h
 * when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_POLY_CRVS_H
#define VORN_USER_POLY_CRVS_H

#include "user.h"

VORN_EXTERN_C_BEGIN

/* A linear (order 2) open E3 B-spline curve through the vertices of Poly in
 * order. With FilterDups a vertex equal to the one before it is left out.
 * Null for fewer than two vertices. */
VORN_API CagdCrvStruct *UserPolyline2LinBsplineCrv(const struct VPPolygonStruct *Poly,
                                                   VornBType FilterDups);
/* One such curve per polyline of the list, in order (E3 each); polylines of
 * fewer than two vertices give none. */
VORN_API CagdCrvStruct *UserPolylines2LinBsplineCrvs(const struct VPPolygonStruct *Polys,
                                                     VornBType FilterDups);

VORN_EXTERN_C_END

#endif
