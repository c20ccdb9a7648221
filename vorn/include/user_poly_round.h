/* The shared edge of two polygonal meshes rounded by a circular arc. */
#ifndef VORN_USER_POLY_ROUND_H
#define VORN_USER_POLY_ROUND_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Meshes Pls1 and Pls2 meet along the polyline Edge. Near each edge
 * segment, the directions into either mesh (perpendicular to the segment,
 * from the mesh's nearest position off the edge) span the wedge between
 * them; a vertex of either mesh closer to the edge than the tangent
 * distance d = Radius / tan(wedge / 2) is moved onto the arc of that radius
 * touching both sides: at distance s it goes (1 - s / d) of the way from
 * its side's tangent point to the arc's middle, so the edge itself lands on
 * the middle and positions beyond d stay. Vertices within Tol of the edge
 * count as on it. Moves the vertices in place and recomputes the polygon
 * planes. FALSE (reported) for a missing mesh or edge, Radius not positive,
 * or a mesh with no position off the edge. */
VORN_API VornBType User2PolyMeshRoundEdge(VPPolygonStruct *Pls1, VPPolygonStruct *Pls2,
                                          const VPPolygonStruct *Edge, double Radius, double Tol);

VORN_EXTERN_C_END

#endif /* VORN_USER_POLY_ROUND_H */
