// Built-ins that measure objects: CPOLY, AREA, VOLUME, SIZEOF, MESHSIZE (numeric
// functions), BBOX and COORD.
#ifndef KELMO_INTERP_VORN_BUILTINS_SIZES_H
#define KELMO_INTERP_VORN_BUILTINS_SIZES_H

#include "vp.h"

double PolyCountPolys(VPObjectStruct *Obj);
double GetObjectArea(VPObjectStruct *Obj);
double GetObjectVolume(VPObjectStruct *Obj);
double GetObjectSize(VPObjectStruct *Obj);
// Direction: COL (1301), ROW (1302), DEPTH (1303), or a multivariate's axis.
double GetMeshSize(VPObjectStruct *Obj, const double *Direction);
// A list of min x, max x, min y, max y ... of the object's box.
VPObjectStruct *ComputeBBOXObject(VPObjectStruct *Obj);
// Coordinate, element or member I of the object (lists from 1, else from 0).
VPObjectStruct *GetObjectCoord(VPObjectStruct *Obj, const double *I);

#endif
