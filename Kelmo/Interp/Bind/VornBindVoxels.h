// Voxel models and volumetric models: VOXELIZE, VOXELOPER, VMSLICE,
// VMBLENDPLN, VMBLENDPT, VMENCFIELD, VMCLASSIFY.
#ifndef KELMO_INTERP_VORN_BIND_VOXELS_H
#define KELMO_INTERP_VORN_BIND_VOXELS_H

#include "vp.h"

// Declares the script-callable operations on voxel data and volumetric models, each taking and
// returning objects as VPObjectStruct pointers. Numeric arguments arrive by address as const
// double pointers, and names as plain C strings.
VPObjectStruct *VrnVolumeVoxelizeObject(VPObjectStruct *Obj, VPObjectStruct *Params);
VPObjectStruct *VrnVolumeVoxelOperation(VPObjectStruct *Voxels, const double *Operation,
                                        VPObjectStruct *Param);
VPObjectStruct *VrnVolumePlanarSlicer(VPObjectStruct *Geom, const double *Method,
                                      const char *FileName, VPObjectStruct *Levels,
                                      VPObjectStruct *Params);
VPObjectStruct *VrnVMdlClassifyGeometry(VPObjectStruct *Model, VPObjectStruct *Geom,
                                        const char *AttrName);
VPObjectStruct *VrnVMdlPlanarBlendPlaneSlice(VPObjectStruct *VModel, const char *FileName,
                                             const double *Z, VPObjectStruct *Size);
// Pt is a bare pointer that carries no length, so the signature cannot tell a caller who passes
// too few coordinates; the same holds for the other double pointers here.
VPObjectStruct *VrnVMdlBlendXYZPt(VPObjectStruct *VModel, const double *Operation,
                                  const double *Pt);
VPObjectStruct *VrnVMdlEncodeVolField(VPObjectStruct *VModel, VPObjectStruct *Exprs,
                                      const double *R, const double *S);

#endif
