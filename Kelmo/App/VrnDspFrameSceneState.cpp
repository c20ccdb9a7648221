// What scene files keep of the frame: each view window's display properties
// (named text and curves) and camera, the panes' layout, and the scene icon,
// a small picture of the active view without the auxiliary objects.
#include "GlHeaders.h"

#include <cstring>

#include <wx/aui/aui.h>

#include "OglWindow.h"
#include "VrnDspAnimatableText.h"
#include "VrnDspCameraImage.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameSceneState.h"
#include "VrnDspLog.h"
#include "VrnDspThumbnail.h"
#include "vp.h"

std::vector<VrnDspWindowStateText> VrnDspEncodeWindowStates(const VrnDspViewFrame &Frame)
{
    std::vector<VrnDspWindowStateText> states;
    for (gr::OglWindow *view : Frame.Views()) {
        VrnDspWindowStateText state;
        // A copy, so that the encoder reads values and curves as they are now.
        VrnDspOglWindowPropsClass props = view->Props();
        state.AnimProps = VrnDspEncodeAnimatableProps(props.Members(), &state.Props);
        VrnDspCameraParamsStruct camera{};
        view->GetCamera(&camera);
        state.Camera = VrnDspCameraParamsToHex(camera);
        states.push_back(std::move(state));
    }
    return states;
}

void VrnDspDecodeWindowState(const VrnDspViewFrame &Frame, int Window, const std::string &Text,
                             const VPObjectStruct *AnimProps)
{
    if (Window < 0 || static_cast<size_t>(Window) >= Frame.Views().size())
        return;
    gr::OglWindow *view = Frame.Views()[static_cast<size_t>(Window)];
    for (const std::string &entry :
         VrnDspDecodeAnimatableProps(view->Props().Members(), Text.c_str(), AnimProps))
        KelmoLogWarnPrintf("Window display property \"%s\" is not understood; ignored.\n",
                           entry.c_str());
    view->Refresh(false);
}

void VrnDspDecodeWindowCameras(VrnDspFrameClass &Frame, const std::vector<std::string> &Texts)
{
    bool any = false;
    for (const std::string &text : Texts)
        any = any || !text.empty();
    if (!any) {
        Frame.DecodeCameraProps(nullptr);
        return;
    }
    const std::vector<gr::OglWindow *> &views = Frame.Views();
    for (size_t i = 0; i < views.size() && i < Texts.size(); i++) {
        if (Texts[i].empty())
            continue;
        VrnDspCameraParamsStruct camera{};
        VrnDspCameraParamsFromHex(&camera, Texts[i].c_str());
        views[i]->SetCameraAndClipping(camera);
    }
    Frame.Database().CurrentCamera = nullptr;
}

std::optional<std::string> VrnDspEncodeSceneIcon(VrnDspFrameClass &Frame)
{
    VrnDBClass &Db = Frame.Database();
    gr::OglWindow *view = Frame.FindOglWindow(true);
    if (view == nullptr)
        return std::nullopt;
    // The lights, cameras, grid and axes stay out of the picture.
    std::vector<std::pair<VrnDspDbObjectClass *, bool>> hidden;
    auto hide = [&Db, &hidden](VrnDspDbObjectClass *Object) {
        if (Object == nullptr)
            return;
        hidden.emplace_back(Object, Object->IsVisible());
        Db.PropagateVisibility(Object, false);
    };
    if (VrnDspDbObjectSceneClass *scene = Db.GetActiveScene()) {
        for (VrnDspDbObjectClass *light : scene->Lights->Children)
            hide(light);
        for (VrnDspDbObjectClass *camera : scene->Cameras->Children)
            hide(camera);
    }
    Db.UpdateGridGeometry();
    hide(Db.Grid.get());
    hide(Db.Axes);
    // The views draw the grid planes the settings show.
    VrnDspGridShadowPropsStruct &grid = Db.GridShadowSettings;
    const unsigned char planes[3] = {grid.ShowXYPlane, grid.ShowXZPlane, grid.ShowYZPlane};
    grid.ShowXYPlane = grid.ShowXZPlane = grid.ShowYZPlane = 0;

    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    if (view->MakeCurrent())
        pixels = view->GrabPixels(&width, &height);
    grid.ShowXYPlane = planes[0], grid.ShowXZPlane = planes[1], grid.ShowYZPlane = planes[2];
    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
        Db.PropagateVisibility(it->first, it->second);
    if (pixels.empty())
        return std::nullopt;

    // The read-back rows run bottom to top; the picture's first row is the top.
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; y++)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(height - 1 - y) * row], row);
    return VrnDspEncodeSceneIconFromPixels(flipped.data(), width, height);
}
