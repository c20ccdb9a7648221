/* Circles tangent to planar curves: to join mvar.h when the kernel is next
 * rebuilt as a whole. */
#ifndef VORN_MVAR_CIRCLES_H
#define VORN_MVAR_CIRCLES_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* ---- Circles tangent to planar curves. Every circle of Radius (> 0)
 * tangent to both polynomial curves (their XY projections) at interior or
 * end points: a chain of points (t1, t2, cx, cy), t1 on Crv1, t2 on Crv2,
 * (cx, cy) the centre, found with subdivision tolerance Tol (> 0). Null
 * when there is none; null (reported) for a rational curve or a bad
 * argument. The caller frees it with MvarPtFreeList. */
VORN_API MvarPtStruct *MvarCircTanTo2Crvs(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                          double Radius, double Tol);
/* Every circle tangent to three polynomial curves (their XY projections),
 * its centre within the curves' common box grown by the box's size: a chain
 * of points (t1, t2, t3, cx, cy, r), ti on Crvi, (cx, cy) the centre, r the
 * radius. Null when there is none; null (reported) for a rational curve. */
VORN_API MvarPtStruct *MvarCircTanTo3Crvs(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                          const CagdCrvStruct *Crv3, double Tol);

VORN_EXTERN_C_END

#endif /* VORN_MVAR_CIRCLES_H */
