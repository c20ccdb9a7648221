/* Symbolic computation on freeforms (products, sums, normals, cones). */
#ifndef VORN_SYMB_H
#define VORN_SYMB_H

#include "cagd.h"
#include "triv.h"

VORN_EXTERN_C_BEGIN

/* Non-zero: normal cones of surfaces are computed optimally (slower);
 * process-wide, returns the previous value. */
VORN_API int SymbNormalConeForSrfDoOptimal(int Optimal);

/* The scalar freeform <Crv(t), Vec> / <Srf(u, v), Vec> (E1, or P1 when
 * rational) on the same knots; coordinates past the third are ignored. Null on
 * a null argument. */
VORN_API CagdCrvStruct *SymbCrvVecDotProd(const CagdCrvStruct *Crv, const double Vec[3]);
VORN_API CagdSrfStruct *SymbSrfVecDotProd(const CagdSrfStruct *Srf, const double Vec[3]);

/* The signed area Crv encloses in the XY plane (other coordinates ignored):
 * positive when it runs counter-clockwise. An open curve is closed by the
 * chord from its end to its start. 0 (reported) for an invalid curve. */
VORN_API double SymbCrvEnclosedAreaEval(const CagdCrvStruct *Crv);
/* =============================================================== * Intersections and distances (computed by the multivariate zero solver).
 * ====================================================================== */
/* As CagdCrvCrvInter; with SelfInter TRUE and the same curve twice, its
 * self-intersections (t, s, 0), t < s. */
VORN_API CagdPtStruct *SymbCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                       double Eps, VornBType SelfInter);

/* The regions enclosed between two planar curves that cross (XY): between
 * two consecutive crossings along Crv1 whose pieces of Crv1 and Crv2 bound a
 * region, the closed curve made of Crv1's piece followed by Crv2's piece run
 * backwards (so each region's boundary starts and ends at a crossing). A
 * chain of such curves in the order of Crv1's parameter; null when the
 * curves cross fewer than twice. Eps: the subdivision tolerance of the
 * crossings (<= 0: 1e-3). */
VORN_API CagdCrvStruct *SymbGet2CrvsIntersectionRegions(const CagdCrvStruct *Crv1,
                                                        const CagdCrvStruct *Crv2, double Eps);
/* How the regions' area changes with the control points. *RegionAreas gets
 * the signed area of each region of SymbGet2CrvsIntersectionRegions (same
 * order), *DAreaDCtlPts the gradient of the total enclosed area (the sum of
 * the regions' absolute areas) by the control points: dA/dx, dA/dy of Crv1's
 * points in order, then of Crv2's, 2 (Length1 + Length2) numbers (the
 * crossings move with the points; to first order only the curves' normal
 * motion changes the area). Both arrays VornMalloc'ed (VornFree), *NumRegions
 * their first's size. FALSE (and null arrays) when there is no region. */
VORN_API VornBType SymbGet2CrvsInterDAreaDCtlPts(const CagdCrvStruct *Crv1,
                                                 const CagdCrvStruct *Crv2, double Eps,
                                                 int *NumRegions, double **RegionAreas,
                                                 double **DAreaDCtlPts);
/* Intersections of two ruled surfaces given by their rails: R1(u, v) = (1 -
 * v) C1(u) + v C2(u) and R2(s, t) = (1 - t) C3(s) + t C4(s), v, t in [0, 1]
 * (C1, C2 on one parameter domain, C3, C4 on another). They meet at (u, s)
 * when C1 - C3 lies in the span of C2 - C1 and C4 - C3: the zero set of
 * det[C1(u) - C3(s), C2(u) - C1(u), C4(s) - C3(s)], which
 * SymbRuledRuledZeroSetFunc returns as a scalar (E1) surface over (u, s).
 * SymbRuledRuledIntersection traces the zero set inside v, t in [0, 1] (step
 * Tol relative to the domain, <= 0: 0.01) and returns the intersection
 * curves in space (linear B-splines through the traced points), with
 * *PCrvs1 the same curves as (u, v) on R1 and *PCrvs2 as (s, t) on R2 (E2).
 * Null (and null lists) when they do not meet. */
VORN_API CagdSrfStruct *SymbRuledRuledZeroSetFunc(const CagdCrvStruct *C1, const CagdCrvStruct *C2,
                                                  const CagdCrvStruct *C3, const CagdCrvStruct *C4);
VORN_API CagdCrvStruct *SymbRuledRuledIntersection(const CagdCrvStruct *C1,
                                                   const CagdCrvStruct *C2,
                                                   const CagdCrvStruct *C3,
                                                   const CagdCrvStruct *C4, double Tol,
                                                   CagdCrvStruct **PCrvs1,
                                                   CagdCrvStruct **PCrvs2);
/* Intersections of two ring surfaces: a ring surface is swept by the circle
 * of centre C(u) and radius R(u) (R's first coordinate) in the plane
 * orthogonal to C'(u). The circles of (C1, R1) at u and of (C2, R2) at s
 * meet where the planes of both and the radical plane of their spheres meet
 * on the first sphere: with M the matrix of rows C1', C2', 2 (C2 - C1), b =
 * (C1 . C1', C2 . C2', |C2|^2 - |C1|^2 - R2^2 + R1^2), P = adj(M) b / det(M)
 * and |P - C1|^2 = R1^2, the polynomial |adj(M) b - det(M) C1|^2 - det(M)^2
 * R1^2 whose zero set SymbRingRingZeroSetFunc returns as a scalar (E1)
 * surface over (u, s). SymbRingRingIntersection traces it (as above) and
 * returns the curves in space, *PCrvs1 as (u, a) and *PCrvs2 as (s, b), a and
 * b the points' angles (radians, [0, 2 pi)) on their circles, measured from
 * the part of a fixed axis orthogonal to the centre curve's tangent (the
 * coordinate axis least parallel to that curve's tangents) towards the
 * tangent's cross product with it. */
VORN_API CagdSrfStruct *SymbRingRingZeroSetFunc(const CagdCrvStruct *C1, const CagdCrvStruct *R1,
                                                const CagdCrvStruct *C2, const CagdCrvStruct *R2);
VORN_API CagdCrvStruct *SymbRingRingIntersection(const CagdCrvStruct *C1, const CagdCrvStruct *R1,
                                                 const CagdCrvStruct *C2, const CagdCrvStruct *R2,
                                                 double Tol, CagdCrvStruct **PCrvs1,
                                                 CagdCrvStruct **PCrvs2);

/* Distances between a curve and a point. A preparation (made by
 * SymbDistCrvPointPrep, released by SymbDistCrvPointFree) speeds up many
 * queries on one curve; it keeps a copy of its curve, and a query on any
 * other curve (or with no preparation) computes without it, with the same
 * answer. */
typedef struct SymbDistCrvPointPrepStruct SymbDistCrvPointPrepStruct;
VORN_API SymbDistCrvPointPrepStruct *SymbDistCrvPointPrep(const CagdCrvStruct *Crv);
VORN_API void SymbDistCrvPointFree(SymbDistCrvPointPrepStruct *Prep);
/* The parameter of the nearest (MinDist TRUE) or farthest point of the curve
 * from Pt (three coordinates; the curve's first three are compared). The
 * candidates are the ends, the C0 corners and every interior zero of
 * (C - Pt) . C' (Epsilon: the solver's subdivision tolerance). Reserved is
 * not read. On failure (reported) the domain's start. */
VORN_API double SymbDistCrvPoint(const CagdCrvStruct *Crv, const SymbDistCrvPointPrepStruct *Prep,
                                 const double *Pt, VornBType MinDist, double Epsilon,
                                 int Reserved);
/* Every local extremum of the distance to Pt: the interior zeros of
 * (C - Pt) . C', the C0 corners and, for a curve that is not closed, its
 * ends; points holding the parameter in Pt[0], sorted. */
VORN_API CagdPtStruct *SymbLclDistCrvPoint(const CagdCrvStruct *Crv,
                                           const SymbDistCrvPointPrepStruct *Prep,
                                           const double *Pt, double Epsilon);
/* Distances between a curve and the line Line[0] x + Line[1] y + Line[2] = 0
 * in the XY plane: the parameter of the nearest point (a crossing when the
 * curve crosses it: the first one) or the farthest one. */
VORN_API double SymbDistCrvLine(const CagdCrvStruct *Crv, const double *Line, VornBType MinDist);
/* The parameters (Pt[0], sorted) where the curve crosses the line
 * (InterPts) and where its distance to it is extreme (ExtremPts). */
VORN_API CagdPtStruct *SymbLclDistCrvLine(const CagdCrvStruct *Crv, const double *Line,
                                          double Epsilon, VornBType InterPts,
                                          VornBType ExtremPts);
/* Distance fields of two curves over their joint parameters (u on Crv1, v on
 * Crv2): DistType 1 the squared distance |C1(u) - C2(v)|^2 (a scalar
 * surface), 2 the difference C1(u) - C2(v); other types are refused. */
VORN_API CagdSrfStruct *SymbSrfDistCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                          int DistType);
/* A scalar surface f as the 3D surface (x(u), y(v), f(u, v)), x and y the
 * affine maps of its domain onto [UMin, UMax] and [VMin, VMax]. */
VORN_API CagdSrfStruct *SymbPrmtSclrSrfTo3D(const CagdSrfStruct *Srf, double UMin, double UMax,
                                            double VMin, double VMax);
/* Whether Pt (its X and Y) lies inside the closed planar curve: 1 inside
 * (or within Tol of the curve; Tol <= 0: 1e-8), 0 outside, by the parity of
 * the crossings of a ray in a generic direction. An open curve is refused
 * (reported, 0). */
VORN_API int SymbCrvPointInclusion(const CagdCrvStruct *Crv, const double *Pt, double Tol);
/* The lower envelope of planar curves (a chain): the pieces of the curves
 * lowest in Y over every X, or, with Origin (x, y) given, nearest to it along
 * every ray from it; pieces in order of X (of angle), consecutive pieces of
 * one curve joined. Eps: the subdivision tolerance. */
VORN_API CagdCrvStruct *SymbCrvsLowerEnvelop(const CagdCrvStruct *Crvs, const double *Origin,
                                             double Eps);
/* Two-sided Hausdorff distance of point samples: curves at N uniformly
 * spaced parameters, surfaces on N x N parameter grids (N >= 2, else
 * reported and -1). */
VORN_API double SymbHausDistBySamplesCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                            int Samples1, int Samples2);
VORN_API double SymbHausDistBySamplesCrvSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                            int CrvSamples, int SrfSamples);
VORN_API double SymbHausDistBySamplesSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                            int Samples1, int Samples2);
/* Normal fields as freeforms, exact (rational for rational input), Bezier for
 * Bezier input, else B-splines over the same breaks (discontinuous where the
 * input's derivatives are), always of three coordinates:
 * - SymbSrfNormalSrf: Su x Sv; orders 2k - 2 per direction, 4k - 3 when
 *   rational (orders of at least 2 needed);
 * - SymbCrv3DCurvatureNormal: (C' x C'') x C' = |C'|^4 kappa N (the principal
 *   normal scaled; zero on straight pieces); order 3k - 6 (at least 1), 7k - 6
 *   when rational.
 * Orders beyond CAGD_MAX_ORDER are refused (CAGD_ERR_WRONG_ORDER). */
VORN_API CagdSrfStruct *SymbSrfNormalSrf(const CagdSrfStruct *Srf);
VORN_API CagdCrvStruct *SymbCrv3DCurvatureNormal(const CagdCrvStruct *Crv);

/* ---- Scalar components. A split gives one E1 freeform per stored
 * coordinate, of the freeform's kind, orders, lengths and knots: W the
 * weights (null unless rational), X, Y, Z the first three coordinates as
 * stored (homogeneous, that is multiplied by the weight, when rational; null
 * beyond the freeform's dimension). A merge takes them back: X given, Y only
 * with X, Z only with Y, all E1 of one shape (else reported, null); W makes
 * the result rational. Split then merge returns the control points exactly. */
VORN_API VornBType SymbCrvSplitScalar(const CagdCrvStruct *Crv, CagdCrvStruct **W,
                                      CagdCrvStruct **X, CagdCrvStruct **Y, CagdCrvStruct **Z);
VORN_API CagdCrvStruct *SymbCrvMergeScalar(const CagdCrvStruct *W, const CagdCrvStruct *X,
                                           const CagdCrvStruct *Y, const CagdCrvStruct *Z);
VORN_API VornBType SymbSrfSplitScalar(const CagdSrfStruct *Srf, CagdSrfStruct **W,
                                      CagdSrfStruct **X, CagdSrfStruct **Y, CagdSrfStruct **Z);
VORN_API CagdSrfStruct *SymbSrfMergeScalar(const CagdSrfStruct *W, const CagdSrfStruct *X,
                                           const CagdSrfStruct *Y, const CagdSrfStruct *Z);

/* ======================================================================
 * Exact algebra of freeforms. Results are new records; the operands are
 * not changed. Two B-spline operands must share their domain (within the
 * parameter tolerance; CAGD_ERR_CRVS_INCOMPATIBLE / _SRFS_ otherwise);
 * Bezier and power operands count as B-splines over [0, 1]. Periodic and
 * floating operands are used in their open form. The result is a Bezier
 * record when both operands are Bezier or power ones, else an open B-spline
 * whose knots keep the continuity of the operands (the smaller one at each
 * break). Rational operands are handled exactly in homogeneous form. Null
 * (reported through the symbolic handler) on a null or invalid operand.
 * The multiplication method setting (BspMultComputationMethod) does not
 * change these results.
 * ====================================================================== */
/* Product coordinate by coordinate: when one operand is scalar (E1/P1) it
 * multiplies every coordinate of the other; otherwise coordinate i of the
 * result is the product of the operands' coordinates i (a coordinate one
 * operand lacks gives 0), as many as the larger operand has. Order
 * Order1 + Order2 - 1 in every direction. */
VORN_API CagdCrvStruct *SymbCrvMult(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VORN_API CagdSrfStruct *SymbSrfMult(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
/* The scalar field <F1, F2> (E1, or P1 when either is rational) over the
 * coordinates both have. */
VORN_API CagdCrvStruct *SymbCrvDotProd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VORN_API CagdSrfStruct *SymbSrfDotProd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
/* F1 x F2 in three dimensions (missing coordinates are 0): E3 or P3. */
VORN_API CagdCrvStruct *SymbCrvCrossProd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VORN_API CagdSrfStruct *SymbSrfCrossProd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
/* F1 + F2 and F1 - F2, coordinate by coordinate (missing coordinates 0), of
 * the larger order in every direction; rational operands with different
 * weights give (w2 X1 +- w1 X2) / (w1 w2). */
VORN_API CagdCrvStruct *SymbCrvAdd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VORN_API CagdCrvStruct *SymbCrvSub(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VORN_API CagdSrfStruct *SymbSrfAdd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
VORN_API CagdSrfStruct *SymbSrfSub(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
/* Scale * F (the weights unchanged), same kind and knots. */
VORN_API CagdCrvStruct *SymbCrvScalarScale(const CagdCrvStruct *Crv, double Scale);
VORN_API CagdSrfStruct *SymbSrfScalarScale(const CagdSrfStruct *Srf, double Scale);

/* ---- Zeros, extremes and comparison of curves. */
/* Parameters (Pt[0] of each list member, increasing) where coordinate Axis
 * (1 = x, 2 = y, ...) of Crv is zero: every zero, transversal or tangential,
 * isolated by Bezier subdivision down to Epsilon of the domain's size and
 * refined to full precision; a piece on which the coordinate vanishes
 * contributes its start. SkipEndPts leaves out zeros at the domain's ends.
 * Null when there is none (an invalid axis or curve is reported first). The
 * caller frees the list (CagdPtFreeList). */
VORN_API CagdPtStruct *SymbCrvZeroSet(const CagdCrvStruct *Crv, int Axis, double Epsilon,
                                      VornBType SkipEndPts);
/* The same for the zeros of the derivative of coordinate Axis (for rational
 * curves of the numerator w x' - w' x): the interior extremes and flat points
 * of that coordinate. */
VORN_API CagdPtStruct *SymbCrvExtremSet(const CagdCrvStruct *Crv, int Axis, double Epsilon,
                                        VornBType SkipEndPts);
/* Compares Crv1 with Crv2: 1 when each lies within Eps of the other over its
 * whole domain (the same curve, possibly reversed or reparametrised); 2 when
 * only a part of Crv1 does: the longest such part runs over
 * [*StartOvrlpPrm1, *EndOvrlpPrm1] of Crv1 and over [*StartOvrlpPrm2,
 * *EndOvrlpPrm2] of Crv2 (the second pair descends when the curves run
 * opposite ways); 0 when they do not overlap (the outputs are then not
 * set). Outputs may be null. */
VORN_API int SymbCrvsCompare(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps,
                             double *StartOvrlpPrm1, double *EndOvrlpPrm1,
                             double *StartOvrlpPrm2, double *EndOvrlpPrm2);

/* ---- Inner products of B-spline basis functions. Prep makes the two
 * bases over the first KVLength knots of KV, of orders Order1 and Order2:
 * scalar B-splines whose points are all 1 (*Basis1, *Basis2, owned by the
 * caller, freed with CagdCrvFree). InnerProd gives the integral over the
 * real line of N_Index1 (first basis) times N_Index2 (second basis), exact
 * for Order1 + Order2 <= 21; 0 (reported) for a missing basis or an index
 * outside it. */
VORN_API VornBType SymbBspBasisInnerProdPrep(const double *KV, int KVLength, int Order1,
                                             int Order2, CagdCrvStruct **Basis1,
                                             CagdCrvStruct **Basis2);
VORN_API double SymbBspBasisInnerProd(int Index1, int Index2, const CagdCrvStruct *Basis1,
                                      const CagdCrvStruct *Basis2);

/* ---- Morphing: (1 - t) F1 + t F2 control point by control point
 * (homogeneous) and knot by knot. The two must be compatible (same kind,
 * point type, orders, lengths, periodicity: CagdMakeCrvsCompatible and
 * CagdMakeSrfsCompatible make them so); otherwise reported
 * (CAGD_ERR_CRVS_INCOMPATIBLE / _SRFS_) and null. */
VORN_API CagdCrvStruct *SymbTwoCrvsMorphing(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                            double t);
VORN_API CagdSrfStruct *SymbTwoSrfsMorphing(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                            double t);

/* ---- Approximation of points to a tolerance. */
/* The B-spline of Order with the fewest points (found by doubling, then by
 * bisection when SmallestSize) that lies within Tolerance of every data
 * point at its parameter (ParamType, as BspCrvInterpPts2; consecutive points
 * closer than DupTol count once; EndPtInterp keeps the ends). Falls back to
 * interpolation. The achieved error is set as VORN_ATTR_ID_FIT_ERROR on the
 * result. Null (reported) for fewer than two distinct points. */
VORN_API CagdCrvStruct *SymbCrvLstSqrAprxPlln(const CagdCtlPtStruct *PtList, double Tolerance,
                                              int Order, double DupTol, VornBType EndPtInterp,
                                              CagdParametrizationType ParamType,
                                              VornBType SmallestSize);

/* ======================================================================
 * Curvature. Pointwise functions work from the exact derivative curves or
 * surfaces; a record can keep them prepared (the *CurvPrep functions, Init
 * TRUE) under the reference-pointer attribute VORN_ATTR_ID_CURVATURE_PREP,
 * released (attribute removed) with Init FALSE; a copy of a prepared record
 * does not use or release the original's data. Principal curvatures count
 * positive where the surface bends away from its normal Su x Sv (a sphere
 * with normals pointing out has 1/r). Fields are exact rational freeforms
 * (P1 scalars as numerator over weight). Failures are reported (symbolic
 * handler) and give FALSE / null.
 * ====================================================================== */
VORN_API VornBType SymbEvalCrvCurvPrep(CagdCrvStruct *Crv, VornBType Init);
/* Curvature (>= 0) at t; Tangent (unit) and Normal (unit principal normal,
 * zero where the curve is straight) when not null. */
VORN_API VornBType SymbEvalCrvCurvature(const CagdCrvStruct *Crv, double t, double *Curvature,
                                        double Tangent[3], double Normal[3]);
VORN_API VornBType SymbEvalSrfCurvPrep(CagdSrfStruct *Srf, VornBType Init);
/* Principal curvatures K1 >= K2 at (u, v) and their directions: unit
 * (du, dv, 0) in the parameter plane when DirInUV, else unit 3D vectors.
 * Where the normal degenerates (a pole, a collapsed edge) the values are the
 * limit taken a small step into the domain; FALSE when no regular parameter
 * is near. */
VORN_API VornBType SymbEvalSrfCurvature(const CagdSrfStruct *Srf, double u, double v,
                                        VornBType DirInUV, double *K1, double *K2, double D1[3],
                                        double D2[3]);
/* The number (0, 1 or 2) of asymptotic directions at (u, v), where the
 * normal curvature vanishes, written to D1 and D2 as SymbEvalSrfCurvature
 * writes directions. */
VORN_API int SymbEvalSrfAsympDir(const CagdSrfStruct *Srf, double u, double v, VornBType DirInUV,
                                 double D1[3], double D2[3]);
/* The squared curvature |C' x C''|^2 / |C'|^6 as a P1 curve. */
VORN_API CagdCrvStruct *SymbCrv3DCurvatureSqr(const CagdCrvStruct *Crv);
/* A scalar field whose sign is the signed curvature's of the curve's XY
 * projection: x' y'' - y' x'' (the determinant of the homogeneous point and
 * its derivatives for rational curves, for positive weights). */
VORN_API CagdCrvStruct *SymbCrv2DCurvatureSign(const CagdCrvStruct *Crv);
/* Parameters of the inflections of the XY projection (zeros of the sign
 * field, ends left out), isolated to Epsilon of the domain. */
VORN_API CagdPtStruct *SymbCrv2DInflectionPts(const CagdCrvStruct *Crv, double Epsilon);
/* Parameters where the curvature is extreme and not zero (zeros of the
 * derivative of the squared curvature, its zeros left out), as
 * SymbCrvZeroSet lists them. */
VORN_API CagdPtStruct *SymbCrvExtremCrvtrPts(const CagdCrvStruct *Crv, double Epsilon,
                                             VornBType SkipEndPts);
/* The vector from the curve to its centre of curvature, (|C'|^2 / |C' x
 * C''|^2) (C' x C'') x C', as a P3 curve: the evolute is Crv plus it. */
VORN_API CagdCrvStruct *SymbCrv3DRadiusNormal(const CagdCrvStruct *Crv);
/* The scalar curve f as the planar curve (x(t), f(t)), x running linearly
 * from Min to Max over f's domain. */
VORN_API CagdCrvStruct *SymbPrmtSclrCrvTo2D(const CagdCrvStruct *Crv, double Min, double Max);
/* The signed curvature of the curve's XY projection as a scalar B-spline
 * of Order through Samples values, over the arc length (ArcLen) or the
 * curve's own parameter. */
VORN_API CagdCrvStruct *SymbCrvGenSignedCrvtr(const CagdCrvStruct *Crv, int Samples, int Order,
                                              VornBType ArcLen);
/* The planar curve starting at the origin along +x whose signed curvature
 * at arc length s (the scalar curve's parameter) is CrvtrCrv(s): integrated
 * and fitted by a B-spline of Order (at least MinSamples samples) until it
 * lies within Tolerance (> 0) of the integrated points; the error achieved
 * is set as VORN_ATTR_ID_FIT_ERROR. */
VORN_API CagdCrvStruct *SymbSignedCrvtrGenCrv(const CagdCrvStruct *CrvtrCrv, double Tolerance,
                                              int Order, int MinSamples);
/* The first fundamental form: the partials (new, the caller frees them) and
 * g11 = Su.Su, g12 = Su.Sv, g22 = Sv.Sv. */
VORN_API VornBType SymbSrfFff(const CagdSrfStruct *Srf, CagdSrfStruct **DuSrf,
                              CagdSrfStruct **DvSrf, CagdSrfStruct **Fff11,
                              CagdSrfStruct **Fff12, CagdSrfStruct **Fff22);
/* The second fundamental form with respect to the unnormalised normal
 * Nrml = Su x Sv (also returned): L = Suu.Nrml, M = Suv.Nrml, N = Svv.Nrml
 * (divide by |Nrml| for the unit-normal form). */
VORN_API VornBType SymbSrfSff(const CagdSrfStruct *DuSrf, const CagdSrfStruct *DvSrf,
                              CagdSrfStruct **SffL, CagdSrfStruct **SffM, CagdSrfStruct **SffN,
                              CagdSrfStruct **Nrml);
/* The third fundamental form n_u.n_u, n_u.n_v, n_v.n_v (n the unit normal)
 * as rational scalars, by III = 2 H II - K I. */
VORN_API VornBType SymbSrfTff(const CagdSrfStruct *Srf, CagdSrfStruct **Tff11,
                              CagdSrfStruct **Tff12, CagdSrfStruct **Tff22);
/* The Gaussian curvature (P1), or its numerator alone (E1) when NumerOnly:
 * K = w^4 (Lh Nh - Mh^2) / |Nrml|^4 in the homogeneous terms of a surface
 * X / w (Nrml = w Xu x Xv + wu Xv x X + wv X x Xu, Lh = Xuu . Nrml -
 * wuu X . (Xu x Xv), ...; for polynomial surfaces w = 1, Nrml = Su x Sv and
 * Lh = Suu . Nrml). */
VORN_API CagdSrfStruct *SymbSrfGaussCurvature(const CagdSrfStruct *Srf, VornBType NumerOnly);
/* The numerator of the mean curvature: H = MeanNumer / (2 |Nrml|^3), Nrml
 * the homogeneous normal above (Su x Sv for polynomial surfaces). */
VORN_API CagdSrfStruct *SymbSrfMeanNumer(const CagdSrfStruct *Srf);
/* The squared mean curvature (P1). */
VORN_API CagdSrfStruct *SymbSrfMeanCurvatureSqr(const CagdSrfStruct *Srf);
/* The vector from the surface to its mean centre of curvature, n / H (P3):
 * the mean evolute is Srf plus it. */
VORN_API CagdSrfStruct *SymbSrfMeanEvolute(const CagdSrfStruct *Srf);
/* The focal surface of the iso-curves of Dir: the centres of curvature of
 * the normal sections along them (CAGD_CONST_U_DIR: the curves u = const). */
VORN_API CagdSrfStruct *SymbSrfIsoFocalSrf(const CagdSrfStruct *Srf, CagdSrfDirType Dir);
/* The squared normal curvature along the iso-curves of Dir (P1). */
VORN_API CagdSrfStruct *SymbSrfIsoDirNormalCurvatureBound(const CagdSrfStruct *Srf,
                                                          CagdSrfDirType Dir);
/* K1^2 + K2^2 (P1): at every point at least the larger squared principal
 * curvature. */
VORN_API CagdSrfStruct *SymbSrfCurvatureUpperBound(const CagdSrfStruct *Srf);

/* ======================================================================
 * Offsets. Curves are offset in the XY plane (z carried along) by d along
 * the tangent turned +90 degrees about Z: O(t) = C(t) + d N(t). Results
 * approximate the exact offset until every checked sample lies within the
 * tolerance of it at the same parameter; the error reached is set as
 * VORN_ATTR_ID_FIT_ERROR on the result (on the first of a chain). Where the
 * tangent vanishes or the refinement cannot meet the tolerance within its
 * limits the best result is returned (its error says so). BezierPieces:
 * the result is a chain of Bezier curves rather than one B-spline.
 * Failures are reported and give null.
 * ====================================================================== */
/* A caller's offset of one piece of the curve by a constant distance (a
 * curve over any domain, taken as running over the piece's); BezInterp as
 * the caller likes. */
typedef CagdCrvStruct *(*SymbOffsetPieceFuncType)(const CagdCrvStruct *Piece, double OffsetDist,
                                                   VornBType BezInterp);
/* The control polygon offset edge by edge (consecutive edges meeting at
 * their intersection), the curve refined by knot insertion in every span
 * whose offset misses Tolerance (> 0); same order as the curve. */
VORN_API CagdCrvStruct *SymbCrvSubdivOffset(const CagdCrvStruct *Crv, double OffsetDist,
                                            double Tolerance, VornBType BezierPieces);
/* Cubic Hermite pieces of the exact offset (or the caller's PieceFunc when
 * not null) over the curve's spans, halved until each is within Tolerance;
 * joined C1 where the offset is. */
VORN_API CagdCrvStruct *SymbCrvAdapOffset(const CagdCrvStruct *Crv, double OffsetDist,
                                          double Tolerance, SymbOffsetPieceFuncType PieceFunc,
                                          VornBType BezierPieces);
/* The same with the distance given by the scalar curve VarDist (its domain
 * mapped onto the curve's); PieceFunc is not used (it takes a constant). */
VORN_API CagdCrvStruct *SymbCrvAdapVarOffset(const CagdCrvStruct *Crv,
                                             const CagdCrvStruct *VarDist, double Tolerance,
                                             SymbOffsetPieceFuncType PieceFunc,
                                             VornBType BezierPieces);
/* SymbCrvAdapVarOffset to a millionth of the curve's size. */
VORN_API CagdCrvStruct *SymbCrvVarOffset(const CagdCrvStruct *Crv, const CagdCrvStruct *VarDist,
                                         VornBType BezierPieces);
/* SymbCrvAdapOffset with the loops the offset makes (where the distance
 * exceeds the radius of curvature) cut away and the rest joined. */
VORN_API CagdCrvStruct *SymbCrvAdapOffsetTrim(const CagdCrvStruct *Crv, double OffsetDist,
                                              double Tolerance,
                                              SymbOffsetPieceFuncType PieceFunc,
                                              VornBType BezierPieces);
/* The least-squares fit (order Order, NumDOF points, uniform knots over the
 * curve's domain, ends kept) of NumSamples exact offset points; *Err (when
 * given) receives the largest distance at the samples. */
VORN_API CagdCrvStruct *SymbCrvLeastSquarOffset(const CagdCrvStruct *Crv, double OffsetDist,
                                                int NumSamples, int NumDOF, int Order,
                                                double *Err);
/* The offset with the curve's own parametrisation: a fit over the curve's
 * breaks (spans halved as needed) with every point at t within Tolerance of
 * C(t) + d N(t). */
VORN_API CagdCrvStruct *SymbCrvMatchingOffset(const CagdCrvStruct *Crv, double OffsetDist,
                                              double Tolerance);
/* TRUE when the offset OffCrv (over the curve's parameters, domains mapped)
 * turns back against the curve somewhere (a local self-intersection, where
 * the distance exceeds the radius of curvature): *SelfInterDomains (when
 * given) receives the parameter intervals, two points (Pt[0]) each. */
VORN_API VornBType SymbIsOffsetLclSelfInters(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv,
                                             CagdPtStruct **SelfInterDomains);
/* The parts of the offset OffCrv that keep at least its distance less
 * TrimAmount from Crv (the distance taken as the largest the offset keeps):
 * what lies past a global self-intersection goes. A chain of pieces of
 * OffCrv; boundaries found to NumerTol of the domain, sampled at SubdivTol. */
VORN_API CagdCrvStruct *SymbCrvTrimGlblOffsetSelfInter(const CagdCrvStruct *Crv,
                                                       const CagdCrvStruct *OffCrv,
                                                       double TrimAmount, double SubdivTol,
                                                       double NumerTol);
/* S + d n, n the unit normal Su x Sv / |Su x Sv|, fitted (bicubic at least,
 * over the surface's breaks, halved until within Tolerance at samples
 * between the fitted ones). */
VORN_API CagdSrfStruct *SymbSrfSubdivOffset(const CagdSrfStruct *Srf, double OffsetDist,
                                            double Tolerance);
/* The same with the distance given by the scalar surface VarDist (domains
 * mapped), to a millionth of the surface's size. */
VORN_API CagdSrfStruct *SymbSrfVarOffset(const CagdSrfStruct *Srf, const CagdSrfStruct *VarDist);
/* A closed shell between two surfaces over matching domains (a surface and
 * its offset): a chain of Srf1, Srf2 reversed and the four ruled walls from
 * Srf1's boundaries (u-min, u-max, v-min, v-max) to Srf2's. */
VORN_API CagdSrfStruct *SymbSrfCloseParallelSrfs2Shell(const CagdSrfStruct *Srf1,
                                                       const CagdSrfStruct *Srf2);

/* ======================================================================
 * Knots, integrals, arc lengths and approximations by simpler pieces.
 * Failures are reported (symbolic handler) and give null / 0 / -1.
 * ====================================================================== */
/* Interior knot copies removed while the freeform moves by at most
 * Tolerance (a running bound of the removals' errors, in the stored,
 * homogeneous coordinates), cheapest first; an open B-spline results. */
VORN_API CagdCrvStruct *SymbRmKntBspCrvRemoveKnots(const CagdCrvStruct *Crv, double Tolerance);
VORN_API CagdSrfStruct *SymbRmKntBspSrfRemoveKnots(const CagdSrfStruct *Srf, double Tolerance);
/* Only the knot copies whose removal changes nothing (up to rounding, a
 * 1e-12 share of the coordinates' size). */
VORN_API CagdCrvStruct *SymbRmKntBspCrvCleanKnots(const CagdCrvStruct *Crv);
VORN_API CagdSrfStruct *SymbRmKntBspSrfCleanKnots(const CagdSrfStruct *Srf);
/* The running enclosed area A(t) = 1/2 of the integral of x y' - y x' from
 * the domain's start (an E1 curve; its value at the end is the signed area a
 * closed curve encloses in the XY plane): exact for polynomial curves, a
 * fit to 1e-10 of the area for rational ones. */
VORN_API CagdCrvStruct *SymbCrvEnclosedArea(const CagdCrvStruct *Crv);
/* Volume between the surface and the XY plane, the integral of
 * z (x_u y_v - x_v y_u) over the domain (signed by the orientation: the
 * volume a closed surface encloses). */
VORN_API double SymbSrfVolume1(const CagdSrfStruct *Srf);
/* Volume of the cones from the origin to the surface, the integral of
 * S . (Su x Sv) / 3 (the same for a closed surface). */
VORN_API double SymbSrfVolume2(const CagdSrfStruct *Srf);
/* First moment of the solid between the surface and the XY plane about
 * coordinate Axis (1 x, 2 y, 3 z): the integral of x_Axis over it. */
VORN_API double SymbSrfFirstMoment(const CagdSrfStruct *Srf, int Axis);
/* Second moment: the integral of x_Axis1 x_Axis2 over that solid. */
VORN_API double SymbSrfSecondMoment(const CagdSrfStruct *Srf, int Axis1, int Axis2);
/* The integrands of the four as scalar (E1) surfaces, or (Integrate) their
 * running double integrals from the domain's corner (u min, v min), whose
 * value at the opposite corner is the number; exact for polynomial surfaces,
 * fits to 1e-10 of the result's size for rational ones. */
VORN_API CagdSrfStruct *SymbSrfVolume1Srf(const CagdSrfStruct *Srf, VornBType Integrate);
VORN_API CagdSrfStruct *SymbSrfVolume2Srf(const CagdSrfStruct *Srf, VornBType Integrate);
VORN_API CagdSrfStruct *SymbSrfFirstMomentSrf(const CagdSrfStruct *Srf, int Axis,
                                              VornBType Integrate);
VORN_API CagdSrfStruct *SymbSrfSecondMomentSrf(const CagdSrfStruct *Srf, int Axis1, int Axis2,
                                               VornBType Integrate);
/* Arc length to Tolerance: by adaptive quadrature, and (ArcLen2) by
 * Gravesen's estimate on Bezier pieces split until their control polygons
 * and chords agree. -1 on failure. */
VORN_API double SymbCrvArcLen(const CagdCrvStruct *Crv, double Tolerance);
VORN_API double SymbCrvArcLen2(const CagdCrvStruct *Crv, double Tolerance);
/* The arc length from the domain's start as a function s(t): an E1
 * B-spline of Order fitted within Tolerance. */
VORN_API CagdCrvStruct *SymbCrvArcLenCrv(const CagdCrvStruct *Crv, double Tolerance, int Order);

/* A piece of a bi-arc approximation: an arc from Pt1 to Pt2 about Cntr
 * (Arc TRUE, turning less than 180 degrees), or the segment Pt1 Pt2. */
typedef struct SymbArcStruct {
    struct SymbArcStruct *Pnext;
    VornAttribStruct *Attr;
    VornBType Arc;
    double Pt1[3], Pt2[3], Cntr[3];
} SymbArcStruct;
VORN_API SymbArcStruct *SymbArcNew(VornBType Arc, const double Pt1[3], const double Cntr[3],
                                   const double Pt2[3]);
VORN_API void SymbArcFreeList(SymbArcStruct *Arcs);
/* The curve's XY projection by pairs of tangent-continuous arcs (of equal
 * tangent lengths), each arc turning at most MaxAngle degrees (90 when not
 * positive), spans halved until within Tolerance (> 0). A chain of arcs and
 * segments in order, z taken from the ends. */
VORN_API SymbArcStruct *SymbCrvBiArcApprox(const CagdCrvStruct *Crv, double Tolerance,
                                           double MaxAngle);
/* A chain of cubic (Hermite, C1) or quadratic (middle point where the end
 * tangents meet, G1) Bezier curves (E3) within Tolerance of the curve, none
 * longer than MaxLen (no limit when not positive). */
VORN_API CagdCrvStruct *SymbApproxCrvAsBzrCubics(const CagdCrvStruct *Crv, double Tolerance,
                                                 double MaxLen);
VORN_API CagdCrvStruct *SymbApproxCrvAsBzrQuadratics(const CagdCrvStruct *Crv, double Tolerance,
                                                     double MaxLen);
/* Coordinate by coordinate, the smallest (Maximum 0) or largest value over
 * NumPts control points given as a freeform's coordinate arrays (Points[0]
 * the weights or null; the coordinates up to the first null array), written
 * to Out in the slot layout (Out[0] = 1; rational points compared and
 * written Euclidean). */
VORN_API VornBType SymbExtremumCntPtValsToData(double *const *Points, int NumPts, int Maximum,
                                               double *Out);

/* ---- Multi-resolution decomposition: HieCrv[0] the coarsest approximation
 * of the curve, HieCrv[i] the detail the next finer level adds (on that
 * level's knots), all Levels of them summing to the curve; each coarser
 * level keeps every other interior knot of the finer one. */
typedef struct SymbMultiResCrvStruct {
    CagdCrvStruct **HieCrv;
    int Levels;
} SymbMultiResCrvStruct;
/* Levels at most (all the knots allow when not positive), by L2 projections
 * (exact Gram systems) when L2Projection, else by least squares at samples. */
VORN_API SymbMultiResCrvStruct *SymbCrvMultiResDecomp2(const CagdCrvStruct *Crv, int Levels,
                                                       VornBType L2Projection);
/* SymbCrvMultiResDecomp2 with L2 projections. */
VORN_API SymbMultiResCrvStruct *SymbCrvMultiResDecomp(const CagdCrvStruct *Crv, int Levels);
VORN_API void SymbCrvMultiResFree(SymbMultiResCrvStruct *MRCrv);
/* The B-wavelet of the knots KV (KVLength of them, Order at most 10) for
 * interior knot KnotIndex: the function of that space orthogonal to the
 * space without the knot, of unit L2 norm, as a scalar (E1) B-spline. */
VORN_API CagdCrvStruct *SymbCrvMultiResBWavelet(const double *KV, int Order, int KVLength,
                                                int KnotIndex);
/* Morphing of compatible curves level by level: the coarse shape first, the
 * details later (level i of L starts at t = i / (2 L)). */
VORN_API CagdCrvStruct *SymbTwoCrvsMorphingMultiRes(const CagdCrvStruct *Crv1,
                                                    const CagdCrvStruct *Crv2, double t);
/* Morphing of compatible curves that blends the shapes of the control
 * polygons (Intrinsic: the edge lengths and the corner angles in the XY
 * plane, a closed polygon kept closed) or their points; AllSteps gives the
 * chain of curves at 0, t, 2t, ... up to 1, else the one at t. */
VORN_API CagdCrvStruct *SymbTwoCrvsMorphingCornerCut(const CagdCrvStruct *Crv1,
                                                     const CagdCrvStruct *Crv2, double t,
                                                     VornBType Intrinsic, VornBType AllSteps);

/* ---- Compositions (exact). C1(C2(t)): C1 one polynomial or rational piece
 * (a Bezier curve or a one-span B-spline), C2 a scalar curve whose values stay
 * in C1's domain; the result has C2's domain and C1's point type. S(C(t)): S
 * a Bezier patch or a B-spline surface (of several spans too: C is cut at
 * the knot lines it crosses, each piece composed on its patch and the pieces
 * merged), C's first two coordinates (u, v) in S's domain. Null (reported)
 * otherwise. The periodic form takes the
 * curve as it is (its range must lie in the one patch); Axis, Param and
 * Epsilon are kept for callers and unused. */
VORN_API CagdCrvStruct *SymbComposeCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VORN_API CagdCrvStruct *SymbComposeSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                                          int Axis, double Param);
VORN_API CagdCrvStruct *SymbComposePeriodicSrfCrv(const CagdSrfStruct *Srf,
                                                  const CagdCrvStruct *Crv, double Epsilon);

/* Duals by polarity about the unit circle (sphere): a tangent line (plane)
 * a . P + d = 0 of the freeform becomes the point -a / d, exactly, as a
 * rational freeform (planar curves: the X, Y coordinates are used). Its
 * weight vanishes where a tangent passes through the origin. The dual of the
 * dual is the freeform again where the curvature does not vanish. */
VORN_API CagdCrvStruct *SymbCrvDual(const CagdCrvStruct *Crv);
VORN_API CagdSrfStruct *SymbSrfDual(const CagdSrfStruct *Srf);
/* The convex hull of a planar curve (X, Y) as a closed linear E2 curve,
 * counter-clockwise: the hull of Fineness samples per control point (at
 * least 16 in all). Null for a hull without area. */
VORN_API CagdCrvStruct *SymbCrvCnvxHull(const CagdCrvStruct *Crv, double Fineness);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_H */
