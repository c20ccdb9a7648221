/* Freeform curves and surfaces: records, point types and their bookkeeping.
 * Spline math (evaluation, refinement, subdivision ...) lives with the same
 * records and is declared here as it is built. */
#ifndef VORN_CAGD_H
#define VORN_CAGD_H

#include "attr.h"

VORN_EXTERN_C_BEGIN

/* Point types: En = 1100 + 2(n-1), Pn = En + 1 (rational, weight in coordinate 0).
 * Rational points are stored homogeneously: (w, w*x, w*y, ...), so that the
 * Euclidean point is coordinate i divided by the weight. */
typedef enum {
    CAGD_PT_NONE = 0,
    CAGD_PT_BASE = 1100,
    CAGD_PT_E1_TYPE = 1100, CAGD_PT_P1_TYPE,
    CAGD_PT_E2_TYPE, CAGD_PT_P2_TYPE,
    CAGD_PT_E3_TYPE, CAGD_PT_P3_TYPE,
    CAGD_PT_E4_TYPE, CAGD_PT_P4_TYPE,
    CAGD_PT_E5_TYPE, CAGD_PT_P5_TYPE,
    CAGD_PT_E6_TYPE, CAGD_PT_P6_TYPE,
    CAGD_PT_E7_TYPE, CAGD_PT_P7_TYPE,
    CAGD_PT_E8_TYPE, CAGD_PT_P8_TYPE,
    CAGD_PT_E9_TYPE, CAGD_PT_P9_TYPE,
    CAGD_PT_E10_TYPE, CAGD_PT_P10_TYPE,
    CAGD_PT_E11_TYPE, CAGD_PT_P11_TYPE,
    CAGD_PT_E12_TYPE, CAGD_PT_P12_TYPE,
    CAGD_PT_E13_TYPE, CAGD_PT_P13_TYPE,
    CAGD_PT_E14_TYPE, CAGD_PT_P14_TYPE,
    CAGD_PT_E15_TYPE, CAGD_PT_P15_TYPE,
    CAGD_PT_E16_TYPE, CAGD_PT_P16_TYPE,
    CAGD_PT_E17_TYPE, CAGD_PT_P17_TYPE,
    CAGD_PT_E18_TYPE, CAGD_PT_P18_TYPE,
    CAGD_PT_MAX_TYPE = CAGD_PT_P18_TYPE
} CagdPointType;

#define CAGD_MAX_PT_COORD 18
#define CAGD_MAX_PT_SIZE (CAGD_MAX_PT_COORD + 1) /* weight + coordinates */

#define CAGD_IS_VALID_PT_TYPE(PType) \
    ((int)(PType) >= CAGD_PT_E1_TYPE && (int)(PType) <= CAGD_PT_MAX_TYPE)
#define CAGD_IS_RATIONAL_PT(PType) (((int)(PType)) & 0x01)
#define CAGD_NUM_OF_PT_COORD(PType) ((((int)(PType)) - CAGD_PT_BASE) / 2 + 1)
/* Coordinates stored, the weight included. */
#define CAGD_PT_SIZE(PType) (CAGD_NUM_OF_PT_COORD(PType) + CAGD_IS_RATIONAL_PT(PType))
#define CAGD_MAKE_PT_TYPE(IsRational, NumCoords) \
    ((CagdPointType)(CAGD_PT_BASE + (((NumCoords) - 1) << 1) + ((IsRational) ? 1 : 0)))

/* Geometry kinds of the freeform records. */
typedef enum {
    CAGD_UNDEF_TYPE = 1200,
    CAGD_CBEZIER_TYPE = 1201,
    CAGD_CBSPLINE_TYPE = 1202,
    CAGD_CPOWER_TYPE = 1203,
    CAGD_SBEZIER_TYPE = 1204,
    CAGD_SBSPLINE_TYPE = 1205,
    CAGD_SPOWER_TYPE = 1206
} CagdGeomType;

typedef enum {
    CAGD_NO_DIR = 1300,
    CAGD_CONST_U_DIR = 1301, /* COL */
    CAGD_CONST_V_DIR = 1302, /* ROW */
    CAGD_CONST_W_DIR = 1303  /* DEPTH */
} CagdSrfDirType;

typedef enum {
    CAGD_END_COND_GENERAL = 0,
    CAGD_END_COND_OPEN = 1,
    CAGD_END_COND_FLOAT = 2,
    CAGD_END_COND_PERIODIC = 3
} CagdEndConditionType;

typedef enum {
    CAGD_UNIFORM_PARAM = 1501,
    CAGD_CENTRIPETAL_PARAM,
    CAGD_CHORD_LEN_PARAM,
    CAGD_NIELSON_FOLEY_PARAM,
    CAGD_NODAL_PARAM
} CagdParametrizationType;

/* Representation kinds used by coercions. */
#define CAGD_UNTRIMMED_TYPE 5010
#define CAGD_KV_PERIODIC_TYPE 5011
#define CAGD_KV_FLOAT_TYPE 5012
#define CAGD_KV_OPEN_TYPE 5013
#define CAGD_POWER_TYPE 5014
#define CAGD_BEZIER_TYPE 5015
#define CAGD_BSPLINE_TYPE 5016
#define CAGD_GREGORY_TYPE 5017

/* A point with its parameter (curve/surface lists of results). */
typedef struct CagdPtStruct {
    struct CagdPtStruct *Pnext;
    VornAttribStruct *Attr;
    double Pt[3];
} CagdPtStruct;

typedef struct CagdUVStruct {
    struct CagdUVStruct *Pnext;
    VornAttribStruct *Attr;
    double UV[2];
} CagdUVStruct;

/* Control point: 176 bytes, weight first in Coords. */
typedef struct CagdCtlPtStruct {
    struct CagdCtlPtStruct *Pnext;
    VornAttribStruct *Attr;
    CagdPointType PtType;
    int Align8;
    double Coords[CAGD_MAX_PT_SIZE];
} CagdCtlPtStruct;

typedef struct CagdCrvStruct {
    struct CagdCrvStruct *Pnext;
    VornAttribStruct *Attr;
    CagdGeomType GType;
    CagdPointType PType;
    int Length;
    int Order;
    VornBType Periodic;
    double *Points[CAGD_MAX_PT_SIZE]; /* Points[0] = weights, null when not rational */
    double *KnotVector;               /* Length + Order knots (periodic: + Order - 1 more) */
} CagdCrvStruct;

typedef struct CagdSrfStruct {
    struct CagdSrfStruct *Pnext;
    VornAttribStruct *Attr;
    CagdGeomType GType;
    CagdPointType PType;
    int ULength, VLength;
    int UOrder, VOrder;
    VornBType UPeriodic, VPeriodic;
    double *Points[CAGD_MAX_PT_SIZE]; /* index = row * ULength + column, u fastest */
    double *UKnotVector, *VKnotVector;
} CagdSrfStruct;

/* Knot-vector lengths including the periodic extension. */
#define CAGD_CRV_KV_LEN(Crv) \
    ((Crv)->Length + (Crv)->Order + ((Crv)->Periodic ? (Crv)->Order - 1 : 0))
#define CAGD_SRF_UKV_LEN(Srf) \
    ((Srf)->ULength + (Srf)->UOrder + ((Srf)->UPeriodic ? (Srf)->UOrder - 1 : 0))
#define CAGD_SRF_VKV_LEN(Srf) \
    ((Srf)->VLength + (Srf)->VOrder + ((Srf)->VPeriodic ? (Srf)->VOrder - 1 : 0))
#define CAGD_IS_BEZIER_CRV(Crv) ((Crv)->GType == CAGD_CBEZIER_TYPE)
#define CAGD_IS_BSPLINE_CRV(Crv) ((Crv)->GType == CAGD_CBSPLINE_TYPE)
#define CAGD_IS_POWER_CRV(Crv) ((Crv)->GType == CAGD_CPOWER_TYPE)
#define CAGD_IS_BEZIER_SRF(Srf) ((Srf)->GType == CAGD_SBEZIER_TYPE)
#define CAGD_IS_BSPLINE_SRF(Srf) ((Srf)->GType == CAGD_SBSPLINE_TYPE)
#define CAGD_IS_POWER_SRF(Srf) ((Srf)->GType == CAGD_SPOWER_TYPE)

/* ---- Allocation. Control points and knots are zero-filled; a B-spline's knot
 * vector starts uniform open. */
VORN_API CagdCrvStruct *CagdCrvNew(CagdGeomType GType, CagdPointType PType, int Length);
VORN_API CagdCrvStruct *CagdPeriodicCrvNew(CagdGeomType GType, CagdPointType PType, int Length,
                                           VornBType Periodic);
VORN_API CagdCrvStruct *BzrCrvNew(int Length, CagdPointType PType);
VORN_API CagdCrvStruct *BspCrvNew(int Length, int Order, CagdPointType PType);
VORN_API CagdCrvStruct *BspPeriodicCrvNew(int Length, int Order, VornBType Periodic,
                                          CagdPointType PType);
VORN_API CagdCrvStruct *PwrCrvNew(int Length, CagdPointType PType);
VORN_API CagdSrfStruct *CagdSrfNew(CagdGeomType GType, CagdPointType PType, int ULength,
                                   int VLength);
VORN_API CagdSrfStruct *BzrSrfNew(int ULength, int VLength, CagdPointType PType);
VORN_API CagdSrfStruct *BspSrfNew(int ULength, int VLength, int UOrder, int VOrder,
                                  CagdPointType PType);
VORN_API CagdSrfStruct *BspPeriodicSrfNew(int ULength, int VLength, int UOrder, int VOrder,
                                          VornBType UPeriodic, VornBType VPeriodic,
                                          CagdPointType PType);
VORN_API CagdSrfStruct *PwrSrfNew(int ULength, int VLength, CagdPointType PType);
VORN_API CagdPtStruct *CagdPtNew(void);
VORN_API CagdCtlPtStruct *CagdCtlPtNew(CagdPointType PtType);
VORN_API CagdUVStruct *CagdUVNew(void);

/* ---- Copy and free (attributes included). */
VORN_API CagdCrvStruct *CagdCrvCopy(const CagdCrvStruct *Crv);
VORN_API CagdCrvStruct *CagdCrvCopyList(const CagdCrvStruct *CrvList);
VORN_API void CagdCrvFree(CagdCrvStruct *Crv);
VORN_API void CagdCrvFreeList(CagdCrvStruct *CrvList);
VORN_API CagdSrfStruct *CagdSrfCopy(const CagdSrfStruct *Srf);
VORN_API CagdSrfStruct *CagdSrfCopyList(const CagdSrfStruct *SrfList);
VORN_API void CagdSrfFree(CagdSrfStruct *Srf);
VORN_API void CagdSrfFreeList(CagdSrfStruct *SrfList);
VORN_API CagdPtStruct *CagdPtCopy(const CagdPtStruct *Pt);
VORN_API CagdPtStruct *CagdPtCopyList(const CagdPtStruct *PtList);
VORN_API void CagdPtFree(CagdPtStruct *Pt);
VORN_API void CagdPtFreeList(CagdPtStruct *PtList);
VORN_API CagdCtlPtStruct *CagdCtlPtCopy(const CagdCtlPtStruct *CtlPt);
VORN_API CagdCtlPtStruct *CagdCtlPtCopyList(const CagdCtlPtStruct *CtlPtList);
VORN_API void CagdCtlPtFree(CagdCtlPtStruct *CtlPt);
VORN_API void CagdCtlPtFreeList(CagdCtlPtStruct *CtlPtList);
VORN_API void CagdUVFree(CagdUVStruct *UV);
VORN_API void CagdUVFreeList(CagdUVStruct *UVList);
VORN_API double *BspKnotCopy(double *Dst, const double *Src, int Len);

/* ---- Linked lists of any record whose first member is its Pnext link. */
VORN_API int CagdListLength(const void *List);
VORN_API void *CagdListAppend(void *List1, void *List2);
VORN_API void *CagdListReverse(void *List);
VORN_API void *CagdListLast(const void *List);
VORN_API void *CagdListNth(const void *List, int n);

/* ---- Point types: data conversions. */
/* Converts a control point of PType to Euclidean 3D (divided by the weight,
 * missing coordinates 0). */
VORN_API void CagdCoerceToE3(double *E3Point, double * const Points[CAGD_MAX_PT_SIZE], int Index,
                             CagdPointType PType);
VORN_API void CagdCoerceToP3(double *P3Point, double * const Points[CAGD_MAX_PT_SIZE], int Index,
                             CagdPointType PType);
VORN_API void CagdCoerceToE2(double *E2Point, double * const Points[CAGD_MAX_PT_SIZE], int Index,
                             CagdPointType PType);
VORN_API void CagdCoerceToP2(double *P2Point, double * const Points[CAGD_MAX_PT_SIZE], int Index,
                             CagdPointType PType);
/* Control point of any type -> a new control point of NewPType. */
VORN_API CagdCtlPtStruct *CagdCoerceCtlPtTo(const CagdCtlPtStruct *CtlPt, CagdPointType NewPType);
/* Control point -> Euclidean 3D point (type E3). */
VORN_API CagdCtlPtStruct *CagdCoercePointTo(const CagdCtlPtStruct *CtlPt);
/* Coordinates From (FromPType, weight first) -> To (ToPType), in place allowed. */
VORN_API void CagdCoercePointsTo(double *To, CagdPointType ToPType, const double *From,
                                 CagdPointType FromPType);
VORN_API CagdCrvStruct *CagdCoerceCrvTo(const CagdCrvStruct *Crv, CagdPointType PType,
                                        VornBType AddParametrization);
VORN_API CagdSrfStruct *CagdCoerceSrfTo(const CagdSrfStruct *Srf, CagdPointType PType,
                                        VornBType AddParametrization);
/* The type that holds both (the larger dimension, rational when either is). */
VORN_API CagdPointType CagdMergePointType(CagdPointType PType1, CagdPointType PType2);

/* ======================================================================
 * Curve mathematics: knot vectors, evaluation, refinement, subdivision,
 * conversions, degree raising, merging, arc length and circles.
 *
 * Common rules:
 * - Orders above CAGD_MAX_ORDER are rejected (reported, null/FALSE).
 * - Rational curves are handled in their homogeneous form; evaluation
 *   results keep the curve's point type with the weight first.
 * - Domains: Bezier and power curves [0, 1]; a B-spline
 *   [KV[Order - 1], KV[Length]], a periodic one [KV[Order - 1],
 *   KV[Length + Order - 1]] (its points repeat: point i is i mod Length).
 * - A parameter outside the domain by at most CAGD_PARAM_TOL (relative to
 *   the domain size) is clamped; further out is CAGD_ERR_T_NOT_IN_CRV.
 * - Results are new curves (attributes are not carried over reliably); every
 *   array returned is VornMalloc'ed.
 * - Operations that need open end conditions (subdivision, regions,
 *   Bezier extraction, merging) convert periodic and floating curves first,
 *   so their results are never periodic.
 * ====================================================================== */
#define CAGD_MAX_ORDER 64
#define CAGD_PARAM_TOL 1e-10

/* ---- Knot vectors. Len is the number of control points unless said
 * otherwise; a result KV is filled in place when KV is not null, else it is
 * allocated. */
/* Len + Order knots: Order copies of 0 and 1 at the ends, the interior uniform. */
VORN_API double *BspKnotUniformOpen(int Len, int Order, double *KV);
/* Len + Order uniformly spaced knots whose domain [KV[Order-1], KV[Len]] is [0, 1]. */
VORN_API double *BspKnotUniformFloat(int Len, int Order, double *KV);
/* The same spacing for a periodic curve: pass Len = Length + Order - 1 (the
 * number of points with the periodic repetition) to get the Length + 2*Order - 1
 * knots of a periodic curve of Length points, its domain [0, 1]. */
VORN_API double *BspKnotUniformPeriodic(int Len, int Order, double *KV);
/* Len + Order knots, open, every interior knot of multiplicity Order (a
 * discontinuous spline of Len / Order Bezier pieces). Len must be a multiple of
 * Order (else reported, null). */
VORN_API double *BspKnotDiscontUniformOpen(int Len, int Order, double *KV);
/* Checks the Len + Order knots KV of a curve of Len points.
 *  1: valid (non-decreasing, no multiplicity above Order, a non-empty domain).
 *  0: invalid (NaN, a decrease larger than Tol, multiplicity above Order,
 *     empty domain, Len < Order).
 * -1: corrected in place: knots that differ by at most Tol (including small
 *     decreases) were snapped to the earlier one and the result is valid. */
VORN_API int BspKnotVerifyKVValidity(double *KV, int Order, int Len, double Tol);
/* TRUE when the first Order and the last Order of the Len + Order knots are equal. */
VORN_API VornBType BspKnotHasOpenEC(const double *KV, int Len, int Order);
/* TRUE when t is in the domain of the knots (see the common rules). */
VORN_API VornBType BspKnotParamInDomain(const double *KV, int Len, int Order,
                                        VornBType Periodic, double t);
/* Number of knots equal to t (within CAGD_PARAM_TOL of the knot span) among
 * the Len + Order knots. */
VORN_API int BspKnotFindMult(const double *KV, int Order, int Len, double t);
/* Sorted union of two sorted knot sequences, a value kept as often as the
 * sequence that holds it most (so both are sub-sequences of the result).
 * Allocated; *LenOut receives its length. */
VORN_API double *BspKnotsMerge(const double *KV1, int Len1, const double *KV2, int Len2,
                               int *LenOut);
/* The knots of KV1 that KV2 does not hold (both sorted; a value held m1 and m2
 * times is kept m1 - m2 times). Allocated (at least one double); *LenOut its length. */
VORN_API double *BspKnotSubtrTwo(const double *KV1, int Len1, const double *KV2, int Len2,
                                 int *LenOut);
/* Affine map in place of the Len knots taking KV[0] to TMin and KV[Len-1] to TMax. */
VORN_API void BspKnotAffineTrans(double *KV, int Len, double TMin, double TMax);
/* Affine map in place of the Len knots (total count) of a spline of Order
 * taking its domain KV[Order-1] .. KV[Len-Order] to TMin .. TMax. */
VORN_API void BspKnotAffineTransOrder(double *KV, int Order, int Len, double TMin, double TMax);
/* Greville abscissae of the Len knots (total count): Len - Order values
 * (KV[i+1] + ... + KV[i+Order-1]) / (Order - 1), clamped to the domain.
 * Allocated. */
VORN_API double *BspKnotNodes(const double *KV, int Len, int Order);
/* n values strictly inside (TMin, TMax), equally spaced. Allocated. */
VORN_API double *BspKnotPrepEquallySpaced(int n, double TMin, double TMax);

/* ---- Domain. */
VORN_API VornBType CagdCrvDomain(const CagdCrvStruct *Crv, double *TMin, double *TMax);
/* B-spline curves only: maps the knot vector affinely so that the domain becomes
 * [TMin, TMax]. A Bezier or power curve succeeds only for [0, 1] (its fixed
 * domain); anything else is reported (CAGD_ERR_BSP_CRV_EXPECT) and FALSE. */
VORN_API VornBType CagdCrvSetDomain(CagdCrvStruct *Crv, double TMin, double TMax);

/* ---- Evaluation. The point keeps the curve's point type: weight first and
 * homogeneous when rational. */
/* Returns a per-thread buffer of CAGD_MAX_PT_SIZE doubles valid until the next
 * evaluation on the same thread (copy it), or null on failure. */
VORN_API double *CagdCrvEval(const CagdCrvStruct *Crv, double t);
VORN_API VornBType CagdCrvEvalToData(const CagdCrvStruct *Crv, double t, double *Buf);
VORN_API double *BspCrvEvalAtParam(const CagdCrvStruct *Crv, double t);
VORN_API double *BzrCrvEvalAtParam(const CagdCrvStruct *Crv, double t);
/* The Euclidean point (divided by the weight, missing coordinates 0). */
VORN_API VornBType CagdCrvEvalToE3(const CagdCrvStruct *Crv, double t, double E3Pt[3]);

/* ---- Derivatives and integrals. */
/* The derivative curve. Polynomial: order Order - 1, exact. Rational: the exact
 * rational derivative (w X' - w' X) / w^2 of order 2 * Order - 1; a B-spline
 * result then has knots of multiplicity 2 * Order - 2 at its interior breaks. */
VORN_API CagdCrvStruct *CagdCrvDerive(const CagdCrvStruct *Crv);
/* The derivative of every stored coordinate, the weight included, as if the
 * curve were polynomial (same point type; for quotient-rule computations). */
VORN_API CagdCrvStruct *CagdCrvDeriveScalar(const CagdCrvStruct *Crv);
/* Tangent C'(t) as a Euclidean 3-vector (normalised when Normalize; a zero
 * tangent stays zero). */
VORN_API VornBType CagdCrvTangentToData(const CagdCrvStruct *Crv, double t,
                                        VornBType Normalize, double Tangent[3]);
/* Normal: for curves in the XY plane (E1, E2, P1, P2) the tangent turned by
 * +90 degrees about Z; otherwise the principal normal (T x C'') x T. Reported
 * (CAGD_ERR_CANNOT_COMPUTE_NRML) where it does not exist. */
VORN_API VornBType CagdCrvNormalToData(const CagdCrvStruct *Crv, double t,
                                       VornBType Normalize, double Normal[3]);
/* Polynomial curves only: the curve of order Order + 1 whose derivative is Crv
 * and that is zero at the domain start. */
VORN_API CagdCrvStruct *CagdCrvIntegrate(const CagdCrvStruct *Crv);
/* Product of a scalar curve Crv1 (E1/P1) with a curve Crv2 of any type: every
 * coordinate of Crv2 times Crv1 (weights multiply). B-spline factors must share
 * their domain; the result's interior breaks are C0 knots. Order
 * Order1 + Order2 - 1. */
VORN_API CagdCrvStruct *CagdCrvMult(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);

/* ---- Knot insertion (any point type; Bezier and power curves become
 * B-splines, periodic ones floating). Knots are inserted no further than
 * multiplicity Order. */
/* Replace TRUE: Knots (n of them, the curve's full knot count) replace the knot
 * vector. FALSE: the n knots (any order) are inserted. */
VORN_API CagdCrvStruct *CagdCrvRefineAtParams(const CagdCrvStruct *Crv, VornBType Replace,
                                              const double *Knots, int n);
VORN_API CagdCrvStruct *BspCrvKnotInsert(const CagdCrvStruct *Crv, double t);
VORN_API CagdCrvStruct *BspCrvKnotInsertNSame(const CagdCrvStruct *Crv, double t, int n);
VORN_API CagdCrvStruct *BspCrvKnotInsertNDiff(const CagdCrvStruct *Crv, VornBType Replace,
                                              const double *Knots, int n);

/* ---- Subdivision and regions. */
/* Two curves, the first linked (Pnext) to the second; t strictly inside the domain. */
VORN_API CagdCrvStruct *CagdCrvSubdivAtParam(const CagdCrvStruct *Crv, double t);
VORN_API CagdCrvStruct *BspCrvSubdivAtParam(const CagdCrvStruct *Crv, double t);
VORN_API CagdCrvStruct *BzrCrvSubdivAtParam(const CagdCrvStruct *Crv, double t);
/* The piece over [t1, t2] (swapped when t1 > t2). A B-spline keeps its
 * parameters (domain [t1, t2]); a Bezier piece is again over [0, 1]. */
VORN_API CagdCrvStruct *CagdCrvRegionFromCrv(const CagdCrvStruct *Crv, double t1, double t2);

/* ---- Degree raising (exact; a B-spline comes out open, keeps its breaks,
 * and each knot's multiplicity grows by one per degree). */
VORN_API CagdCrvStruct *CagdCrvDegreeRaise(const CagdCrvStruct *Crv);
VORN_API CagdCrvStruct *CagdCrvDegreeRaiseN(const CagdCrvStruct *Crv, int NewOrder);

/* ---- Reversal: C(a + b - t) over the same domain [a, b]. */
VORN_API CagdCrvStruct *CagdCrvReverse(const CagdCrvStruct *Crv);

/* ---- Conversions. */
/* A B-spline of Order = Length over [0, 1]. */
VORN_API CagdCrvStruct *CagdCnvrtBzr2BspCrv(const CagdCrvStruct *Crv);
/* A chain of Bezier curves, one per non-empty knot interval of the domain. */
VORN_API CagdCrvStruct *CagdCnvrtBsp2BzrCrv(const CagdCrvStruct *Crv);
VORN_API CagdCrvStruct *CagdCnvrtPwr2BzrCrv(const CagdCrvStruct *Crv);
VORN_API CagdCrvStruct *CagdCnvrtBzr2PwrCrv(const CagdCrvStruct *Crv);
/* A periodic B-spline as a floating one of Length + Order - 1 points, same knots. */
VORN_API CagdCrvStruct *CagdCnvrtPeriodic2FloatCrv(const CagdCrvStruct *Crv);
/* A floating (or periodic) B-spline as an open one over the same domain. */
VORN_API CagdCrvStruct *CagdCnvrtFloat2OpenCrv(const CagdCrvStruct *Crv);

/* ---- Merging. The result is an open B-spline of the common order and point
 * type; Crv2's domain is moved to continue Crv1's. Discont TRUE: the joint keeps
 * both end points (knot multiplicity Order, possibly a gap); FALSE: one shared
 * control point at the joint (multiplicity Order - 1, C0), the middle of the two
 * ends. MinDist TRUE first reverses either curve so that the nearest pair of end
 * points meets. */
VORN_API CagdCrvStruct *CagdMergeCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                        VornBType Discont, VornBType MinDist);
/* Merges the chain CrvList in order into one curve. */
VORN_API CagdCrvStruct *CagdMergeCrvList(const CagdCrvStruct *CrvList, VornBType Discont);

/* ---- Arc length (Euclidean). */
/* Length of the control polygon: an upper bound of a polynomial curve's length. */
VORN_API double CagdCrvArcLenPoly(const CagdCrvStruct *Crv);
/* Adaptive Gauss-Legendre quadrature to the absolute tolerance Tol; negative
 * (reported) on failure. */
VORN_API double CagdCrvArcLength(const CagdCrvStruct *Crv, double Tol);

/* ---- Circles and arcs, rational quadratic (P3) in the plane Z = Center[2]
 * unless said otherwise. */
/* Exact unit circle about the origin: 9 points, domain [0, 1]. */
VORN_API CagdCrvStruct *BspCrvCreateUnitCircle(void);
/* Polynomial (E3 cubic, 13 points, C1) unit circle: four quarter arcs whose
 * radius errs by at most 2.8e-4 (0.03%). */
VORN_API CagdCrvStruct *BspCrvCreateUnitPCircle(void);
VORN_API CagdCrvStruct *BspCrvCreateCircle(const double Center[3], double Radius);
/* Counter-clockwise arc from StartAngle to EndAngle (degrees, EndAngle <= StartAngle
 * wraps by 360; equal angles give the full circle), spans of at most 90 degrees,
 * domain [0, 1]. */
VORN_API CagdCrvStruct *CagdCrvCreateArc(const double Center[3], double Radius,
                                         double StartAngle, double EndAngle);
/* Rational quadratic Bezier arc from Start to End about Center, the shorter way
 * (below 180 degrees, else CAGD_ERR_180_ARC). Radius: the mean of both distances. */
VORN_API CagdCrvStruct *BzrCrvCreateArc(const double Start[3], const double Center[3],
                                        const double End[3]);

/* ======================================================================
 * Surface mathematics: evaluation, derivatives and normals, refinement,
 * subdivision, regions, degree raising, reversal, conversions, curves out of
 * surfaces, and surfaces of revolution, extrusions and ruled surfaces.
 *
 * Common rules (those of the curve mathematics apply per direction):
 * - Dir names a parametric direction: CAGD_CONST_U_DIR the u direction
 *   (refine the u knots, cut at u = t, derive by u ...), CAGD_CONST_V_DIR
 *   the v direction; anything else is CAGD_ERR_DIR_NOT_CONST_UV. Where a
 *   curve or tangent is taken "at" a direction it is the iso-curve of that
 *   constant parameter: CAGD_CONST_U_DIR gives the curve u = t running along v.
 * - Domains: Bezier and power surfaces [0, 1] x [0, 1]; a B-spline direction
 *   as a B-spline curve's. A parameter outside by at most CAGD_PARAM_TOL
 *   (relative) is clamped; further out is CAGD_ERR_U_NOT_IN_SRF or
 *   CAGD_ERR_V_NOT_IN_SRF.
 * - Input is checked: orders within 1..CAGD_MAX_ORDER and at most the length,
 *   ordered knots with a non-empty domain, finite coordinates and no zero
 *   weight (evaluation checks only the knots and the point it computes).
 * - Results are new surfaces of the input's kind (Bezier, B-spline, power)
 *   unless said otherwise; an operation that needs open ends converts the
 *   periodic or floating direction it works on first.
 * ====================================================================== */

/* A vector record, as extrusions take it. */
typedef struct CagdVecStruct {
    struct CagdVecStruct *Pnext;
    VornAttribStruct *Attr;
    double Vec[3];
} CagdVecStruct;

/* The four boundaries of a surface's domain. */
typedef enum {
    CAGD_U_MIN_BNDRY = 0,
    CAGD_U_MAX_BNDRY = 1,
    CAGD_V_MIN_BNDRY = 2,
    CAGD_V_MAX_BNDRY = 3
} CagdSrfBndryType;

/* ---- Domain. */
VORN_API VornBType CagdSrfDomain(const CagdSrfStruct *Srf, double *UMin, double *UMax,
                                 double *VMin, double *VMax);
/* B-spline surfaces: maps both knot vectors affinely onto the new domain. A
 * Bezier or power surface succeeds only for the unit square. */
VORN_API VornBType CagdSrfSetDomain(CagdSrfStruct *Srf, double UMin, double UMax, double VMin,
                                    double VMax);

/* ---- Evaluation. The point keeps the surface's point type (weight first and
 * homogeneous when rational). CagdSrfEval returns a per-thread buffer valid
 * until the next surface evaluation on the same thread, or null on failure. */
VORN_API double *CagdSrfEval(const CagdSrfStruct *Srf, double u, double v);
VORN_API VornBType CagdSrfEvalToData(const CagdSrfStruct *Srf, double u, double v, double *Buf);
VORN_API double *BspSrfEvalAtParam(const CagdSrfStruct *Srf, double u, double v);
VORN_API double *BzrSrfEvalAtParam(const CagdSrfStruct *Srf, double u, double v);
/* The Euclidean point (divided by the weight, missing coordinates 0). */
VORN_API VornBType CagdSrfEvalToE3(const CagdSrfStruct *Srf, double u, double v,
                                   double E3Pt[3]);
/* Evaluates Srf (any kind) at every (UParams[i], VParams[j]) of a tensor grid,
 * much faster than point by point: the basis functions of each parameter are
 * computed once, the control mesh is contracted into the control points of
 * one iso-curve at a time, and nothing is allocated per point.
 * - UParams (NumU >= 1 values) and VParams (NumV >= 1): parameters in the
 *   domain (as for CagdSrfEval), in any order; sorted lists are the usual case.
 * - Points: 3 * NumU * NumV doubles owned by the caller; point (i, j) is at
 *   Points[3 * (j * NumU + i)] (u fastest), Euclidean (divided by the weight;
 *   coordinates past the third are left out, missing ones are 0).
 * - DuPoints, DvPoints: the same layout for dS/du and dS/dv; Normals: the unit
 *   normals dS/du x dS/dv, where that vanishes (a pole, a collapsed edge) the
 *   normal of a point nearby inside the domain, (0, 0, 0) if none is found.
 *   Each may be null; the partials are computed only when one is asked for.
 * Returns FALSE, reported, for an invalid surface, null Points or parameter
 * lists, counts below 1, a parameter outside the domain, unordered knots or
 * a zero weight at a grid point (the buffers may then be partly written). */
VORN_API VornBType CagdSrfEvalGrid(const CagdSrfStruct *Srf, const double *UParams, int NumU,
                                   const double *VParams, int NumV, double *Points,
                                   double *DuPoints, double *DvPoints, double *Normals);

/* ---- Derivatives, tangents and normals. */
/* The partial derivative surface by u (CAGD_CONST_U_DIR) or v. Polynomial:
 * order one less in that direction, exact. Rational: the exact quotient-rule
 * derivative (w X' - w' X) / w^2, formed patch by patch in Bezier form: orders
 * 2 Order - 1 in both directions, C0 at interior breaks (discontinuous where
 * the surface is only C0 across them). */
VORN_API CagdSrfStruct *CagdSrfDerive(const CagdSrfStruct *Srf, CagdSrfDirType Dir);
/* The derivative of every stored coordinate, the weight included, as if the
 * surface were polynomial (same point type). */
VORN_API CagdSrfStruct *CagdSrfDeriveScalar(const CagdSrfStruct *Srf, CagdSrfDirType Dir);
/* Tangent of the iso-curve Dir through (u, v) as a Euclidean 3-vector:
 * CAGD_CONST_U_DIR gives dS/dv, CAGD_CONST_V_DIR gives dS/du. */
VORN_API VornBType CagdSrfTangentToData(const CagdSrfStruct *Srf, double u, double v,
                                        CagdSrfDirType Dir, VornBType Normalize,
                                        double Tangent[3]);
/* Normal dS/du x dS/dv. At a degenerate point (a pole, a collapsed edge) the
 * normal of a nearby point inside the domain; CAGD_ERR_CANNOT_COMPUTE_NRML
 * (FALSE) when none is found. */
VORN_API VornBType CagdSrfNormalToData(const CagdSrfStruct *Srf, double u, double v,
                                       VornBType Normalize, double Normal[3]);

/* ---- Knot insertion in one direction (Bezier and power surfaces become
 * B-splines, that direction floating when it was periodic). Replace TRUE: the
 * n Knots replace that direction's knot vector (its full length). FALSE: the n
 * knots are inserted, no multiplicity beyond the order. */
VORN_API CagdSrfStruct *CagdSrfRefineAtParams(const CagdSrfStruct *Srf, CagdSrfDirType Dir,
                                              VornBType Replace, const double *Knots, int n);
VORN_API CagdSrfStruct *BspSrfKnotInsert(const CagdSrfStruct *Srf, CagdSrfDirType Dir, double t);

/* ---- Subdivision and regions. */
/* Two surfaces split at t (strictly inside) in direction Dir, the first (the
 * lower parameters) linked to the second. */
VORN_API CagdSrfStruct *CagdSrfSubdivAtParam(const CagdSrfStruct *Srf, double t,
                                             CagdSrfDirType Dir);
/* The piece over [t1, t2] (swapped when t1 > t2) of direction Dir. B-splines
 * keep their parameters; a Bezier piece is again over [0, 1]. */
VORN_API CagdSrfStruct *CagdSrfRegionFromSrf(const CagdSrfStruct *Srf, double t1, double t2,
                                             CagdSrfDirType Dir);
VORN_API CagdSrfStruct *CagdSrfRegionFromSrf2(const CagdSrfStruct *Srf, double UMin,
                                              double UMax, double VMin, double VMax);

/* ---- Degree raising (exact; B-splines as curves: open ends, breaks kept). */
VORN_API CagdSrfStruct *CagdSrfDegreeRaise(const CagdSrfStruct *Srf, CagdSrfDirType Dir);
VORN_API CagdSrfStruct *CagdSrfDegreeRaiseN(const CagdSrfStruct *Srf, int NewUOrder,
                                            int NewVOrder);

/* ---- Reversal over the same domain. CagdSrfReverse reverses u (the normal
 * flips), CagdSrfReverseDir the direction Dir; CagdSrfReverse2 exchanges u
 * and v (the normal flips too). */
VORN_API CagdSrfStruct *CagdSrfReverse(const CagdSrfStruct *Srf);
VORN_API CagdSrfStruct *CagdSrfReverseDir(const CagdSrfStruct *Srf, CagdSrfDirType Dir);
VORN_API CagdSrfStruct *CagdSrfReverse2(const CagdSrfStruct *Srf);

/* ---- Conversions. */
/* A B-spline with Order = Length in both directions over [0, 1]^2. */
VORN_API CagdSrfStruct *CagdCnvrtBzr2BspSrf(const CagdSrfStruct *Srf);
/* A chain of Bezier patches, one per non-empty knot rectangle of the domain,
 * u fastest (all patches of the first v interval first). */
VORN_API CagdSrfStruct *CagdCnvrtBsp2BzrSrf(const CagdSrfStruct *Srf);
VORN_API CagdSrfStruct *CagdCnvrtPwr2BzrSrf(const CagdSrfStruct *Srf);
VORN_API CagdSrfStruct *CagdCnvrtBzr2PwrSrf(const CagdSrfStruct *Srf);
/* Periodic directions as floating ones (Length + Order - 1 points, same knots). */
VORN_API CagdSrfStruct *CagdCnvrtPeriodic2FloatSrf(const CagdSrfStruct *Srf);
/* Both directions open over the same domain (any surface in, a B-spline out). */
VORN_API CagdSrfStruct *CagdCnvrtFloat2OpenSrf(const CagdSrfStruct *Srf);
VORN_API CagdSrfStruct *CagdCnvrtBsp2OpenSrf(const CagdSrfStruct *Srf);

/* ---- Curves out of surfaces, of the surface's kind and point type. */
/* The iso-curve at t of direction Dir: CAGD_CONST_U_DIR gives u = t along v
 * (the v direction's order, knots and end condition). */
VORN_API CagdCrvStruct *CagdCrvFromSrf(const CagdSrfStruct *Srf, double t, CagdSrfDirType Dir);
/* A line of the control mesh: CAGD_CONST_U_DIR column Index (points along v),
 * CAGD_CONST_V_DIR row Index (along u). CAGD_ERR_INDEX_NOT_IN_MESH outside. */
VORN_API CagdCrvStruct *CagdCrvFromMesh(const CagdSrfStruct *Srf, int Index, CagdSrfDirType Dir);
/* The boundary curve u = UMin, u = UMax (both along v), v = VMin or v = VMax
 * (along u). */
VORN_API CagdCrvStruct *CagdBndryCrvFromSrf(const CagdSrfStruct *Srf, CagdSrfBndryType Bndry);
/* All four, in CagdSrfBndryType order; on failure none is kept. */
VORN_API VornBType CagdBndryCrvsFromSrf(const CagdSrfStruct *Srf, CagdCrvStruct *Crvs[4]);

/* ---- Surfaces of revolution (u around the axis, counter-clockwise; v along
 * the curve, so that the normal points away from the axis where the curve
 * rises), rational exact by the rational unit circle unless polynomial. The
 * result is a B-spline of three coordinates (rational when either factor is). */
VORN_API CagdSrfStruct *CagdSurfaceRev(const CagdCrvStruct *Crv);
/* About the line through the origin along Axis (not zero). */
VORN_API CagdSrfStruct *CagdSurfaceRevAxis(const CagdCrvStruct *Crv, const double Axis[3]);
/* About Z from StartAngle to EndAngle (degrees, as CagdCrvCreateArc). Polynomial:
 * cubic arcs (radius error below 3e-4 of the distance to the axis). */
VORN_API CagdSrfStruct *CagdSurfaceRev2(const CagdCrvStruct *Crv, VornBType Polynomial,
                                        double StartAngle, double EndAngle);
/* A full revolution about Z with the polynomial circle. */
VORN_API CagdSrfStruct *CagdSurfaceRevPolynomialApprox(const CagdCrvStruct *Crv);

/* ---- Ruled surfaces: u along the curve(s), v across, v in [0, 1]. */
/* Crv(u) + v Vec: order 2 in v, at least three coordinates. */
VORN_API CagdSrfStruct *CagdExtrudeSrf(const CagdCrvStruct *Crv, const CagdVecStruct *Vec);
/* (1 - v) Crv1(u) + v Crv2(u) (homogeneous when rational): both curves are
 * brought to one order, point type and knot vector (Crv2 takes Crv1's
 * domain); v gets order OtherOrder (>= 2) and OtherLen (>= OtherOrder) points
 * over uniform knots. */
VORN_API CagdSrfStruct *CagdRuledSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                     int OtherOrder, int OtherLen);

/* ---- Primitive surfaces in the standard position: axis +Z through Center
 * (three doubles), normals (Su x Sv) out of the solid; the round ones are
 * surfaces of revolution (u around Z, v along the profile), exact rational
 * when Rational, else polynomial cubic approximations (radius error below
 * 3e-4 relative). Caps: the sum of 1 (the bottom disk, at Center) and 2 (the
 * top disk); a cap comes as a further surface linked after the side (Pnext).
 * A failure (radii not positive, zero height) is reported ("<Func>: ...") and
 * gives null. The placed forms with any axis are the PrimGen*Srf of prim.h. */
/* The rectangle [MinX, MaxX] x [MinY, MaxY] at height ZLevel, bilinear, u
 * from MinX to MaxX and v from MinY to MaxY (normal +Z when both grow). */
VORN_API CagdSrfStruct *CagdPrimPlaneSrf(double MinX, double MinY, double MaxX, double MaxY,
                                         double ZLevel);
/* The same rectangle as a B-spline of Order (>= 2) and Length (>= Order) in
 * both directions over uniform open knots, its parametrisation linear. */
VORN_API CagdSrfStruct *CagdPrimPlaneSrfOrderLen(double MinX, double MinY, double MaxX,
                                                 double MaxY, double ZLevel, int Order,
                                                 int Length);
VORN_API CagdSrfStruct *CagdPrimSphereSrf(const double Center[3], double Radius,
                                          VornBType Rational);
/* From Center up to Center + (0, 0, Height). */
VORN_API CagdSrfStruct *CagdPrimCylinderSrf(const double Center[3], double Radius, double Height,
                                            VornBType Rational, int Caps);
/* Apex at Center + (0, 0, Height); only the bottom cap counts. */
VORN_API CagdSrfStruct *CagdPrimConeSrf(const double Center[3], double Radius, double Height,
                                        VornBType Rational, int Caps);
/* BottomRadius at Center, TopRadius at the top;
 * either may be 0 (that end's cap then does not count). */
VORN_API CagdSrfStruct *CagdPrimCone2Srf(const double Center[3], double BottomRadius,
                                         double TopRadius, double Height, VornBType Rational,
                                         int Caps);
/* Ring of MajorRadius about Center in the XY plane, tube of MinorRadius. */
VORN_API CagdSrfStruct *CagdPrimTorusSrf(const double Center[3], double MajorRadius,
                                         double MinorRadius, VornBType Rational);

/* ---- Settings of the surface-to-polygon conversion; each setter returns the previous value. */
/* Non-zero: the fast surface-to-polygon conversion. */
VORN_API int CagdSrf2PolygonFast(int Value);

/* ---- Sameness up to a tolerance: the same kind, point type, orders, lengths
 * and periodicity, and knots and control points (weights included) that differ
 * by less than Eps. Only the given curve / surface, not its Pnext chain. */
VORN_API VornBType CagdCrvsSame(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps);
VORN_API VornBType CagdSrfsSame(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, double Eps);

/* ---- Merging single points with curves: the curve's end (the ...Pt / ...CtlPt
 * forms) or start (the Pt... / CtlPt... forms) is joined to the point by a
 * straight segment, merged C0 into one open B-spline of the common point type
 * (as CagdMergeCrvCrv with Discont FALSE). Two control points give the segment
 * between them (order 2). Null on a null or invalid argument. */
VORN_API CagdCrvStruct *CagdMergeCrvPt(const CagdCrvStruct *Crv, const CagdPtStruct *Pt);
VORN_API CagdCrvStruct *CagdMergePtCrv(const CagdPtStruct *Pt, const CagdCrvStruct *Crv);
VORN_API CagdCrvStruct *CagdMergeCrvCtlPt(const CagdCrvStruct *Crv, const CagdCtlPtStruct *CtlPt);
VORN_API CagdCrvStruct *CagdMergeCtlPtCrv(const CagdCtlPtStruct *CtlPt, const CagdCrvStruct *Crv);
VORN_API CagdCrvStruct *CagdMergeCtlPtCtlPt(const CagdCtlPtStruct *CtlPt1,
                                            const CagdCtlPtStruct *CtlPt2);

/* ---- Twisted extrusion: the surface whose Rows (>= 2) v rows are copies of
 * Crv turned about Z by t Angle degrees and lifted by t along Z, t = j /
 * (Rows - 1), of order min(Rows, 4) in v over uniform open knots; u as Crv
 * (an open B-spline of at least three coordinates). Null (reported) for a
 * null curve or fewer than two rows. */
VORN_API CagdSrfStruct *CagdZTwistExtrudeSrf(const CagdCrvStruct *Crv, int Rows, double Angle);

/* ---- The area of a surface: the integral of |dS/du x dS/dv| over its domain,
 * to within about Tol of the area relative (Tol 1e-3 gives three digits).
 * 0 (reported) for an invalid surface. */
VORN_API double CagdSrfArea(const CagdSrfStruct *Srf, double Tol);

/* ---- Single control points by index (from 0). Write: the point takes
 * CtlPt's coordinates, coerced to the freeform's point type. Read: CtlPt
 * becomes the control point, of the freeform's point type. FALSE (reported)
 * for an index outside the mesh. Surfaces address column UIndex of row VIndex. */
VORN_API VornBType CagdEditSingleCrvPt(CagdCrvStruct *Crv, CagdCtlPtStruct *CtlPt, int Index,
                                       VornBType Write);
VORN_API VornBType CagdEditSingleSrfPt(CagdSrfStruct *Srf, CagdCtlPtStruct *CtlPt, int UIndex,
                                       int VIndex, VornBType Write);
/* =============================================================== * Curve intersections (computed by the multivariate zero solver).
 * ====================================================================== */
/* Intersections of two curves in the XY plane: a chain of points
 * (t1, t2, d), t1 on Crv1, t2 on Crv2, d the distance between the two
 * curve points (0 up to the solver's precision), sorted by t1. Eps is the
 * subdivision tolerance (<= 0: 1e-3). Null when they do not meet. */
VORN_API CagdPtStruct *CagdCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                       double Eps);
/* The points sorted (stably) by coordinate Axis (1: Pt[0] .. 3: Pt[2]); the
 * list's records are relinked, the new head returned. */
VORN_API CagdPtStruct *CagdPtsSortAxis(CagdPtStruct *PtList, int Axis);
/* The curves (a chain, compared in the XY plane) meeting each other and
 * themselves: with SplitCrvs FALSE a copy of every curve carrying, as object
 * attribute 363, the list object of its intersection parameters (numbers,
 * sorted); with SplitCrvs TRUE every curve cut at those parameters, the
 * pieces in order. Eps: the subdivision tolerance. */
VORN_API CagdCrvStruct *CagdCrvCrvInterArrangment(const CagdCrvStruct *Crvs, VornBType SplitCrvs,
                                                  double Eps);
/* Whether Crv2 (or Srf2) is Crv1 (Srf1) moved by a planar similarity: the
 * same kind, orders, lengths, knots and weights (within Eps), and every
 * control point, rotated by *Rot radians (counter-clockwise about Z), scaled
 * by *Scale and moved by Trans (x, y, 0), lands within Eps of the other's.
 * A curve may also match run the other way. Only X and Y are compared.
 * The outputs (any may be null) are set when TRUE. */
VORN_API VornBType CagdCrvsSameUptoRigidScl2D(const CagdCrvStruct *Crv1,
                                              const CagdCrvStruct *Crv2, double *Trans,
                                              double *Rot, double *Scale, double Eps);
VORN_API VornBType CagdSrfsSameUptoRigidScl2D(const CagdSrfStruct *Srf1,
                                              const CagdSrfStruct *Srf2, double *Trans,
                                              double *Rot, double *Scale, double Eps);
/* The hits of the ray StPt + t Dir, t >= 0, on a surface (Bezier or any
 * other kind), nearest first: *IntrPrm their (u, v), *IntrPt their points.
 * TRUE when it hits; both lists null otherwise. */
VORN_API VornBType CagdRayTraceBzrSrf(const double *StPt, const double *Dir,
                                      const CagdSrfStruct *BzrSrf, CagdUVStruct **IntrPrm,
                                      CagdPtStruct **IntrPt);
/* The zeros of coordinate Axis (1-based; of the numerator when rational)
 * of a curve, found by the zero solver and factored: each zero t0 is divided
 * out of its Bezier piece, (t - t0) after (t - t0), while the quotient still
 * vanishes there, which gives its multiplicity m and, from the (m - 1)-th
 * derivative, its position to full precision. A chain of points (t, m, 0)
 * sorted by t; CrossingsOnly non-zero keeps only the zeros of odd
 * multiplicity (where the coordinate changes sign). SubdivTol and NumericTol
 * as for the solver (<= 0: 1e-3 and 1e-10). Null when there is none, or on
 * failure (reported). */
VORN_API CagdPtStruct *CagdCrvZeroSet(const CagdCrvStruct *Crv, int Axis, int CrossingsOnly,
                                      double SubdivTol, double NumericTol);
/* ---- Integral and Moebius reparametrisation of surfaces, curves alike. */
/* Polynomial surfaces only: along Dir, the surface of one order more whose
 * partial derivative by Dir is Srf, zero on the domain's boundary where that
 * direction starts. */
VORN_API CagdSrfStruct *CagdSrfIntegrate(const CagdSrfStruct *Srf, CagdSrfDirType Dir);
/* Bezier (and power) curves: the same curve, rational, parametrised by
 * t -> C t / ((1 - t) + C t): weight and homogeneous point i are multiplied by
 * C^i. C must be positive; C = 0 chooses the C that makes the first and last
 * weights equal. B-splines are refused (CAGD_ERR_BZR_CRV_EXPECT). */
VORN_API CagdCrvStruct *CagdCrvMoebiusTransform(const CagdCrvStruct *Crv, double C);
/* The same along the direction Dir of a Bezier surface (index i along Dir);
 * C = 0 equalises the end weights of the first line along Dir. */
VORN_API CagdSrfStruct *CagdSrfMoebiusTransform(const CagdSrfStruct *Srf, double C,
                                                CagdSrfDirType Dir);

/* First moments of a curve as a wire of uniform density, from N (at least 2)
 * samples at the midpoints of equal parameter steps, each weighted by the
 * length it stands for: Pt the centre of mass, Vec the unit principal axis
 * (the direction of largest spread; its largest component positive). */
VORN_API VornBType CagdCrvFirstMoments(const CagdCrvStruct *Crv, int N, double Pt[3],
                                       double Vec[3]);

/* A Bezier surface cut along a curve of its domain into two Bezier surfaces,
 * exactly. The curve is a polynomial uv curve (Bezier, power or a B-spline of
 * one piece) from a point of the edge v = 0 to one of v = 1 (either way),
 * which gives the pieces left of it (smaller u) then right of it, each
 * S(u(s, r), v(r)) with the curve's parameter r as v; or from u = 0 to u = 1,
 * which gives the pieces below then above it, the curve's parameter as u.
 * Orders grow to (k - 1)(m + n) + 1 along the curve for a curve of order k and
 * a surface of degrees m and n. Null (reported) for another curve. */
VORN_API CagdSrfStruct *BzrSrfSubdivAtCurve(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv);

/* ---- Polynomial circles and approximated primitive curves (E3 B-splines
 * fitted by least squares; null, reported, for arguments out of range). */
/* The polynomial circle (BspCrvCreateUnitPCircle) scaled by Radius (> 0) about
 * Center, in the plane Z = Center[2]. */
VORN_API CagdCrvStruct *BspCrvCreatePCircle(const double Center[3], double Radius);
/* A closed (periodic) polynomial circle of Order (3..CAGD_MAX_ORDER) whose
 * uniform breaks keep Continuity derivatives (0..Order - 2; the break
 * multiplicity is Order - 1 - Continuity), with the fewest spans (4 to 512)
 * that keep the radius within Tolerance (absolute, > 0) of Radius. */
VORN_API CagdCrvStruct *BspCrvCreatePCircleTol(const double Center[3], double Radius, int Order,
                                               int Continuity, double Tolerance);
/* The Archimedean spiral (r cos a, r sin a, 0), a from 0 to 2 pi NumLoops,
 * r = Pitch a / (2 pi); ceil(NumLoops PtsPerLoop) control points (at least
 * Order, at most 4096), uniform open knots of Order. */
VORN_API CagdCrvStruct *BspCrvCreateApproxSpiral(double NumLoops, double Pitch, int PtsPerLoop,
                                                 int Order);
/* The helix (Radius cos a, Radius sin a, Pitch a / (2 pi)), a from 0 to
 * 2 pi NumLoops; control points as for the spiral. */
VORN_API CagdCrvStruct *BspCrvCreateApproxHelix(double NumLoops, double Pitch, double Radius,
                                                int PtsPerLoop, int Order);
/* The sine (x, sin x, 0), x from 0 to 2 pi NumCycles; ceil(NumCycles
 * PtsPerCycle) control points (at least Order). */
VORN_API CagdCrvStruct *BspCrvCreateApproxSine(double NumCycles, int PtsPerCycle, int Order);

/* ---- Surfaces through curves. The curves (a Pnext chain, at least two) are
 * first made compatible: open B-splines of their common point type, largest
 * order, the first curve's domain and the union of their knots (all exact).
 * Along u the surface runs along the curves; across them (v) it has
 * OtherOrder (lowered to the number of curves n) over [0, 1]. */
/* The curves become the rows of the control mesh; the knots across are
 * uniform of OtherEC (open, floating or periodic), or OtherKV (n + OtherOrder
 * knots, n + 2 OtherOrder - 1 when periodic) when given. */
VORN_API CagdSrfStruct *CagdSrfFromCrvs(const CagdCrvStruct *CrvList, int OtherOrder,
                                        CagdEndConditionType OtherEC, const double *OtherKV);
/* The surface that interpolates the curves: open end conditions place row j
 * at parameter t_j (OtherParamVals, n increasing values from 0 to 1, or by
 * OtherParam: uniform, chord length or centripetal from the mean distance of
 * the rows' control points; other kinds count as chord length) with knots
 * averaged from the t_j; floating ones take uniform knots and the rows at
 * j / (n - 1); periodic ones take uniform knots and the rows at the knots'
 * nodes (Greville abscissae, inside the domain). Null (reported,
 * CAGD_ERR_CRV_FAIL_CMPT) when the rows cannot be interpolated. */
VORN_API CagdSrfStruct *CagdSrfInterpolateCrvs(const CagdCrvStruct *CrvList, int OtherOrder,
                                               CagdEndConditionType OtherEC,
                                               CagdParametrizationType OtherParam,
                                               const double *OtherParamVals);

/* ---- Merging surfaces, and chains by tolerance. */
/* Srf2 continues Srf1 along Dir (CAGD_CONST_U_DIR: u, _V_DIR: v): both become
 * open B-splines of their common point type and orders, and across the merge
 * Srf2 takes Srf1's domain and both the union of their knots (exact); Srf2's
 * domain along Dir moves to continue Srf1's. Discont (with SameEdge zero)
 * keeps both boundary lines (a knot of multiplicity Order); otherwise they
 * become one, their average. */
VORN_API CagdSrfStruct *CagdMergeSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                        CagdSrfDirType Dir, int SameEdge, VornBType Discont);
/* The chain merged in order along u (or v): each surface whose first control
 * line across the merge lies within Tolerance (largest Euclidean distance of
 * its points, once made compatible) of the last line of the one before joins
 * it (Discont as CagdMergeCrvCrv's), any other starts a new result. Returns
 * the chain of results. */
VORN_API CagdSrfStruct *CagdMergeSrfList3U(const CagdSrfStruct *SrfList, double Tolerance,
                                           VornBType Discont);
VORN_API CagdSrfStruct *CagdMergeSrfList3V(const CagdSrfStruct *SrfList, double Tolerance,
                                           VornBType Discont);
/* The chain of curves merged in order: a curve with an end within Tolerance
 * of an end of the merge so far joins it (CagdMergeCrvCrv with MinDist, so
 * either may be reversed), any other starts a new result. */
VORN_API CagdCrvStruct *CagdMergeCrvList3(const CagdCrvStruct *CrvList, double Tolerance,
                                          VornBType Discont);

/* ---- Knots respaced by the control points (open B-splines; float or
 * periodic ends are refused with CAGD_ERR_INVALID_KV): the points get
 * parameters over the domain by Param (CAGD_UNIFORM_PARAM, _CHORD_LEN_PARAM,
 * _CENTRIPETAL_PARAM or _NIELSON_FOLEY_PARAM; others are refused), and each
 * interior knot becomes the average of Order - 1 successive ones. The control
 * points and the domain stay; the curve changes. In place. The surface form
 * respaces the knots of Dir from the parameters averaged over all lines along
 * Dir. */
VORN_API VornBType BspReparameterizeCrv(CagdCrvStruct *Crv, CagdParametrizationType Param);
VORN_API VornBType BspReparameterizeSrf(CagdSrfStruct *Srf, CagdSrfDirType Dir,
                                        CagdParametrizationType Param);

/* ======================================================================
 * Incremental construction of a planar curve (E2, or P2 once a weight is
 * not 1): a pen adds control points and the finished polygon becomes an
 * open B-spline. The state is created by CAGD_INC_CNSTRCT_START (which also
 * restarts it: no points, the pen at the origin heading along +x, order 3)
 * and freed by CagdCrvIncCnstrctFree. Angles are in degrees,
 * counter-clockwise; an index counts the points from 0. Parameters per
 * operation, as named below:
 *   POINT (x, y)          a point at (x, y); the pen moves there (as after
 *                         every point it adds)
 *   FORWARD (d)           a point d ahead of the pen along its heading
 *   TURN (a)              turns the heading by a
 *   REL_POINT (dx, dy)    a point at the pen plus (dx, dy)
 *   ORDER (k)             the order of the curve to make, 2..CAGD_MAX_ORDER
 *   DROP_LAST (n)         removes the last n points (the pen goes to the new last)
 *   PEN (x, y)            moves the pen without adding a point
 *   TURN_FORWARD (a, d)   TURN a then FORWARD d
 *   WEIGHT (i, w)         weight w > 0 of point i
 *   TRANSLATE (dx, dy)    moves every point and the pen
 *   SCALE (sx, sy)        scales every point and the pen about the origin
 *   FACE (x, y)           heads the pen towards (x, y)
 *   ARC (cx, cy, a, n)    n points along the circle about (cx, cy) through the
 *                         pen, sweeping a; the pen then heads along the arc
 *   REPEAT (i, n)         n more copies of point i next to it (a sharper corner)
 *   RATIONAL_POINT (x, y, w)  a point of weight w > 0
 *   ROTATE_ALL (a)        rotates every point, the pen and its heading about
 *                         the origin
 *   REMOVE (i)            removes point i
 *   PREPEND (x, y)        a point at (x, y) before the first
 *   CONSTRUCT (c, k)      returns the curve: order k when 2 <= k <= CAGD_MAX_ORDER
 *                         (kept for later), else the current order, lowered to
 *                         the number of points; uniform open knots
 *   CLOSE (c)             c non-zero: the polygon is closed (its first point
 *                         repeated at the end when the last differs)
 * A failing operation changes nothing and leaves a text that
 * CagdCrvIncCnstrctError returns until the next operation. */
typedef struct CagdCrvIncCnstrctStruct CagdCrvIncCnstrctStruct;
typedef enum {
    CAGD_INC_CNSTRCT_START = 0,
    CAGD_INC_CNSTRCT_POINT = 1,
    CAGD_INC_CNSTRCT_FORWARD = 2,
    CAGD_INC_CNSTRCT_TURN = 3,
    CAGD_INC_CNSTRCT_REL_POINT = 4,
    CAGD_INC_CNSTRCT_ORDER = 5,
    CAGD_INC_CNSTRCT_DROP_LAST = 6,
    CAGD_INC_CNSTRCT_PEN = 7,
    CAGD_INC_CNSTRCT_TURN_FORWARD = 8,
    CAGD_INC_CNSTRCT_WEIGHT = 9,
    CAGD_INC_CNSTRCT_TRANSLATE = 10,
    CAGD_INC_CNSTRCT_SCALE = 11,
    CAGD_INC_CNSTRCT_FACE = 12,
    CAGD_INC_CNSTRCT_ARC = 13,
    CAGD_INC_CNSTRCT_REPEAT = 14,
    CAGD_INC_CNSTRCT_RATIONAL_POINT = 15,
    CAGD_INC_CNSTRCT_ROTATE_ALL = 16,
    CAGD_INC_CNSTRCT_REMOVE = 17,
    CAGD_INC_CNSTRCT_PREPEND = 18,
    CAGD_INC_CNSTRCT_CONSTRUCT = 19,
    CAGD_INC_CNSTRCT_CLOSE = 20,
    CAGD_INC_CNSTRCT_PRINT = 21
} CagdCrvIncCnstrctOpType;
/* Applies Op with its NumParams Params to *State (START creates or restarts
 * it). Returns the new curve for CONSTRUCT, else null. A null State, or any
 * operation but START before the state exists, is reported. */
VORN_API CagdCrvStruct *CagdCrvIncCnstrct(CagdCrvIncCnstrctStruct **State, int Op,
                                          const double *Params, int NumParams);
/* The error text of the last operation, or null. */
VORN_API const char *CagdCrvIncCnstrctError(const CagdCrvIncCnstrctStruct *State);
/* Number of points so far. */
VORN_API int CagdCrvIncCnstrctSize(const CagdCrvIncCnstrctStruct *State);
/* Writes the state to the standard output. */
VORN_API void CagdCrvIncCnstrctPrint(const CagdCrvIncCnstrctStruct *State);
VORN_API void CagdCrvIncCnstrctFree(CagdCrvIncCnstrctStruct *State);

/* ======================================================================
 * Compatibility, degree reduction, blossoms, boxes, splitting at many
 * parameters and single-point edits. Failures are reported through the
 * curve library's handler and give null / FALSE.
 * ====================================================================== */
/* Brings *Crv1 and *Crv2 to one point type (CagdMergePointType) and, with
 * SameOrder, to the larger order (exact degree raising); with SameKV (unless
 * both are Bezier) both become open B-splines, *Crv2's domain is mapped onto
 * *Crv1's and each gets the interior knots of the other (exact knot
 * insertion; a knot never passes multiplicity Order), so that with both
 * flags the two have the same order, length and knots. The two records are
 * replaced (the old ones freed) only on success. */
VORN_API VornBType CagdMakeCrvsCompatible(CagdCrvStruct **Crv1, CagdCrvStruct **Crv2,
                                          VornBType SameOrder, VornBType SameKV);
/* The same for surfaces, per direction. */
VORN_API VornBType CagdMakeSrfsCompatible(CagdSrfStruct **Srf1, CagdSrfStruct **Srf2,
                                          VornBType SameUOrder, VornBType SameVOrder,
                                          VornBType SameUKV, VornBType SameVKV);
/* The curve of one order less (Order >= 2) closest in the least-squares sense
 * over the same breaks (every interior knot one copy fewer, at least one),
 * its end points kept from order 3 on. Exact for a curve raised from that
 * order. Same kind (Bezier stays Bezier; power comes back Bezier). */
VORN_API CagdCrvStruct *CagdCrvDegreeReduce(const CagdCrvStruct *Crv);
/* The blossom of Crv at Values[0 .. NumValues - 1] into Out, laid out as
 * CagdCrvEvalToData lays out a point (the stored coordinates, a rational
 * type's weight first, homogeneous): NumValues is at most the degree
 * (Order - 1); fewer values are completed by repeating the last one unless
 * ExactCount, which asks for exactly Order - 1. The polynomial piece used is
 * the one whose span holds the mean of the values. All values equal t give
 * the point at t. */
VORN_API VornBType CagdCrvBlossomEvalToData(const CagdCrvStruct *Crv, const double *Values,
                                            int NumValues, double *Out, VornBType ExactCount);
/* The tensor-product blossom of Srf (u values, then v values) into Out. */
VORN_API VornBType CagdSrfBlossomEvalToData(const CagdSrfStruct *Srf, const double *UValues,
                                            int NumU, const double *VValues, int NumV,
                                            double *Out, VornBType ExactCount);
/* Exact degree raising to the new orders (each at least the current one). */
VORN_API CagdSrfStruct *CagdSrfBlossomDegreeRaiseN(const CagdSrfStruct *Srf, int NewUOrder,
                                                   int NewVOrder);

/* The box of the control points (Euclidean, divided by the weights; missing
 * coordinates 0; a scalar freeform spans Min[0] .. Max[0]). */
typedef struct CagdBBoxStruct {
    double Min[3];
    double Max[3];
} CagdBBoxStruct;
VORN_API VornBType CagdCrvBBox(const CagdCrvStruct *Crv, CagdBBoxStruct *BBox);
VORN_API VornBType CagdSrfBBox(const CagdSrfStruct *Srf, CagdBBoxStruct *BBox);

/* Crv cut at the parameters Pt[0] of the list Params (any order): a chain of
 * pieces in parameter order, each keeping its parameters. Parameters within
 * MinDist of a kept one are skipped, and with SkipNearEnds those within
 * MinDist of the domain's ends. *NumPieces (when given) receives the count.
 * No usable parameter gives a copy of the curve. */
VORN_API CagdCrvStruct *CagdCrvSubdivAtParams(const CagdCrvStruct *Crv,
                                              const CagdPtStruct *Params, double MinDist,
                                              VornBType SkipNearEnds, int *NumPieces);
/* The line segment (E3, order 2 B-spline over [0, 1]) from Pt1 to Pt2. */
VORN_API CagdCrvStruct *CagdMergePtPt(const CagdPtStruct *Pt1, const CagdPtStruct *Pt2);
/* The same from two plain points (three doubles each). */
VORN_API CagdCrvStruct *CagdMergePtPt2(const VornPointType Pt1, const VornPointType Pt2);
/* Crv without control point Index. Bezier and power curves lose one order;
 * a B-spline keeps its order (at most the new length) and loses the interior
 * knot nearest the point (a periodic one, or one whose order drops, gets
 * uniform knots over its old domain). */
VORN_API CagdCrvStruct *CagdCrvDeletePoint(const CagdCrvStruct *Crv, int Index);

/* ======================================================================
 * Fitting and interpolation. Data points are control points of any point
 * types, read as Euclidean points of the largest dimension among them; a
 * data point carrying a non-zero VORN_ATTR_ID_INTERP_POINT_TAG is passed
 * through exactly where a function says so, the others are fitted in the
 * least-squares sense. Parametrisations: CAGD_UNIFORM_PARAM,
 * _CENTRIPETAL_, _CHORD_LEN_, _NIELSON_FOLEY_ (chord lengths lengthened at
 * sharp turns); nodal counts as uniform. Results are Euclidean B-splines;
 * failures (too few points, a singular system) are reported and give null.
 * ====================================================================== */
/* Through (CrvSize 0 or the number of points) or near (fewer points,
 * least squares) the points: order Order (lowered to the size), knots by
 * averaging the parameters over [0, 1]. EndPtInterp keeps the first and last
 * points exactly (interpolation always does). Periodic: a closed periodic
 * curve through the closed polygon, uniform knots. Tagged points are passed
 * through exactly. */
VORN_API CagdCrvStruct *BspCrvInterpPts2(const CagdCtlPtStruct *PtList, int Order, int CrvSize,
                                         CagdParametrizationType ParamType, VornBType Periodic,
                                         VornBType EndPtInterp);
/* The points at the parameters Params (one per point) with the knots KV
 * (Length + Order of them, Length + 2 Order - 1 when Periodic): interpolation
 * when there are Length points, least squares when more. Tags are ignored. */
VORN_API CagdCrvStruct *BspCrvInterpolate(const CagdCtlPtStruct *PtList, const double *Params,
                                          const double *KV, int Length, int Order,
                                          VornBType Periodic);
/* As BspCrvInterpolate, but tagged points are passed through exactly. */
VORN_API CagdCrvStruct *BspCrvInterpPts3(const CagdCtlPtStruct *PtList, const double *Params,
                                         const double *KV, int Length, int Order,
                                         VornBType Periodic);
/* Maps the Len values of KV in place so that KV[0] becomes TMin and
 * KV[Len - 1] TMax (all TMin when they are equal). */
VORN_API void BspKnotAffineTrans2(double *KV, int Len, double TMin, double TMax);
/* Crv approximated by a curve of Order and Size points: Crv is sampled
 * densely and the samples fitted as BspCrvInterpPts2 would (their parameters
 * by ParamType, or Crv's own parameters when Crv carries a non-zero
 * VORN_ATTR_ID_INTERP_CURVE_TAG). With EvalError, *Err receives the largest
 * distance between a sample and the fit at its parameter (else *Err is left
 * alone). */
VORN_API CagdCrvStruct *BspCrvFitLstSqr(const CagdCrvStruct *Crv, int Order, int Size,
                                        VornBType Periodic, CagdParametrizationType ParamType,
                                        VornBType EndPtInterp, VornBType EvalError, double *Err);
/* A quadratic B-spline through the control points Q_i of Crv built without
 * solving: every inner point becomes the pair Q_i -+ (TangentScale / 8)
 * (Q_{i+1} - Q_{i-1}) of control points (TangentScale 1: Catmull-Rom
 * tangents), whose midpoint the uniform quadratic passes through; the ends
 * of an open curve stay; a periodic curve gives a periodic result. */
VORN_API CagdCrvStruct *CagdCrvQuadDirectInterp(const CagdCrvStruct *Crv, double TangentScale);
/* The line through the centroid of the points (Pt) along their principal
 * direction (unit LineDir, LinePos the centroid): returns the root-mean-
 * square distance of the points from it (0 for collinear points), -1 for
 * fewer than two points. */
VORN_API double CagdLineFitToPts(const CagdPtStruct *PtList, double LineDir[3],
                                 double LinePos[3]);
/* The least-squares plane A x + B y + C z + D = 0 (unit normal) of at least
 * three points; Centroid (may be null) receives their centroid. Returns the
 * root-mean-square distance of the points from it, -1 on failure. */
VORN_API double CagdPlaneFitToPts(const CagdPtStruct *PtList, double Plane[4], double Centroid[3]);
/* A grid of points: PtList is a null-ended array of rows, each a list of
 * points (Pt) of one common length, the points of a row along u, the rows
 * along v. Interpolated (size 0 or the data's) or fitted by a surface of
 * USize x VSize points, orders lowered to the sizes, parameters by ParamType
 * averaged over rows and columns, knots by averaging. */
VORN_API CagdSrfStruct *BspSrfInterpPts(const CagdPtStruct *const *PtList, int UOrder,
                                        int VOrder, int USize, int VSize,
                                        CagdParametrizationType ParamType);
/* Srf approximated by a surface of the given orders and sizes through a
 * dense grid of its points; *Err (when given) receives the largest distance
 * at the grid. */
VORN_API CagdSrfStruct *BspSrfFitLstSqr(const CagdSrfStruct *Srf, int UOrder, int VOrder,
                                        int USize, int VSize, CagdParametrizationType ParamType,
                                        double *Err);
/* Scattered data: control points (u, v, value...) of at least three
 * coordinates; the least-squares surface of the values over UKV and VKV
 * (ULength + UOrder, VLength + VOrder knots) or, when null, uniform open
 * knots over the range of the parameters. Sparse data get a slight
 * smoothing that keeps the fit determined. */
VORN_API CagdSrfStruct *BspSrfInterpScatPts(const CagdCtlPtStruct *PtList, int UOrder,
                                            int VOrder, int ULength, int VLength,
                                            const double *UKV, const double *VKV);
/* The same inside four boundary curves kept exactly: VMinCrv and VMaxCrv
 * (along u) give the u order and knots, UMinCrv and UMaxCrv (along v) the v
 * ones (each pair made compatible); the data's (u, v) lie in their domains. */
VORN_API CagdSrfStruct *BspSrfInterpScatPtsC0Bndry(const CagdCtlPtStruct *PtList,
                                                   const CagdCrvStruct *UMinCrv,
                                                   const CagdCrvStruct *UMaxCrv,
                                                   const CagdCrvStruct *VMinCrv,
                                                   const CagdCrvStruct *VMaxCrv);

/* ======================================================================
 * Boolean sums (Coons patches): formed exactly in Euclidean space (rational
 * boundaries give rational results), over [0, 1] x [0, 1] whatever the
 * curves' domains. The boundaries must meet at the corners for the patch to
 * reproduce them. Null (reported) on an invalid curve.
 * ====================================================================== */
/* S(u, 0) = VMinCrv(u), S(u, 1) = VMaxCrv(u), S(0, v) = UMinCrv(v),
 * S(1, v) = UMaxCrv(v), each curve's domain mapped onto [0, 1]. */
VORN_API CagdSrfStruct *CagdBoolSumSrf2(const CagdCrvStruct *VMinCrv,
                                        const CagdCrvStruct *VMaxCrv,
                                        const CagdCrvStruct *UMinCrv,
                                        const CagdCrvStruct *UMaxCrv);
/* The Boolean sum whose other two sides are the straight segments between
 * the curves' ends: (1 - v) VMinCrv(u) + v VMaxCrv(u) in Euclidean space
 * (for rational curves unlike CagdRuledSrf, which blends homogeneously). */
VORN_API CagdSrfStruct *CagdOneSidedBoolSumSrf(const CagdCrvStruct *VMinCrv,
                                               const CagdCrvStruct *VMaxCrv);
/* The Coons patch inside the closed loop of the chain CrvList (each curve's
 * end meeting the next one's start, the last the first's): four sides, the
 * v-min side running with the loop: a single curve is cut in quarters, two in
 * halves each, the first of three in halves, and more are merged into four
 * runs of about equal length (of equal counts when ByParam). When that patch
 * folds over itself (its normals do not all point one way, as when a loop
 * given as one curve is cut in quarters by parameter and a patch corner
 * lands in the middle of a concave side), the loop is cut again at its
 * corners (where its tangent turns by more than a degree) and those runs are
 * split the same ways and then the others (two: one in thirds and the other
 * whole; three: another one in halves; one: the quarters turned by an
 * eighth; more: the runs started at each); the first patch that does not
 * fold, else the one that folds least, is returned. */
VORN_API CagdSrfStruct *CagdSrfFromNBndryCrvs(const CagdCrvStruct *CrvList, VornBType ByParam);

/* ======================================================================
 * Sweeps: cross sections (curves in their local frame: x along the frame
 * normal N, y along B, z along the axis tangent T) moved along an axis
 * curve, scaled by Scale times the first coordinate of ScaleCrv (when given;
 * its domain mapped onto the axis's). Frame: null for a rotation-minimising
 * frame; with FrameKind 2 a curve (const CagdCrvStruct *) whose value,
 * taken orthogonal to T, is N; otherwise a vector (const double[3]): N its
 * part orthogonal to T (FrameKind 1), or that frame at the axis start kept
 * all along (FrameKind 0). Several cross sections (a chain, made compatible)
 * are blended linearly between their parameters along the axis
 * (SectionParams, one per section, or evenly spread when null). The
 * surface's u runs along the cross section, v along the axis over its
 * domain. Failures are reported and give null.
 * ====================================================================== */
/* Quick placement: a copy of the section per axis control point, placed by
 * the frame and scale at that point's Greville parameter; the axis is held
 * exactly, the sections approximately (refine the axis to do better). */
VORN_API CagdSrfStruct *CagdSweepSrf(const CagdCrvStruct *CrossSecs, const CagdCrvStruct *Axis,
                                     const CagdCrvStruct *ScaleCrv, double Scale,
                                     const void *Frame, int FrameKind,
                                     const double *SectionParams);
/* Tolerance-driven: every section point's exact track is fitted (common
 * uniform knots of order max(axis order, Continuity + 2)) until all lie
 * within Tolerance (> 0) of the exact sweep at dense samples. The sections
 * are spread evenly along the axis. */
VORN_API CagdSrfStruct *CagdSweepSrfC1(const CagdCrvStruct *CrossSecs, const CagdCrvStruct *Axis,
                                       const CagdCrvStruct *ScaleCrv, double Scale,
                                       const void *Frame, int FrameKind, int Continuity,
                                       double Tolerance);
/* A copy of Axis with NumRefine knots inserted evenly over its domain, and
 * the interior knots of ScaleCrv (mapped onto the axis domain) when given. */
VORN_API CagdCrvStruct *CagdSweepAxisRefine(const CagdCrvStruct *Axis,
                                            const CagdCrvStruct *ScaleCrv, int NumRefine);
/* An error field of a sweep made of these sections, axis and scale: a
 * scalar (E1) bilinear surface over SweepSrf's domain through samples of the
 * squared, frame-free placement error (|P - A| - s |c|)^2 + ((P - A).T - s z)^2
 * (A, T, s: axis point, tangent and scale; c the section point, z its third
 * coordinate); its control points are the samples, so CagdSrfBBox bounds
 * them. */
VORN_API CagdSrfStruct *CagdSweepSrfError(const CagdSrfStruct *SweepSrf,
                                          const CagdCrvStruct *CrossSecs,
                                          const CagdCrvStruct *Axis,
                                          const CagdCrvStruct *ScaleCrv, double Scale);

/* ---- Iterative fitting of a B-spline curve to a cloud of points (Pts: three
 * doubles per point, NumPts of them, in a rough order along the curve):
 * foot points on the current curve, then a least-squares step on the control
 * points, minimising the point distances (Method 0) or the squared distances
 * approximated by those to the tangent lines (Method 1, which lets points
 * slide along the curve), with Lambda times the control points' second
 * differences as a smoothing term; until the largest distance is at most
 * ErrLimit, changes by less than ErrChangeLimit, or MaxIter steps. The error
 * reached is set as VORN_ATTR_ID_FIT_ERROR. The first form starts from a
 * least-squares curve of Length points and Order through the points in
 * their order (chord lengths; Periodic for a closed one), the second from
 * InitCrv (its knots and size kept). Null (reported) on failure. */
VORN_API CagdCrvStruct *CagdBsplineCrvFitting(const double *Pts, int NumPts, int Length, int Order,
                                              VornBType Periodic, int Method, int MaxIter,
                                              double ErrLimit, double ErrChangeLimit, double Lambda);
VORN_API CagdCrvStruct *CagdBsplineCrvFittingWithInitCrv(const double *Pts, int NumPts,
                                                         const CagdCrvStruct *InitCrv, int Method,
                                                         int MaxIter, double ErrLimit,
                                                         double ErrChangeLimit, double Lambda);

/* ---- Curves for the curve plug-ins: construction, editing aids, transforms. */
/* The cubic Hermite segment over [0, 1]: a cubic Bezier (E3) from Pt1 to Pt2
 * whose derivatives there are Dir1 and Dir2. Null (reported) on a null or
 * non-finite argument. */
VORN_API CagdCrvStruct *CagdCubicHermiteCrv(const double Pt1[3], const double Pt2[3],
                                           const double Dir1[3], const double Dir2[3]);
/* Crv raised to order NewOrder (>= its order, <= CAGD_MAX_ORDER): the same
 * curve, new record. Null (reported) otherwise. */
VORN_API CagdCrvStruct *CagdCrvBlossomDegreeRaiseN(const CagdCrvStruct *Crv, int NewOrder);
/* Binormal C' x C'' at t as a Euclidean 3-vector, unit when Normalize. FALSE
 * (CAGD_ERR_CANNOT_COMPUTE_NRML) where it vanishes. */
VORN_API VornBType CagdCrvBiNormalToData(const CagdCrvStruct *Crv, double t,
                                         VornBType Normalize, double BiNormal[3]);
/* In place: each Euclidean coordinate j (x, y, z) times Scale[j]. */
VORN_API void CagdCrvScale(CagdCrvStruct *Crv, const double *Scale);
/* In place: p -> p * Scale + Translate (Translate 3 doubles, x, y, z). */
VORN_API void CagdCrvTransform(CagdCrvStruct *Crv, const double *Translate, double Scale);
/* The midpoints of every non-empty span of KV's domain (KV holds *Len knots
 * of Order), ascending, in a new VornMalloc'ed array (caller frees); *Len
 * becomes their count. Inserting them doubles the spans. Null (reported,
 * *Len 0) for a vector too short for Order or not ascending. */
VORN_API double *BspKnotDoubleKnots(const double *KV, int *Len, int Order);
/* The Len basis functions of (Order, KV of Len + Order knots) as a chain of
 * E2 B-splines (t, N_i(t)) over KV. Null (reported) on a bad knot vector. */
VORN_API CagdCrvStruct *BspGenBasisFuncsAsCurves(int Order, int Len, const double *KV);
/* One vertical segment per knot of KV (Len + Order knots) at x = knot, below
 * y = 0, repeated knots stacked Gap apart: a chain of linear curves. */
VORN_API CagdCrvStruct *BspGenKnotsGeometryAsCurves(int Order, int Len, const double *KV,
                                                    double Gap);

VORN_EXTERN_C_END

#endif /* VORN_CAGD_H */
