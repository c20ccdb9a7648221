/* Surfaces of two curves and the Jacobian improvement of the surface
 * plug-ins (the Symb family; their declarations join symb.h when the kernel
 * is next rebuilt as a whole). */
#ifndef VORN_SYMB_SRF_EXTRA_H
#define VORN_SYMB_SRF_EXTRA_H

#include "symb.h"

VORN_EXTERN_C_BEGIN

/* Surfaces of two curves, tensor products of their control polygons (u from
 * Crv1, v from Crv2; orders, knots and weights kept, periodic curves opened
 * first, Bezier only when both are): SymbAlgebraicSumSrf is
 * S(u, v) = Crv1(u) + Crv2(v), SymbAlgebraicProdSrf the coordinate-wise
 * product Crv1(u) * Crv2(v) (x1 x2, y1 y2, z1 z2), SymbSwungAlgSumSrf the
 * swung surface of the profile Crv1 (its x a radius, its y a height) about
 * the z axis along the trajectory Crv2 in the xy plane:
 * (x1(u) x2(v), x1(u) y2(v), y1(u)). Missing coordinates read 0. New
 * surfaces of point type E3 or P3; null (reported) for a missing curve or a
 * power-basis one. */
VORN_API CagdSrfStruct *SymbAlgebraicSumSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VORN_API CagdSrfStruct *SymbAlgebraicProdSrf(const CagdCrvStruct *Crv1,
                                             const CagdCrvStruct *Crv2);
VORN_API CagdSrfStruct *SymbSwungAlgSumSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);

/* In place, up to NumIters rounds: moves interior control points of Srf (a
 * polynomial or rational surface) toward the average of their four mesh
 * neighbours, StepSize of the way (outside (0, 1]: one half), keeping a move
 * only when it lowers the number of samples of a 16 x 16 grid whose normal
 * disagrees with the majority orientation (a sign change of the Jacobian).
 * Never adds a point, keeps the boundary. Returns the number of such samples
 * left, or -1 (reported) for a null surface. */
VORN_API int SymbSrfJacobianImprove(CagdSrfStruct *Srf, double StepSize, int NumIters);

VORN_EXTERN_C_END

#endif
