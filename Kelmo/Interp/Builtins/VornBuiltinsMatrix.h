// Built-ins that build and take apart matrices: MATPOSDIR, MATDECOMP,
// MATDECOMP2, MATRECOMP, HOMOMAT, PROJMAT, RFLCTMAT. Each returns a new object
// or, after a message to the interpreter output, nothing.
#ifndef KELMO_INTERP_VORN_BUILTINS_MATRIX_H
#define KELMO_INTERP_VORN_BUILTINS_MATRIX_H

#include "vp.h"

VPObjectStruct *GenMatObjectPosDir(const double *Pos, const double *Dir, const double *UpDir);
VPObjectStruct *GetMatTransDecomp(VPObjectStruct *MatObj);
VPObjectStruct *GetMatTransDecomp2(VPObjectStruct *MatObj);
VPObjectStruct *GetMatTransRecomp(VPObjectStruct *Factors);
VPObjectStruct *GenMatObjectGeneric(VPObjectStruct *Rows);
VPObjectStruct *GenMatProjectionMat(const double *Plane, const double *EyeDir, const double *EyeW);
VPObjectStruct *GenMatReflectionMat(const double *Plane);

#endif
