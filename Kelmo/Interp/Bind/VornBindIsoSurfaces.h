// Iso-surfaces of sampled volumes and strokes over them: MRCHCUBE, COVERISO.
#ifndef KELMO_INTERP_VORN_BIND_ISO_SURFACES_H
#define KELMO_INTERP_VORN_BIND_ISO_SURFACES_H

#include "vp.h"

// VolumeSpec must have 1, 2, 4 or 5 members; other counts are reported and give null.
VPObjectStruct *MarchCubeVolume(VPObjectStruct *VolumeSpec, const double *CubeDim,
                                const double *SkipFactor, const double *IsoVal);
// Lengths and Dir are passed on as arrays, the other numbers by value.
VPObjectStruct *IsoCoverTVObj(VPObjectStruct *TV, const double *NumStrokes,
                              const double *StrokePts, const double *Lengths,
                              const double *IsoVal, const double *Tol, const double *Dir);

#endif
