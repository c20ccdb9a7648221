// The depth examiner's handler: the panel's corrections, the two buttons,
// and a render from the current view on Apply and OK.
#include "KelmoDllDepthExaminer.h"
#include "VrnMdlrFrameData.h"

#include "KelmoDllDepthExaminerNames.h"
#include "VrnMdlrHostWords.h"

namespace
{

constexpr const char *kHistFilter = "W:Histogram of Z file (*.txt)|*.txt";
constexpr const char *kZBufferFilter = "W:Z Buffer file (*.ppm)|*.ppm";
constexpr const char *kRGBFilter = "W:RGB Image (*.ppm)|*.ppm";

// The kernel's largest real: the clipping planes' upper bound.
constexpr double kKernelInfinity = 2.3197171528332553e25;

// The last two numbers of a call are the row, counted from 0 in the order of kDepthExaminerParams,
// and the component within a vector row. Moving a row in that table means changing the numbers
// here.
void SetDomains(VrnMdlrFuncInfoStruct *FI)
{
    KelmoMdlrDllSetIntInputDomain(FI, 4, 10000, 0, 0);
    KelmoMdlrDllSetIntInputDomain(FI, 4, 10000, 1, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kKernelInfinity, 2, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kKernelInfinity, 2, 1);
    // Stays clear of 0, where the tangent of half the angle, by which the projection divides,
    // would vanish.
    KelmoMdlrDllSetRealInputDomain(FI, 1, 89, 2, 2);
    KelmoMdlrDllSetRealInputDomain(FI, 0, 1000, 4, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0, 10000, 4, 1);
    // A size of 1 may be entered; HistogramBins raises it to 2.
    KelmoMdlrDllSetRealInputDomain(FI, 1, 10000, 4, 2);
}

// Takes eye, direction, field of view and clipping from the host's current view, and the image
// size, histogram options and file names from the panel. The panel's own clipping planes come in
// only as a fallback.
void RenderCurrentView(VrnMdlrFuncInfoStruct *FI, VrnMdlrDepthExaminerLclClass &Data)
{
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    if (!KelmoMdlrDllGetCrntViewCameraProps(FI, &camera))
        return;
    // The render builds nothing but a perspective matrix, so a view in another projection is
    // turned away here.
    if (camera.Perspective != 1) {
        KelmoMdlrDllPrintf(FI, 1,
                           "Scene display is in Orthographic projection mode - switch to "
                           "perspective first.\n");
        return;
    }
    DepthRenderRequest request = DepthRequestFromCamera(Data, camera);
    // A view's clipping may reach behind the eye (orthographic views keep
    // such planes); no perspective is made from it, so the panel's planes
    // stand in.
    if (!(request.Near > 0) || !(request.Far > request.Near)) {
        // Printed before the two assignments, as it names the planes being replaced.
        KelmoMdlrDllPrintf(FI, 1,
                           "The view's clipping planes [%g, %g] make no perspective; using the "
                           "camera options [%g, %g] instead.\n",
                           request.Near, request.Far, Data.CameraOptions[0], Data.CameraOptions[1]);
        request.Near = Data.CameraOptions[0];
        request.Far = Data.CameraOptions[1];
    }
    DepthExaminerRender(FI, Data, request);
}

} // namespace

VrnMdlrDepthExaminerLclClass::VrnMdlrDepthExaminerLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI), HistFile(kHistFilter, ""), ZBufferFile(kZBufferFilter, ""),
      RGBFile(kRGBFilter, "")
{
    // The addresses stand in the order of the panel's rows, from Width to the colour image's file.
    // A new field has to be put in at its row's place; the title and the two buttons hold no value
    // and have no entry.
    PointParams(0, &Width, &Height, CameraOptions, &MultipleRenders, HistOptions, &HistFile,
                &ZBufferFile, &RGBFile);
}

DepthRenderRequest DepthRequestFromCamera(const VrnMdlrDepthExaminerLclClass &Data,
                                          const VrnDspCameraParamsStruct &Camera)
{
    DepthRenderRequest request;
    request.Width = Data.Width;
    request.Height = Data.Height;
    for (int i = 0; i < 3; i++) {
        request.Eye[i] = Camera.EyePos[i];
        request.LookAt[i] = Camera.LookAt[i];
        request.Up[i] = Camera.UpVec[i];
        request.HistOptions[i] = Data.HistOptions[i];
    }
    request.FieldOfView = Camera.FieldOfView;
    // The planes come from the camera record, not from Data.CameraOptions, so a caller that wants
    // the panel's planes has to set them afterwards, as RenderCurrentView does.
    request.Near = Camera.NearClip;
    request.Far = Camera.FarClip;
    request.MultipleRenders = Data.MultipleRenders != 0;
    request.HistFile = Data.HistFile.GetFileName();
    request.ZBufferFile = Data.ZBufferFile.GetFileName();
    request.RGBFile = Data.RGBFile.GetFileName();
    return request;
}

void VRN_MDLR_DEPTH_EXAMINER(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrDepthExaminerLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;

    // Only the first run sets up the mouse handler and the input limits.
    if (FI->RunCount == 0) {
        KelmoMdlrDllPushMouseEventFunc(FI, DepthExaminerMouse, VRN_MDLR_MOUSE_EVENT_MASK, VRN_MDLR_MOD_CTRL,
                                       FI);
        SetDomains(FI);
    }
    // A reference, so the correction below goes into the panel's data and holds for later runs,
    // not just for this one.
    double &nearClip = data->CameraOptions[0];
    const double farClip = data->CameraOptions[1];
    if (nearClip > farClip) {
        KelmoMdlrDllPrintf(FI, 1, "Near plane cannot be larger than far plane.\n");
        nearClip = DepthExaminer::NearBelowFar(nearClip, farClip);
    }
    if (data->Width % 4 != 0) {
        data->Width = DepthExaminer::RoundedWidth(data->Width);
        KelmoMdlrDllPrintf(FI, 0, "Rounded out image width to %d (OGL requirements).\n",
                           data->Width);
    }
    // The buttons come after the corrections, so both work with the corrected width and near
    // plane.
    if (FI->IntermediateWidgetMajor == kConvertViewPointsButton)
        DepthExaminerConvertViewPoints(FI, *data);
    else if (FI->IntermediateWidgetMajor == kRenderViewPointsButton)
        DepthExaminerRenderViewPoints(FI, *data);

    // Other events, such as a changed value, correct the data but start no render of the current
    // view.
    if (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY)
        RenderCurrentView(FI, *data);
}
