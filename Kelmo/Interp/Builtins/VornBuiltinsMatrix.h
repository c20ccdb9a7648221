// Built-ins that build and take apart matrices: ROTX, ROTY, ROTZ, ROTVEC,
// ROTZ2V2, ROTZ2V, ROTV2V, TRANS, SCALE, MATPOSDIR, MATDECOMP, MATDECOMP2,
// MATRECOMP, HOMOMAT, PROJMAT, RFLCTMAT. Each returns a new object
// or, after a message to the interpreter output, nothing.
#ifndef KELMO_INTERP_VORN_BUILTINS_MATRIX_H
#define KELMO_INTERP_VORN_BUILTINS_MATRIX_H

#include "vp.h"

// Rotations by Angle degrees about an axis (the key frames' and the transform
// panel's unit), counter-clockwise looking against the axis.
VPObjectStruct *GenMatRotX(const double *Angle);
VPObjectStruct *GenMatRotY(const double *Angle);
VPObjectStruct *GenMatRotZ(const double *Angle);
VPObjectStruct *GenMatRotVec(const double *Axis, const double *Angle);
// +Z to Dir, with +X turned toward RefDir; +Z to Dir; the smallest rotation of
// From's direction onto To's (a half turn about a perpendicular axis for
// opposite ones). A zero vector has no direction: refused, nothing made.
VPObjectStruct *GenMatRotZ2Dir2(const double *Dir, const double *RefDir);
VPObjectStruct *GenMatRotZ2Dir(const double *Dir);
VPObjectStruct *GenMatRotV2V(const double *From, const double *To);
VPObjectStruct *GenMatMap3Pts2Eqltrl(const double *Pt1, const double *Pt2, const double *Pt3);
VPObjectStruct *GenMatTrans(const double *Offset);
VPObjectStruct *GenMatScale(const double *Factors);
VPObjectStruct *GenMatObjectPosDir(const double *Pos, const double *Dir, const double *UpDir);
VPObjectStruct *GetMatTransDecomp(VPObjectStruct *MatObj);
VPObjectStruct *GetMatTransDecomp2(VPObjectStruct *MatObj);
VPObjectStruct *GetMatTransRecomp(VPObjectStruct *Factors);
VPObjectStruct *GenMatObjectGeneric(VPObjectStruct *Rows);
VPObjectStruct *GenMatProjectionMat(const double *Plane, const double *EyeDir, const double *EyeW);
VPObjectStruct *GenMatReflectionMat(const double *Plane);

#endif
