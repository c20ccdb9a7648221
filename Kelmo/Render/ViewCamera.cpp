/*
 * Turns a camera record into view and projection matrices, and navigates by editing that record in
 * place. CameraFrame is the hub: it derives an orthonormal frame from the eye offset and the up
 * vector on each call, and the view matrix, the screen rotation, both pans and the pivoted zoom
 * build on it. Rotations turn offset and up together, so the angle between them is kept. Cameras
 * loaded from a parameter record or a view matrix have their up vector made perpendicular last,
 * once the offset is known. Nothing is cached, so matrices must be computed again after an edit.
 */
#include "ViewCamera.h"

#include <algorithm>
#include <cmath>

#include "VrnDspDbCameraParams.h"

namespace gr
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
// Half of the 45-degree field of view the orthographic view matches.
constexpr double kOrthoHalfAngle = 0.3926991;
// Compared with a squared length, which saves a square root: axes shorter than 1e-7 count as
// having no direction.
constexpr float kMinAxisSquared = 1e-14f;

float Dot(const float A[3], const float B[3])
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

void Cross(const float A[3], const float B[3], float Out[3])
{
    // The results go through locals so that Out may be the same array as A or B.
    const float x = A[1] * B[2] - A[2] * B[1];
    const float y = A[2] * B[0] - A[0] * B[2];
    const float z = A[0] * B[1] - A[1] * B[0];
    Out[0] = x, Out[1] = y, Out[2] = z;
}

float Length(const float V[3])
{
    return std::sqrt(Dot(V, V));
}

void Normalise(float V[3])
{
    const float length = Length(V);
    // A zero vector stays zero; dividing would fill it with NaN.
    if (length > 0.0f)
        for (int i = 0; i < 3; i++)
            V[i] /= length;
}

// Rodrigues: V turned about the unit axis K by Angle.
void RotateVector(float V[3], const float K[3], float Angle)
{
    // K must have unit length, or V is scaled as well as turned. The cross and dot products are
    // taken before the loop because it overwrites V. A quarter turn of (1, 0, 0) about (0, 0, 1)
    // gives (0, 1, 0).
    const float c = std::cos(Angle), s = std::sin(Angle);
    float kxv[3];
    Cross(K, V, kxv);
    const float kv = Dot(K, V);
    for (int i = 0; i < 3; i++)
        V[i] = V[i] * c + kxv[i] * s + K[i] * kv * (1.0f - c);
}

// Up made orthogonal to Offset and normalised; unchanged when they are parallel.
void OrthogonalUp(const float Offset[3], float Up[3])
{
    // Offset x (Up x Offset) is the part of Up perpendicular to Offset, times Offset's squared
    // length. For Offset (0, 0, 2) and Up (0, 1, 1), side is (2, 0, 0) and up (0, 4, 0),
    // normalised to (0, 1, 0).
    float side[3], up[3];
    Cross(Up, Offset, side);
    Cross(Offset, side, up);
    if (Length(up) > 0.0f) {
        Normalise(up);
        std::copy(up, up + 3, Up);
    }
}

} // namespace

double AspectRatio(int Width, int Height)
{
    return (Width < 2 ? 1.0 : static_cast<double>(Width)) / std::max(Height, 1);
}

float EyeDistance(const CameraRecord &Camera)
{
    return Length(Camera.EyeOffset);
}

void ProjectionMatrix(const CameraRecord &Camera, const ProjectionSettings &Settings, int Width,
                      int Height, float Out[16])
{
    std::fill(Out, Out + 16, 0.0f);
    const double aspect = AspectRatio(Width, Height);
    const double n = Settings.Near, f = Settings.Far;
    if (Settings.Perspective) {
        // The field of view is the vertical one; x follows by dividing by the aspect. At 90
        // degrees and an aspect of 2, t is 1, the y scale 1 and the x scale 0.5. Near must be
        // positive here and differ from Far.
        const double t = std::tan(Settings.FieldOfView * kPi / 180.0 * 0.5);
        Out[0] = static_cast<float>(1.0 / t / aspect);
        Out[5] = static_cast<float>(1.0 / t);
        Out[10] = static_cast<float>((f + n) / (n - f));
        Out[11] = static_cast<float>(2.0 * f * n / (n - f));
        // Puts -z into w, so the later division by w shrinks things with their distance. Out[15]
        // has to stay 0 for that.
        Out[14] = -1.0f;
    } else {
        // The visible half height is tan(22.5 degrees) times the eye distance, about 4.14 at
        // distance 10, so changing the distance zooms this view too. The floor avoids a division
        // by zero when the eye sits on the target.
        const double d = std::max<double>(EyeDistance(Camera), 1e-12);
        const double s = 1.0 / (std::tan(kOrthoHalfAngle) * d);
        Out[0] = static_cast<float>(s / aspect);
        Out[5] = static_cast<float>(s);
        Out[10] = static_cast<float>(-2.0 / (f - n));
        Out[11] = static_cast<float>(-(f + n) / (f - n));
        Out[15] = 1.0f;
    }
}

void CameraFrame(const CameraRecord &Camera, float X[3], float Y[3], float B[3])
{
    std::copy(Camera.EyeOffset, Camera.EyeOffset + 3, B);
    Normalise(B);
    Cross(Camera.Up, B, X);
    Normalise(X);
    // Y is rebuilt from B and X, so the frame is orthonormal even if Up has drifted from the
    // perpendicular. With Up parallel to the offset, or a zero offset, X and Y come out as zero
    // vectors.
    Cross(B, X, Y);
    Normalise(Y);
}

void ViewMatrix(const CameraRecord &Camera, float Out[16])
{
    float x[3], y[3], b[3], eye[3];
    CameraFrame(Camera, x, y, b);
    for (int i = 0; i < 3; i++)
        eye[i] = Camera.Target[i] + Camera.EyeOffset[i];
    const float *rows[3] = {x, y, b};
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++)
            Out[r * 4 + c] = rows[r][c];
        // Moves the eye to the origin. With the target at the origin and an offset of (0, 0, 5),
        // the third row gets -5, so the target lies 5 in front of the camera along -z.
        Out[r * 4 + 3] = -Dot(rows[r], eye);
    }
    Out[12] = Out[13] = Out[14] = 0.0f;
    Out[15] = 1.0f;
}

void CameraRotate(CameraRecord &Camera, const float Axis[3], float Angle)
{
    if (Dot(Axis, Axis) < kMinAxisSquared)
        return;
    // The copy is needed for normalising, and also lets Axis be the camera's own Up, which is
    // overwritten below.
    float k[3] = {Axis[0], Axis[1], Axis[2]};
    Normalise(k);
    RotateVector(Camera.EyeOffset, k, Angle);
    RotateVector(Camera.Up, k, Angle);
}

void CameraRotateScreen(CameraRecord &Camera, float A, float B, float C, float Angle)
{
    float x[3], y[3], b[3];
    CameraFrame(Camera, x, y, b);
    float axis[3];
    // This uses the stored Up and not the frame's y, so B weighs the same as A and C only while Up
    // has unit length.
    for (int i = 0; i < 3; i++)
        axis[i] = A * x[i] + B * Camera.Up[i] + C * b[i];
    CameraRotate(Camera, axis, Angle);
}

void CameraYawPitch(CameraRecord &Camera, float Yaw, float Pitch)
{
    float up[3] = {Camera.Up[0], Camera.Up[1], Camera.Up[2]};
    if (Dot(up, up) >= kMinAxisSquared) {
        Normalise(up);
        // Up is the axis of the yaw and does not change with it. For offset (0, 0, 1) and up (0,
        // 1, 0), a positive yaw moves the eye towards -x.
        RotateVector(Camera.EyeOffset, up, -Yaw);
    }
    float side[3];
    // Taken after the yaw, so the pitch axis fits the new offset. It points to the camera's left,
    // so a positive pitch lifts the eye towards Up. If the two are parallel the axis is zero and
    // CameraRotate does nothing.
    Cross(Camera.EyeOffset, Camera.Up, side);
    CameraRotate(Camera, side, Pitch);
}

void CameraPan(CameraRecord &Camera, float A, float B, float C)
{
    float x[3], y[3], b[3];
    CameraFrame(Camera, x, y, b);
    // Scaling by the distance makes a pan cover the same share of the view at any zoom: 0.1 at
    // distance 50 moves 5 units. The eye follows by itself, being stored relative to the target.
    const float distance = EyeDistance(Camera);
    for (int i = 0; i < 3; i++)
        Camera.Target[i] += (A * x[i] + B * Camera.Up[i] + C * b[i]) * distance;
}

void CameraPanView(CameraRecord &Camera, const float P[3])
{
    float x[3], y[3], b[3];
    CameraFrame(Camera, x, y, b);
    for (int i = 0; i < 3; i++)
        Camera.Target[i] += P[0] * x[i] + P[1] * Camera.Up[i] + P[2] * b[i];
}

void CameraZoom(CameraRecord &Camera, const double *Pivot, float Factor, bool Perspective)
{
    if (Pivot == nullptr) {
        for (float &c : Camera.EyeOffset)
            c *= Factor;
        return;
    }
    float x[3], y[3], b[3];
    CameraFrame(Camera, x, y, b);
    double eye[3], depth = 0.0;
    for (int i = 0; i < 3; i++) {
        const double e = Camera.Target[i] + Camera.EyeOffset[i];
        // Example: eye (0, 0, 10), target at the origin, pivot (1, 0, 2), factor 0.5. The eye goes
        // to (0.5, 0, 6), depth is 4 and the target becomes (0.5, 0, 2).
        eye[i] = Pivot[i] + (e - Pivot[i]) * Factor;
        depth += (eye[i] - Pivot[i]) * b[i];
    }
    for (int i = 0; i < 3; i++) {
        const double target = eye[i] - b[i] * depth;
        Camera.Target[i] = static_cast<float>(target);
        // The orthographic scale comes from the offset's length, so there the old offset is scaled
        // by exactly Factor; in the example it becomes 5, not the depth of 4.
        if (Perspective)
            Camera.EyeOffset[i] = static_cast<float>(eye[i] - target);
        else
            Camera.EyeOffset[i] *= Factor;
    }
}

void CameraFromParams(CameraRecord &Camera, const VrnDspCameraParamsStruct &Params)
{
    for (int i = 0; i < 3; i++) {
        Camera.Target[i] = static_cast<float>(Params.LookAt[i]);
        // Subtracted in double before narrowing, which keeps a small offset accurate when the
        // coordinates are large.
        Camera.EyeOffset[i] = static_cast<float>(Params.EyePos[i] - Params.LookAt[i]);
        Camera.Up[i] = static_cast<float>(Params.UpVec[i]);
    }
    OrthogonalUp(Camera.EyeOffset, Camera.Up);
}

void CameraToParams(const CameraRecord &Camera, VrnDspCameraParamsStruct &Params)
{
    for (int i = 0; i < 3; i++) {
        Params.EyePos[i] = static_cast<double>(Camera.Target[i]) + Camera.EyeOffset[i];
        Params.LookAt[i] = Camera.Target[i];
        Params.UpVec[i] = Camera.Up[i];
    }
}

void CameraFromViewMatrix(CameraRecord &Camera, const double View[16], double ScaleFactor)
{
    // Invert the (column-vector) view matrix in single precision; View holds
    // its transpose.
    float m[4][4];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            m[r][c] = static_cast<float>(View[c * 4 + r]);
    float inv[4][4];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            inv[r][c] = r == c ? 1.0f : 0.0f;
    // Gauss-Jordan elimination: the steps that turn m into the identity turn inv into the inverse.
    // Swapping in the largest remaining entry of the column limits rounding errors and avoids zero
    // divisors.
    for (int col = 0; col < 4; col++) {
        int pivot = col;
        for (int r = col + 1; r < 4; r++)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                pivot = r;
        if (m[pivot][col] == 0.0f)
            return; // singular: the camera stays as it was
        std::swap(m[pivot], m[col]);
        std::swap(inv[pivot], inv[col]);
        const float d = m[col][col];
        for (int c = 0; c < 4; c++)
            m[col][c] /= d, inv[col][c] /= d;
        for (int r = 0; r < 4; r++) {
            if (r == col)
                continue;
            const float factor = m[r][col];
            for (int c = 0; c < 4; c++)
                m[r][c] -= factor * m[col][c], inv[r][c] -= factor * inv[col][c];
        }
    }
    float eye[3], look[3], upHint[3];
    // The inverse takes camera space to world space: its last column is the eye, the third points
    // backwards, hence the minus sign, and the second points up.
    for (int i = 0; i < 3; i++) {
        eye[i] = inv[i][3];
        look[i] = -inv[i][2];
        upHint[i] = inv[i][1];
    }
    Normalise(look);
    // The target lies 1 / k in front of the eye, so a scale of 4 puts it 0.25 away. A scale of
    // zero or less counts as 1.
    const double k = ScaleFactor > 0.0 ? ScaleFactor : 1.0;
    float target[3];
    for (int i = 0; i < 3; i++)
        target[i] = static_cast<float>(eye[i] + look[i] / k);
    float between[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    // Measured after rounding to float. A scale of 5000 would leave only 0.0002 between eye and
    // target, too little to give a direction, so the target is put one unit away.
    if (Length(between) < 0.001f)
        for (int i = 0; i < 3; i++)
            target[i] = eye[i] + look[i];
    for (int i = 0; i < 3; i++) {
        Camera.Target[i] = target[i];
        Camera.EyeOffset[i] = eye[i] - target[i];
        Camera.Up[i] = upHint[i];
    }
    OrthogonalUp(Camera.EyeOffset, Camera.Up);
}

} // namespace gr
