/* 4x4 matrices (row vectors, translation in the last row) and object transforms. */
#ifndef VORN_GEOM_H
#define VORN_GEOM_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

VORN_API void MatGenUnitMat(VornHmgnMatType Mat);
VORN_API VornBType MatIsUnitMatrix(VornHmgnMatType Mat, double Eps);
VORN_API void MatGenMatTrans(double Tx, double Ty, double Tz, VornHmgnMatType Mat);
VORN_API void MatGenMatUnifScale(double Scale, VornHmgnMatType Mat);
VORN_API void MatGenMatScale(double Sx, double Sy, double Sz, VornHmgnMatType Mat);
/* Rotations by an angle in radians (the "1" forms) or by its sine and cosine. */
VORN_API void MatGenMatRotX1(double Teta, VornHmgnMatType Mat);
VORN_API void MatGenMatRotY1(double Teta, VornHmgnMatType Mat);
VORN_API void MatGenMatRotZ1(double Teta, VornHmgnMatType Mat);
VORN_API void MatGenMatRotX(double CosTeta, double SinTeta, VornHmgnMatType Mat);
VORN_API void MatGenMatRotY(double CosTeta, double SinTeta, VornHmgnMatType Mat);
VORN_API void MatGenMatRotZ(double CosTeta, double SinTeta, VornHmgnMatType Mat);
VORN_API void MatCopy(VornHmgnMatType Dst, VornHmgnMatType Src);
/* Result = A * B (A applied first); Result may alias A or B. */
VORN_API void MatMultTwo4by4(VornHmgnMatType Result, VornHmgnMatType A, VornHmgnMatType B);
VORN_API void MatAddTwo4by4(VornHmgnMatType Result, VornHmgnMatType A, VornHmgnMatType B);
VORN_API void MatSubTwo4by4(VornHmgnMatType Result, VornHmgnMatType A, VornHmgnMatType B);
VORN_API void MatScale4by4(VornHmgnMatType Result, VornHmgnMatType A, const double *Scale);
VORN_API void MatTranspMatrix(VornHmgnMatType M, VornHmgnMatType Result);
/* False (reported) when M is singular. Result may alias M. */
VORN_API VornBType MatInverseMatrix(VornHmgnMatType M, VornHmgnMatType Result);
VORN_API double MatDetMatrix(VornHmgnMatType M);
/* Point (w = 1) and vector (w = 0) times the matrix; Result may alias Pt. */
VORN_API void MatMultPtby4by4(double Result[3], const double Pt[3], VornHmgnMatType Mat);
VORN_API void MatMultVecby4by4(double Result[3], const double Vec[3], VornHmgnMatType Mat);
/* Homogeneous 4-vector times the matrix. */
VORN_API void MatMultWVecby4by4(double Result[4], const double Vec[4], VornHmgnMatType Mat);
/* Decompositions of an affine matrix. */
VORN_API double MatScaleFactorMatrix(VornHmgnMatType M);
VORN_API void MatRotateFactorMatrix(VornHmgnMatType M, VornHmgnMatType RotMat);
VORN_API void MatTranslateFactorMatrix(VornHmgnMatType M, double Trans[3]);

/* A transformed copy of any object (freeforms by their control points, planes by
 * the inverse transpose, lists member by member); null (reported) on failure. */
VORN_API VPObjectStruct *GMTransformObject(const VPObjectStruct *Obj, VornHmgnMatType Mat);
VORN_API VPObjectStruct *GMTransformObjectList(const VPObjectStruct *Obj, VornHmgnMatType Mat);
VORN_API void GMTransformObjectInPlace(VPObjectStruct *Obj, VornHmgnMatType Mat);
/* Transforms the control points of freeform records in place. */
VORN_API void CagdCrvMatTransform(CagdCrvStruct *Crv, VornHmgnMatType Mat);
VORN_API void CagdSrfMatTransform(CagdSrfStruct *Srf, VornHmgnMatType Mat);
VORN_API void TrivTVMatTransform(TrivTVStruct *TV, VornHmgnMatType Mat);
VORN_API void TrngTriSrfMatTransform(TrngTriangSrfStruct *TriSrf, VornHmgnMatType Mat);
VORN_API void MvarMVMatTransform(MvarMVStruct *MV, VornHmgnMatType Mat);
VORN_API void TrimSrfMatTransform(TrimSrfStruct *TrimSrf, VornHmgnMatType Mat);
VORN_API void MdlModelMatTransform(MdlModelStruct *Model, VornHmgnMatType Mat);
VORN_API void VMdlVModelMatTransform(VMdlVModelStruct *VModel, VornHmgnMatType Mat);
/* Control points stored as coordinate arrays (weight first for rational types). */
VORN_API void CagdMatTransformPoints(double * const Points[CAGD_MAX_PT_SIZE], int NumPts,
                                     CagdPointType PType, VornHmgnMatType Mat);

/* ---- Small vector helpers shared by the kernel. */
VORN_API double GMVecLength(const double V[3]);
/* Normalises in place; a vector shorter than 1e-30 is left as it is and the
 * warning "Attempt to normalize a zero length vector\n" is sent. */
VORN_API void GMVecNormalize(double V[3]);
VORN_API void GMVecCrossProd(double Res[3], const double V1[3], const double V2[3]);
VORN_API double GMVecDotProd(const double V1[3], const double V2[3]);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_H */
