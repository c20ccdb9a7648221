// Curvature and differential analysis: CCRVTREVAL, SCRVTREVAL, SASYMPEVAL,
// CCRVTR, CINFLECT, CFNCRVTR, EVOLUTE, SCRVTR, SGAUSS, SMEAN, SFOCAL,
// SRFFFORM, TCRVTR, and the curvature loci CCRVTR1PT, SRADCRVTR, CIEXTREME,
// SPARABOLC, SUMBILIC, SFXCRVTRLN.
#ifndef KELMO_INTERP_VORN_BIND_CURVATURE_H
#define KELMO_INTERP_VORN_BIND_CURVATURE_H

#include "vp.h"

// Declares the handlers through which scripts ask for curvature. Numbers arrive by address as
// reals, and options such as Op, Dir and Form are rounded before use. A handler returns an object
// for the script, or null when an argument is refused or the kernel yields nothing. The trivariate
// query alone depends on earlier calls.
VPObjectStruct *EvalCurveCurvature(VPObjectStruct *CrvObj, const double *t);
// An InUV of 0 asks for directions in the parameter plane. The result lists each principal
// curvature followed by its direction.
VPObjectStruct *EvalSurfaceCurvature(VPObjectStruct *SrfObj, const double *u, const double *v,
                                     const double *InUV);
// Returns a list of zero, one or two directions.
VPObjectStruct *EvalSurfaceAsympDir(VPObjectStruct *SrfObj, const double *u, const double *v,
                                    const double *InUV);
// Op 1 gives the squared curvature as a planar curve, op 2 the parameters of the extremes, and any
// other op the curve cut at them.
VPObjectStruct *CrvCurvaturePts(VPObjectStruct *CrvObj, const double *Epsilon, const double *Op);
VPObjectStruct *CrvInflectionPts(VPObjectStruct *CrvObj, const double *Epsilon, const double *Op);
// A, B and C mean different things for scalar curves: the sample count is C there and A otherwise.
VPObjectStruct *CrvCurvatureFunction(VPObjectStruct *CrvObj, const double *A, const double *B,
                                     const double *C);
// Accepts a curve or a surface only.
VPObjectStruct *FreeformEvolute(VPObjectStruct *Obj);
// A Dir that is neither U nor V selects the bound over all directions.
VPObjectStruct *SrfCurvatureBounds(VPObjectStruct *SrfObj, const double *PtType,
                                   const double *Dir);
VPObjectStruct *SrfGaussCurvature(VPObjectStruct *SrfObj, const double *NumerOnly);
VPObjectStruct *SrfMeanCurvature(VPObjectStruct *SrfObj, const double *Numer);
VPObjectStruct *SrfIsoFocalSrf(VPObjectStruct *SrfObj, const double *Dir);
VPObjectStruct *SrfFundamentalForms(VPObjectStruct *SrfObj, const double *Form);
// Op -1 prepares the trivariate's differential fields (kept until op 0 or the
// next op -1), 1 the gradient, 2 the Hessian, 3 the principal curvatures at Pt.
VPObjectStruct *TrivIsoContourCurvature(VPObjectStruct *TVObj, const double *Pt,
                                        const double *Op);

VPObjectStruct *CrvCrvtrByOneCtlPt(VPObjectStruct *CrvObj, const double *A, const double *B,
                                   const double *C, const double *D, const double *E,
                                   const double *F);
VPObjectStruct *SrfRadialCurvature(VPObjectStruct *SrfObj, const double *ViewDir,
                                   const double *A, const double *B, const double *C);
VPObjectStruct *ImplicitCrvExtreme(VPObjectStruct *SrfObj, const double *Dir, const double *A,
                                   const double *B);
VPObjectStruct *ParabolicCurvesOnSrf(VPObjectStruct *SrfObj, const double *A, const double *B,
                                     const double *C, const double *D);
VPObjectStruct *SrfUmbilicPts(VPObjectStruct *SrfObj, const double *A, const double *B);
VPObjectStruct *SrfFixedCurvatureLines(VPObjectStruct *SrfObj, const double *A, const double *B,
                                       const double *C, const double *D, const double *E);

#endif
