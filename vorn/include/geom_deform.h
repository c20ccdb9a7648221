/* Geometry for interactive mesh deformation: a rotation between two
 * directions and the local refinement of deformed triangles. */
#ifndef VORN_GEOM_DEFORM_H
#define VORN_GEOM_DEFORM_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* The rotation taking the direction of V1 to that of V2 (the shortest turn,
 * about V1 x V2; a half turn about an axis orthogonal to V1 when they are
 * opposite). A zero vector gives the unit matrix (reported). */
VORN_API void GMGenMatrixRotV2V(const VornVecType V1, const VornVecType V2, VornHmgnMatType Mat);

/* Res = V reflected in the plane through the origin orthogonal to Normal
 * (V - 2 (V . n) n with n the unit Normal); a zero Normal leaves V (reported).
 * Res may be V. */
VORN_API void GMVecReflectPlane(VornVecType Res, const VornVecType V, const VornVecType Normal);

/* One step of refining a triangle Pl (a ring or chain of three vertices) of a
 * list ahead of a deformation. DisplaceFunc(V, Data) gives V's displacement
 * (three doubles the callee keeps; null: V stays); WeightFunc(V, Data) is
 * called on every new vertex (and on probe vertices) so that it carries the
 * attributes DisplaceFunc reads. When a corner moves and the displaced form
 * at an edge midpoint or the centroid lies farther than Tolerance (> 0) from
 * the flat triangle through the displaced corners, or a displaced edge is
 * longer than MaxEdgeLength (0: no bound), the longest displaced edge is
 * halved: Pl keeps one half and the other is linked after it (same
 * orientation, plane and attributes). Returns 1 when it split (call again on
 * Pl and on its new neighbour), 0 when nothing needs splitting. Edges shorter
 * than Tolerance / 16 are never split, so repeated calls end. Neighbours
 * sharing the halved edge are not touched (GMRegularizePolyModel closes the
 * T-junctions). 0 (reported) for a null polygon, callback or a Tolerance not
 * above 0. */
typedef double (*GMRefineWeightFuncType)(VPVertexStruct *V, void *Data);
typedef const double *(*GMRefineDisplaceFuncType)(VPVertexStruct *V, void *Data);
VORN_API int GMRefineDeformedTriangle(VPPolygonStruct *Pl, GMRefineWeightFuncType WeightFunc,
                                      GMRefineDisplaceFuncType DisplaceFunc, void *Data,
                                      double Tolerance, double MaxEdgeLength);

VORN_EXTERN_C_END

#endif
