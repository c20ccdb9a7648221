/*
 * Builds a trivariate from up to six surfaces and a row of numeric parameters by filling a kernel
 * input record, calling the kernel and freeing the record.
 */
#include "VornBindKernelTV.h"

#include "VornBindConventions.h"
#include "mvar.h"

VPObjectStruct *VornBindKernelBasedTV(const std::vector<double> &P,
                                      const CagdSrfStruct *const Srfs[6], int Kind)
{
    MvarKrnlTVInptStruct *record = MvarKrnlTVInptStructAlloc();
    if (record == nullptr)
        return nullptr;
    for (int i = 0; i < 6; ++i)
        record->Srfs[i] = Srfs[i] != nullptr ? CagdSrfCopy(Srfs[i]) : nullptr;
    // P needs at least five values. The mode carries two settings: 11 gives Method 1 with
    // reporting, 1 the same method without.
    const int mode = VornBindRound(P[0]);
    record->DistRatio = P[1];
    record->Limit = VornBindRound(P[2]);
    record->Method = mode % 2;
    record->SubEps = P[3];
    record->Singular = VornBindRound(P[4]);
    // A mode of 10 or more asks the kernel to report its steps.
    TrivTVStruct *tv = MvarCreateKrnlTV(record, Kind, mode >= 10 ? TRUE : FALSE);
    MvarKrnlTVInptStructFree(record);
    return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
}
