// The cubic Hermite segment: a cubic Bezier curve over [0, 1] with given end
// points and end derivatives.
#include <cmath>

#include "cagd.h"
#include "common/exception_guard.h"

extern "C" {

CagdCrvStruct *CagdCubicHermiteCrv(const double Pt1[3], const double Pt2[3], const double Dir1[3],
                                   const double Dir2[3])
try {
    if (Pt1 == nullptr || Pt2 == nullptr || Dir1 == nullptr || Dir2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    for (int j = 0; j < 3; ++j)
        if (!std::isfinite(Pt1[j]) || !std::isfinite(Pt2[j]) || !std::isfinite(Dir1[j]) ||
            !std::isfinite(Dir2[j])) {
            VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
    CagdCrvStruct *crv = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    // B'(0) = 3 (P1 - P0) and B'(1) = 3 (P3 - P2).
    for (int j = 0; j < 3; ++j) {
        double *coord = crv->Points[j + 1];
        coord[0] = Pt1[j];
        coord[1] = Pt1[j] + Dir1[j] / 3.0;
        coord[2] = Pt2[j] - Dir2[j] / 3.0;
        coord[3] = Pt2[j];
    }
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
