// A polygon object turned into triangles in place, for plug-ins that edit,
// deform or remesh a mesh: convex pieces first, then triangles, then (when
// MaxEdgeLen is positive) no edge longer than MaxEdgeLen, neighbours kept
// conforming. The object keeps its attributes and its identity, so a local
// copy the panel holds stays valid.
#ifndef VRN_MDLR_POLY_TRIANGLES_H
#define VRN_MDLR_POLY_TRIANGLES_H

#include "KelmoDllExtensionsApi.h"
#include "vp.h"

// False, Obj untouched, when Obj is not an object of polygons or the
// kernel makes no triangles of it.
KELMO_DLL_API bool VrnMdlrTriangulatePolys(VPObjectStruct *Obj, double MaxEdgeLen = 0.0);

#endif
