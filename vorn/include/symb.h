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
