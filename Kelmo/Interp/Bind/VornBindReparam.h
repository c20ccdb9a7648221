// Reparametrisation, reversal and merging: AREPARAM, CREPARAM, SREPARAM,
// TREPARAM, MREPARAM, SREVERSE, SMERGE, MMERGE, MERGETYPE.
#ifndef KELMO_INTERP_VORN_BIND_REPARAM_H
#define KELMO_INTERP_VORN_BIND_REPARAM_H

#include "vp.h"

// Declares free functions that take interpreter objects and hand back an object, with numeric
// arguments passed as pointers to double. That holds for selectors such as Dir and Type as much as
// for measured values such as Tolerance. A curve has a single parameter, so its call takes only A
// and B, while the surface, trivariate and multivariate calls also take Dir. No shared state is
// declared here.
VPObjectStruct *AnimReparametrization(VPObjectStruct *Obj, const double *T0, const double *T1);
VPObjectStruct *CrvReparametrization(VPObjectStruct *CrvObj, const double *A, const double *B);
VPObjectStruct *SrfReparametrization(VPObjectStruct *SrfObj, const double *Dir, const double *A,
                                     const double *B);
VPObjectStruct *TrivReparametrization(VPObjectStruct *TVObj, const double *Dir, const double *A,
                                      const double *B);
VPObjectStruct *MvarReparametrization(VPObjectStruct *MVObj, const double *Dir, const double *A,
                                      const double *B);
VPObjectStruct *SurfaceReverse(VPObjectStruct *SrfObj);
VPObjectStruct *MergeSrfSrf(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *Dir,
                            const double *Edge);
VPObjectStruct *MergeMVMV(VPObjectStruct *MV1, VPObjectStruct *MV2, const double *Dir,
                          const double *Discont);
VPObjectStruct *MergeTypeObjHierarchy(VPObjectStruct *Obj, const double *Type,
                                      const double *Tolerance, const double *Dir);

#endif
