/* Points spread evenly over the unit hemisphere. */
#ifndef VORN_GEOM_POINT_COVER_H
#define VORN_GEOM_POINT_COVER_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* A point list of NumPts unit vectors with z > 0 spread evenly by area over
 * the upper half of the unit sphere (a golden-angle spiral whose heights are
 * equally spaced, as equal heights cut a sphere into equal areas). Null for
 * NumPts below 1. */
VORN_API VPObjectStruct *GMPointCoverOfUnitHemiSphere(int NumPts);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_POINT_COVER_H */
