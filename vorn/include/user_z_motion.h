/* How far one object moves along Z before it touches another (User
 * family). */
#ifndef VORN_USER_Z_MOTION_H
#define VORN_USER_Z_MOTION_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The distance PObj1 travels along +Z (Dir >= 0) or -Z (Dir < 0) before it
 * touches PObj2: the smallest non-negative vertical gap between their
 * surfaces over the points where their XY projections overlap, exact for
 * polygons (polygons fanned from their first vertex; the smallest gap of
 * two triangles lies at a corner of the overlap of their projections, cut
 * where the gap changes sign). Surfaces (and lists of polygons and
 * surfaces) are first tessellated, FineNess samples per direction.
 * Vertical faces add nothing (their neighbours bound them). 0 when the
 * surfaces already touch; VORN_INFINITY when no motion brings them
 * together. Solids that already overlap are measured surface to surface
 * too (no inside test). */
VORN_API double UserTwoObjMaxZRelMotion(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2,
                                        double FineNess, int Dir);

VORN_EXTERN_C_END

#endif
