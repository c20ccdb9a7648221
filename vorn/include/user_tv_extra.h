/* The zero set of a trivariate's Jacobian (the User family; the declaration
 * joins user.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_TV_EXTRA_H
#define VORN_USER_TV_EXTRA_H

#include "triv.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The Jacobian determinant of the E3/P3 trivariate TV (det [dT/du dT/dv
 * dT/dw]) as an exact scalar trivariate, built from products of the derivative
 * trivariates; its zero set polygonised (triangles, marching tetrahedra) from
 * a grid of samples: per direction the Jacobian's mesh length times
 * 2^Refine[d] (Refine rounded, in [0, 8]), every SamplingRate-th sample kept
 * (at least two per direction); each vertex is then placed on the zero by
 * bisection along its grid edge. Euclidean: the triangles mapped through TV,
 * else in (u, v, w). A polygon object (no triangles: an empty one), or null
 * (reported) for a missing trivariate, a point type other than E3/P3 or a
 * sampling rate below 1. */
VORN_API VPObjectStruct *UserTVZeroJacobian(const TrivTVStruct *TV, VornBType Euclidean,
                                            int SamplingRate, const double Refine[3]);

VORN_EXTERN_C_END

#endif
