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

VORN_EXTERN_C_END

#endif /* VORN_SYMB_H */
