/* Nearest polyline of a list to a point (the User family; the declaration
 * joins user.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_MIN_DIST_PT_H
#define VORN_USER_MIN_DIST_PT_H

#include "user.h"

VORN_EXTERN_C_BEGIN

/* The smallest distance from Pt to the polylines of the list Pls, taken as
 * PolyType says (USER_MIN_DIST_OPEN_POLYLINES, _CLOSED_POLYLINES or
 * _POINT_LIST of user.h; polygons of a mesh are closed polylines).
 * *HitPl receives the nearest polyline (the first of equally near ones; null
 * for an empty list) and HitPt the nearest point on it. VORN_INFINITY when
 * the list has no vertex or Pt is null. Either output may be null. */
VORN_API double UserMinDistPointPolylineList(const VornPointType Pt, VPPolygonStruct *Pls,
                                             VPPolygonStruct **HitPl, VornPointType HitPt,
                                             int PolyType);

VORN_EXTERN_C_END

#endif /* VORN_USER_MIN_DIST_PT_H */
