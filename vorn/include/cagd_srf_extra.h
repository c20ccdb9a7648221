/* Surface constructors and knot helpers of the surface plug-ins (the Cagd
 * and Bsp families; their declarations join cagd.h when the kernel is next
 * rebuilt as a whole). */
#ifndef VORN_CAGD_SRF_EXTRA_H
#define VORN_CAGD_SRF_EXTRA_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The cubic Hermite surface: S(u, 0) = Pos1Crv, S(u, 1) = Pos2Crv, dS/dv(u, 0)
 * = Dir1Crv and dS/dv(u, 1) = Dir2Crv; u from the curves (made compatible:
 * open B-splines unless all are Bezier), v a cubic over [0, 1]. Polynomial
 * curves only (a rational one, like a missing one, is an error: null). */
VORN_API CagdSrfStruct *CagdCubicHermiteSrf(const CagdCrvStruct *Pos1Crv,
                                            const CagdCrvStruct *Pos2Crv,
                                            const CagdCrvStruct *Dir1Crv,
                                            const CagdCrvStruct *Dir2Crv);

/* TRUE when the B-spline surface may be only C0 somewhere: an interior knot
 * of multiplicity Order - 1 or more in either direction. With Measure, such a
 * knot counts only when the derivative across it really jumps (sampled along
 * the knot line, relative tolerance 1e-6). Bezier surfaces: FALSE. */
VORN_API VornBType BspSrfHasC1Discont(const CagdSrfStruct *Srf, VornBType Measure);

VORN_EXTERN_C_END

#endif
