/* The shared vertices of a polygon mesh and the polygons around each (the VP
 * family; these join vp.h when the kernel is next rebuilt as a whole). A
 * mesh's polygons each hold their own copies of their corners; this array
 * names every distinct corner once, so that moving a shared vertex can reach
 * all its copies without searching the mesh. */
#ifndef VORN_VP_POLY_VRTX_H
#define VORN_VP_POLY_VRTX_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* One polygon around a shared vertex. */
typedef struct VPPolyVrtxPlListStruct {
    struct VPPolyVrtxPlListStruct *Pnext;
    VPPolygonStruct *Pl; /* a polygon of the mesh (the mesh's, not the array's) */
} VPPolyVrtxPlListStruct;

typedef struct VPPolyVrtxArrayStruct {
    int NumVrtcs;
    /* NumVrtcs records: the position (and the normal of the first copy) of
     * each shared vertex, in the order the mesh first meets them. */
    VPVertexStruct *Vertices;
    /* NumVrtcs + 1 entries: for shared vertex i the polygons that use it,
     * each once, in mesh order; the last entry is null. */
    VPPolyVrtxPlListStruct **PlsOfVrtx;
} VPPolyVrtxArrayStruct;

/* The shared vertices of the polygons of PolyObj (a polygon object; other
 * kinds and a null give an array of no vertices). With SameByPosition, corners
 * whose positions agree within 1e-10 of the mesh's size are one vertex; with
 * SameNormals too, their normals must also agree (so a crease splits them).
 * Without SameByPosition every corner is a vertex of its own. A new array the
 * caller frees with VPPolyVrtxArrayFree; null only when memory ran out. */
VORN_API VPPolyVrtxArrayStruct *VPCnvrtVornPolyToPolyVrtxArray(const VPObjectStruct *PolyObj,
                                                               int SameByPosition, int SameNormals);
/* Frees the array, its vertex records and its polygon lists (not the
 * polygons). Null is ignored. */
VORN_API void VPPolyVrtxArrayFree(VPPolyVrtxArrayStruct *PVArray);

VORN_EXTERN_C_END

#endif
