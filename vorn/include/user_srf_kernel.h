/* The kernel of closed surfaces as a solid: the points from which the whole
 * boundary is seen from its inner side (User family; this joins user.h when
 * the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_SRF_KERNEL_H
#define VORN_USER_SRF_KERNEL_H

#include "cagd.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The convex polyhedron where the inner sides of the tangent planes of the
 * closed surfaces Srfs meet (normals out of the region, or all in; the
 * signed volume decides), sampled at Samples x Samples parameters per
 * surface (4 to 256): it holds the kernel and shrinks onto it as Samples
 * grows. Its inner point is the deepest point of MvarSrfKernelPointIneql
 * (check density 1 / SubdivTol). A polygon object of its faces (convex,
 * counter-clockwise seen from outside); null when the kernel is empty or
 * flat. */
VORN_API VPObjectStruct *UserSrfKernel(const CagdSrfStruct *Srfs, double SubdivTol, int Samples);

VORN_EXTERN_C_END

#endif
