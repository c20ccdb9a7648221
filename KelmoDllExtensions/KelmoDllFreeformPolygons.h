// The polygons a freeform object is measured and processed on, made once and
// kept on the object.
#ifndef KELMO_DLL_FREEFORM_POLYGONS_H
#define KELMO_DLL_FREEFORM_POLYGONS_H

#include "vp.h"

// Surfaces (8), trimmed surfaces (12), trivariates (13), triangular surfaces
// (15), models (16) and volumetric models (18).
bool KelmoDllIsTessellatedKind(int ObjType);

// Obj's polygon form (a poly object of polygons) owned by Obj: the first
// cached one of the display or the Booleans, else a tessellation at the
// display's polygon fineness, cached as attribute 109. Null when Obj is of
// another kind or does not tessellate.
VPObjectStruct *KelmoDllFreeformPolygons(VPObjectStruct *Obj);

#endif
