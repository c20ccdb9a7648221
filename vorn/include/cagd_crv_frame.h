/* The rotation-minimising frame along a curve (the Cagd family; joins cagd.h
 * when the kernel is next rebuilt as a whole). */
#ifndef VORN_CAGD_CRV_FRAME_H
#define VORN_CAGD_CRV_FRAME_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The frame of Crv at t: Tangent the unit tangent and Normal a unit vector
 * orthogonal to it that turns as little as possible along the curve (the
 * rotation-minimising frame by double reflection). At the domain start the
 * normal is Tangent x A, A the coordinate axis least aligned with the tangent
 * (Z first on ties), so a curve in the XY plane keeps Tangent x Normal along
 * +Z or -Z all the way. With Precompute the frame is sampled over the whole
 * domain once and *Nrmls gets a new buffer (VornMalloc'ed; the caller frees
 * it with VornFree) of *NumNrmls samples, four doubles each (t, normal);
 * later calls passing that buffer start from the nearest sample at or below
 * t. Without a buffer (Nrmls null or *Nrmls null) the frame is propagated
 * from the domain start on each call. FALSE where the tangent vanishes or
 * for a null curve; t is clamped to the domain. */
VORN_API VornBType CagdCrvOrientationFrame(const CagdCrvStruct *Crv, double t,
                                           double Tangent[3], double Normal[3], double **Nrmls,
                                           int *NumNrmls, VornBType Precompute);

VORN_EXTERN_C_END

#endif
