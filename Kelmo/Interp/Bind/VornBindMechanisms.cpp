// Expanding scissor structures: the argument checks the kernel relies on,
// then the straight-link or the angulated-link model.
#include "VornBindMechanisms.h"

#include <cstdio>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "user_hoberman.h"

VPObjectStruct *VornHoberGenExpandingMdl(VPObjectStruct *Crv, const double *Type,
                                         const double *Offset, const double *Scissors,
                                         const double *Cycles, const double *Pins,
                                         const double *Thickness, const double *A,
                                         const double *B, const double *C, const double *D)
{
    if (!(Pins[0] < Pins[1])) {
        std::fprintf(stderr, "Pin extension must be larger than pin diameter.\n");
        return nullptr;
    }
    const int scissors = VornBindRound(*Scissors);
    if (scissors <= 0) {
        std::fprintf(stderr, "Number of scissors must be positive.\n");
        return nullptr;
    }
    if (!(*Thickness > 0.0)) {
        std::fprintf(stderr, "Thickness must be positive.\n");
        return nullptr;
    }
    switch (VornBindRound(*Type)) {
    case 0:
        return UserHoberConstRadMdl(Crv->U.Crvs, *Offset, scissors, VornBindRound(*Cycles), Pins,
                                    *Thickness, *A, VornBindRound(*C), *D);
    case 1:
        return UserHoberConstAngleMdl(Crv->U.Crvs, *Offset, scissors, VornBindRound(*Cycles), Pins,
                                      *Thickness, *A, *B, VornBindRound(*C), *D);
    default:
        VornNonFatalError("Hoberman: Invalid Hoberman type - only 0 or 1.\n");
        return nullptr;
    }
}
