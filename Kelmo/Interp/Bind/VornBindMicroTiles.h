// Micro-structure tiles from typed parameter lists: MICROTILE.
#ifndef KELMO_INTERP_VORN_BIND_MICRO_TILES_H
#define KELMO_INTERP_VORN_BIND_MICRO_TILES_H

#include "vp.h"

VPObjectStruct *MicroStructGenTile(const double *Code, VPObjectStruct *Params);

#endif
