// The rotation taking one direction onto another.
#include <cmath>

#include "geom_deform.h"
#include "common/exception_guard.h"

extern "C" {

void GMGenMatrixRotV2V(const VornVecType V1, const VornVecType V2, VornHmgnMatType Mat)
try {
    const double len1 = GMVecLength(V1), len2 = GMVecLength(V2);
    if (!(len1 >= 1e-30) || !(len2 >= 1e-30)) {
        MatGenUnitMat(Mat);
        VornGeomFatalError(GEOM_ERR_ZERO_LENGTH_VEC);
        return;
    }
    double a[3], b[3];
    for (int k = 0; k < 3; k++) {
        a[k] = V1[k] / len1;
        b[k] = V2[k] / len2;
    }
    double axis[3];
    GMVecCrossProd(axis, a, b);
    const double sine = GMVecLength(axis), cosine = GMVecDotProd(a, b);
    if (sine < 1e-15) {
        if (cosine > 0.0) {
            MatGenUnitMat(Mat);
            return;
        }
        // Opposite directions: a half turn about any axis orthogonal to V1,
        // built from the coordinate axis least aligned with it.
        const int k = std::fabs(a[0]) <= std::fabs(a[1]) && std::fabs(a[0]) <= std::fabs(a[2]) ? 0
                      : std::fabs(a[1]) <= std::fabs(a[2])                                      ? 1
                                                                                                 : 2;
        double e[3] = {0.0, 0.0, 0.0};
        e[k] = 1.0;
        GMVecCrossProd(axis, a, e);
        GMGenMatrixRotVec(axis, 180.0, Mat);
        return;
    }
    GMGenMatrixRotVec(axis, std::atan2(sine, cosine) * 180.0 / 3.14159265358979323846, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
