// Matrices of kernel objects seen through their scene objects (attribute 479).
#ifndef VRN_DSP_DB_MATRICES_H
#define VRN_DSP_DB_MATRICES_H

#include "misc.h"

struct VPObjectStruct;

// Unit-matrix tolerances: the usual one and the strict one.
inline constexpr double kVrnDspUnitMatrixEps = 1e-5;
inline constexpr double kVrnDspStrictUnitMatrixEps = 1e-14;

// True when the kernel object's scene object has a matrix that is not the
// unit, or, for a list, when any element at any depth does.
bool VrnDspDbKernelObjHasMatrix(const VPObjectStruct *KernelObject);
// A new kernel object with every scene-object matrix applied (lists element
// by element), carrying a copy of the source's attributes; null for null.
VPObjectStruct *VrnDspDbCopyKernelObjTransformed(const VPObjectStruct *KernelObject);

#endif
