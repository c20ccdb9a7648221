// The camera of a view window and its arithmetic, without the toolkit: the
// projection and view matrices and the navigation operations. The eye is
// target + eye offset; the camera looks from the eye at the target.
// Matrices are row-major for column vectors.
#ifndef KELMO_RENDER_VIEW_CAMERA_H
#define KELMO_RENDER_VIEW_CAMERA_H

struct VrnDspCameraParamsStruct;

namespace gr
{

struct CameraRecord {
    float Target[3] = {0.0f, 0.0f, 0.0f};
    float EyeOffset[3] = {1.0f, 1.0f, 1.0f};
    float Up[3] = {-0.40824828f, -0.40824828f, 0.81649655f};
};

struct ProjectionSettings {
    bool Perspective = false;
    double FieldOfView = 25.0; // degrees
    double Near = -10.0;
    double Far = 10.0;
};

// Width over height, a width below 2 counting as 1 and a height below 1 as 1.
double AspectRatio(int Width, int Height);
void ProjectionMatrix(const CameraRecord &Camera, const ProjectionSettings &Settings, int Width,
                      int Height, float Out[16]);
void ViewMatrix(const CameraRecord &Camera, float Out[16]);
// The camera's frame: X right, Y up, B back (from the target to the eye).
void CameraFrame(const CameraRecord &Camera, float X[3], float Y[3], float B[3]);
float EyeDistance(const CameraRecord &Camera);

// Orbits the target: the eye offset and the up vector turn about Axis by
// Angle (radians); nothing for an axis of squared length below 1e-14.
void CameraRotate(CameraRecord &Camera, const float Axis[3], float Angle);
// CameraRotate about a X + b U + c B.
void CameraRotateScreen(CameraRecord &Camera, float A, float B, float C, float Angle);
void CameraYawPitch(CameraRecord &Camera, float Yaw, float Pitch);
// Moves the target by (a X + b U + c B) times the eye distance.
void CameraPan(CameraRecord &Camera, float A, float B, float C);
// Moves the target by p.x X + p.y U + p.z B.
void CameraPanView(CameraRecord &Camera, const float P[3]);
// Zoom by Factor; about Pivot (world point) when given: the eye moves towards
// it and the target to the pivot's depth on the line of sight.
void CameraZoom(CameraRecord &Camera, const double *Pivot, float Factor, bool Perspective);

// The camera of a parameter record (eye, target, up made orthogonal to the
// line of sight), and back.
void CameraFromParams(CameraRecord &Camera, const VrnDspCameraParamsStruct &Params);
void CameraToParams(const CameraRecord &Camera, VrnDspCameraParamsStruct &Params);
// The camera a view matrix shows, given as doubles in the kernel's layout
// (row vectors: element (r, c) at 4 c + r); ScaleFactor is the matrix's
// scale, which sets the target's distance.
void CameraFromViewMatrix(CameraRecord &Camera, const double View[16], double ScaleFactor);

} // namespace gr

#endif
