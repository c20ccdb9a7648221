// Volumetric models from trimmed surfaces, exploded objects and displacement
// textures: VMDLREV, VMDLSWP, RULEDVMDL, EXPLODE, SDDMMAP.
#ifndef KELMO_INTERP_VORN_BIND_VOLUMETRIC_H
#define KELMO_INTERP_VORN_BIND_VOLUMETRIC_H

#include "vp.h"

// Obj may be a list, nested to any depth; Rational counts as true for any value but 0.
VPObjectStruct *GenVMODELREVObject(VPObjectStruct *Obj, const double *AxisPt,
                                   const double *AxisDir, const double *Start,
                                   const double *End, const double *Rational);
// Scale is a curve or a number, Frame a curve, a vector or neither. The sign of Refine is ignored.
VPObjectStruct *GenVMODELSWEEPObject(VPObjectStruct *TrimSrf, VPObjectStruct *Axis,
                                     VPObjectStruct *Scale, VPObjectStruct *Frame,
                                     const double *Refine);
// When AsVModel rounds to 0, the result is a boundary model in place of the volume.
VPObjectStruct *GenRuledVMdlObject(VPObjectStruct *TrimSrf, VPObjectStruct *Srf,
                                   const double *AsVModel);
// Mode and Flags are rounded to integers.
VPObjectStruct *VornExplodeObject(VPObjectStruct *Obj, const double *Mode, const double *Dir,
                                  const double *Amount, const double *Center,
                                  const double *Flags);
// Polylines are refused with a message, like unsupported types.
VPObjectStruct *EvalDDMForSrf(VPObjectStruct *Obj, VPObjectStruct *Texture, const double *A,
                              const double *B, const double *N);

#endif
