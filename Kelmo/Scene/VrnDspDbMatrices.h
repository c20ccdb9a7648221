// Matrices of kernel objects seen through their scene objects (attribute 479).
#ifndef VRN_DSP_DB_MATRICES_H
#define VRN_DSP_DB_MATRICES_H

#include "misc.h"

struct VPObjectStruct;
class VrnDspDbObjectClass;
class VrnDspOglWindowPropsClass;

// Unit-matrix tolerances: the usual one and the strict one.
inline constexpr double kVrnDspUnitMatrixEps = 1e-5;
inline constexpr double kVrnDspStrictUnitMatrixEps = 1e-14;

// True when the kernel object's scene object has a matrix that is not the
// unit, or, for a list, when any element at any depth does.
bool VrnDspDbKernelObjHasMatrix(const VPObjectStruct *KernelObject);
// A new kernel object with every scene-object matrix applied (lists element
// by element), carrying a copy of the source's attributes; null for null.
VPObjectStruct *VrnDspDbCopyKernelObjTransformed(const VPObjectStruct *KernelObject);

// The object's centring matrix (VrnDspDbObjectClass::ComputeCenteringMatrix);
// Depth, when given, receives the depth of the centre in the view before the
// matrix puts the eye in the centre's plane.
bool VrnDspDbCenteringMatrix(VrnDspDbObjectClass *Object, VornHmgnMatType Out, double Scale,
                             const double *Centre, bool UndoOwn, bool ViewRotation,
                             bool FitClipping, double *Depth);
// The largest absolute coordinate of the corners of the object's leaves'
// boxes; false when no leaf has a box.
bool VrnDspDbBoxReach(const VrnDspDbObjectClass *Object, double *Reach);
// A view's clipping planes widened to hold a box of that reach when they do
// not (near and far ten times it, a perspective's near plane kept before its
// eye); true when they changed.
bool VrnDspDbFitClippingToReach(VrnDspOglWindowPropsClass &Props, double Reach);
// Every view fitted to an object shares its centring matrix, whose eye sits
// in the object's centre plane; a perspective view's eye there would stand
// inside the object, so its view keeps the centre's depth and steps back
// this far more (in the matrix's units).
inline constexpr double kVrnDspPerspectiveFitStandOff = 1.0;

#endif
