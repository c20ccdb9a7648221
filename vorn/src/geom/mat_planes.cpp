// Matrices from a frame and from planes: placing an object at a position and
// direction, projecting onto a plane, reflecting in a plane. Row vectors
// ([x y z 1] * M), translation in row 3.
#include <cmath>

#include "geom.h"
#include "common/exception_guard.h"

namespace
{

// Directions shorter than this (or nearly parallel pairs, relative to their
// lengths) give no frame.
constexpr double kMinLength = 1e-30;
constexpr double kParallelSine = 1e-12;

} // namespace

extern "C" {

VornBType GMMatFromPosDir(const VornPointType Pos, const VornVecType Dir, const VornVecType UpDir,
                          VornHmgnMatType Mat)
try {
    MatGenUnitMat(Mat);
    const double dirLength = GMVecLength(Dir), upLength = GMVecLength(UpDir);
    if (!(dirLength > kMinLength) || !(upLength > kMinLength))
        return FALSE;
    double z[3], y[3], x[3];
    for (int k = 0; k < 3; k++)
        z[k] = Dir[k] / dirLength;
    const double along = GMVecDotProd(UpDir, z);
    for (int k = 0; k < 3; k++)
        y[k] = UpDir[k] - along * z[k];
    const double yLength = GMVecLength(y);
    if (!(yLength > kParallelSine * upLength))
        return FALSE;
    for (double &c : y)
        c /= yLength;
    GMVecCrossProd(x, y, z);
    for (int k = 0; k < 3; k++) {
        Mat[0][k] = x[k];
        Mat[1][k] = y[k];
        Mat[2][k] = z[k];
        Mat[3][k] = Pos[k];
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void GMGenProjectionMat(const VornPlaneType Plane, const double EyePos[4], VornHmgnMatType Mat)
try {
    // p' = (P . E) p - (P . p) E for homogeneous p: as a row-vector matrix,
    // M[i][j] = (P . E) delta(i, j) - P[i] E[j].
    double planeDotEye = 0.0;
    for (int k = 0; k < 4; k++)
        planeDotEye += Plane[k] * EyePos[k];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Mat[i][j] = (i == j ? planeDotEye : 0.0) - Plane[i] * EyePos[j];
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void GMGenReflectionMat(const VornPlaneType Plane, VornHmgnMatType Mat)
try {
    MatGenUnitMat(Mat);
    const double normalSq = Plane[0] * Plane[0] + Plane[1] * Plane[1] + Plane[2] * Plane[2];
    if (!(normalSq > kMinLength * kMinLength)) {
        VornGeomFatalError(GEOM_ERR_ZERO_LENGTH_VEC);
        return;
    }
    // p' = p - 2 (n . p + d) / |n|^2 n.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            Mat[i][j] -= 2.0 * Plane[i] * Plane[j] / normalSq;
    for (int j = 0; j < 3; j++)
        Mat[3][j] = -2.0 * Plane[3] * Plane[j] / normalSq;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
