// The view's camera exchanged with camera records and view matrices.
#include "OglWindow.h"

#include <cstring>

#include "VrnDspDbCameraParams.h"
#include "geom.h"

namespace gr
{

// Zeroes the record first so that fields not filled in below have a defined value; the clearing
// must therefore stay ahead of CameraToParams.
void OglWindow::GetCamera(VrnDspCameraParamsStruct *Params) const
{
    std::memset(Params, 0, sizeof(*Params));
    Params->Kind = 1;
    CameraToParams(CameraState, *Params);
    Params->FieldOfView = WindowProps.PerspAngle.GetValue();
    Params->Perspective = WindowProps.Persp.GetValue() ? 1 : 0;
    Params->NearClip = WindowProps.ClipPlnNear.GetValue();
    Params->FarClip = WindowProps.ClipPlnFar.GetValue();
    Params->Factor = 1.0;
    Params->AxialOffset = 0.0;
    Params->Size = 0.5;
}

// Leaves this view's clipping planes as they are. A Perspective value other than 1 switches
// perspective off.
void OglWindow::SetCamera(const VrnDspCameraParamsStruct &Params)
{
    CameraFromParams(CameraState, Params);
    WindowProps.PerspAngle.Value = Params.FieldOfView;
    WindowProps.Persp.Value = Params.Perspective == 1 ? 1 : 0;
}

// Unlike SetCamera, this also takes the clipping planes, and a Perspective value other than 0 or 1
// keeps the present setting.
void OglWindow::SetCameraAndClipping(const VrnDspCameraParamsStruct &Params)
{
    CameraFromParams(CameraState, Params);
    WindowProps.PerspAngle.Value = Params.FieldOfView;
    if (Params.Perspective == 0 || Params.Perspective == 1)
        WindowProps.Persp.Value = static_cast<unsigned char>(Params.Perspective);
    WindowProps.ClipPlnNear.Value = Params.NearClip;
    WindowProps.ClipPlnFar.Value = Params.FarClip;
}

// The camera takes its scale from the matrix itself, which is copied into the kernel's type for
// that calculation.
void OglWindow::SetViewMatrix(const double View[16])
{
    VornHmgnMatType kernel;
    std::memcpy(kernel, View, sizeof(kernel));
    CameraFromViewMatrix(CameraState, View, MatScaleFactorMatrix(kernel));
}

} // namespace gr
