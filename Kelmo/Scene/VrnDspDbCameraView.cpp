// Cameras and the view windows: storing a window's view into a camera,
// showing a camera in a window (with a transition), and stepping through the
// active scene's cameras.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VrnDB.h"
#include "VrnDspDbCameraHooks.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "vp.h"

namespace {

// The names of the last two cameras SelectView showed.
std::string LastSelectedCamera;

// Camera windows and frame windows have separate hooks, so both must be told.
void RefreshViews()
{
    VrnDspGetCameraViewHooks().RefreshAllViews();
    VrnDspGetFrameHooks().RefreshAllViews();
}

// The view at fraction T between two cameras. Starting from a copy of End means that fields not
// mixed below, such as the field of view, have their final value from the first step on.
VrnDspCameraParamsStruct Blend(const VrnDspCameraParamsStruct &Start,
                               const VrnDspCameraParamsStruct &End, double T)
{
    VrnDspCameraParamsStruct step = End;
    // The projection cannot be mixed, so it flips halfway: in four steps, T = 0.25 still has the
    // start's and T = 0.5 already the end's.
    step.Perspective = T < 0.5 ? Start.Perspective : End.Perspective;
    auto mix = [T](double A, double B) { return (1.0 - T) * A + T * B; };
    for (int i = 0; i < 3; i++) {
        step.EyePos[i] = mix(Start.EyePos[i], End.EyePos[i]);
        step.LookAt[i] = mix(Start.LookAt[i], End.LookAt[i]);
        step.UpVec[i] = mix(Start.UpVec[i], End.UpVec[i]);
    }
    step.Factor = mix(Start.Factor, End.Factor);
    step.NearClip = mix(Start.NearClip, End.NearClip);
    step.FarClip = mix(Start.FarClip, End.FarClip);
    return step;
}

} // namespace

// Without an active window, or when it yields no camera, the record stays as it is, but this
// camera still becomes the current one and the views are refreshed.
void VrnDspDbObjectCameraClass::StoreView()
{
    VrnDspCameraViewHooks &views = VrnDspGetCameraViewHooks();
    const int window = views.ActiveWindow();
    VrnDspCameraParamsStruct params;
    if (window >= 0 && views.GetWindowCamera(window, &params)) {
        // The window's Kind is replaced by this object's own visibility, so storing a view neither
        // hides nor shows the camera.
        params.Kind = IsVisible() ? 1 : 0;
        Params = params;
        UpdateMatrix();
        views.UpdateCameraLightPanels(this);
    }
    if (VrnDBClass *db = VrnDspGetDB())
        db->CurrentCamera = this;
    RefreshViews();
}

std::string VrnDspDbObjectCameraClass::SelectView(int Steps)
{
    VrnDspCameraViewHooks &views = VrnDspGetCameraViewHooks();
    const int window = views.ActiveWindow();
    // Leaves before anything changes: the current camera and the remembered name stay as they
    // were.
    if (window < 0)
        return std::string();
    const std::string name = GetName(true);
    VrnDBClass *db = VrnDspGetDB();
    const char *imagePath = db != nullptr ? db->ConfigPanelSettings.ImageFileName : "";
    const bool saveImages = imagePath[0] != '\0';
    // The running number of transition images lives in the settings, so that
    // a new image name (typed in the configuration panel) starts again at 1.
    int32_t unusedNumber = 1;
    // A reference, so that each increment below lands in the settings; without a database a local
    // stands in.
    int32_t &imageNumber = db != nullptr ? db->ConfigPanelSettings.ImageFileNameEdited : unusedNumber;
    // Selecting a camera with saving switched off restarts the numbering.
    if (!saveImages)
        imageNumber = 1;
    // The view before the switch is saved first. From number 1 with four steps, image 1 is the old
    // view, 2 to 5 are the steps, and 6 is next.
    if (saveImages)
        views.SaveWindowImage(window, imagePath, imageNumber++);
    if (Steps < 0)
        Steps = db != nullptr ? static_cast<int>(db->ConfigPanelSettings.CameraTransitionSteps) : 0;

    // The loop starts at k = 1 because the start view is already on screen. Four steps give t =
    // 0.25, 0.5, 0.75 and 1, the last being this camera's own view; 0 or 1 steps jump there
    // directly.
    if (Steps > 1) {
        VrnDspCameraParamsStruct start;
        // With no window camera to start from, start and end are the same and each step shows the
        // target.
        if (!views.GetWindowCamera(window, &start))
            start = Params;
        bool wasPerspective = views.WindowPerspective(window);
        for (int k = 1; k <= Steps; k++) {
            const double t = std::min(1.0, static_cast<double>(k) / Steps);
            views.SetWindowCamera(window, Blend(start, Params, t));
            RefreshViews();
            if (saveImages) {
                const bool perspective = views.WindowPerspective(window);
                // Compares with the previous image, so the message comes only at the step where
                // the projection flips.
                if (perspective != wasPerspective)
                    KelmoLogErrPrintf("Camera Transitions' Image Save: Continuous transitions "
                                      "between perspective and orthographic views are like to "
                                      "fails.\n");
                wasPerspective = perspective;
                views.SaveWindowImage(window, imagePath, imageNumber++);
            }
        }
    } else {
        views.SetWindowCamera(window, Params);
        RefreshViews();
        if (saveImages)
            views.SaveWindowImage(window, imagePath, imageNumber);
    }

    views.SetWindowLens(window, Params.NearClip, Params.FarClip, Params.FieldOfView);
    if (db != nullptr)
        db->CurrentCamera = this;
    // One name is kept between calls: this call returns the old one and leaves its own for the
    // next.
    std::string previous = LastSelectedCamera;
    LastSelectedCamera = name;
    KelmoLogInfoPrintf("Switched view to camera \"%s\"\n", name.empty() ? "Unknown" : name.c_str());
    return previous;
}

// Only finds the camera; the current one is left alone. The result is null when there is no
// current camera or when it is not among the active scene's cameras.
VrnDspDbObjectCameraClass *VrnDBClass::GetPrevCamera()
{
    if (CurrentCamera == nullptr || ActiveScene == nullptr)
        return nullptr;
    const VrnDspDbObjectList &cameras = ActiveScene->Cameras->Children;
    for (size_t i = 0; i < cameras.size(); i++) {
        if (cameras[i] != CurrentCamera)
            continue;
        if (i == 0) {
            KelmoLogInfoPrintf("Requested prev. of first camera - restarting from last camera.\n");
            // The list cannot be empty here, since the current camera was just found in it; a lone
            // camera is its own predecessor.
            return dynamic_cast<VrnDspDbObjectCameraClass *>(cameras.back());
        }
        return dynamic_cast<VrnDspDbObjectCameraClass *>(cameras[i - 1]);
    }
    return nullptr;
}

// Unlike GetPrevCamera, this has an answer without a current camera: the first in the list. The
// empty test must come first, because front() needs an element.
VrnDspDbObjectCameraClass *VrnDBClass::GetNextCamera()
{
    if (ActiveScene == nullptr)
        return nullptr;
    const VrnDspDbObjectList &cameras = ActiveScene->Cameras->Children;
    if (cameras.empty())
        return nullptr;
    if (CurrentCamera == nullptr)
        return dynamic_cast<VrnDspDbObjectCameraClass *>(cameras.front());
    for (size_t i = 0; i < cameras.size(); i++) {
        if (cameras[i] != CurrentCamera)
            continue;
        if (i + 1 == cameras.size()) {
            KelmoLogInfoPrintf("Requested next of last camera - restarting from first camera.\n");
            return dynamic_cast<VrnDspDbObjectCameraClass *>(cameras.front());
        }
        return dynamic_cast<VrnDspDbObjectCameraClass *>(cameras[i + 1]);
    }
    return nullptr;
}
