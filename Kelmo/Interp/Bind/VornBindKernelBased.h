// The records of the kernel-based constructions (ruled and Boolean-sum
// surfaces and trivariates), filled from the script's list of five
// parameters: mode, distance ratio, limit, subdivision epsilon, singular.
#ifndef KELMO_INTERP_VORN_BIND_KERNEL_BASED_H
#define KELMO_INTERP_VORN_BIND_KERNEL_BASED_H

#include <vector>

#include "VornBindConventions.h"
#include "triv.h"
#include "vp.h"

// Writes the settings of P (checked: five numbers) into a surface or
// trivariate record and returns the rounded mode, whose remainder by 2 is
// the method and which asks for the kernel's step report from 10 on.
template <typename Record> int VornBindFillKernelSettings(Record *R, const std::vector<double> &P)
{
    const int mode = VornBindRound(P[0]);
    R->DistRatio = P[1];
    R->Limit = VornBindRound(P[2]);
    R->Method = mode % 2;
    R->SubEps = P[3];
    R->Singular = VornBindRound(P[4]);
    return mode;
}

// The kernel-based trivariate of up to six surfaces (null where absent,
// copied into the record) as a new object, or null when the kernel refuses
// (it reports why).
VPObjectStruct *VornBindKernelBasedTV(const std::vector<double> &P,
                                      const CagdSrfStruct *const Srfs[6], int Kind);

#endif
