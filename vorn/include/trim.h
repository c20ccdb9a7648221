/* Trimmed surfaces: a surface with trimming loops in its parameter space. */
#ifndef VORN_TRIM_H
#define VORN_TRIM_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

typedef struct TrimCrvSegStruct {
    struct TrimCrvSegStruct *Pnext;
    VornAttribStruct *Attr;
    CagdCrvStruct *UVCrv;  /* in the surface's parameter space; owned */
    CagdCrvStruct *EucCrv; /* optional Euclidean image; owned, may be null */
} TrimCrvSegStruct;

/* One closed trimming loop made of segments. */
typedef struct TrimCrvStruct {
    struct TrimCrvStruct *Pnext;
    VornAttribStruct *Attr;
    TrimCrvSegStruct *TrimCrvSegList;
} TrimCrvStruct;

typedef struct TrimSrfStruct {
    struct TrimSrfStruct *Pnext;
    VornAttribStruct *Attr;
    int Tags;
    CagdSrfStruct *Srf;          /* owned */
    TrimCrvStruct *TrimCrvList;  /* owned */
} TrimSrfStruct;

VORN_API TrimCrvSegStruct *TrimCrvSegNew(CagdCrvStruct *UVCrv, CagdCrvStruct *EucCrv);
VORN_API TrimCrvSegStruct *TrimCrvSegCopy(const TrimCrvSegStruct *Seg);
VORN_API TrimCrvSegStruct *TrimCrvSegCopyList(const TrimCrvSegStruct *SegList);
VORN_API void TrimCrvSegFree(TrimCrvSegStruct *Seg);
VORN_API void TrimCrvSegFreeList(TrimCrvSegStruct *SegList);
VORN_API TrimCrvStruct *TrimCrvNew(TrimCrvSegStruct *SegList);
VORN_API TrimCrvStruct *TrimCrvCopy(const TrimCrvStruct *TrimCrv);
VORN_API TrimCrvStruct *TrimCrvCopyList(const TrimCrvStruct *TrimCrvList);
VORN_API void TrimCrvFree(TrimCrvStruct *TrimCrv);
VORN_API void TrimCrvFreeList(TrimCrvStruct *TrimCrvList);
/* Takes ownership of Srf and TrimCrvList. A null TrimCrvList makes the loop of
 * the domain's boundary (HasTopLvlTrim is ignored then). */
VORN_API TrimSrfStruct *TrimSrfNew(CagdSrfStruct *Srf, TrimCrvStruct *TrimCrvList,
                                   VornBType HasTopLvlTrim);
/* Same from a list of uv curves (each one a loop of one segment). */
VORN_API TrimSrfStruct *TrimSrfNew2(CagdSrfStruct *Srf, CagdCrvStruct *UVCrvList,
                                    VornBType HasTopLvlTrim);
VORN_API TrimSrfStruct *TrimSrfCopy(const TrimSrfStruct *TrimSrf);
VORN_API TrimSrfStruct *TrimSrfCopyList(const TrimSrfStruct *TrimSrfList);
VORN_API void TrimSrfFree(TrimSrfStruct *TrimSrf);
VORN_API void TrimSrfFreeList(TrimSrfStruct *TrimSrfList);

/* ---- Settings of trimmed surfaces; each setter returns the previous value. */
/* How trimming curves are kept. */
VORN_API int TrimSrfSetStateTrimCrvsManagement(int Value);
/* Non-zero: Euclidean trimming curves are composed from the UV curves. */
VORN_API int TrimSetEuclidComposedFromUV(int Value);
/* Samples per knot interval of linear trimming-curve approximations, and
 * whether that count is per interval (1) or in total (0); returns the previous count. */
VORN_API int TrimSetTrimCrvLinearApprox(int UVSamplesPerKnotInterval, int UVSamplesFlag);

/* Sameness up to a tolerance: the same surface (CagdSrfsSame) and, loop by loop
 * and segment by segment, the same uv and Euclidean trimming curves
 * (CagdCrvsSame; a missing Euclidean curve matches only a missing one). */
VORN_API VornBType TrimSrfsSame(const TrimSrfStruct *TrimSrf1, const TrimSrfStruct *TrimSrf2,
                                double Eps);

/* ---- Trimmed surfaces from contours, and their trimming curves. */
struct VPPolygonStruct; /* vp.h */
/* The trimmed surfaces the closed contours (polylines or polygons whose
 * vertices' x, y are u, v; an open one is closed by the segment back to its
 * start; points clamped into the domain) cut from Srf: one outside every
 * contour (the domain's boundary loop with the outermost contours as holes)
 * and one inside each contour (its directly nested contours as holes); the
 * contours must not cross one another. A chain (the region outside first,
 * then the contours' in order), each with a copy of Srf and linear (order 2)
 * uv loops; null (reported) for a null surface. */
VORN_API TrimSrfStruct *TrimSrfsFromContours(const CagdSrfStruct *Srf,
                                             const struct VPPolygonStruct *Contours);
/* Copies of the trimming curves of every loop, in loop order: the uv curves
 * (ParamSpace), else the Euclidean ones; a segment without a Euclidean curve
 * gets one fitted to a millionth of the surface's size when EvalEuclid, and
 * is left out otherwise. A chain, null when there is none. */
VORN_API CagdCrvStruct *TrimGetTrimmingCurves(const TrimSrfStruct *TrimSrf, VornBType ParamSpace,
                                              VornBType EvalEuclid);
/* ======================================================================
 * Domains, cuts and reparametrisations. The uv curves stay in the surface's
 * parameter space throughout; the trimmed region follows the even-odd rule.
 * ====================================================================== */
/* The domain of the underlying surface. */
VORN_API VornBType TrimSrfDomain(const TrimSrfStruct *TrimSrf, double *UMin, double *UMax,
                                 double *VMin, double *VMax);
/* The trimmed surface cut at the iso-line u = t (Dir CAGD_CONST_U_DIR) or
 * v = t (CAGD_CONST_V_DIR), t strictly inside the domain: the surface is
 * subdivided there and every loop cut where it crosses the line; on each side
 * its arcs are closed again by the intervals of the line between successive
 * crossings. Returns the piece below the line linked to the piece above, or
 * the one piece the trimmed region reaches when it lies on one side only.
 * Bezier pieces are again over [0, 1], their uv curves mapped along. Each
 * piece carries a copy of TrimSrf's attributes. */
VORN_API TrimSrfStruct *TrimSrfSubdivAtParam(const TrimSrfStruct *TrimSrf, double t,
                                             CagdSrfDirType Dir);
/* The piece of the trimmed surface between the iso-lines t1 and t2 (swapped
 * when t1 > t2, inside the domain) of Dir, cut as above; null (reported) when
 * the trimmed region does not reach between them. */
VORN_API TrimSrfStruct *TrimSrfRegionFromTrimSrf(const TrimSrfStruct *TrimSrf, double t1,
                                                 double t2, CagdSrfDirType Dir);
/* The trimmed surface with u and v exchanged (CagdSrfReverse2; the uv curves
 * exchange their coordinates). */
VORN_API TrimSrfStruct *TrimSrfReverse2(const TrimSrfStruct *TrimSrf);
/* The trimmed surface reversed along u (CagdSrfReverseDir in u, same domain):
 * the uv curves are mirrored u -> UMin + UMax - u and each loop reversed so
 * that it keeps its orientation. Null (reported) for a bad trimmed surface. */
VORN_API TrimSrfStruct *TrimSrfReverse(const TrimSrfStruct *TrimSrf);
/* A B-spline trimmed surface mapped affinely onto the domain
 * [NewUMin, NewUMax] x [NewVMin, NewVMax], its uv curves along. */
VORN_API TrimSrfStruct *TrimAffineTransTrimSrf(const TrimSrfStruct *TrimSrf, double NewUMin,
                                               double NewUMax, double NewVMin, double NewVMax);

VORN_EXTERN_C_END

#endif /* VORN_TRIM_H */
