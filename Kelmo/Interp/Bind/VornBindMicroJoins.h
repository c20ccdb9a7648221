// Micro-structure joins and support structures: MICROVMSTRCT,
// MICROBREPSTRCT, AMSUPPORT.
#ifndef KELMO_INTERP_VORN_BIND_MICRO_JOINS_H
#define KELMO_INTERP_VORN_BIND_MICRO_JOINS_H

#include "vp.h"

VPObjectStruct *VornMicroStructAMSupport(VPObjectStruct *Polys, VPObjectStruct *Params);
VPObjectStruct *MicroStructVModel(const double *State, VPObjectStruct *Params);
VPObjectStruct *MicroStructBRep(VPObjectStruct *Geom, VPObjectStruct *Tiles, VPObjectStruct *Field,
                                VPObjectStruct *Params);
// Removes the micro-join Boolean callback MICROVMSTRCT(1, ...) installs, so a
// reset interpreter's volumetric Booleans are the built-in ones again.
void VornBindMicroJoinsReset();

#endif
