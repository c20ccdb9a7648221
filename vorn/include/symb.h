/* Symbolic computation on freeforms (products, sums, normals, cones). */
#ifndef VORN_SYMB_H
#define VORN_SYMB_H

#include "cagd.h"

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

VORN_EXTERN_C_END

#endif /* VORN_SYMB_H */
