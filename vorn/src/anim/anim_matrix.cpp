// The matrix of an object's channel values: scale, rotations, translation.
#include <cmath>

#include "anim/anim_channels.h"
#include "geom.h"

namespace vorn::anim {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

// The rotation of the quaternion (x, y, z, w), normalised, for row vectors: the
// transpose of the usual column-vector matrix. A zero quaternion is no turn.
void QuaternionMatrix(const double Quat[4], VornHmgnMatType Mat)
{
    MatGenUnitMat(Mat);
    const double length =
        std::sqrt(Quat[0] * Quat[0] + Quat[1] * Quat[1] + Quat[2] * Quat[2] + Quat[3] * Quat[3]);
    if (length == 0.0)
        return;
    const double x = Quat[0] / length, y = Quat[1] / length, z = Quat[2] / length,
                 w = Quat[3] / length;
    Mat[0][0] = 1.0 - 2.0 * (y * y + z * z);
    Mat[0][1] = 2.0 * (x * y + z * w);
    Mat[0][2] = 2.0 * (x * z - y * w);
    Mat[1][0] = 2.0 * (x * y - z * w);
    Mat[1][1] = 1.0 - 2.0 * (x * x + z * z);
    Mat[1][2] = 2.0 * (y * z + x * w);
    Mat[2][0] = 2.0 * (x * z + y * w);
    Mat[2][1] = 2.0 * (y * z - x * w);
    Mat[2][2] = 1.0 - 2.0 * (x * x + y * y);
}

} // namespace

void ChannelMatrix(const ChannelValues &Values, VornHmgnMatType Mat)
{
    MatGenMatScale(Values.Scale[0], Values.Scale[1], Values.Scale[2], Mat);
    VornHmgnMatType step;
    if (Values.HasQuat) {
        QuaternionMatrix(Values.Quat, step);
        MatMultTwo4by4(Mat, Mat, step);
    } else {
        void (*const rotations[3])(double, VornHmgnMatType) = {MatGenMatRotX1, MatGenMatRotY1,
                                                               MatGenMatRotZ1};
        for (int axis = 0; axis < 3; ++axis) {
            if (!Values.HasRot[axis])
                continue;
            // Channel angles are stored negated (see anim.h).
            rotations[axis](-Values.RotDegrees[axis] * kDegreesToRadians, step);
            MatMultTwo4by4(Mat, Mat, step);
        }
    }
    MatGenMatTrans(Values.Move[0], Values.Move[1], Values.Move[2], step);
    MatMultTwo4by4(Mat, Mat, step);
}

} // namespace vorn::anim
