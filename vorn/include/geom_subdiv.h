/* One step of a subdivision scheme on a polygon mesh (GM family; these join
 * geom.h when the kernel is next rebuilt as a whole). Positions that agree
 * exactly are one mesh vertex; the mesh must be an oriented manifold, with
 * or without border. Each returns a new polygon object (planes set, no
 * vertex normals), or null (reported) for a mesh that is none. */
#ifndef VORN_GEOM_SUBDIV_H
#define VORN_GEOM_SUBDIV_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Catmull-Clark: quadrilaterals, one per corner of every polygon. */
VORN_API VPObjectStruct *GMSubCatmullClark(const VPObjectStruct *PolyObj);
/* Loop: four triangles per triangle (polygons are triangulated first). */
VORN_API VPObjectStruct *GMSubLoop(const VPObjectStruct *PolyObj);
/* The interpolating butterfly scheme with tension W (1/16 the classical
 * one): old vertices stay, an inner edge's new vertex is
 * (p1 + p2) / 2 + 2 W (q1 + q2) - W (r1 + r2 + r3 + r4) over the two
 * triangles at the edge (q) and the four beyond their other edges (r); an
 * edge lacking part of that stencil (at or near a border) takes its
 * midpoint. Polygons are triangulated first. */
VORN_API VPObjectStruct *GMSubButterfly(const VPObjectStruct *PolyObj, double W);

VORN_EXTERN_C_END

#endif
