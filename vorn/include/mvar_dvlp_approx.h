/* Piecewise developable approximation of surfaces (Mvar family; this joins
 * mvar.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_MVAR_DVLP_APPROX_H
#define VORN_MVAR_DVLP_APPROX_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* Developable strips (the envelopes of Srf's tangent planes along curves of
 * its parameter space, SymbSrfDevelopableCrvOnSrf) that approximate Srf.
 * With curves in Crvs (in Srf's parameter space), one strip of half-width
 * Width (> 0) along each, in order. Without, Srf's domain is cut into
 * strips by lines of one parameter (Dir 1: constant u, 2: constant v, 0:
 * whichever needs fewer pieces, u on a tie), each approximated by the strip
 * along its middle line, as wide as the strip's points reach along the
 * rulings; a strip is halved while one of its points, at Samples (rounded,
 * at least 2) values along it and Samples + 1 across, lies farther than
 * Tolerance (> 0) from the ruling through the middle line's point of the
 * same parameter, unless it is narrower than MinWidth (a fraction of the
 * domain, in [0, 1)) or MaxPieces (> 0) pieces are reached. The chain of
 * strips, each with the real attribute "error" (that largest distance),
 * in order; null (reported) for bad input. */
VORN_API CagdSrfStruct *MvarPiecewiseDvlpAlgApproxLineAnalyze(const CagdSrfStruct *Srf,
                                                              double Tolerance,
                                                              const CagdCrvStruct *Crvs, int Dir,
                                                              double Samples, double MinWidth,
                                                              double Width, int MaxPieces);

VORN_EXTERN_C_END

#endif
