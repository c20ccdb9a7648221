// Evaluation, subdivision, refinement and derived freeforms: CEVAL, SEVAL,
// TEVAL, TVOLUME, CDIVIDE, SDIVIDE, SDIVCRV, TDIVIDE, CREGION, SREGION,
// TREGION, CREFINE, SREFINE, TREFINE, CDERIVE, SDERIVE, TDERIVE, CINTEG,
// SINTEG, CMOEBIUS, SMOEBIUS, SNRMLSRF, CNRMLCRV, SNORMAL, CNORMAL, STANGENT,
// CTANGENT, CSURFACE, CMESH, STRIVAR, SMESH, TREVERSE, MOMENT.
#ifndef KELMO_INTERP_VORN_BIND_EVAL_H
#define KELMO_INTERP_VORN_BIND_EVAL_H

#include "vp.h"

// Evaluation, normals, tangents, moments, volume.
VPObjectStruct *EvalCurveObject(VPObjectStruct *CrvObj, const double *t);
// Also takes a trimmed surface, which is evaluated on its underlying surface. Returns null when
// the evaluation fails.
VPObjectStruct *EvalSurfaceObject(VPObjectStruct *SrfObj, const double *u, const double *v);
// The result has the point type of the trivariate, as it has that of the curve or surface in the
// two functions above.
VPObjectStruct *EvalTrivarObject(VPObjectStruct *TVObj, const double *u, const double *v,
                                 const double *w);
// Returns a plain number, not an object; Absolute is a flag that is off when it rounds to zero.
double EvalTrivarVolume(VPObjectStruct *TVObj, const double *Absolute);
// Trimmed surfaces are accepted. Failure is reported as a nonfatal error and gives null, as it
// does for the other normals and tangents.
VPObjectStruct *NormalSurfaceObject(VPObjectStruct *SrfObj, const double *u, const double *v);
VPObjectStruct *NormalCurveObject(VPObjectStruct *CrvObj, const double *t);
// Dir selects the parameter direction of the tangent, and Normalize is a flag that is off when it
// rounds to zero.
VPObjectStruct *TangentSurfaceObject(VPObjectStruct *SrfObj, const double *Dir, const double *u,
                                     const double *v, const double *Normalize);
VPObjectStruct *TangentCurveObject(VPObjectStruct *CrvObj, const double *t,
                                   const double *Normalize);
// Order must round to 0, for a point, or 1, for a vector; other orders are reported and give null.
VPObjectStruct *ComputeCrvMoments(VPObjectStruct *CrvObj, const double *Order);

// Subdivision, regions, refinement.
VPObjectStruct *DivideCurveObject(VPObjectStruct *CrvObj, const double *t);
VPObjectStruct *DivideSurfaceObject(VPObjectStruct *SrfObj, const double *Dir, const double *t);
VPObjectStruct *DivideSurfaceAtCurve(VPObjectStruct *SrfObj, VPObjectStruct *CrvObj);
VPObjectStruct *DivideTrivarObject(VPObjectStruct *Obj, const double *Dir, const double *t);
VPObjectStruct *RegionFromCurveObject(VPObjectStruct *CrvObj, const double *t1, const double *t2);
VPObjectStruct *RegionFromSurfaceObject(VPObjectStruct *SrfObj, const double *Dir,
                                        const double *t1, const double *t2);
VPObjectStruct *RegionFromTrivarObject(VPObjectStruct *TVObj, const double *Dir,
                                       const double *t1, const double *t2);
VPObjectStruct *RefineCurveObject(VPObjectStruct *CrvObj, const double *Replace,
                                  VPObjectStruct *KnotList);
VPObjectStruct *RefineSurfaceObject(VPObjectStruct *SrfObj, const double *Dir,
                                    const double *Replace, VPObjectStruct *KnotList);
VPObjectStruct *RefineTrivarObject(VPObjectStruct *TVObj, const double *Dir,
                                   const double *Replace, VPObjectStruct *KnotList);

// Derived freeforms.
VPObjectStruct *DeriveCurveObject(VPObjectStruct *CrvObj);
// Dir is rounded to a direction. This and the other derived freeforms return null when the kernel
// gives no result.
VPObjectStruct *DeriveSurfaceObject(VPObjectStruct *SrfObj, const double *Dir);
VPObjectStruct *DeriveTrivarObject(VPObjectStruct *TVObj, const double *Dir);
VPObjectStruct *IntegrateCurveObject(VPObjectStruct *CrvObj);
VPObjectStruct *IntegrateSurfaceObject(VPObjectStruct *SrfObj, const double *Dir);
VPObjectStruct *MoebiusCurveTrans(VPObjectStruct *CrvObj, const double *C);
// C comes before Dir here, while the other functions of this group take the direction first. Both
// are const double pointers, so the compiler will not notice a swap.
VPObjectStruct *MoebiusSurfaceTrans(VPObjectStruct *SrfObj, const double *C, const double *Dir);
// Yields a surface for the whole normal field, not the vector at one parameter pair that
// NormalSurfaceObject gives.
VPObjectStruct *SurfaceNormalObject(VPObjectStruct *SrfObj);
VPObjectStruct *CurveNormalObject(VPObjectStruct *CrvObj);
// Takes triangular, trimmed and plain surfaces; a trimmed one is cut as if it had no trimming
// curves.
VPObjectStruct *CurveFromSurface(VPObjectStruct *Obj, const double *Dir, const double *t);
// Index counts control mesh lines from 0, and one outside the mesh is reported and gives null.
VPObjectStruct *CurveFromSrfMesh(VPObjectStruct *SrfObj, const double *Dir, const double *Index);
// Here t is a parameter value of the trivariate, whereas SurfaceFromTrivMesh takes the index of a
// layer of control points.
VPObjectStruct *SurfaceFromTrivar(VPObjectStruct *TVObj, const double *Dir, const double *t);
VPObjectStruct *SurfaceFromTrivMesh(VPObjectStruct *TVObj, const double *Dir,
                                    const double *Index);
// A negative Dir2 means that only Dir1 is used. The whole chain of trivariates is processed and
// comes back in the opposite order.
VPObjectStruct *ReverseTrivar(VPObjectStruct *TVObj, const double *Dir1, const double *Dir2);

#endif
