/* Polygon-list ends and the plain hierarchy walk (the VP family; these join
 * vp.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_VP_POLY_TRAVERSE_H
#define VORN_VP_POLY_TRAVERSE_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The last polygon of the chain that starts at Pl (null for null). */
VORN_API VPPolygonStruct *VPGetLastPoly(VPPolygonStruct *Pl);
/* Func on every leaf of every object of the chain ObjList (list objects are
 * walked into, in order), under the state VPTraverseObjHierarchyInitState
 * set; Func gets a null Data. */
VORN_API void VPTraverseObjListHierarchy(VPObjectStruct *ObjList, VPTraverseObjFuncType Func);

VORN_EXTERN_C_END

#endif
