// Support structures for additive manufacturing: AMSUPPORT.
#ifndef KELMO_INTERP_VORN_BIND_MICRO_JOINS_H
#define KELMO_INTERP_VORN_BIND_MICRO_JOINS_H

#include "vp.h"

VPObjectStruct *VornMicroStructAMSupport(VPObjectStruct *Polys, VPObjectStruct *Params);

#endif
