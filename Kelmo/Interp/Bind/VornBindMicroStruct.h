// Micro-structures composed through a deformation map and sliced by planes:
// MICROSTRCT, MICROSLICE.
#ifndef KELMO_INTERP_VORN_BIND_MICRO_STRUCT_H
#define KELMO_INTERP_VORN_BIND_MICRO_STRUCT_H

#include "vp.h"

VPObjectStruct *MicroStructComposition(VPObjectStruct *Deform, const double *Type,
                                       VPObjectStruct *Params);
VPObjectStruct *MicroStructSlicer(const double *Levels, const double *ZRange,
                                  VPObjectStruct *Deform, VPObjectStruct *Params,
                                  VPObjectStruct *LevelPairs, const double *Tolerances);

#endif
