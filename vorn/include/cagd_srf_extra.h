/* Surface constructors, closed-curve tests and knot helpers of the surface
 * plug-ins (the Cagd and Bsp families; their declarations join cagd.h when
 * the kernel is next rebuilt as a whole). */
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

/* The bilinear Bezier surface (orders 2 x 2) with corners S(0, 0) = Pt00,
 * S(1, 0) = Pt01, S(0, 1) = Pt10, S(1, 1) = Pt11 (the first index runs in v).
 * PType is the result's point type: E1..E3 or P1..P3 (the points' first
 * coordinates; weights 1). Null (reported) for a missing corner or another
 * point type. */
VORN_API CagdSrfStruct *CagdBilinearSrf(const CagdPtStruct *Pt00, const CagdPtStruct *Pt01,
                                        const CagdPtStruct *Pt10, const CagdPtStruct *Pt11,
                                        CagdPointType PType);

/* TRUE when the curve closes: a periodic B-spline, or its two end points
 * (Euclidean) within 1e-6 of the larger of 1 and its control polygon's
 * extent times 1e-6. FALSE for null. */
VORN_API VornBType CagdIsClosedCrv(const CagdCrvStruct *Crv);

/* TRUE when the chain of curves Crvs, read as curves in the parameter space
 * of Srf (x = u, y = v), closes: each curve starts where the one before it
 * ends and the last ends where the first starts (1e-6 relative to Srf's
 * domain), where two ends also meet across a periodic or closed seam of Srf
 * (u0 and u1 of a surface whose boundaries u = u0 and u = u1 coincide, and so
 * in v). FALSE for null input. */
VORN_API VornBType CagdAreClosedCrvs(const CagdCrvStruct *Crvs, const CagdSrfStruct *Srf);
/* The seams of Srf: Period[0] = u1 - u0 when its boundaries u = u0 and
 * u = u1 coincide (a periodic direction, or equal within Tol at samples),
 * else 0; Period[1] likewise in v. FALSE (both 0) for null input or a
 * surface without a domain. */
VORN_API VornBType CagdSrfSeamPeriods(const CagdSrfStruct *Srf, double Tol, double Period[2]);

/* A rational surface as pieces free of poles (the weight keeps one sign on
 * each): pieces whose control weights keep one sign are kept (all made
 * positive, the points unchanged), the others halved across their longer
 * side down to Tol of the domain (relative; 1e-3 when not positive) and
 * left out there, so only a band about Tol wide around the poles is
 * missing. A chain of surfaces, each over its own part of the domain (a
 * Bezier piece again over [0, 1]); a copy of a polynomial surface; null
 * (reported) when the pieces would pass a million. */
VORN_API CagdSrfStruct *CagdSrfSubdivAtPoles(const CagdSrfStruct *Srf, double Tol);

VORN_EXTERN_C_END

#endif
