// Iso-surfaces of sampled volumes: MRCHCUBE.
#ifndef KELMO_INTERP_VORN_BIND_ISO_SURFACES_H
#define KELMO_INTERP_VORN_BIND_ISO_SURFACES_H

#include "vp.h"

VPObjectStruct *MarchCubeVolume(VPObjectStruct *VolumeSpec, const double *CubeDim,
                                const double *SkipFactor, const double *IsoVal);

#endif
