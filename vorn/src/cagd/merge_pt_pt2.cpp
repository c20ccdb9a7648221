// The line segment between two plain points.
#include "cagd.h"

extern "C" {

CagdCrvStruct *CagdMergePtPt2(const VornPointType Pt1, const VornPointType Pt2)
{
    if (Pt1 == nullptr || Pt2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    CagdPtStruct from{}, to{};
    for (int i = 0; i < 3; i++) {
        from.Pt[i] = Pt1[i];
        to.Pt[i] = Pt2[i];
    }
    return CagdMergePtPt(&from, &to);
}

} // extern "C"
