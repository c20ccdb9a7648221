/* Triangular surfaces (Bezier, B-spline, Gregory). */
#ifndef VORN_TRNG_H
#define VORN_TRNG_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

typedef enum {
    TRNG_TRISRF_UNDEF_TYPE = 1260,
    TRNG_TRISRF_BEZIER_TYPE = 1261,
    TRNG_TRISRF_BSPLINE_TYPE = 1262,
    TRNG_TRISRF_GREGORY_TYPE = 1263
} TrngGeomType;

typedef struct TrngTriangSrfStruct {
    struct TrngTriangSrfStruct *Pnext;
    VornAttribStruct *Attr;
    TrngGeomType GType;
    CagdPointType PType;
    int Length; /* control points along an edge */
    int Order;
    double *Points[CAGD_MAX_PT_SIZE];
    double *KnotVector; /* B-spline only: Length + Order knots */
} TrngTriangSrfStruct;

/* Control points of a triangular patch with Length points along an edge:
 * Length (Length + 1) / 2, plus 3 interior ones for a cubic Gregory patch. */
VORN_API int TrngTriSrfMeshSize(const TrngTriangSrfStruct *TriSrf);
VORN_API int TrngTriSrfMeshSize2(TrngGeomType GType, int Length);

VORN_API TrngTriangSrfStruct *TrngTriSrfNew(TrngGeomType GType, CagdPointType PType, int Length);
VORN_API TrngTriangSrfStruct *TrngBspTriSrfNew(int Length, int Order, CagdPointType PType);
VORN_API TrngTriangSrfStruct *TrngBzrTriSrfNew(int Length, CagdPointType PType);
/* Length must be 4 (cubic Gregory patches only). */
VORN_API TrngTriangSrfStruct *TrngGrgTriSrfNew(int Length, CagdPointType PType);
VORN_API TrngTriangSrfStruct *TrngTriSrfCopy(const TrngTriangSrfStruct *TriSrf);
VORN_API TrngTriangSrfStruct *TrngTriSrfCopyList(const TrngTriangSrfStruct *TriSrfList);
VORN_API void TrngTriSrfFree(TrngTriangSrfStruct *TriSrf);
VORN_API void TrngTriSrfFreeList(TrngTriangSrfStruct *TriSrfList);

/* ======================================================================
 * Conversions
 *
 * Mesh layout of a triangular patch of Length points along an edge: rows of
 * Length, Length - 1, ..., 1 points, the first row one full edge. A cubic
 * Gregory patch stores the 10 points of a cubic triangle (its centre slot,
 * index 5, unused) followed by its three interior points (indices 10..12).
 * ====================================================================== */
/* The cubic Bezier triangle drawn for a cubic Gregory patch: the same
 * boundary points, and as centre point the average of the three interior
 * points (homogeneously when rational). Exact on the whole boundary and at
 * the centroid; inside, the Gregory patch is rational and this is its
 * polynomial stand-in. Null (reported) for anything but a cubic Gregory patch. */
VORN_API TrngTriangSrfStruct *TrngCnvrtGregory2BzrTriSrf(const TrngTriangSrfStruct *TriSrf);

/* Sameness up to a tolerance: the same kind, point type, length and order, and
 * knots and control points that differ by less than Eps. */
VORN_API VornBType TrngTriSrfsSame(const TrngTriangSrfStruct *TriSrf1,
                                   const TrngTriangSrfStruct *TriSrf2, double Eps);

/* ---- Iso-curves and domains. */
/* The curve of the Bezier triangle where the barycentric coordinate of Dir
 * (CAGD_CONST_U_DIR u, _V_DIR v, _W_DIR w) equals t in [0, 1]: a Bezier curve
 * of the patch's order and point type, exact. Its parameter s runs, for u
 * fixed, from the point with v = 0 to the one with w = 0 (v = (1 - t) s);
 * for v fixed from u = 0 to w = 0 (u = (1 - t) s); for w fixed from u = 0 to
 * v = 0 (u = (1 - t) s). B-spline and Gregory patches are not available yet. */
VORN_API CagdCrvStruct *TrngCrvFromTriSrf(const TrngTriangSrfStruct *TriSrf, double t,
                                          CagdSrfDirType Dir);
/* The range of each barycentric coordinate: [0, 1] for Bezier and Gregory
 * patches, the knots' domain for a B-spline patch. */
VORN_API VornBType TrngTriSrfDomain(const TrngTriangSrfStruct *TriSrf, double *UMin,
                                    double *UMax, double *VMin, double *VMax, double *WMin,
                                    double *WMax);

/* ---- Evaluation. Bezier triangles, cubic Gregory triangles (the centre
 * point blended from the three interior ones, (v w G0 + u w G1 + u v G2) /
 * (v w + u w + u v)) and B-spline triangles of one piece (Length = Order, the
 * Bezier triangle of their points) or of order 2 on equally spaced knots:
 * continuous and linear on each triangle of the grid that splits the domain
 * into (Length - 1)^2, control point (i, j) (the mesh layout below) its value
 * at (u, v) = (i, j) / (Length - 1). B-spline triangles of several pieces of
 * degree 2 or more are refused (VornNotAvailable): one knot vector splits
 * the triangle along its three edge directions, and no space of splines of
 * that degree on that split has Length (Length + 1) / 2 functions (C^1
 * quadratics on four triangles: 9, not 10), so the record names no surface;
 * so are order 2 triangles on unequal knots, whose knot lines do not meet
 * three at a time. */
/* The point at barycentric (U, V, W), which must sum to 1 within 1e-5 (the
 * third follows from the first two), laid out as CagdCrvEvalToData lays out
 * a point: the stored coordinates, a rational type's weight first and
 * homogeneous. FALSE (reported) otherwise. */
VORN_API VornBType TrngTriSrfEvalToData(const TrngTriangSrfStruct *TriSrf, double U, double V,
                                        double W, double *Out);
/* The unit normal d/du x d/dv at (U, V, 1 - U - V), of the Euclidean
 * surface. FALSE (reported) where the partials are parallel. */
VORN_API VornBType TrngTriSrfNrmlToData(const TrngTriangSrfStruct *TriSrf, double U, double V,
                                        double *Nrml);
/* The derivative triangle (one degree less, the same kind and point type) in
 * Dir: CAGD_CONST_U_DIR d/du and CAGD_CONST_V_DIR d/dv with w = 1 - u - v
 * (the chart of the normal), CAGD_CONST_W_DIR d/dw with u = 1 - v - w. A
 * constant triangle gives the zero one of length 1. The derivative of a
 * rational triangle P / w of degree d is (P' w - P w') / w^2, a rational
 * triangle of degree 2 d of the same kind; that of a cubic Gregory triangle
 * (exactly a rational quintic whose weight vanishes at its corners) a rational
 * Bezier triangle of degree 10, undefined (weight 0) at its three corners.
 * An order 2 B-spline triangle of several pieces has none (its partials jump
 * between grid triangles): VornNotAvailable. */
VORN_API TrngTriangSrfStruct *TrngTriSrfDerive(const TrngTriangSrfStruct *TriSrf,
                                               CagdSrfDirType Dir);

VORN_EXTERN_C_END

#endif /* VORN_TRNG_H */
