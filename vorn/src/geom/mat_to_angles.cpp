// A transformation matrix taken apart into per-axis scales, rotation and
// translation, and a rotation matrix into the X, Y, Z angles that rebuild it.
#include "geom.h"
#include "common/exception_guard.h"

#include <cmath>

namespace {

// How far a matrix may be from orthonormal and still count as a rotation.
constexpr double kRotationEps = 1e-6;
// Below this cosine of the Y angle the X and Z axes line up (gimbal lock).
constexpr double kGimbalEps = 1e-10;

bool IsProperRotation(VornHmgnMatType R)
{
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            double dot = R[i][0] * R[j][0] + R[i][1] * R[j][1] + R[i][2] * R[j][2];
            if (std::fabs(dot - (i == j ? 1.0 : 0.0)) > kRotationEps)
                return false;
        }
    double det = R[0][0] * (R[1][1] * R[2][2] - R[1][2] * R[2][1]) -
                 R[0][1] * (R[1][0] * R[2][2] - R[1][2] * R[2][0]) +
                 R[0][2] * (R[1][0] * R[2][1] - R[1][1] * R[2][0]);
    return det > 0; // a reflection has no angles
}

} // namespace

extern "C" {

VornBType GMMatrixToTransform(VornHmgnMatType Mat, double Scale[3], VornHmgnMatType RotMat,
                              double Trans[3])
try {
    for (int i = 0; i < 3; i++)
        Scale[i] = std::sqrt(Mat[i][0] * Mat[i][0] + Mat[i][1] * Mat[i][1] +
                             Mat[i][2] * Mat[i][2]);
    MatRotateFactorMatrix(Mat, RotMat);
    MatTranslateFactorMatrix(Mat, Trans);
    return Scale[0] > 0 && Scale[1] > 0 && Scale[2] > 0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// With row vectors, Rot = RotX(a) * RotY(b) * RotZ(c) has first row
// (cb cc, cb sc, -sb) and last column (-sb, sa cb, ca cb).
VornBType GMQuatMatrixToAngles(VornHmgnMatType RotMat, double Angles[3])
{
    if (!IsProperRotation(RotMat))
        return FALSE;
    double sinB = -RotMat[0][2];
    sinB = sinB > 1 ? 1 : sinB < -1 ? -1 : sinB;
    double b = std::asin(sinB);
    double a, c;
    if (std::cos(b) > kGimbalEps) {
        a = std::atan2(RotMat[1][2], RotMat[2][2]);
        c = std::atan2(RotMat[0][1], RotMat[0][0]);
    } else {
        // X and Z turn about the same axis: put it all into Z. With a = 0 the
        // second row is (-sc, cc, 0).
        a = 0;
        c = std::atan2(-RotMat[1][0], RotMat[1][1]);
    }
    Angles[0] = a;
    Angles[1] = b;
    Angles[2] = c;
    return TRUE;
}

} // extern "C"
