// Any freeform or polygonal input as one polygon or polyline object, on one
// conversion state kept for the life of the plug-in: members a call does
// not set keep what an earlier call left in them.
#ifndef KELMO_DLL_SURFACE_TESS_H
#define KELMO_DLL_SURFACE_TESS_H

#include "vp.h"

// A new polygon object (triangles when TrianglesOnly or MaxEdgeLen > 0, no
// edge above a positive MaxEdgeLen), or null when the input gives none.
VPObjectStruct *SrfTessPolygons(VPObjectStruct *Objs, int Adaptive, int TrianglesOnly,
                                double Tolerance, double MaxEdgeLen);
// A new polyline object: iso-curves (NumIsocrvs: U, V, W counts) of the
// freeform input and closed outlines of polygons; null when none.
VPObjectStruct *SrfTessPolylines(VPObjectStruct *Objs, int Adaptive, const int *NumIsocrvs,
                                 double Tolerance);
// The traversal's visit: the polygons of one object gathered.
void SrfTessCollectPolys(VPObjectStruct *Obj, void *Data);
// The shared state, read by tests.
const VPFFCState &SrfTessCurrentState();

#endif
