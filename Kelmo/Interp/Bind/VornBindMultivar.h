// Multivariates: MBEZIER, MPOWER, MBSPLINE (construction), MDIVIDE, MREGION,
// MREFINE, MDERIVE, MPROMOTE, MREVERSE, MFROMMV, MFROMMESH, MEVAL.
#ifndef KELMO_INTERP_VORN_BIND_MULTIVAR_H
#define KELMO_INTERP_VORN_BIND_MULTIVAR_H

#include "vp.h"

// The signatures here share one shape: objects and lists come in as VPObjectStruct pointers,
// scalars as const double pointers, even where the value is a direction or an index, and one
// object pointer comes back.
VPObjectStruct *GenBezierMVObject(VPObjectStruct *Lengths, VPObjectStruct *Points);
VPObjectStruct *GenPowerMVObject(VPObjectStruct *Lengths, VPObjectStruct *Points);
VPObjectStruct *GenBsplineMVObject(VPObjectStruct *Lengths, VPObjectStruct *Orders,
                                   VPObjectStruct *Points, VPObjectStruct *KnotLists);
VPObjectStruct *DivideMultivarObject(VPObjectStruct *MVObj, const double *Dir, const double *t);
// Takes two parameter values where DivideMultivarObject takes one; t1 and t2 have the same type,
// so the compiler does not notice when they are swapped.
VPObjectStruct *RegionFromMultivarObject(VPObjectStruct *MVObj, const double *Dir,
                                         const double *t1, const double *t2);
VPObjectStruct *RefineMultivarObject(VPObjectStruct *MVObj, const double *Dir,
                                     const double *Replace, VPObjectStruct *KnotList);
VPObjectStruct *DeriveMultivarObject(VPObjectStruct *MVObj, const double *Dir);
VPObjectStruct *PromoteMultiVar(VPObjectStruct *MVObj, VPObjectStruct *Params);
VPObjectStruct *ReverseMultiVar(VPObjectStruct *MVObj, const double *A, const double *B);
VPObjectStruct *MultiVarFromMultiVar(VPObjectStruct *MVObj, const double *Dir, const double *t);
// The signature equals that of MultiVarFromMultiVar, with Index in the place of t, so a call to
// the wrong one of the two still compiles.
VPObjectStruct *MultiVarFromMVMesh(VPObjectStruct *MVObj, const double *Dir,
                                   const double *Index);
VPObjectStruct *EvalMultiVarObject(VPObjectStruct *MVObj, VPObjectStruct *Params);

#endif
