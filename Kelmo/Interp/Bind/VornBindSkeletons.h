// Points equidistant from three planar primitives: SKEL2DINT.
#ifndef KELMO_INTERP_VORN_BIND_SKELETONS_H
#define KELMO_INTERP_VORN_BIND_SKELETONS_H

#include "vp.h"

VPObjectStruct *Skel2D2PrimsInter(VPObjectStruct *Prim1, VPObjectStruct *Prim2,
                                  VPObjectStruct *Prim3, const double *Extent,
                                  const double *Epsilon, const double *FineNess,
                                  VPObjectStruct *Tols);

#endif
