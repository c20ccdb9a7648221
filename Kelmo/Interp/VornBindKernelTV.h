// The kernel-based trivariate of the script's ruled and Boolean-sum
// constructions: a record filled from the five list parameters (mode,
// distance ratio, limit, subdivision epsilon, singular) and the surfaces.
#ifndef KELMO_INTERP_VORN_BIND_KERNEL_TV_H
#define KELMO_INTERP_VORN_BIND_KERNEL_TV_H

#include <vector>

#include "triv.h"
#include "vp.h"

// P holds the five checked parameters; Srfs up to six surfaces (null where
// absent), copied into the record. The trivariate as a new object, or null
// when the kernel refuses (it reports why).
VPObjectStruct *VornBindKernelBasedTV(const std::vector<double> &P,
                                      const CagdSrfStruct *const Srfs[6], int Kind);

#endif
