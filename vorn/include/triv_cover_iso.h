/* Strokes that cover an iso-surface of a scalar trivariate, as for hatched
 * drawings (the Triv family; the declaration joins triv.h when the kernel is
 * next rebuilt as a whole). */
#ifndef VORN_TRIV_COVER_ISO_H
#define VORN_TRIV_COVER_ISO_H

#include "triv.h"

VORN_EXTERN_C_BEGIN

/* NumStrokes (>= 1) strokes of StrokePts (>= 2) points each on the surface
 * TV = IsoVal of a scalar trivariate (E1 or P1), in its parameter space:
 * seeds spread over the surface (zero crossings on a grid of the domain,
 * the next seed always the one farthest from those taken), each stroke
 * then walking along Dir projected on the surface's tangent plane (any
 * tangent where Dir is normal to it), with steps of its length over
 * StrokePts - 1, every point pulled back onto the surface until it lies
 * within Tol (<= 0: 1e-6) of it. Stroke k of n is Lengths[0] + k / (n - 1)
 * (Lengths[1] - Lengths[0]) long (Lengths[2] is not read); a stroke ends
 * early where it would leave the domain. Polylines as linear B-spline
 * curves (E3), linked; null (reported) for bad input or a surface that
 * does not cross the domain. */
VORN_API CagdCrvStruct *TrivCoverIsoSurfaceUsingStrokes(const TrivTVStruct *TV, int NumStrokes,
                                                        int StrokePts, const double *Lengths,
                                                        double IsoVal, double Tol,
                                                        const double *Dir);

VORN_EXTERN_C_END

#endif
