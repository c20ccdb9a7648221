/* Trivariates: freeform volumes. */
#ifndef VORN_TRIV_H
#define VORN_TRIV_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

typedef enum {
    TRIV_TVUNDEF_TYPE = 1220,
    TRIV_TVBEZIER_TYPE = 1221,
    TRIV_TVBSPLINE_TYPE = 1222,
    TRIV_TVPOWER_TYPE = 1223
} TrivGeomType;

typedef struct TrivTVStruct {
    struct TrivTVStruct *Pnext;
    VornAttribStruct *Attr;
    TrivGeomType GType;
    CagdPointType PType;
    int ULength, VLength, WLength;
    int UVPlane; /* ULength * VLength */
    int UOrder, VOrder, WOrder;
    VornBType UPeriodic, VPeriodic, WPeriodic;
    double *Points[CAGD_MAX_PT_SIZE]; /* index = w * UVPlane + v * ULength + u */
    double *UKnotVector, *VKnotVector, *WKnotVector;
} TrivTVStruct;

#define TRIV_MESH_UVW(TV, i, j, k) ((i) + (TV)->ULength * (j) + (TV)->UVPlane * (k))

VORN_API TrivTVStruct *TrivTVNew(TrivGeomType GType, CagdPointType PType, int ULength,
                                 int VLength, int WLength);
VORN_API TrivTVStruct *TrivBzrTVNew(int ULength, int VLength, int WLength, CagdPointType PType);
VORN_API TrivTVStruct *TrivBspTVNew(int ULength, int VLength, int WLength, int UOrder,
                                    int VOrder, int WOrder, CagdPointType PType);
VORN_API TrivTVStruct *TrivBspPeriodicTVNew(int ULength, int VLength, int WLength, int UOrder,
                                            int VOrder, int WOrder, VornBType UPeriodic,
                                            VornBType VPeriodic, VornBType WPeriodic,
                                            CagdPointType PType);
VORN_API TrivTVStruct *TrivPwrTVNew(int ULength, int VLength, int WLength, CagdPointType PType);
VORN_API TrivTVStruct *TrivTVCopy(const TrivTVStruct *TV);
VORN_API TrivTVStruct *TrivTVCopyList(const TrivTVStruct *TVList);
VORN_API void TrivTVFree(TrivTVStruct *TV);
VORN_API void TrivTVFreeList(TrivTVStruct *TVList);

/* ======================================================================
 * Trivariate mathematics: evaluation, iso-surfaces, refinement,
 * subdivision, regions, derivatives and degree raising.
 *
 * The rules of the surface mathematics (cagd.h) hold in three directions:
 * Dir is CAGD_CONST_U_DIR, CAGD_CONST_V_DIR or CAGD_CONST_W_DIR (else
 * CAGD_ERR_DIR_NOT_CONST_UV); Bezier and power domains are [0, 1]^3; a
 * parameter outside the domain (beyond CAGD_PARAM_TOL) reports
 * CAGD_ERR_U_NOT_IN_SRF, CAGD_ERR_V_NOT_IN_SRF or, for w,
 * CAGD_ERR_WRONG_DOMAIN. Failures go through VornTrivFatalError (curve
 * routines used on the way report through the CAGD handler).
 * ====================================================================== */

VORN_API VornBType TrivTVDomain(const TrivTVStruct *TV, double *UMin, double *UMax,
                                double *VMin, double *VMax, double *WMin, double *WMax);

/* The point in the trivariate's point type (weight first, homogeneous when
 * rational). TrivTVEval returns a per-thread buffer valid until the next
 * trivariate evaluation on the same thread, or null on failure. */
VORN_API double *TrivTVEval(const TrivTVStruct *TV, double u, double v, double w);
VORN_API VornBType TrivTVEvalToData(const TrivTVStruct *TV, double u, double v, double w,
                                    double *Buf);
/* Evaluates TV at every (UParams[i], VParams[j], WParams[k]) of a tensor grid,
 * as CagdSrfEvalGrid does for surfaces: each parameter's basis is computed
 * once, the mesh is contracted into one surface mesh per w and then into one
 * iso-curve per v, and nothing is allocated per point.
 * - The parameter lists (counts >= 1) lie in the domain, in any order.
 * - Points: 3 * NumU * NumV * NumW doubles owned by the caller; point
 *   (i, j, k) at Points[3 * ((k * NumV + j) * NumU + i)], Euclidean (divided
 *   by the weight, coordinates past the third left out, missing ones 0).
 * - DuPoints, DvPoints, DwPoints: the partial derivatives in the same layout,
 *   each null to skip.
 * Returns FALSE, reported, as CagdSrfEvalGrid does (a w outside the domain
 * is CAGD_ERR_WRONG_DOMAIN). */
VORN_API VornBType TrivTVEvalGrid(const TrivTVStruct *TV, const double *UParams, int NumU,
                                  const double *VParams, int NumV, const double *WParams,
                                  int NumW, double *Points, double *DuPoints, double *DvPoints,
                                  double *DwPoints);

/* ---- Surfaces out of trivariates, of the trivariate's kind and point type.
 * The surface's (u, v) are the remaining directions in order: (v, w) for a
 * constant u, (u, w) for v, (u, v) for w. */
/* The iso-surface at t of direction Dir. OrientBoundary TRUE: a surface on
 * the domain's boundary is oriented so that its normal points out of the
 * volume (for a trivariate of positive Jacobian); its u is reversed where
 * needed. */
VORN_API CagdSrfStruct *TrivSrfFromTV(const TrivTVStruct *TV, double t, CagdSrfDirType Dir,
                                      VornBType OrientBoundary);
/* Layer Index of the control mesh across Dir (CAGD_ERR_INDEX_NOT_IN_MESH outside). */
VORN_API CagdSrfStruct *TrivSrfFromMesh(const TrivTVStruct *TV, int Index, CagdSrfDirType Dir);
/* The six boundary surfaces u-min, u-max, v-min, v-max, w-min, w-max, facing
 * out; on failure none is kept. */
VORN_API VornBType TrivBndrySrfsFromTV(const TrivTVStruct *TV, CagdSrfStruct *Srfs[6]);

/* ---- Refinement, subdivision, regions (as for surfaces). */
VORN_API TrivTVStruct *TrivTVRefineAtParams(const TrivTVStruct *TV, CagdSrfDirType Dir,
                                            VornBType Replace, const double *Knots, int n);
/* Two trivariates split at t strictly inside, the first linked to the second. */
VORN_API TrivTVStruct *TrivTVSubdivAtParam(const TrivTVStruct *TV, double t, CagdSrfDirType Dir);
VORN_API TrivTVStruct *TrivTVRegionFromTV(const TrivTVStruct *TV, double t1, double t2,
                                          CagdSrfDirType Dir);

/* ---- Derivatives and degree raising. */
/* The partial derivative by Dir: polynomial exact (one order less); rational
 * by the quotient rule as for surfaces (orders 2 Order - 1). */
VORN_API TrivTVStruct *TrivTVDerive(const TrivTVStruct *TV, CagdSrfDirType Dir);
VORN_API TrivTVStruct *TrivTVDegreeRaise(const TrivTVStruct *TV, CagdSrfDirType Dir);
VORN_API TrivTVStruct *TrivTVDegreeRaiseN(const TrivTVStruct *TV, CagdSrfDirType Dir,
                                          int NewOrder);

/* Sameness up to a tolerance: the same kind, point type, orders, lengths and
 * periodicity, and knots and control points that differ by less than Eps. */
VORN_API VornBType TrivTVsSame(const TrivTVStruct *TV1, const TrivTVStruct *TV2, double Eps);

/* ---- Trivariate primitives and sweeps (E3 unless the surface is rational;
 * failures reported, null). */
/* The trilinear Bezier trivariate with these corners: the bottom (w = 0)
 * counter-clockwise (u, v) = (0, 0), (1, 0), (1, 1), (0, 1), then the top. */
VORN_API TrivTVStruct *TrivNSPrimGenBox(const double Corners[8][3]);
/* The box through six face centres, given as the -u, +u, -v, +v, -w, +w faces:
 * C + f(u) + g(v) + h(w) with C their mean and each part the quadratic through
 * its two centres less C and 0 halfway, so that the centre of each face is its
 * point. A Bezier trivariate of Order (at least 3) in every direction. */
VORN_API TrivTVStruct *TrivNSPrimGenBox2(const double FaceCentres[6][3], int Order);
/* Srf swept along Vec: w layers Srf and Srf + Vec, raised to WOrder along w
 * when WOrder > 2. An open B-spline in u and v over Srf's domain. */
VORN_API TrivTVStruct *TrivExtrudeTV(const CagdSrfStruct *Srf, const VornVecType Vec, int WOrder);
/* Srf swept up Z with a twist: Layers (>= 2) w layers, layer j the surface
 * turned about Z by t Angle degrees and lifted by t, t = j / (Layers - 1);
 * order min(Layers, 4) along w over uniform open knots. */
VORN_API TrivTVStruct *TrivZTwistExtrudeSrf(const CagdSrfStruct *Srf, int Layers, double Angle);

/* ---- A single control point by its indices (from 0), read or written as
 * CagdEditSingleCrvPt does; FALSE (reported) outside the mesh. */
VORN_API VornBType TrivEditSingleTVPt(TrivTVStruct *TV, CagdCtlPtStruct *CtlPt, int UIndex,
                                      int VIndex, int WIndex, VornBType Write);
/* Whether Pt lies in the trivariate's image (some (u, v, w) maps onto it):
 * 1 or 0. A preparation made by TrivTVPointInclusionPrep (Mode > 0) for a
 * trivariate is used by later queries on it (it keeps a copy and is ignored
 * for other geometry) until TrivTVPointInclusionFree (any Mode) releases it. */
VORN_API int TrivTVPointInclusion(const TrivTVStruct *TV, const double *Pt);
VORN_API VornBType TrivTVPointInclusionPrep(const TrivTVStruct *TV, int Mode);
VORN_API VornBType TrivTVPointInclusionFree(const TrivTVStruct *TV, int Mode);
/* ---- Volume, reversal and exchange of directions. */
/* The integral of the Jacobian determinant det(Tu, Tv, Tw) over the domain;
 * Absolute integrates its absolute value instead. Gauss-Legendre quadrature
 * over every knot box: exact (to rounding) for the signed volume of
 * polynomial trivariates; rational ones take 3 k + 4 points per knot interval
 * (k the largest order, at most 32), which is accurate to about 1e-9 relative
 * for moderate weights. The absolute form is exact only where the Jacobian
 * keeps its sign. 0 (reported) on failure. */
VORN_API double TrivTVVolume(const TrivTVStruct *TV, VornBType Absolute);
/* The same trivariate with direction Dir running backwards over the same domain. */
VORN_API TrivTVStruct *TrivTVReverseDir(const TrivTVStruct *TV, CagdSrfDirType Dir);
/* The same trivariate with directions Dir1 and Dir2 exchanged (orders, knots
 * and mesh); equal directions are refused (CAGD_ERR_DIR_NOT_VALID). */
VORN_API TrivTVStruct *TrivTVReverse2Dirs(const TrivTVStruct *TV, CagdSrfDirType Dir1,
                                          CagdSrfDirType Dir2);

/* A Bezier trivariate as a B-spline of Order = Length in every direction over
 * [0, 1]^3 (attributes copied); another kind is refused. */
VORN_API TrivTVStruct *TrivCnvrtBzr2BspTV(const TrivTVStruct *TV);

/* ---- Compatibility and morphing (failures reported, FALSE / null). */
/* Brings *TV1 and *TV2 to one point type and, per direction, with Same?Order
 * to the larger order (exact raising) and with Same?KV (unless both are
 * Bezier) to open ends, *TV2's domain mapped onto *TV1's and the union of
 * both interior knot sequences (exact insertion). The records are replaced
 * (the old ones freed) only on success. */
VORN_API VornBType TrivMakeTVsCompatible(TrivTVStruct **TV1, TrivTVStruct **TV2,
                                         VornBType SameUOrder, VornBType SameVOrder,
                                         VornBType SameWOrder, VornBType SameUKV,
                                         VornBType SameVKV, VornBType SameWKV);
/* (1 - t) TV1 + t TV2 control point by control point (homogeneous) and knot
 * by knot: the two must have the same kind, point type, orders, lengths and
 * periodicity (CAGD_ERR_SRFS_INCOMPATIBLE otherwise). */
VORN_API TrivTVStruct *TrivTwoTVsMorphing(const TrivTVStruct *TV1, const TrivTVStruct *TV2,
                                          double t);

/* ---- Trivariates from surfaces, points and revolutions (failures
 * reported through the trivariate handler, null). */
/* The surfaces of the chain SrfList (at least two, made compatible on
 * copies) as the control layers of the w direction, of order WOrder (at
 * most their number) and end condition EndCond (CAGD_END_COND_OPEN, _FLOAT
 * or _PERIODIC) over [0, 1]. WParams (when not null) receives a VornMalloc'ed
 * array of the layers' Greville parameters. */
VORN_API TrivTVStruct *TrivTVFromSrfs(const CagdSrfStruct *SrfList, int WOrder, int EndCond,
                                      double **WParams);
/* The trivariate of order WOrder along w that passes through the surfaces of
 * SrfList at the parameters WParams (or, when null, at parameters of the
 * parametrisation ParamType over the surfaces' mesh centres); periodic when
 * EndCond is CAGD_END_COND_PERIODIC. */
VORN_API TrivTVStruct *TrivTVInterpolateSrfs(const CagdSrfStruct *SrfList, int WOrder,
                                             int EndCond, CagdParametrizationType ParamType,
                                             const double *WParams);
/* The control mesh of PtGrid read as a grid of points (Euclidean) at uniform
 * parameters, interpolated (a length of 0 or the grid's size) or fitted in
 * the least-squares sense by a B-spline trivariate of the given orders and
 * lengths (each at most the grid's size). */
VORN_API TrivTVStruct *TrivTVInterpPts(const TrivTVStruct *PtGrid, int UOrder, int VOrder,
                                       int WOrder, int ULength, int VLength, int WLength);
/* Scattered data: points (u, v, w, value...) of at least four coordinates;
 * the least-squares B-spline trivariate of the values over the knots given
 * (or uniform open ones over the range of the parameters), smoothed slightly
 * where the data leave it undetermined. */
VORN_API TrivTVStruct *TrivTVInterpScatPts(const CagdCtlPtStruct *PtList, int ULength,
                                           int VLength, int WLength, int UOrder, int VOrder,
                                           int WOrder, const double *UKV, const double *VKV,
                                           const double *WKV);
/* Srf turned about the Z axis: u and v as Srf's (open), w the turning, as
 * the surfaces of revolution of cagd.h make it: CagdSurfaceRev (full turn,
 * exact rational), CagdSurfaceRevPolynomialApprox and CagdSurfaceRev2. */
VORN_API TrivTVStruct *TrivTVOfRev(const CagdSrfStruct *Srf);
VORN_API TrivTVStruct *TrivTVOfRevPolynomialApprox(const CagdSrfStruct *Srf);
VORN_API TrivTVStruct *TrivTVOfRev2(const CagdSrfStruct *Srf, VornBType Polynomial,
                                    double StartAngle, double EndAngle);
/* (1 - w) Srf1 + w Srf2 (made compatible on copies), w of order OtherOrder
 * (>= 2) with OtherLen points over uniform open knots on [0, 1]. */
VORN_API TrivTVStruct *TrivRuledTV(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                   int OtherOrder, int OtherLen);

/* ---- Swept trivariates: cross-section surfaces (a chain, made compatible)
 * moved along an axis as CagdSweepSrf and CagdSweepSrfC1 move curves (same
 * frame, scale and blending rules); u and v as the section's, w along the
 * axis. */
VORN_API TrivTVStruct *TrivSweepTV(const CagdSrfStruct *CrossSecs, const CagdCrvStruct *Axis,
                                   const CagdCrvStruct *ScaleCrv, double Scale, const void *Frame,
                                   int FrameKind);
VORN_API TrivTVStruct *TrivSweepTVC1(const CagdSrfStruct *CrossSecs, const CagdCrvStruct *Axis,
                                     const CagdCrvStruct *ScaleCrv, double Scale,
                                     const void *Frame, int FrameKind, int Continuity,
                                     double Tolerance);
/* The error field of a swept trivariate as CagdSweepSrfError's, over the
 * trivariate's (u, w), the largest over v at each sample. */
VORN_API CagdSrfStruct *TrivSweepTVError(const TrivTVStruct *SweepTV,
                                         const CagdSrfStruct *CrossSecs,
                                         const CagdCrvStruct *Axis,
                                         const CagdCrvStruct *ScaleCrv, double Scale);

/* ---- Iso-surfaces of a scalar trivariate (its first Euclidean coordinate
 * F(u, v, w)). The prelude makes the exact derivative trivariates (a handle
 * the caller ends with the postlude); then, at a point UVW of the parameter
 * space: the gradient, the Hessian (row by row) and the principal curvatures
 * K1 >= K2 and unit directions of the iso-surface through it (bending away
 * from the gradient positive). FALSE / null on failure or a null handle. */
typedef struct TrivTVCurvatureStruct TrivTVCurvatureStruct;
VORN_API TrivTVCurvatureStruct *TrivEvalTVCurvaturePrelude(const TrivTVStruct *TV);
VORN_API void TrivEvalTVCurvaturePostlude(TrivTVCurvatureStruct *Handle);
VORN_API VornBType TrivEvalGradient(const TrivTVCurvatureStruct *Handle, const double UVW[3],
                                    double Gradient[3]);
VORN_API VornBType TrivEvalHessian(const TrivTVCurvatureStruct *Handle, const double UVW[3],
                                   double Hessian[3][3]);
VORN_API VornBType TrivEvalCurvature(const TrivTVCurvatureStruct *Handle, const double UVW[3],
                                     double *K1, double *K2, double D1[3], double D2[3]);

/* ---- A conforming arrangement: copies of the trivariates of the chain
 * TVList where every face two of them share (the same points, within
 * Tolerance or 1e-8 when not positive, at a 3 x 3 grid, in any orientation)
 * has the same order and knots along both of its directions in both
 * (exact raising and knot insertion, repeated until nothing changes). Open
 * B-splines; null (reported) on failure. */
VORN_API TrivTVStruct *TrivMakeTVArrngmntCompatible(const TrivTVStruct *TVList, double Tolerance);

VORN_EXTERN_C_END

#endif /* VORN_TRIV_H */
