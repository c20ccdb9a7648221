// Sameness of volumetric models up to a tolerance: element by element the same
// trivariate and the same trimmed boundary surfaces.
#include "vmdl.h"

namespace
{

// Chains of the same length whose records are pairwise the same.
template <typename Record, typename SameFn>
bool SameChains(const Record *A, const Record *B, SameFn Same)
{
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext)
        if (!Same(A, B))
            return false;
    return A == B;
}

bool SameElements(const VMdlVolumeElementStruct *A, const VMdlVolumeElementStruct *B, double Eps)
{
    auto sameTrimSrfs = [Eps](const TrimSrfStruct *a, const TrimSrfStruct *b) {
        return TrimSrfsSame(a, b, Eps) != FALSE;
    };
    return SameChains(A, B,
                      [&](const VMdlVolumeElementStruct *a, const VMdlVolumeElementStruct *b) {
                          return TrivTVsSame(a->TV, b->TV, Eps) &&
                                 SameChains(a->BndrySrfs, b->BndrySrfs, sameTrimSrfs);
                      });
}

} // namespace

extern "C" {

VornBType VMdlVModelsSame(const VMdlVModelStruct *VModel1, const VMdlVModelStruct *VModel2,
                          const VMdlParamsStruct *Params)
{
    if (VModel1 == nullptr || VModel2 == nullptr)
        return VModel1 == VModel2;
    double eps = Params != nullptr ? Params->Tolerance : VMdlDefaultParams().Tolerance;
    return SameElements(VModel1->VolElements, VModel2->VolElements, eps) ? TRUE : FALSE;
}

} // extern "C"
