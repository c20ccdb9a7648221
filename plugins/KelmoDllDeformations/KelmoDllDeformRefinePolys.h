// Polygonal objects in short-edged triangles: convex pieces, triangles,
// edges at most MaxLen long (when positive). The sand art on meshes
// compiles this unit too, for its remeshing.
#ifndef KELMO_DLL_DEFORM_REFINE_POLYS_H
#define KELMO_DLL_DEFORM_REFINE_POLYS_H

#include "KelmoDllExtensions.h"

void DeformRefinePolys(VPObjectStruct *Obj, double MaxLen);

#endif
