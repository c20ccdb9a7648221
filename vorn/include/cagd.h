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

VORN_EXTERN_C_END

#endif /* VORN_CAGD_H */
