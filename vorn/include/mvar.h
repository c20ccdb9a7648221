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

VORN_EXTERN_C_END

#endif /* VORN_MVAR_H */
