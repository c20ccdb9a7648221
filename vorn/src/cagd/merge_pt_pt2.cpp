// The line segment between two plain points.
#include "cagd.h"
#include "common/exception_guard.h"

extern "C" {

// Copies the three coordinates of both points into temporary records and returns what
// CagdMergePtPt makes of them; a null point raises CAGD_ERR_UNDEF_GEOM and gives null.
CagdCrvStruct *CagdMergePtPt2(const VornPointType Pt1, const VornPointType Pt2)
try {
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
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
