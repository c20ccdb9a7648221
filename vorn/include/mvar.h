/* Multivariates: freeforms of any number of parameters. */
#ifndef VORN_MVAR_H
#define VORN_MVAR_H

#include "cagd.h"
#include "triv.h"

VORN_EXTERN_C_BEGIN

typedef enum {
    MVAR_UNDEF_TYPE = 1240,
    MVAR_BEZIER_TYPE = 1241,
    MVAR_BSPLINE_TYPE = 1242,
    MVAR_POWER_TYPE = 1243
} MvarGeomType;

typedef struct MvarMVStruct {
    struct MvarMVStruct *Pnext;
    VornAttribStruct *Attr;
    MvarGeomType GType;
    CagdPointType PType;
    int Dim;
    int *Lengths;    /* Dim entries */
    int *SubSpaces;  /* Dim + 1 entries: the stride of each direction, then the total */
    int *Orders;     /* Dim entries */
    VornBType *Periodic;
    double *Points[CAGD_MAX_PT_SIZE];
    double **KnotVectors; /* Dim vectors, null entries for Bezier and power */
} MvarMVStruct;

typedef struct MvarPtStruct {
    struct MvarPtStruct *Pnext;
    VornAttribStruct *Attr;
    int Dim;
    double *Pt;
} MvarPtStruct;

typedef struct MvarPolylineStruct {
    struct MvarPolylineStruct *Pnext;
    VornAttribStruct *Attr;
    MvarPtStruct *Pl;
    void *PAux;
} MvarPolylineStruct;

#define MVAR_CTL_MESH_LENGTH(MV) ((MV)->SubSpaces[(MV)->Dim])
/* Knot-vector length of direction Dir (periodic directions carry Order - 1 more). */
#define MVAR_MVAR_KV_LEN(MV, Dir) \
    ((MV)->Lengths[Dir] + (MV)->Orders[Dir] + ((MV)->Periodic[Dir] ? (MV)->Orders[Dir] - 1 : 0))

VORN_API MvarMVStruct *MvarMVNew(int Dim, MvarGeomType GType, CagdPointType PType,
                                 const int *Lengths);
VORN_API MvarMVStruct *MvarBzrMVNew(int Dim, const int *Lengths, CagdPointType PType);
VORN_API MvarMVStruct *MvarBspMVNew(int Dim, const int *Lengths, const int *Orders,
                                    CagdPointType PType);
VORN_API MvarMVStruct *MvarPwrMVNew(int Dim, const int *Lengths, CagdPointType PType);
VORN_API MvarMVStruct *MvarMVCopy(const MvarMVStruct *MV);
VORN_API MvarMVStruct *MvarMVCopyList(const MvarMVStruct *MVList);
VORN_API void MvarMVFree(MvarMVStruct *MV);
VORN_API void MvarMVFreeList(MvarMVStruct *MVList);
VORN_API MvarPtStruct *MvarPtNew(int Dim);
VORN_API MvarPtStruct *MvarPtCopy(const MvarPtStruct *Pt);
VORN_API MvarPtStruct *MvarPtCopyList(const MvarPtStruct *PtList);
VORN_API void MvarPtFree(MvarPtStruct *Pt);
VORN_API void MvarPtFreeList(MvarPtStruct *PtList);
VORN_API MvarPolylineStruct *MvarPolylineNew(MvarPtStruct *Pl);
VORN_API MvarPolylineStruct *MvarPolylineCopy(const MvarPolylineStruct *Poly);
VORN_API MvarPolylineStruct *MvarPolylineCopyList(const MvarPolylineStruct *PolyList);
VORN_API void MvarPolylineFree(MvarPolylineStruct *Poly);
VORN_API void MvarPolylineFreeList(MvarPolylineStruct *PolyList);

/* ======================================================================
 * Conversions
 *
 * Curves, surfaces and trivariates to multivariates and back move the same
 * data (points, orders, knots, periodic flags, attributes) bit for bit: the
 * first direction is u, then v, then w. Kinds map one to one (Bezier,
 * B-spline, power). A multivariate of the wrong dimension is refused
 * (reported, null).
 * ====================================================================== */
struct TrivTVStruct;

VORN_API MvarMVStruct *MvarCnvrtCrvToMV(const CagdCrvStruct *Crv);
VORN_API MvarMVStruct *MvarCnvrtSrfToMV(const CagdSrfStruct *Srf);
VORN_API MvarMVStruct *MvarCnvrtTVToMV(const struct TrivTVStruct *TV);
/* Dimension 1. */
VORN_API CagdCrvStruct *MvarCnvrtMVToCrv(const MvarMVStruct *MV);
/* Dimension 2. BezierPatches non-zero: a B-spline comes out as the chain of
 * its Bezier patches (CagdCnvrtBsp2BzrSrf); zero: the same data moved. */
VORN_API CagdSrfStruct *MvarCnvrtMVToSrf(const MvarMVStruct *MV, VornBType BezierPatches);
/* Dimension 3. */
VORN_API struct TrivTVStruct *MvarCnvrtMVToTV(const MvarMVStruct *MV);
/* Power basis (coefficients of u^i v^j ...) to Bezier, exactly, direction by
 * direction (any dimension, rational ones homogeneously). */
VORN_API MvarMVStruct *MvarCnvrtPwr2BzrMV(const MvarMVStruct *MV);
/* A Bezier multivariate as a B-spline of Order = Length in every direction,
 * open knots over [0, 1]. */
VORN_API MvarMVStruct *MvarCnvrtBzr2BspMV(const MvarMVStruct *MV);

/* Dimensions above this are refused by the operations below. */
#define MVAR_MAX_DIM 24

/* ======================================================================
 * Multivariate mathematics: domains, evaluation, subdivision, regions,
 * refinement, degree raising, derivatives, iso-multivariates, changes of
 * dimension, products and composition.
 *
 * Common rules:
 * - Dir names a direction 0 .. Dim - 1 (else CAGD_ERR_DIR_NOT_VALID).
 * - Domains: Bezier and power directions [0, 1]; a B-spline direction
 *   [KV[Order - 1], KV[Length]] (periodic: KV[Length + Order - 1]). A
 *   parameter outside by at most CAGD_PARAM_TOL (relative) is clamped;
 *   further out is CAGD_ERR_WRONG_DOMAIN.
 * - Rational multivariates are handled in homogeneous form (weight first).
 * - Power-basis input is converted to Bezier first; results are Bezier when
 *   every direction stays one Bezier piece, else B-splines.
 * - Results are new records (attributes are not carried), null on failure
 *   after a report through VornMvarFatalError.
 * ====================================================================== */

/* Domain of direction Axis into *Min, *Max; Axis = -1 fills Min[0 .. Dim - 1]
 * and Max[0 .. Dim - 1]. */
VORN_API VornBType MvarMVDomain(const MvarMVStruct *MV, double *Min, double *Max, int Axis);
/* The point at Params[0 .. Dim - 1]: its stored coordinates from Buf[0] on
 * (the weight first and homogeneous when rational). MvarMVEval returns a per-thread buffer of
 * CAGD_MAX_PT_SIZE doubles valid until the next call on the thread. */
VORN_API double *MvarMVEval(const MvarMVStruct *MV, const double *Params);
VORN_API VornBType MvarMVEvalToData(const MvarMVStruct *MV, const double *Params, double *Buf);
/* Gradient of a scalar multivariate (E1 or P1; of x / w when rational) at
 * Params: Dim values. */
VORN_API VornBType MvarMVEvalGradient(const MvarMVStruct *MV, const double *Params,
                                      double *Gradient);

/* Two multivariates split at t (strictly inside the domain) along Dir, the
 * first linked to the second. A Bezier piece is again over [0, 1]. */
VORN_API MvarMVStruct *MvarMVSubdivAtParam(const MvarMVStruct *MV, double t, int Dir);
/* The piece over [t1, t2] along Dir (swapped when t1 > t2). */
VORN_API MvarMVStruct *MvarMVRegionFromMV(const MvarMVStruct *MV, double t1, double t2, int Dir);
/* Knot insertion along Dir (Bezier directions become B-spline ones). Replace
 * TRUE: the n Knots replace Dir's knot vector (same count); FALSE: they are
 * inserted (multiplicity capped at the order). */
VORN_API MvarMVStruct *MvarMVRefineAtParams(const MvarMVStruct *MV, int Dir, VornBType Replace,
                                            const double *Knots, int n);
/* Exact degree raising: by one along Dir, or to NewOrders[0 .. Dim - 1]
 * (each at least the current order). */
VORN_API MvarMVStruct *MvarMVDegreeRaise(const MvarMVStruct *MV, int Dir);
VORN_API MvarMVStruct *MvarMVDegreeRaiseN(const MvarMVStruct *MV, const int *NewOrders);
/* Partial derivative along Dir: polynomial exact (one order less along Dir);
 * rational by the quotient rule (w X' - w' X) / w^2. */
VORN_API MvarMVStruct *MvarMVDerive(const MvarMVStruct *MV, int Dir);
/* The multivariate of Dim - 1 directions at the constant t of Dir (Dim >= 2). */
VORN_API MvarMVStruct *MvarMVFromMV(const MvarMVStruct *MV, double t, int Dir);
/* Layer Index (0 .. Lengths[Dir] - 1) of the control mesh across Dir, as a
 * multivariate of Dim - 1 directions. */
VORN_API MvarMVStruct *MvarMVFromMesh(const MvarMVStruct *MV, int Index, int Dir);
/* One more direction, constant (order 1, length 1), inserted at Axis
 * (0 .. Dim). */
VORN_API MvarMVStruct *MvarPromoteMVToMV(const MvarMVStruct *MV, int Axis);
/* NewDim directions (>= Dim): MV's directions become StartAxis .. StartAxis +
 * Dim - 1, the others constant. */
VORN_API MvarMVStruct *MvarPromoteMVToMV2(const MvarMVStruct *MV, int NewDim, int StartAxis);
/* Directions Dir1 and Dir2 exchanged. */
VORN_API MvarMVStruct *MvarMVReverse(const MvarMVStruct *MV, int Dir1, int Dir2);
/* Direction Dir run backwards over the same domain. */
VORN_API MvarMVStruct *MvarMVReverseDir(const MvarMVStruct *MV, int Dir);

/* Products and sums. Both factors must have the same dimension and domain.
 * MvarMVMult: a scalar (E1/P1) times a multivariate of any point type (either
 * argument may be the scalar); weights multiply. Add/Sub: of the common point
 * type. Dot products give scalars, the cross product E3 (coordinates past the
 * third are ignored, missing ones are 0). Interior breaks of the results are
 * C0 knots (full multiplicity where a factor is discontinuous). */
VORN_API MvarMVStruct *MvarMVMult(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
VORN_API MvarMVStruct *MvarMVAdd(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
VORN_API MvarMVStruct *MvarMVSub(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
VORN_API MvarMVStruct *MvarMVScalarScale(const MvarMVStruct *MV, double Scale);
VORN_API MvarMVStruct *MvarMVDotProd(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
VORN_API MvarMVStruct *MvarMVVecDotProd(const MvarMVStruct *MV, const double *Vec);
VORN_API MvarMVStruct *MvarMVCrossProd(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
/* Coordinate Axis (1 .. number of coordinates; 0 the weight of a rational
 * one) as a scalar E1 multivariate of the same shape. */
VORN_API MvarMVStruct *MvarMVScalarOfCoord(const MvarMVStruct *MV, int Axis);
/* MV(Map(s)): Map has at least as many coordinates as MV has directions;
 * Axes[i] (1-based coordinate of Map; null: i + 1) feeds direction i of MV.
 * The result has Map's directions and MV's point type. MV must be one
 * polynomial or rational Bezier piece in every direction. CheckDomain TRUE
 * refuses a Map whose control points leave MV's domain. */
VORN_API MvarMVStruct *MvarMVCompose(const MvarMVStruct *MV, const MvarMVStruct *Map,
                                     const int *Axes, VornBType CheckDomain);

/* ---- Settings of the multivariate zero solvers; each setter returns the previous value. */
/* Non-zero: normalise the domains of surface-surface intersections. */
VORN_API double MvarSrfSrfInterNormalizeDomain(double Value);
/* Non-zero: bivariate zero sets as polylines. */
VORN_API int MvarMVsZeros2DPolylines(int Value);
/* Non-zero: bivariate zero sets by their corners only. */
VORN_API int MvarMVsZeros2DCornersOnly(int Value);
/* Non-zero: also find critical points. */
VORN_API int MvarMVsZerosCrtPts(int Value);
/* Decomposition mode of the solver. */
VORN_API int MvarMVDSetDecompositionMode(int Value);
/* Extension of the domains the solver searches. */
VORN_API double MvarMVsZerosDmnExt(double Value);
/* What the solver does at the subdivision tolerance. */
VORN_API int MvarZerosSubdivTolAction(int Value);
/* Non-zero: domain reduction on. */
VORN_API int MvarMVsZerosDomainReduction(int Value);
/* Non-zero: gradient preconditioning on. */
VORN_API int MvarMVsZerosGradPreconditioning(int Value);
/* Non-zero: parallel hyperplane test on. */
VORN_API int MvarMVsZerosParallelHyperPlaneTest(int Value);
/* Non-zero: Kantorovich test on. */
VORN_API int MvarMVsZerosKantorovichTest(int Value);
/* Non-zero: normal cone test on. */
VORN_API int MvarMVsZerosNormalConeTest(int Value);
/* Non-zero: normalise the constraints. */
VORN_API int MvarMVsZerosNormalizeConstraints(int Value);
/* Non-zero: merge singular points of univariate zero sets. */
VORN_API int MvarMVsZeros1DMergeSingularPts(int Value);

/* ---- Trivariate Boolean sums (volumetric Coons interpolation), formed
 * exactly in Euclidean space over [0, 1]^3 (the surfaces' domains mapped onto
 * [0, 1]^2); the faces must meet along their shared edges. Null (reported
 * through the multivariate handler) on an invalid surface. */
/* The volume with faces v = 0 (VMinSrf, over (u, w)), u = 1 (UMaxSrf, over
 * (v, w)), v = 1 (VMaxSrf, over (u, w)), u = 0 (UMinSrf, over (v, w)), w = 1
 * (WMaxSrf) and w = 0 (WMinSrf, both over (u, v)); a missing top or bottom
 * is the Coons patch of the sides' edges there. */
VORN_API TrivTVStruct *MvarTrivarBoolSum3(const CagdSrfStruct *VMinSrf, const CagdSrfStruct *UMaxSrf,
                                          const CagdSrfStruct *VMaxSrf, const CagdSrfStruct *UMinSrf,
                                          const CagdSrfStruct *WMaxSrf, const CagdSrfStruct *WMinSrf);
/* (1 - w) WMinSrf(u, v) + w WMaxSrf(u, v). */
VORN_API TrivTVStruct *MvarTrivarOneSidedBoolSum2Srfs(const CagdSrfStruct *WMinSrf,
                                                      const CagdSrfStruct *WMaxSrf);
/* The same corrected to pass through a third face, v = 0 (VMinSrf, over
 * (u, w)), whose w = 0 and w = 1 edges are the other two's v = 0 edges. */
VORN_API TrivTVStruct *MvarTrivarOneSidedBoolSum3Srfs(const CagdSrfStruct *WMinSrf,
                                                      const CagdSrfStruct *WMaxSrf,
                                                      const CagdSrfStruct *VMinSrf);
/* A surface closed in u (a tube, v along it) cut into four quarters along
 * u, which become the four sides of MvarTrivarBoolSum3 with Coons caps. */
VORN_API TrivTVStruct *MvarTrivarBoolOne(const CagdSrfStruct *Srf);
/* Bounds of the solvers (each setter returns the previous value): boxes
 * examined per solve, solutions kept, points traced per curve solve. A solve
 * that reaches a bound stops there, reports it (VornWarningMsg) and returns
 * what it found. */
VORN_API int MvarMVsZerosMaxSubdivisions(int Value);
VORN_API int MvarMVsZerosMaxSolutions(int Value);
VORN_API int MvarMVsZerosMaxTraceSteps(int Value);

/* ======================================================================
 * The zero solver: common zeros of scalar multivariates over their common
 * domain (the method and its guarantees: src/mvar/README.md).
 *
 * Every multivariate of a problem is scalar (E1, or P1 whose zeros are those
 * of its numerator), all of one dimension and one domain. Constraints:
 * MVAR_CNSTRNT_ZERO f = 0, MVAR_CNSTRNT_POSITIVE f >= 0,
 * MVAR_CNSTRNT_NEGATIVE f <= 0.
 * Tolerances: SubdivTol is the size (relative to the domain) below which a
 * box is no longer subdivided, and the distance within which two solutions
 * are one; NumericTol > 0 is the largest residual (of the equations scaled to
 * a largest coefficient of 1) of a solution; a negative NumericTol keeps
 * unverified solutions too. Step is the largest step (relative to the
 * domain) of the curve tracer.
 * ====================================================================== */
typedef enum {
    MVAR_CNSTRNT_ZERO = 1320,
    MVAR_CNSTRNT_POSITIVE = 1322,
    MVAR_CNSTRNT_NEGATIVE = 1324
} MvarConstraintType;

/* The problem record, 184 bytes. MVs: the multivariates; the point solver
 * reads NumOfMVs of them (stopping early at a null entry); the curve and
 * surface solvers read the array up to its null entry, which it must hold,
 * and take NumOfMVs only as the number of solution sets asked for (1).
 * Constraints: one per multivariate, or null for all equalities. */
typedef struct MvarZeroPrblmSpecStruct {
    MvarMVStruct *const *MVs;              /* @0 */
    int NumOfMVs;                          /* @8 */
    int Reserved0;                         /* @12, 0 */
    const MvarConstraintType *Constraints; /* @16 */
    double SubdivTol;                      /* @24 */
    double NumericTol;                     /* @32 */
    double StepTol;                        /* @40 */
    unsigned char Reserved1[128];          /* @48, zero */
    unsigned long long Reserved2;          /* @176, zero */
} MvarZeroPrblmSpecStruct;

/* Triangles of a surface solution: vertices (and unit normals, or null) of
 * Dim coordinates. */
typedef struct MvarTriangleStruct {
    struct MvarTriangleStruct *Pnext;
    VornAttribStruct *Attr;
    int Dim;
    double *Vrtcs[3];
    double *Nrmls[3];
} MvarTriangleStruct;

typedef enum {
    MVAR_ZER_SLVR_SOLUTION_POLYLINE = 4,
    MVAR_ZER_SLVR_SOLUTION_PT_LIST = 5,
    MVAR_ZER_SLVR_SOLUTION_TR_LIST = 6
} MvarZeroSolutionType;

/* A solution of the surface solver and of the approximations built on it:
 * the member named by ActiveRepresentation holds it. */
typedef struct MvarZeroSolutionStruct {
    MvarZeroSolutionType ActiveRepresentation;
    MvarPtStruct *Pts;
    MvarPolylineStruct *Polylines;
    MvarTriangleStruct *Tris;
} MvarZeroSolutionStruct;

/* Isolated solutions (at least Dim equalities): points of Dim coordinates
 * (the parameters), sorted. Null when there is none or on failure. */
VORN_API MvarPtStruct *MvarMVsZeros0D(const MvarZeroPrblmSpecStruct *Problem);
/* One-dimensional solution sets (Dim - 1 equalities): polylines of points of
 * Dim coordinates on the curves (to NumericTol), closed loops ending at their
 * first point. */
VORN_API MvarPolylineStruct *MvarMVsZeros1D(const MvarZeroPrblmSpecStruct *Problem);
/* Two-dimensional solution sets (Dim - 2 equalities): triangles (as the
 * settings MvarMVsZeros2DPolylines / MvarMVsZeros2DCornersOnly ask, their
 * outlines as polylines or their vertices as points). */
VORN_API MvarZeroSolutionStruct *MvarMVsZeros2D(const MvarZeroPrblmSpecStruct *Problem);
/* The same point solver without a record. */
VORN_API MvarPtStruct *MvarMVsZeros(MvarMVStruct *const *MVs, const MvarConstraintType *Constraints,
                                    int NumOfMVs, double SubdivTol, double NumericTol);

VORN_API MvarTriangleStruct *MvarTriangleNew(int Dim);
VORN_API void MvarTriangleFree(MvarTriangleStruct *Tr);
VORN_API void MvarTriangleFreeList(MvarTriangleStruct *TrList);
/* Frees the solution; FreeUnion TRUE frees what it holds too. */
VORN_API void MvarZeroSolverSolutionFree(MvarZeroSolutionStruct *Solution, VornBType FreeUnion);
/* New polylines whose points hold the coordinates Axes[0 .. NumAxes - 1]
 * of the given ones (0-based). */
VORN_API MvarPolylineStruct *MvarZeroSolverPolyProject(const MvarPolylineStruct *Polys,
                                                       const int *Axes, int NumAxes);

/* ======================================================================
 * Intersections on the zero solver. SubdivTol and NumericTol as for the
 * solver (SubdivTol <= 0 takes 1e-3, NumericTol 0 takes 1e-10). Parameters
 * are the freeforms' own. Results are new chains (null: none, or failure
 * after a report).
 * ====================================================================== */
/* Points (t1, t2) where the curves meet, in all their coordinates.
 * BezierPairs TRUE solves Bezier piece against Bezier piece after culling by
 * their control polygons' boxes (faster for long B-splines), FALSE one system
 * for the whole curves; both give the same points. */
VORN_API MvarPtStruct *MvarCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                       double SubdivTol, double NumericTol, VornBType BezierPairs);
/* Self-intersections of a curve: points (t, s), t < s, with C(t) = C(s).
 * DiagFactor divides the trivial solutions t = s out of every Bezier piece;
 * pairs closer than MinGap in parameter (<= 0: the subdivision tolerance) are
 * taken as trivial. NrmlDev cuts the curve into pieces whose tangents turn
 * less than MinNrmlDeviation radians (<= 0 or above 85 degrees: 85 degrees),
 * which cannot cross themselves, and intersects the pieces pairwise. The ends
 * of a closed curve are no crossing. */
VORN_API MvarPtStruct *MvarCrvSelfInterDiagFactor(const CagdCrvStruct *Crv, double SubdivTol,
                                                  double NumericTol, double MinGap);
VORN_API MvarPtStruct *MvarCrvSelfInterNrmlDev(const CagdCrvStruct *Crv, double SubdivTol,
                                               double NumericTol, double MinNrmlDeviation);

/* Self-intersection curves of a surface: polylines of (u1, v1, u2, v2) with
 * S(u1, v1) = S(u2, v2) at different parameters. The surface is cut into
 * patches whose normals turn less than a limit (NrmlDev: MinNrmlDeviation
 * radians, <= 0: 0.35, at most 0.7; DiagFactor: 0.35), which cannot cross
 * themselves; neighbours whose normals together stay within 90 degrees of
 * one axis are not compared either; the other pairs are intersected. */
VORN_API MvarPolylineStruct *MvarSrfSelfInterDiagFactor(const CagdSrfStruct *Srf, double SubdivTol,
                                                        double NumericTol);
VORN_API MvarPolylineStruct *MvarSrfSelfInterNrmlDev(const CagdSrfStruct *Srf, double SubdivTol,
                                                     double NumericTol, double MinNrmlDeviation);
/* Intersection curves of two surfaces: polylines of points (u1, v1, u2, v2),
 * on both surfaces to NumericTol, with steps of at most Step (relative to
 * the parameter domains when MvarSrfSrfInterNormalizeDomain is set, else in
 * parameter units; <= 0: 1% of the domain). A loop ends at its first point;
 * a single touching point is a polyline of one point. Disc: the same curves
 * found Bezier patch against Bezier patch (pairs culled by their control
 * meshes' boxes) and joined at the patches' boundaries. */
VORN_API MvarPolylineStruct *MvarSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                             double Step, double SubdivTol, double NumericTol);
VORN_API MvarPolylineStruct *MvarSrfSrfInterDisc(const CagdSrfStruct *Srf1,
                                                 const CagdSrfStruct *Srf2, double Step,
                                                 double SubdivTol, double NumericTol);
/* Points (t, u, v) where the curve meets the surface. */
VORN_API MvarPtStruct *MvarCrvSrfInter(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                       double SubdivTol, double NumericTol);
/* Points (u, v) where the line LinePt + t LineDir (any t) meets the surface. */
VORN_API MvarPtStruct *MvarLineSrfInter(const double *LinePt, const double *LineDir,
                                        const CagdSrfStruct *Srf, double SubdivTol,
                                        double NumericTol);
/* Points (u1, v1, u2, v2, u3, v3) common to three surfaces. Reserved is not
 * read (the callers pass a flag). */
VORN_API MvarPtStruct *MvarSrfSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                          const CagdSrfStruct *Srf3, double SubdivTol,
                                          double NumericTol, VornBType Reserved);
/* Where the ray RayPt + t RayDir, t >= 0, meets the surface: *InterPts gets
 * the (u, v) of every hit, nearest first (null: none). TRUE when hit. */
VORN_API VornBType MvarSrfRayIntersect(const CagdSrfStruct *Srf, const double *RayPt,
                                       const double *RayDir, CagdUVStruct **InterPts);

/* Contacts of the first freeform moving by the motion curves (the scaling
 * MotionScale, a scalar curve, about the origin, then the translation
 * MotionTrans; either may be null, not both; they share their domain, the
 * time) with the fixed second one: points (u, v, t) for planar curves
 * (their XY coordinates), (u1, v1, u2, v2, t) for surfaces, where they touch
 * tangentially. Reserved is not read. */
VORN_API MvarPtStruct *MvarCrvCrvContact(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                         const CagdCrvStruct *MotionTrans,
                                         const CagdCrvStruct *MotionScale, double SubdivTol,
                                         double NumericTol, int Reserved);
VORN_API MvarPtStruct *MvarSrfSrfContact(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                         const CagdCrvStruct *MotionTrans,
                                         const CagdCrvStruct *MotionScale, double SubdivTol,
                                         double NumericTol, int Reserved);
/* Antipodal pairs: points (t, s), t < s, of a curve, or (u1, v1, u2, v2) of a
 * surface, whose connecting segment is orthogonal to the freeform at both
 * (diameters, widths, and the other critical chords). */
VORN_API MvarPtStruct *MvarCrvAntipodalPoints(const CagdCrvStruct *Crv, double SubdivTol,
                                              double NumericTol);
VORN_API MvarPtStruct *MvarSrfAntipodalPoints(const CagdSrfStruct *Srf, double SubdivTol,
                                              double NumericTol);
/* Antipodal pairs of two freeforms: points joined by a segment orthogonal to
 * both (where they meet too). Two curves: points (t1, t2), Eps the numeric
 * tolerance; a surface and a curve: (u, v, t); two surfaces: (u1, v1, u2,
 * v2). */
VORN_API MvarPtStruct *MvarHFDistAntipodalCrvCrvC1(const CagdCrvStruct *Crv1,
                                                   const CagdCrvStruct *Crv2, double Eps);
VORN_API MvarPtStruct *MvarHFDistAntipodalCrvSrfC1(const CagdSrfStruct *Srf,
                                                   const CagdCrvStruct *Crv);
VORN_API MvarPtStruct *MvarHFDistAntipodalSrfSrfC1(const CagdSrfStruct *Srf1,
                                                   const CagdSrfStruct *Srf2);

/* Miter points of a surface: where S_u x S_v = 0 (the tangent plane
 * degenerates, as at a cross-cap, where self-intersection curves end):
 * points (u, v), or with Euclidean TRUE their positions (x, y, z). Reserved
 * is not read. */
VORN_API MvarPtStruct *MvarFindSrfMiterPoints(const CagdSrfStruct *Srf, int Reserved,
                                              double SubdivTol, double NumericTol,
                                              VornBType Euclidean);

/* ======================================================================
 * Applications of the zero solver: bisectors, trisectors, packings, ray
 * traps, cycles, accessibility, flecnodal points and curves, bitangents.
 * Tolerances as for the solver. Results are new chains (null: none, or
 * failure after a report).
 * ====================================================================== */
/* The bisector of two freeforms (multivariates of d1 and d2 parameters in a
 * space of n = d1 + d2 coordinates: two planar curves, or a curve and a
 * surface in space): over the joint parameters (those of MV1 first), the
 * point P on the normal planes of both, P - MV1 orthogonal to MV1's partial
 * derivatives and P - MV2 to MV2's, as a rational multivariate of n + 1
 * coordinates: P, then F = |P - MV1|^2 - |P - MV2|^2 (weights det^2, det the
 * determinant of that linear system). The bisector is P where F = 0. */
VORN_API MvarMVStruct *MvarMVsBisector(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
/* Bisector surfaces as triangles in space (solution of kind
 * MVAR_ZER_SLVR_SOLUTION_TR_LIST, Dim 3): of a curve (CrvMV, one parameter)
 * and a surface (SrfMV, two), both in space, and of two surfaces: the points
 * whose nearest feet on both (on their normal lines, within the domains) are
 * at equal distance. */
VORN_API MvarZeroSolutionStruct *MvarCrvSrfBisectorApprox(const MvarMVStruct *CrvMV,
                                                          const MvarMVStruct *SrfMV,
                                                          double SubdivTol, double NumericTol);
VORN_API MvarZeroSolutionStruct *MvarSrfSrfBisectorApprox(const MvarMVStruct *MV1,
                                                          const MvarMVStruct *MV2,
                                                          double SubdivTol, double NumericTol);
/* The points equidistant from three freeforms (curves or surfaces as
 * multivariates of one or two parameters, all in the plane or all in space)
 * with their feet on normal lines, inside the box [BoxMin, BoxMax] (three
 * coordinates each): polylines of the points (curves traced with steps of at
 * most Step relative to the domains; a solution set of isolated points, as
 * for three planar curves, comes as polylines of one point). */
VORN_API MvarPolylineStruct *MvarTrisectorCrvs(const MvarMVStruct *MV1, const MvarMVStruct *MV2,
                                               const MvarMVStruct *MV3, double Step,
                                               double SubdivTol, double NumericTol,
                                               const double *BoxMin, const double *BoxMax);
/* Circles packed in the triangle Pts[0 .. 8] (three points x, y, z; z is not
 * read): three circles, circle i tangent to the two lines through vertex i
 * and to the other two circles from outside (Malfatti), points of 9
 * coordinates (x1, y1, r1, x2, y2, r2, x3, y3, r3), centres on any of the
 * bisectors of the vertices' lines, integer attribute 365 set to 1 when all
 * three lie inside the triangle and 0 otherwise; six circles, three at the
 * vertices (each tangent to two sides) and three on the sides (each tangent
 * to its side and to the four circles next to it), inside the triangle,
 * points of 18 coordinates, attribute 365 set to 1. A negative NumericTol
 * keeps unverified solutions. Null for a degenerate triangle (reported). */
VORN_API MvarPtStruct *Mvar3CircsInTriangles(const double *Pts, double SubdivTol,
                                             double NumericTol);
VORN_API MvarPtStruct *Mvar6CircsInTriangles(const double *Pts, double SubdivTol,
                                             double NumericTol);
/* Ray traps: closed light paths through the freeforms of the chain in order
 * (curve i of n, back to the first), reflecting at each: at every point the
 * incoming and outgoing directions make equal angles with the normal, on
 * its same side, in one plane with it. Points of n coordinates (the curve
 * parameters) or 2n (u, v of each surface). ProperOrient non-zero keeps only
 * paths that meet each freeform on the side its normal points to (planar
 * curves: the normal is the tangent turned clockwise, (y', -x'); surfaces:
 * S_u x S_v). Reserved is not read. */
VORN_API MvarPtStruct *MvarComputeRayTraps(const CagdCrvStruct *Crvs, int ProperOrient,
                                           double SubdivTol, double NumericTol, int Reserved);
VORN_API MvarPtStruct *MvarComputeRayTraps3D(const CagdSrfStruct *Srfs, int ProperOrient,
                                             double SubdivTol, double NumericTol, int Reserved);
/* Cycles of length N (>= 2) of a map: the curve (x(t), y(t)) as the graph of
 * y = f(x) gives points (t0 .. tN-1) with y(ti) = x(ti+1) (and y(tN-1) =
 * x(t0)); a surface (of two or three coordinates) maps its own parameters
 * (u, v) to (x, y): points (u0, v0 .. uN-1, vN-1). Each cycle is reported once (from the rotation with the smallest
 * first parameter), cycles of a shorter period (fixed points) not at all. */
VORN_API MvarPtStruct *MvarCtrlComputeCrvNCycle(const CagdCrvStruct *Crv, int N,
                                                double SubdivTol, double NumericTol);
VORN_API MvarPtStruct *MvarCtrlComputeSrfNCycle(const CagdSrfStruct *Srf, int N,
                                                double SubdivTol, double NumericTol);
/* Accessibility of a surface along a direction field: the ray from Srf(u, v)
 * along D(u, v) (OrientSrf's first three coordinates at (u, v) when given,
 * else the normal S_u x S_v) meets the obstacle CheckSrf or not; the curves
 * that bound the accessible region are where the ray becomes tangent to the
 * obstacle or passes its boundary (open boundaries only: seams and poles of
 * a closed obstacle are no boundary). Polylines of (u, v) on Srf. */
VORN_API MvarPolylineStruct *MvarSrfAccessibility(const CagdSrfStruct *Srf,
                                                  const CagdSrfStruct *OrientSrf,
                                                  const CagdSrfStruct *CheckSrf, double SubdivTol,
                                                  double NumericTol);
/* Flecnodal curves of a surface: the points where an asymptotic direction d
 * has four-point contact with the surface (the second and the third form of
 * the surface's height over its tangent plane vanish along d): polylines of
 * (u, v) traced with steps of at most Step. Flecnodal points: where both
 * asymptotic directions do (points (u, v)). */
VORN_API MvarPolylineStruct *MvarSrfFlecnodalCrvs(const CagdSrfStruct *Srf, double Step,
                                                  double SubdivTol, double NumericTol);
VORN_API MvarPtStruct *MvarSrfFlecnodalPts(const CagdSrfStruct *Srf, double SubdivTol,
                                           double NumericTol);
/* Bitangents of two surfaces (multivariates of two parameters in space): the
 * pairs of points with one common tangent plane, polylines of (u1, v1, u2,
 * v2); of two planar curves, the pairs (t1, t2) with one common tangent line
 * (polylines of one point). */
VORN_API MvarPolylineStruct *MvarMVBiTangents(const MvarMVStruct *MV1, const MvarMVStruct *MV2,
                                              double SubdivTol, double NumericTol);
/* Bitangent lines of two planar curves, or of a curve with itself (the same
 * record twice: each line once, t1 < t2): points (t1, t2) of the two
 * tangency parameters. */
VORN_API MvarPtStruct *MvarMVBiTangentLine(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                           double SubdivTol, double NumericTol);

/* ======================================================================
 * Distances on the zero solver.
 * ====================================================================== */
/* A surface-point distance preparation (as for curves, symb.h): it keeps a
 * copy of its surface; a query on another surface computes without it. */
typedef struct MvarDistSrfPointPrepStruct MvarDistSrfPointPrepStruct;
VORN_API MvarDistSrfPointPrepStruct *MvarDistSrfPointPrep(const CagdSrfStruct *Srf);
VORN_API void MvarDistSrfPointFree(MvarDistSrfPointPrepStruct *Prep);
/* The (u, v) of the nearest (MinDist TRUE) or farthest point of the surface
 * from Pt into UV, which is returned (null on failure). Candidates: the
 * interior zeros of (S - Pt) . S_u = (S - Pt) . S_v = 0, and the extremes on
 * the boundary curves and on the iso-curves where the surface is only C0.
 * Reserved1..3 are not read. */
VORN_API double *MvarDistSrfPoint(const CagdSrfStruct *Srf, const MvarDistSrfPointPrepStruct *Prep,
                                  const double *Pt, int Reserved1, VornBType MinDist,
                                  double SubdivTol, double NumericTol, void *Reserved2, double *UV,
                                  int Reserved3);
/* The interior critical points (u, v) of the distance to Pt. */
VORN_API MvarPtStruct *MvarLclDistSrfPoint(const CagdSrfStruct *Srf,
                                           const MvarDistSrfPointPrepStruct *Prep,
                                           const double *Pt, int Reserved, double SubdivTol,
                                           double NumericTol);
/* The (u, v) of the nearest (a point where the line pierces the surface,
 * when it does) or farthest point of the surface from the line LinePt +
 * t LineDir into UV, which is returned; null when none is found. */
VORN_API double *MvarDistSrfLine(const CagdSrfStruct *Srf, const double *LinePt,
                                 const double *LineDir, VornBType MinDist, double SubdivTol,
                                 double NumericTol, double *UV);
/* The interior critical points (u, v) of the distance to the line. */
VORN_API MvarPtStruct *MvarLclDistSrfLine(const CagdSrfStruct *Srf, const double *LinePt,
                                          const double *LineDir, double SubdivTol,
                                          double NumericTol);

/* Minimal distances: *MinDist receives the distance (0 where they meet) and
 * the point returned holds the parameters of the two nearest points: (t1,
 * t2) for two curves, (u, v, t) for a surface and a curve, (u1, v1, u2, v2)
 * for two surfaces. ComputeIntersections TRUE looks for a meeting point
 * first. Epsilon: the subdivision tolerance. */
VORN_API MvarPtStruct *MvarCrvCrvMinimalDist(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                             double *MinDist, VornBType ComputeIntersections,
                                             double Epsilon);
VORN_API MvarPtStruct *MvarCrvSrfMinimalDist(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                                             double *MinDist);
VORN_API MvarPtStruct *MvarSrfSrfMinimalDist(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                             double *MinDist);
/* Distance fields over the joint parameters (t, u, v) or (u1, v1, u2, v2):
 * DistType 1 the squared distance, 2 the difference vector. */
VORN_API MvarMVStruct *MvarMVDistCrvSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                        int DistType);
VORN_API MvarMVStruct *MvarMVDistSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                        int DistType);

/* Hausdorff distances. The parameter records (72 bytes) receive where the
 * distance is attained: NumOfParams points (0 or 1 here), each a t
 * (ManifoldDim 1) or a (u, v) pair (ManifoldDim 2) in T; never more than
 * eight doubles. From...: one-sided, from the first freeform to the second;
 * the others two-sided. The return value is the distance, -1 on failure.
 * Ends, corners and antipodal points are exact; crests where a point has two
 * nearest points are found by sampling and refinement to Epsilon (1e-3 for
 * the surface forms), relative to the domain. */
typedef struct MvarHFDistParamStruct {
    int NumOfParams;
    int ManifoldDim;
    double T[8];
} MvarHFDistParamStruct;
VORN_API double MvarHFDistFromCrvToCrvC1(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                         MvarHFDistParamStruct *Param1,
                                         MvarHFDistParamStruct *Param2, double Epsilon);
VORN_API double MvarHFDistCrvCrvC1(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                   MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2,
                                   double Epsilon);
VORN_API double MvarHFDistFromCrvToSrfC1(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                         MvarHFDistParamStruct *ParamCrv,
                                         MvarHFDistParamStruct *ParamSrf);
VORN_API double MvarHFDistFromSrfToCrvC1(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                                         MvarHFDistParamStruct *ParamSrf,
                                         MvarHFDistParamStruct *ParamCrv);
VORN_API double MvarHFDistSrfCrvC1(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                                   MvarHFDistParamStruct *ParamSrf, MvarHFDistParamStruct *ParamCrv);
VORN_API double MvarHFDistFromSrfToSrfC1(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                         MvarHFDistParamStruct *Param1,
                                         MvarHFDistParamStruct *Param2);
VORN_API double MvarHFDistSrfSrfC1(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                   MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2);

/* ======================================================================
 * Solutions as kernel objects (vp.h). Nothing given is freed.
 * ====================================================================== */
struct VPObjectStruct;
/* A list object of control points, one per point (Euclidean, of the point's
 * coordinates, at most 18, its attributes copied); MergeTol > 0 drops a point
 * within MergeTol (every coordinate) of one kept before. */
VORN_API struct VPObjectStruct *MvarCnvrtMVPtsToCtlPts(const MvarPtStruct *Pts, double MergeTol);
/* A polyline object of the polylines' first three coordinates (missing ones
 * 0). The 2 form gives a point-list object when Polylines is 0. */
VORN_API struct VPObjectStruct *MvarCnvrtMVPolysToVornPolys(const MvarPolylineStruct *Polys);
VORN_API struct VPObjectStruct *MvarCnvrtMVPolysToVornPolys2(const MvarPolylineStruct *Polys,
                                                            int Polylines);
/* A list object holding, per polyline, a list of its points as control points. */
VORN_API struct VPObjectStruct *MvarCnvrtMVPolysToCtlPts(const MvarPolylineStruct *Polys);
/* A polygon object of the triangles' first three coordinates; with
 * ComputeNormals the vertices carry normals (the triangle's own, or the
 * stored ones). */
VORN_API struct VPObjectStruct *MvarCnvrtMVTrsToVornPolygons(const MvarTriangleStruct *Trs,
                                                            int ComputeNormals);

/* Minkowski sums: the polygons (triangles) of the boundary of the sum, made
 * of the sums of the points where the normals of the two freeforms agree (a
 * curve: where its tangent is orthogonal to the surface's normal). CellSize:
 * the size of the surface solver's cells relative to the domains (<= 0:
 * SubdivTol). SameSide non-zero keeps only pairs whose normals point the same
 * way. Reserved is not read. Null when the sum has no such points. */
VORN_API struct VPObjectStruct *MvarSrfSrfMinkowskiSum(const CagdSrfStruct *Srf1,
                                                      const CagdSrfStruct *Srf2, double SubdivTol,
                                                      double NumericTol, double CellSize,
                                                      int SameSide, double Reserved);
VORN_API struct VPObjectStruct *MvarCrvSrfMinkowskiSum(const CagdCrvStruct *Crv,
                                                      const CagdSrfStruct *Srf, double SubdivTol,
                                                      double NumericTol, double CellSize,
                                                      double Reserved);

/* Sameness up to a tolerance: the same kind, point type, dimension, orders,
 * lengths and periodicity, and knots and control points that differ by less
 * than Eps. */
VORN_API VornBType MvarMVsSame(const MvarMVStruct *MV1, const MvarMVStruct *MV2, double Eps);

/* ---- Single control points. The indices (Dim of them, direction 0 fastest)
 * of linear mesh index Index; FALSE (reported) outside the mesh. */
VORN_API VornBType MvarMeshIndicesFromIndex(int Index, const MvarMVStruct *MV, int *Indices);
/* A control point by its indices, read or written as CagdEditSingleCrvPt
 * does; FALSE (reported) outside the mesh. */
VORN_API VornBType MvarEditSingleMVPt(MvarMVStruct *MV, CagdCtlPtStruct *CtlPt,
                                      const int *Indices, VornBType Write);
/* ---- Scalar components. */
/* One E1 multivariate per stored coordinate, of MV's shape and knots: Scalars[0]
 * the weights (null unless rational), Scalars[c] coordinate c as stored
 * (homogeneous when rational), null beyond the dimension. Returns the number
 * of coordinates, 0 (reported) on failure. */
VORN_API int MvarMVSplitScalar(const MvarMVStruct *MV, MvarMVStruct *Scalars[CAGD_MAX_PT_SIZE]);
/* The inverse: coordinates Scalars[1], Scalars[2] ... up to the first null,
 * Scalars[0] the weights when given; all E1 of one shape (else reported, null). */
VORN_API MvarMVStruct *MvarMVMergeScalar(const MvarMVStruct *const Scalars[CAGD_MAX_PT_SIZE]);

/* ---- Merging along a direction. MV2 continues MV1 along Dir (0 .. Dim - 1):
 * both become B-splines, must be open along Dir, of one point type, with the
 * same order in every direction and the same lengths and knots in the other
 * directions (else reported, null); MV2's knots along Dir are moved to
 * continue MV1's domain. Discont keeps both boundary slices (a knot of
 * multiplicity Order); otherwise the slices become one, their average (the
 * knot of multiplicity Order - 1). */
VORN_API MvarMVStruct *MvarMergeMVMV(const MvarMVStruct *MV1, const MvarMVStruct *MV2, int Dir,
                                     VornBType Discont);
/* Merges the chain in order: each multivariate whose first slice along Dir
 * lies within Tolerance (largest Euclidean distance of its control points) of
 * the last slice of the one before joins it; any other starts a new result.
 * Returns the chain of results. */
VORN_API MvarMVStruct *MvarMergeMVList(const MvarMVStruct *MVList, int Dir, double Tolerance,
                                       VornBType Discont);
/* The same for a chain of trivariates (Dir 0, 1, 2 for u, v, w). */
VORN_API struct TrivTVStruct *MvarMergeTVList(const struct TrivTVStruct *TVList, int Dir,
                                              double Tolerance, VornBType Discont);

/* Scattered points chained into polylines: from the first point not yet used,
 * the nearest unused point within MaxDist is joined at the polyline's end
 * until none is left, then at its start; the next polyline starts at the next
 * unused point. CloseLoops repeats the first point at the end when the ends
 * are within MaxDist. A new polyline object (the points' first three
 * coordinates); null (reported) for no points. */
struct VPObjectStruct;
VORN_API struct VPObjectStruct *MvarCnvrtMVPtsToPolys(const MvarPtStruct *Pts,
                                                      VornBType CloseLoops, double MaxDist);

/* ---- Offsets trimmed where they cross themselves, curvature loci and
 * kernel-based constructions. Functions marked (pending) report
 * "<FunctionName>: not available" and return null for now. */
/* SymbCrvTrimGlblOffsetSelfInter (symb.h) with the tolerances in this
 * order: the parts of the offset OffCrv that keep at least its distance less
 * TrimAmount from Crv, what lies past a global self-intersection gone. */
VORN_API CagdCrvStruct *MvarCrvTrimGlblOffsetSelfInter(const CagdCrvStruct *Crv,
                                                       const CagdCrvStruct *OffCrv,
                                                       double SubdivTol, double TrimAmount,
                                                       double NumericTol);
/* The offset of Crv by OffsetDist (SymbCrvAdapOffset within Tolerance > 0)
 * trimmed as MvarCrvTrimSelfInterLocations trims it (method 0, solver
 * subdivision tolerance 1e-2 / 2^r with r = Refinement clamped to 0..8,
 * NumericTol > 0): the loops where the distance exceeds the radius of
 * curvature and the parts past a global crossing are gone; a closed curve's
 * offset stays closed where it can. */
VORN_API CagdCrvStruct *MvarCrvTrimGlblOffsetSelfInter2(const CagdCrvStruct *Crv, double OffsetDist,
                                                        int Refinement, double Tolerance,
                                                        double NumericTol);
/* The offset of Crv by OffsetDist (SymbCrvAdapOffset to a millionth of the
 * curve's size) cut where it crosses itself, as the zero-set solver finds
 * the crossings (Method 0: MvarCrvSelfInterDiagFactor, otherwise
 * MvarCrvSelfInterNrmlDev, with SubdivTol and NumericTol > 0), keeping the
 * pieces whose middle keeps the distance from Crv: the trimmed offset, a
 * chain of pieces in parameter order. Null (reported) on bad input; null
 * without a report when nothing is kept. */
VORN_API CagdCrvStruct *MvarCrvTrimSelfInterLocations(const CagdCrvStruct *Crv, double OffsetDist,
                                                      double SubdivTol, double NumericTol,
                                                      int Method);
/* The curves along which the offset of Srf by OffsetDist (SymbSrfSubdivOffset
 * to SubdivTol / 100 of the surface's size, at least 1e-8) crosses itself, as the zero-set
 * solver finds them (MvarSrfSelfInterNrmlDev, SubdivTol and NumericTol > 0):
 * a polyline object of Euclidean points on the offset when OutputType is not
 * 0, else of the (u, v, 0) of one of the two sheets; null when there is no
 * crossing (or reported, on bad input). */
VORN_API struct VPObjectStruct *MvarSrfFindOffsetSelfInter(const CagdSrfStruct *Srf,
                                                          double OffsetDist, double SubdivTol,
                                                          double NumericTol, int OutputType);
/* The curves along which the offset OffSrf of Srf crosses itself, as
 * MvarSrfFindOffsetSelfInter gives them (Euclidean points when Euclidean,
 * else (u, v, 0)). With Validate, only the parts that keep the offset's
 * distance from Srf less TrimAmount (the distance taken as the largest at
 * nine points of OffSrf) are kept: the crossings of the trimmed offset.
 * SameSide is not read. */
VORN_API struct VPObjectStruct *MvarSrfTrimGlblOffsetSelfInter(
    const CagdSrfStruct *Srf, const CagdSrfStruct *OffSrf, double TrimAmount, int Validate,
    int Euclidean, double SubdivTol, double NumericTol, VornBType SameSide);
/* Extreme points of a multivariate: the interior parameters (Dim
 * coordinates) where every partial derivative of one of its coordinates
 * vanishes, coordinate after coordinate; coordinates that are constant are
 * skipped. */
VORN_API MvarPtStruct *MvarCalculateExtremePoints(const MvarMVStruct *MV);
/* Extremes of the implicit curve Srf = 0 (a scalar surface) in direction
 * Dir (CAGD_CONST_U_DIR or 0: where u turns, so Srf = dSrf/dv = 0;
 * CAGD_CONST_V_DIR or 1: where v turns), as (u, v) points. */
VORN_API MvarPtStruct *MvarImplicitCrvExtreme(const CagdSrfStruct *Srf, int Dir,
                                              double SubdivTol, double NumericTol);
/* Points (u, v) along the curves where the normal curvature of Srf in the
 * direction of ViewDir's tangential part vanishes (polynomial or rational
 * surfaces in three dimensions). */
VORN_API MvarPtStruct *MvarSrfRadialCurvature(const CagdSrfStruct *Srf, const double ViewDir[3],
                                              double SubdivTol, double NumericTol);
/* Kernel-based surfaces: a ruled surface or Boolean sum of planar boundary
 * curves whose inner control points are pulled toward a kernel point of the
 * region they bound (a point from which the whole boundary is visible), so a
 * star-shaped region is filled without folding.
 * - Crvs: the boundary curves (owned; freed with the record): ruling (Kind 3)
 *   uses Crvs[0] and Crvs[1]; a Boolean sum of two curves (Kind 2) the same
 *   two, with straight segments between their ends; a Boolean sum of four
 *   (Kind 1) all four, as CagdBoolSumSrf2 reads them.
 * - DistRatio in [0, 1]: how far the inner control points move toward the
 *   kernel point (1 puts them on it).
 * - Limit (>= 0): refinement steps tried while the Jacobian's sign is not
 *   proved: raised degrees in degree raising, knots added per direction in
 *   knot insertion.
 * - Method: 0 degree raising, 1 (or -1) knot insertion.
 * - SubEps (> 0): sampling step of the boundary, as a fraction of each side,
 *   for the kernel's half-plane clipping.
 * - Singular: non-zero accepts a Jacobian that vanishes somewhere (a
 *   collapsed side or the kernel point) as long as it never changes sign;
 *   zero asks for a Jacobian of one strict sign.
 * The boundary must lie in a plane z = constant. */
typedef struct MvarPlnrKrnlSrfInptStruct {
    CagdCrvStruct *Crvs[4];
    double DistRatio;
    int Limit;
    int Method;
    double SubEps;
    int Singular;
} MvarPlnrKrnlSrfInptStruct;
/* The same for trivariates bounded by surfaces: Boolean sums of two (Kind
 * 2, MvarTrivarOneSidedBoolSum2Srfs), three (Kind 3) or four to six (Kind 1,
 * MvarTrivarBoolSum3 in its argument order) surfaces; Kind 4 takes what the
 * record holds: Srfs[0] alone, a closed surface ruled from a point inside it
 * (the kernel point at w = 0), Srfs[0] and Srfs[1] ruled, more as the
 * Boolean sum of them all. The kernel point is the deepest point of the
 * tangent half-spaces of the boundary faces (SubEps sets their sampling);
 * faces that meet their opposite face (a closed direction) count as inside,
 * faces collapsed to a curve or point keep their control points. The
 * control points of the boundary faces never move. */
typedef struct MvarKrnlTVInptStruct {
    CagdSrfStruct *Srfs[6];
    double DistRatio;
    int Limit;
    int Method;
    double SubEps;
    int Singular;
} MvarKrnlTVInptStruct;
/* Records start empty (no curves, DistRatio 1, Limit 5, Method 0, SubEps
 * 0.01, Singular 1). Verbose reports the kernel point and every refinement
 * step through VornInformationMsg. */
VORN_API MvarPlnrKrnlSrfInptStruct *MvarPlnrKrnlSrfInptStructAlloc(void);
VORN_API void MvarPlnrKrnlSrfInptStructFree(MvarPlnrKrnlSrfInptStruct *Input);
VORN_API CagdSrfStruct *MvarCreatePlnrKrnlSrf(const MvarPlnrKrnlSrfInptStruct *Input, int Kind,
                                              VornBType Verbose);
VORN_API MvarKrnlTVInptStruct *MvarKrnlTVInptStructAlloc(void);
VORN_API void MvarKrnlTVInptStructFree(MvarKrnlTVInptStruct *Input);
VORN_API TrivTVStruct *MvarCreateKrnlTV(const MvarKrnlTVInptStruct *Input, int Kind,
                                        VornBType Verbose);

/* ---- Corners of a curve. Every C1 discontinuity of Crv (an interior knot of
 * multiplicity Order - 1 or more where the tangent turns) is cut back on both
 * legs to where a circle of Radius touches them and bridged by that circle's
 * arc (RoundChamfer 2, a rational quadratic) or its chord (3). A new open
 * B-spline; a copy when there is no corner; null (reported) on a bad
 * argument or a leg shorter than the cut. */
VORN_API CagdCrvStruct *MvarRoundChamferCrvAtC1Discont(const CagdCrvStruct *Crv, int RoundChamfer,
                                                      double Radius);

VORN_EXTERN_C_END

#endif /* VORN_MVAR_H */
