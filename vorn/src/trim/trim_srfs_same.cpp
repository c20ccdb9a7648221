// Sameness of trimmed surfaces up to a tolerance: the same surface and, loop
// by loop and segment by segment, the same trimming curves.
#include "trim.h"

namespace {

bool SameOptionalCrvs(const CagdCrvStruct *A, const CagdCrvStruct *B, double Eps)
{
    if (A == nullptr || B == nullptr)
        return A == B;
    return CagdCrvsSame(A, B, Eps);
}

bool SameLoops(const TrimCrvStruct *A, const TrimCrvStruct *B, double Eps)
{
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext) {
        const TrimCrvSegStruct *a = A->TrimCrvSegList;
        const TrimCrvSegStruct *b = B->TrimCrvSegList;
        for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext)
            if (!SameOptionalCrvs(a->UVCrv, b->UVCrv, Eps) ||
                !SameOptionalCrvs(a->EucCrv, b->EucCrv, Eps))
                return false;
        if (a != b)
            return false;
    }
    return A == B;
}

} // namespace

extern "C" {

VornBType TrimSrfsSame(const TrimSrfStruct *TrimSrf1, const TrimSrfStruct *TrimSrf2, double Eps)
{
    if (TrimSrf1 == nullptr || TrimSrf2 == nullptr)
        return TrimSrf1 == TrimSrf2;
    return CagdSrfsSame(TrimSrf1->Srf, TrimSrf2->Srf, Eps) &&
           SameLoops(TrimSrf1->TrimCrvList, TrimSrf2->TrimCrvList, Eps);
}

} // extern "C"
