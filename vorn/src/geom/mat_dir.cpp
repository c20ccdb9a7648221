// Rotation and frame matrices built from directions. Matrices act on row
// vectors, so row i of a rotation is the image of axis i.
#include <cmath>

#include "geom.h"
#include "common/exception_guard.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
// Directions shorter than this have none.
constexpr double kMinDirLength = 1e-30;

void SetRotationRows(VornHmgnMatType Mat, const double X[3], const double Y[3], const double Z[3])
{
    MatGenUnitMat(Mat);
    for (int k = 0; k < 3; k++) {
        Mat[0][k] = X[k];
        Mat[1][k] = Y[k];
        Mat[2][k] = Z[k];
    }
}

// Rodrigues' rotation by Angle radians about the unit Axis.
void RotationAboutUnitAxis(const double Axis[3], double Angle, VornHmgnMatType Mat)
{
    const double c = std::cos(Angle), s = std::sin(Angle), t = 1.0 - c;
    const double x = Axis[0], y = Axis[1], z = Axis[2];
    MatGenUnitMat(Mat);
    Mat[0][0] = c + t * x * x;
    Mat[0][1] = t * x * y + s * z;
    Mat[0][2] = t * x * z - s * y;
    Mat[1][0] = t * x * y - s * z;
    Mat[1][1] = c + t * y * y;
    Mat[1][2] = t * y * z + s * x;
    Mat[2][0] = t * x * z + s * y;
    Mat[2][1] = t * y * z - s * x;
    Mat[2][2] = c + t * z * z;
}

// Unit copy of V; false (reported, Mat the unit matrix) when V has no direction.
bool UnitDirection(const double V[3], double Out[3], VornHmgnMatType Mat)
{
    const double length = GMVecLength(V);
    if (!(length >= kMinDirLength)) {
        MatGenUnitMat(Mat);
        VornGeomFatalError(GEOM_ERR_ZERO_LENGTH_VEC);
        return false;
    }
    for (int k = 0; k < 3; k++)
        Out[k] = V[k] / length;
    return true;
}

} // namespace

extern "C" {

void GMGenMatrixRotVec(const VornVecType Vec, double Angle, VornHmgnMatType Mat)
try {
    double axis[3];
    if (UnitDirection(Vec, axis, Mat))
        RotationAboutUnitAxis(axis, Angle * kPi / 180.0, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void GMGenMatrixZ2Dir(VornHmgnMatType Mat, const VornVecType Dir)
try {
    double d[3];
    if (!UnitDirection(Dir, d, Mat))
        return;
    // Z x d is the axis of the shortest turn; its length the turn's sine.
    double axis[3] = {-d[1], d[0], 0.0};
    const double sine = GMVecLength(axis);
    if (sine < 1e-15) {
        MatGenUnitMat(Mat);
        if (d[2] < 0.0) { // a half turn about X
            Mat[1][1] = -1.0;
            Mat[2][2] = -1.0;
        }
        return;
    }
    for (double &a : axis)
        a /= sine;
    RotationAboutUnitAxis(axis, std::atan2(sine, d[2]), Mat);
    for (int k = 0; k < 3; k++) // exact image of Z
        Mat[2][k] = d[k];
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void GMGenMatrixZ2Dir2(VornHmgnMatType Mat, const VornVecType Dir, const VornVecType Dir2)
try {
    double z[3];
    if (!UnitDirection(Dir, z, Mat))
        return;
    const double along = GMVecDotProd(Dir2, z);
    double x[3] = {Dir2[0] - along * z[0], Dir2[1] - along * z[1], Dir2[2] - along * z[2]};
    const double length = GMVecLength(x);
    if (!(length > 1e-12 * GMVecLength(Dir2)) || length == 0.0) {
        GMGenMatrixZ2Dir(Mat, Dir);
        return;
    }
    for (double &c : x)
        c /= length;
    double y[3];
    GMVecCrossProd(y, z, x);
    SetRotationRows(Mat, x, y, z);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void GMGenTransMatrixZ2Dir2(VornHmgnMatType Mat, const VornVecType Trans, const VornVecType Dir,
                            const VornVecType Dir2, double Scale)
try {
    GMGenMatrixZ2Dir2(Mat, Dir, Dir2);
    for (int r = 0; r < 3; r++)
        for (int k = 0; k < 3; k++)
            Mat[r][k] *= Scale;
    for (int k = 0; k < 3; k++)
        Mat[3][k] = Trans[k];
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
