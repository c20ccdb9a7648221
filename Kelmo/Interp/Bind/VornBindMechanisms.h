// Mechanisms built by the kernel's applications: HOBERMAN, expanding
// scissor structures around a curve; SPHEREPACK, spheres packed on a surface
// or a mesh.
#ifndef KELMO_INTERP_VORN_BIND_MECHANISMS_H
#define KELMO_INTERP_VORN_BIND_MECHANISMS_H

#include "vp.h"

VPObjectStruct *VornHoberGenExpandingMdl(VPObjectStruct *Crv, const double *Type,
                                         const double *Offset, const double *Scissors,
                                         const double *Cycles, const double *Pins,
                                         const double *Thickness, const double *A,
                                         const double *B, const double *C, const double *D);
VPObjectStruct *VornSpherePacking(VPObjectStruct *Obj, const double *Radius, const double *Seed,
                                  const double *Rounds);

#endif
