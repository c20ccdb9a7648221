/* Free-form deformation of objects through a trivariate: every point read as
 * a parameter (u, v, w) of the volume and replaced by the volume's value
 * there. */
#ifndef VORN_TRIV_FFD_H
#define VORN_TRIV_FFD_H

#include "triv.h"

VORN_EXTERN_C_BEGIN

struct VPObjectStruct; /* vp.h, which includes this family */

/* A deformed copy of Obj (lists at any depth, polygons, polylines, point
 * lists, points, control points, curves, surfaces, trimmed surfaces - their
 * surface; the trimming curves live in the parameter space and stay - and
 * trivariates): every point (x, y, z), rational ones by their Euclidean
 * position with the weight kept, becomes TV(x, y, z). Coordinates outside
 * TV's domain are clamped to it, so the result stays inside the volume.
 * Curves and surfaces of fewer than three coordinates are raised to three;
 * other kinds (strings, numbers, matrices ...) are copied unchanged. Null
 * (reported) for a null object or volume, or a volume of fewer than three
 * coordinates. Polygon planes are recomputed. */
VORN_API struct VPObjectStruct *TrivFFDObjectTV(const struct VPObjectStruct *Obj,
                                               const TrivTVStruct *TV);

/* A list object of UTimes x VTimes x WTimes deformed copies of Tile (each
 * count rounded, at least 1), u varying fastest: copy (i, j, k) maps the
 * tile's unit cube [0, 1]^3 onto the (i, j, k)th cell of an even split of
 * TV's domain, then through TV as TrivFFDObjectTV does. Before the mapping,
 * with MaxEdgeLength above 0 and below VORN_INFINITY, polygons become
 * triangles halved until no edge is longer (GMLimitTrianglesEdgeLen); else
 * they stay as they are. Reserved and
 * ReservedReal are not read. Null (reported) as TrivFFDObjectTV. */
VORN_API struct VPObjectStruct *TrivFFDTileObjectInTV(const struct VPObjectStruct *Tile,
                                                     const TrivTVStruct *TV, double UTimes,
                                                     double VTimes, double WTimes, int Reserved,
                                                     double ReservedReal, double MaxEdgeLength);

VORN_EXTERN_C_END

#endif
