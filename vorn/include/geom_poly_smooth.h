/* Smoothing of polygonal meshes by moving every position towards the mean
 * of its neighbours. */
#ifndef VORN_GEOM_POLY_SMOOTH_H
#define VORN_GEOM_POLY_SMOOTH_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Smooths the polygons of PolyObj in place: Iterations rounds of
 * p += Lambda (mean of p's neighbours - p), each followed, when Taubin is
 * non-zero, by the same step with Mu (negative, so the mesh does not
 * shrink). Positions shared by several polygons move together. Boundary
 * positions (on an edge of one polygon only) stay unless MoveBoundary is
 * non-zero, and so do the positions on the polylines Fixed (within 1e-9 of
 * them; Fixed may be null). Polygon planes are recomputed. FALSE (reported)
 * for an object that is not polygons, Iterations outside 0 .. 10000 or a
 * Lambda outside (0, 1]. */
VORN_API VornBType GMPolyMeshSmoothing(VPObjectStruct *PolyObj, const VPPolygonStruct *Fixed,
                                       int Iterations, double Lambda, int Taubin, double Mu,
                                       int MoveBoundary);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_POLY_SMOOTH_H */
