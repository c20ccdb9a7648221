/* Curves traced on a surface at Euclidean distances: offsets of a curve on
 * the surface and spirals about a point of it (the Mvar family; to join
 * mvar.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_MVAR_CRV_ON_SRF_H
#define VORN_MVAR_CRV_ON_SRF_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* The offsets of Crv (a Euclidean curve on or near Srf) on Srf at the
 * Euclidean distance Dist: for each t the points S(u, v) with
 *   |S(u, v) - Crv(t)| = Dist,  (S(u, v) - Crv(t)) . Crv'(t) = 0,
 * one on each side of the curve (the side of n x Crv', n the surface normal
 * at the point of Srf nearest Crv(t)). Sides > 0 keeps the left one, < 0 the
 * right one, 0 both. Crv is followed in steps of at most Step in space
 * (halved, down to 1/4096 of the curve's domain, until the fitted offset is
 * within Tol of the true one between its points); the points are solved by
 * Newton steps to NumericTol. An offset is cut where no point is found (it
 * leaves the domain, or crosses to the curve's other side). Each piece is a curve in
 * Srf's parameter space (E2, (u, v)): linear with Order 2, else cubic
 * through the points; the pieces of the left side first. Null when there is
 * none, or for bad input (reported). */
VORN_API CagdCrvStruct *MvarEucCrvOffsetOnSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                              double Dist, double Step, double Tol,
                                              double NumericTol, int Sides, int Order);

/* A spiral on Srf about P = Srf(U, V): its point at angle a (0 to 2 pi
 * Loops) is the point of Srf at the Euclidean distance Spacing a / (2 pi)
 * from P in the half-plane through P's normal n toward cos a e1 + sin a e2
 * (e1 the unit dS/du at P, e2 = n x e1). Successive turns are thus Spacing
 * apart in distance from P; on a plane it is the Archimedean spiral. Points
 * are solved to double precision, at most Step apart in space; the spiral is
 * cut where it leaves the domain. Each piece is a linear curve, on the
 * surface (E3) or its (u, v) (E2) with InParamSpace. Null when none, or for
 * bad input (reported). */
VORN_API CagdCrvStruct *MvarSpiralCrvOnSrf(const CagdSrfStruct *Srf, int Loops, double Spacing,
                                           double U, double V, double Step, int InParamSpace);

VORN_EXTERN_C_END

#endif /* VORN_MVAR_CRV_ON_SRF_H */
