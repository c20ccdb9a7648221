/* The conic-distance field of two planar curves: to join symb.h when the
 * kernel is next rebuilt as a whole. */
#ifndef VORN_SYMB_CONIC_DIST_H
#define VORN_SYMB_CONIC_DIST_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* A scalar surface over (t1, t2), the parameters of Crv1 and Crv2 (their XY
 * only), that vanishes exactly where the normal lines of the two curves at
 * C1(t1) and C2(t2) meet at a point M with |C1 - M| + |C2 - M| = Dist or
 * ||C1 - M| - |C2 - M|| = Dist, and where the two normals are parallel:
 *   (a^2 |N1|^2 + b^2 |N2|^2 - Dist^2 D^2)^2 - 4 a^2 b^2 |N1|^2 |N2|^2,
 * N the normals (-y', x'), D = N1 x N2, a = (C2 - C1) x N2,
 * b = (C2 - C1) x N1. Rational where a curve is. Null (reported) for a
 * missing curve. */
VORN_API CagdSrfStruct *SymbConicDistCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                            double Dist);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_CONIC_DIST_H */
