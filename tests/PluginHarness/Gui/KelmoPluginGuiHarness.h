// The GUI side of the plug-in harness: a test fixture on the real main frame
// under Xvfb (the shipped objects and the GUI state applied), a plug-in
// loaded as the program loads it at start, kernel objects put into the
// scene, a function's panel opened by string id as a click on its tool opens
// it, its controls set and its buttons pressed as a test script's lines do,
// its shown result found by name, and the view's pixels read.
#ifndef KELMO_PLUGIN_GUI_HARNESS_H
#define KELMO_PLUGIN_GUI_HARNESS_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <strings.h>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include "FrameGuiSupport.h"
#include "KelmoMdlrDllListVals.h"
#include "OglWindow.h"
#include "VrnDspBindings.h"
#include "VrnDspCameraParams.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspObjPicker.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPluginLoader.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrViewServices.h"

// A view's pixels (RGB rows, bottom row first, as the view gives them) read
// with y counted down from the top, as the window's events count it.
struct KelmoViewPicture {
    std::vector<unsigned char> Rgb;
    int Width = 0, Height = 0;
    const unsigned char *At(int X, int Y) const
    {
        return &Rgb[3 * (static_cast<size_t>(Height - 1 - Y) * Width + X)];
    }
    // The picture less a border of Border pixels all round (the view's
    // frame, whose colour tells the active view, is such a border).
    wxRect Inside(int Border = 0) const
    {
        return wxRect(Border, Border, Width - 2 * Border, Height - 2 * Border);
    }
};

// The square of Radius about P, both ends included.
inline wxRect Around(wxPoint P, int Radius)
{
    return wxRect(P.x - Radius, P.y - Radius, 2 * Radius + 1, 2 * Radius + 1);
}

// How many pixels of Box (the part inside the picture) Is takes, Is being
// given each pixel's RGB.
template <typename Test> int CountPixels(const KelmoViewPicture &Pic, const wxRect &Box, Test &&Is)
{
    int n = 0;
    for (int y = std::max(Box.y, 0); y <= std::min(Box.GetBottom(), Pic.Height - 1); y++)
        for (int x = std::max(Box.x, 0); x <= std::min(Box.GetRight(), Pic.Width - 1); x++)
            n += Is(Pic.At(x, y)) ? 1 : 0;
    return n;
}

// How many pixels of Box (the part inside both pictures) differ between A
// and B by more than Threshold, summed over the three channels; 24 is above
// the noise of a redraw, 0 counts any difference.
inline int ChangedPixels(const KelmoViewPicture &A, const KelmoViewPicture &B, const wxRect &Box,
                         int Threshold = 24)
{
    int n = 0;
    for (int y = std::max(Box.y, 0); y <= std::min({Box.GetBottom(), A.Height - 1, B.Height - 1});
         y++)
        for (int x = std::max(Box.x, 0); x <= std::min({Box.GetRight(), A.Width - 1, B.Width - 1});
             x++) {
            const unsigned char *a = A.At(x, y), *b = B.At(x, y);
            n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > Threshold
                     ? 1
                     : 0;
        }
    return n;
}
// The same over the whole pictures.
inline int ChangedPixels(const KelmoViewPicture &A, const KelmoViewPicture &B, int Threshold = 24)
{
    return ChangedPixels(A, B, A.Inside(), Threshold);
}

class KelmoPluginGuiTest : public AppliedFrameGuiTest
{
  protected:
    // Copies the plug-in under its release name into an extensions folder of
    // the test's own and loads it; false when it did not register.
    bool LoadPlugin(const std::string &Path)
    {
        namespace fs = std::filesystem;
        const fs::path folder = fs::path(Folder.Path) / "Extensions";
        fs::create_directories(folder);
        std::string name = fs::path(Path).filename().string();
        for (const char *suffix : {"_D64.so", "_64.so", ".so"})
            if (name.size() > std::strlen(suffix) &&
                name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) == 0) {
                name.resize(name.size() - std::strlen(suffix));
                break;
            }
        fs::copy_file(Path, folder / (name + "_64.so"), fs::copy_options::overwrite_existing);
        return VrnDspLoadPluginDllsFrom(folder.string()) > 0;
    }

    // The function's panel, opened as a click on its tool opens it; null
    // when the string id is unknown or no panel opened.
    VrnDspPanelMdlrFuncClass *OpenPanel(const std::string &StrId)
    {
        const int id = VrnDspConfigGetActionId(StrId.c_str(), "");
        if (id < 0)
            return nullptr;
        int kind = 0;
        Frame->RunMdlrFunction(id, &kind, nullptr);
        Flush();
        VrnDspPanelMdlrFuncClass *panel = Frame->GetCurrentPanel();
        return panel != nullptr && std::string(panel->FuncTable()->StrId) == StrId ? panel : nullptr;
    }

    // A control set by the user: the value shown, then the function run as
    // after a change (a number, a point or vector, an integer, a text).
    template <typename Value> void SetControl(VrnDspPanelMdlrFuncClass *Panel, int Index, const Value &V)
    {
        Panel->SetParamControl(Index, &V);
        Panel->PressButtonParam(Index, -1);
        Flush();
    }
    void SetPoint(VrnDspPanelMdlrFuncClass *Panel, int Index, double X, double Y, double Z)
    {
        const double point[3] = {X, Y, Z};
        Panel->SetParamControl(Index, point);
        Panel->PressButtonParam(Index, -1);
        Flush();
    }

    // The function's own holder of control Index (its local data's
    // parameter), or null.
    template <typename Value> static Value *Holder(VrnDspPanelMdlrFuncClass *Panel, int Index)
    {
        VrnMdlrFuncInfoStruct *record = Panel->Record();
        if (record == nullptr || record->_LclData == nullptr || Index < 0 ||
            Index >= VRN_MDLR_MAX_PARAMS)
            return nullptr;
        return static_cast<Value *>(record->_LclData->ParamPtr[Index]);
    }

    // Item Item chosen in a selection control; false without its holder.
    bool ChooseItem(VrnDspPanelMdlrFuncClass *Panel, int Index, int Item)
    {
        auto *selection = Holder<VrnMdlrSelectionParam>(Panel, Index);
        if (selection == nullptr)
            return false;
        selection->SetIndex(Item);
        Panel->SetParamControl(Index, selection);
        Panel->PressButtonParam(Index, -1);
        Flush();
        return true;
    }

    // A table edited by the user, as a test script's table line edits it:
    // the function's list refilled by Fill, shown in the grid, and the
    // function run as after a change of row Row. False without such a list.
    bool SetTable(VrnDspPanelMdlrFuncClass *Panel, int Index, int Row,
                  const std::function<void(KelmoMdlrDllListValsClass &)> &Fill)
    {
        auto *list = Holder<KelmoMdlrDllListValsClass>(Panel, Index);
        if (list == nullptr)
            return false;
        Fill(*list);
        Panel->SetParamControl(Index, list);
        Panel->Record()->ChangedValue = 3;
        Panel->PressButtonParam(Index, Row);
        Flush();
        return true;
    }

    // An object chosen in an object control by its scene name, as a test
    // script's ObjectName line chooses it; false without the control's holder.
    bool ChooseObject(VrnDspPanelMdlrFuncClass *Panel, int Index, const char *Name)
    {
        auto *object = Holder<VrnMdlrObjectParam>(Panel, Index);
        if (object == nullptr)
            return false;
        // The control lists the scene's objects as they are now, as it does
        // when the user opens it.
        const VrnMdlrPanelParamStruct *param = Panel->ParamRecord(Index);
        if (param != nullptr && !param->Controls.empty())
            if (auto *picker = dynamic_cast<VrnDspWxHierarchyToolBarClass *>(param->Controls[0]))
                picker->SetObjectsMenu(picker->BuildObjectsMenu(false), nullptr);
        VornFree(object->Name);
        object->Name = VornStrdup(Name);
        Panel->SetParamControl(Index, object);
        Panel->PressButtonParam(Index, -1);
        Flush();
        return true;
    }

    // The view's pixels (RGB rows, bottom row first, as ViewPixels gives
    // them) kept as a PNG under the build's screenshot folder.
    static void KeepScreenshot(const std::vector<unsigned char> &Pixels, int Width, int Height,
                               const std::string &Name)
    {
        if (Pixels.size() < static_cast<size_t>(Width) * Height * 3)
            return;
        wxImage image(Width, Height);
        for (int y = 0; y < Height; y++)
            for (int x = 0; x < Width; x++) {
                const unsigned char *p = &Pixels[(static_cast<size_t>(Height - 1 - y) * Width + x) * 3];
                image.SetRGB(x, y, p[0], p[1], p[2]);
            }
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        std::filesystem::create_directories(KELMO_SCREENSHOT_DIR);
        image.SaveFile(std::string(KELMO_SCREENSHOT_DIR) + "/" + Name + ".png", wxBITMAP_TYPE_PNG);
    }

    // Where the view draws a world point (window pixels, y down); a point
    // the view cannot project fails the test.
    static wxPoint PixelOf(gr::OglWindow *View, const double Point[3])
    {
        double out[3] = {0, 0, 0};
        EXPECT_TRUE(View->WorldToScreen(Point, out, true))
            << "(" << Point[0] << ", " << Point[1] << ", " << Point[2] << ") does not project";
        const wxSize size = View->GetClientSize();
        return wxPoint(static_cast<int>(std::lround((out[0] + 1) * size.x / 2)),
                       static_cast<int>(std::lround((1 - out[1]) * size.y / 2)));
    }

    // One mouse event as the view receives it from the toolkit.
    void SendMouse(gr::OglWindow *View, wxEventType Type, wxPoint At, bool LeftDown, bool Ctrl,
                   bool Shift)
    {
        wxMouseEvent event(Type);
        event.SetEventObject(View);
        event.m_x = At.x;
        event.m_y = At.y;
        event.m_controlDown = Ctrl;
        event.m_shiftDown = Shift;
        event.m_leftDown = LeftDown;
        View->HandleWindowEvent(event);
        Flush();
    }

    // A drag as a hand makes it, with the keys Modifiers (wxMOD_CONTROL,
    // wxMOD_SHIFT) held throughout: the pointer comes to the first point of
    // Path, presses the left button there, moves through the others and
    // lets go at the last.
    void DragAlong(gr::OglWindow *View, const std::vector<wxPoint> &Path, int Modifiers)
    {
        if (Path.empty())
            return;
        const bool ctrl = (Modifiers & wxMOD_CONTROL) != 0, shift = (Modifiers & wxMOD_SHIFT) != 0;
        SendMouse(View, wxEVT_MOTION, Path.front(), false, ctrl, shift);
        SendMouse(View, wxEVT_LEFT_DOWN, Path.front(), true, ctrl, shift);
        for (size_t i = 1; i < Path.size(); i++)
            SendMouse(View, wxEVT_MOTION, Path[i], true, ctrl, shift);
        SendMouse(View, wxEVT_LEFT_UP, Path.back(), false, ctrl, shift);
    }
    // The same along the straight line from From to To, in Steps equal steps.
    void Drag(gr::OglWindow *View, wxPoint From, wxPoint To, int Modifiers, int Steps)
    {
        std::vector<wxPoint> path{From};
        for (int step = 1; step <= Steps; step++)
            path.push_back(From + (To - From) * step / Steps);
        DragAlong(View, path, Modifiers);
    }
    // A click of Button (wxMOUSE_BTN_LEFT or wxMOUSE_BTN_RIGHT) at At with
    // Modifiers held, the pointer coming there first.
    void Click(gr::OglWindow *View, wxPoint At, int Modifiers,
               wxMouseButton Button = wxMOUSE_BTN_LEFT)
    {
        const bool ctrl = (Modifiers & wxMOD_CONTROL) != 0, shift = (Modifiers & wxMOD_SHIFT) != 0;
        const bool left = Button == wxMOUSE_BTN_LEFT;
        SendMouse(View, wxEVT_MOTION, At, false, ctrl, shift);
        SendMouse(View, left ? wxEVT_LEFT_DOWN : wxEVT_RIGHT_DOWN, At, left, ctrl, shift);
        SendMouse(View, left ? wxEVT_LEFT_UP : wxEVT_RIGHT_UP, At, false, ctrl, shift);
    }

    // The current view made orthographic, looking at the origin from Eye
    // with Up upwards; the near and far planes hold a scene a few units
    // across on either side of the origin.
    void LookAtOrigin(const double Eye[3], const double Up[3])
    {
        VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
        for (int k = 0; k < 3; k++) {
            camera.EyePos[k] = Eye[k];
            camera.LookAt[k] = 0.0;
            camera.UpVec[k] = Up[k];
        }
        camera.Perspective = 0;
        camera.NearClip = -10;
        camera.FarClip = 50;
        VrnMdlrSetCrntViewCameraProps(nullptr, &camera);
        Flush();
    }
    // Straight down the z axis, y up: a drag on the screen stays in the
    // plane z = 0.
    void LookDown()
    {
        const double eye[3] = {0, 0, 5}, up[3] = {0, 1, 0};
        LookAtOrigin(eye, up);
    }

    // Ok, Apply or Cancel pressed.
    void Press(VrnDspPanelMdlrFuncClass *Panel, int Event)
    {
        const int button = Event == VRN_MDLR_EVENT_OK       ? kVrnDspPanelMdlrOkId
                           : Event == VRN_MDLR_EVENT_APPLY  ? kVrnDspPanelMdlrApplyId
                                                            : kVrnDspPanelMdlrCancelId;
        Panel->OnCommand(button, nullptr);
        Flush();
    }

    // A kernel object put into the active scene under Name (taken over); its
    // scene name, which the scene may have made unique.
    std::string AddToScene(VPObjectStruct *Object, const char *Name)
    {
        VPSetObjectName(Object, Name);
        auto *object = new VrnDspDbObjectClass(Object, kVrnDspDbKindGeometry, nullptr, false, false);
        Frame->Database().InsertObject(object, kVrnDspDbKindGeometry,
                                       Frame->Database().GetActiveScene(), -1);
        return object->KernelObj->ObjName;
    }

    // The newest object of the scene or of the temporary ones whose name
    // starts with Name (the host keeps names upper-case and may make them
    // unique), as the view shows a function's result; null when none.
    VPObjectStruct *Named(const std::string &Name) const
    {
        VPObjectStruct *found = nullptr;
        const auto match = [&](VrnDspDbObjectClass *Object) {
            if (Object != nullptr && Object->KernelObj != nullptr &&
                Object->KernelObj->ObjName != nullptr &&
                strncasecmp(Object->KernelObj->ObjName, Name.c_str(), Name.size()) == 0)
                found = Object->KernelObj;
        };
        for (VrnDspDbObjectClass *child : Frame->Database().GetActiveScene()->GeomRoot->Children)
            match(child);
        for (const auto &object : Frame->Database().TempDisplayObjects)
            match(object.get());
        return found;
    }
    // The current view's pixels, redrawn first (RGB rows); empty without a view.
    std::vector<unsigned char> ViewPixels(int *Width, int *Height)
    {
        gr::OglWindow *view = Frame->FindOglWindow(true);
        if (view == nullptr)
            return {};
        Flush();
        view->Render();
        return view->GrabPixels(Width, Height);
    }
    // The same as a picture to read by window coordinates.
    KelmoViewPicture GrabView()
    {
        KelmoViewPicture pic;
        pic.Rgb = ViewPixels(&pic.Width, &pic.Height);
        return pic;
    }
    static void KeepScreenshot(const KelmoViewPicture &Pic, const std::string &Name)
    {
        KeepScreenshot(Pic.Rgb, Pic.Width, Pic.Height, Name);
    }
};

#endif
