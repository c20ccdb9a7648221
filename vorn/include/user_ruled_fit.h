/* A ruled surface fitted to a surface (User family; this joins user.h when
 * the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_RULED_FIT_H
#define VORN_USER_RULED_FIT_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* Rulings along Dir (0 or 1301: u, else v) are fitted to Srf's iso-curves
 * at Samples (at least 2) evenly spread values of the other parameter s:
 * each a least-squares line in the ruling parameter over 2 Samples points
 * of its iso-curve, lengthened by ExtendDomain times its length at both
 * ends. The lines' ends, interpolated over s (cubic at most), give the two
 * rails of the ruled surface: u along s over Srf's s range, v along the
 * rulings over [0, 1] (mapping Srf's ruling range when ExtendDomain is 0).
 * *Error is the largest and *MeanError the mean distance between Srf and
 * the result at the same parameters over a (2 Samples)^2 grid. Null
 * (reported) for too few samples or a failed fit. */
VORN_API CagdSrfStruct *UserRuledSrfFit(const CagdSrfStruct *Srf, int Dir, double ExtendDomain,
                                        int Samples, double *Error, double *MeanError);

VORN_EXTERN_C_END

#endif
