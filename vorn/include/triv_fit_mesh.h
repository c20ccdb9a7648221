/* A trivariate fitted between two polygonal meshes (the Triv family). */
#ifndef VORN_TRIV_FIT_MESH_H
#define VORN_TRIV_FIT_MESH_H

#include "triv.h"

/* The polygon records of vp.h, named only (vp.h includes this family). */
struct VPPolygonStruct;

VORN_EXTERN_C_BEGIN

/* The trivariate linear in w whose w = 0 face fits the vertices of Mesh1
 * and whose w = 1 face fits those of Mesh2. Both meshes are parametrised
 * over one plane: through the centroid of Mesh1's vertices, spanned by
 * their two principal directions (u along the larger spread); every vertex
 * of either mesh is projected on it and the bounding rectangle of all the
 * projections becomes [0, 1]^2. Each face is the least-squares B-spline
 * surface of order Order (2 to 8) with Length x Length control points (at
 * least Order) over uniform open knots, fitted to its mesh's vertices at
 * their projections. Meant for meshes seen from that plane as height
 * fields (two meshes facing each other); a planar mesh is reproduced
 * exactly. Null (reported) for fewer than three vertices in either mesh,
 * a first mesh spanning no plane, or bad sizes. */
VORN_API TrivTVStruct *TrivFitTV2PolyMesh(const struct VPPolygonStruct *Mesh1,
                                          const struct VPPolygonStruct *Mesh2, int Order,
                                          int Length);

VORN_EXTERN_C_END

#endif /* VORN_TRIV_FIT_MESH_H */
