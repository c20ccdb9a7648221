/*
 * Builds a trivariate from up to six surfaces by filling a kernel record with copies of them and
 * the settings of P, running the kernel and freeing the record before the result is wrapped.
 */
#include "VornBindKernelBased.h"

#include "mvar.h"

VPObjectStruct *VornBindKernelBasedTV(const std::vector<double> &P,
                                      const CagdSrfStruct *const Srfs[6], int Kind)
{
    MvarKrnlTVInptStruct *record = MvarKrnlTVInptStructAlloc();
    if (record == nullptr)
        return nullptr;
    for (int i = 0; i < 6; ++i)
        record->Srfs[i] = Srfs[i] != nullptr ? CagdSrfCopy(Srfs[i]) : nullptr;
    const int mode = VornBindFillKernelSettings(record, P);
    // Mode 11, for example, means method 1 with the report on.
    TrivTVStruct *tv = MvarCreateKrnlTV(record, Kind, mode >= 10 ? TRUE : FALSE);
    MvarKrnlTVInptStructFree(record);
    return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
}
