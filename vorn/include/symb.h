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

/* ======================================================================
 * Intersections and distances (computed by the multivariate zero solver).
 * ====================================================================== */
/* As CagdCrvCrvInter; with SelfInter TRUE and the same curve twice, its
 * self-intersections (t, s, 0), t < s. */
VORN_API CagdPtStruct *SymbCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                       double Eps, VornBType SelfInter);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_H */
