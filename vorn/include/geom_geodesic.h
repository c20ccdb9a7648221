/* Approximate geodesic distances over a polygonal mesh. */
#ifndef VORN_GEOM_GEODESIC_H
#define VORN_GEOM_GEODESIC_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* The real vertex attribute the distances are stored in ("VRN_ATTR_GEODESIC_DIST"). */
#define GM_GEODESIC_DIST_ATTR 326

/* Approximate geodesic distances from the point Pt, lying on or near the
 * polygon StartPl of the list Pls, to every vertex of Pls: the shortest walk
 * along the mesh's edges (vertices at one position are one node, so
 * polygons meet where they share positions), each of StartPl's vertices
 * starting at its straight distance from Pt. StartPl null: the polygon of
 * Pls nearest Pt. Every vertex of Pls gets its distance as the real
 * attribute GM_GEODESIC_DIST_ATTR; with MaxDist not zero the walk stops
 * beyond |MaxDist| and the vertices it did not reach get VORN_INFINITY
 * (as do vertices no edge path joins to StartPl). Returns how many vertices
 * got a finite distance, or -1 (reported) for an empty list, a StartPl that
 * is not one of Pls, or a failure. */
VORN_API int GMApproxGeodesicDist(VPPolygonStruct *Pls, const VPPolygonStruct *StartPl,
                                  const VornPointType Pt, double MaxDist);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_GEODESIC_H */
