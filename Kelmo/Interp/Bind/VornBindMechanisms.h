// Mechanisms built by the kernel's applications: HOBERMAN, expanding
// scissor structures around a curve; SPHEREPACK, spheres packed on a surface
// or a mesh; GEAR2DSWEEP, the steps of a planar gear design whose state
// lives between calls; TRUSSLATTICE, struts along edges or between points;
// JIGSAWPUZZLE, a piece laid over a surface or a model.
#ifndef KELMO_INTERP_VORN_BIND_MECHANISMS_H
#define KELMO_INTERP_VORN_BIND_MECHANISMS_H

#include "user_gear_sweep.h"
#include "vp.h"

VPObjectStruct *VornHoberGenExpandingMdl(VPObjectStruct *Crv, const double *Type,
                                         const double *Offset, const double *Scissors,
                                         const double *Cycles, const double *Pins,
                                         const double *Thickness, const double *A,
                                         const double *B, const double *C, const double *D);
VPObjectStruct *VornSpherePacking(VPObjectStruct *Obj, const double *Radius, const double *Seed,
                                  const double *Rounds);
VPObjectStruct *VrnTrussLatticeConstruct(VPObjectStruct *Geom, VPObjectStruct *Spheres,
                                         VPObjectStruct *Truss);
VPObjectStruct *VornJigsawPuzzle3D(VPObjectStruct *Obj, VPObjectStruct *Tile, const double *V,
                                   const double *W, const double *Number);
VPObjectStruct *VrnGear2DSweep(const double *Operation, VPObjectStruct *Params);
// GEAR2DSWEEP's state, for the tests that follow a protocol through it.
UserGr2DSwpStruct &VornBindGearSweepState();
// Frees what GEAR2DSWEEP's state holds and zeroes it (interpreter reset;
// also done at exit).
void VornBindFreeGearSweep();

#endif
