// What the view-window GUI tests share: the toolkit's GUI suite, a
// shown test frame that hosts one real view window and records what the
// views ask of the frame, a scene database with a light, pixels read back
// from the view, and synthesized mouse events.
#ifndef KELMO_RENDER_TESTS_RENDER_GUI_SUPPORT_H
#define KELMO_RENDER_TESTS_RENDER_GUI_SUPPORT_H

#include "GlHeaders.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>

#include "OglWindow.h"
#include "RenderTestSupport.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspViewFrame.h"
#include "WxGuiSuite.h"
#include "prim.h"

// The main frame as far as the views need one.
class TestViewFrame : public wxFrame, public VrnDspViewFrame
{
  public:
    TestViewFrame() : wxFrame(nullptr, wxID_ANY, "views")
    {
        VrnDspSetViewFrame(this);
        SetClientSize(400, 300);
    }
    void SetStatusMessage(const std::string &Text, int Field) override
    {
        Statuses.emplace_back(Field, Text);
        VrnDspViewFrame::SetStatusMessage(Text, Field);
    }
    void SetWindowCursor(int Mode, wxWindow *Window) override
    {
        Cursors.push_back(Mode);
        VrnDspViewFrame::SetWindowCursor(Mode, Window);
    }

    bool AnimationPlaying(double *Start, double *End) override
    {
        *Start = PlayStart;
        *End = PlayEnd;
        return Playing;
    }

    std::vector<std::pair<int, std::string>> Statuses;
    std::vector<int> Cursors;
    bool Playing = false;
    double PlayStart = 0.0, PlayEnd = 1.0;
};

// The scene's frame hooks: status texts (the transform controller's among them).
class RecordingSceneFrameHooks : public VrnDspSceneFrameHooks
{
  public:
    void StatusMessage(const char *Text) override { Statuses.emplace_back(Text); }
    std::vector<std::string> Statuses;
};

struct Rgb {
    int R, G, B;
};

class ViewGuiTest : public WxGuiSuiteOn<VrnDspDbTest>
{
  protected:
    using Suite = WxGuiSuiteOn<VrnDspDbTest>;

    static void SetUpTestSuite()
    {
        Suite::SetUpTestSuite();
        wxInitAllImageHandlers();
    }

    void SetUp() override
    {
        Suite::SetUp();
        if (IsSkipped())
            return;
        VrnDspSetFrameHooks(&SceneHooks);
        Db->GridShadowSettings.ShowXYPlane = 0; // no grid over the background
        AddLight();
        OpenView();
    }

    // A shown frame with one 400 x 300 view looking down the z axis at the origin.
    void OpenView()
    {
        Frame = new TestViewFrame();
        Frame->Show();
        View = new gr::OglWindow(Frame, wxPoint(0, 0), wxSize(400, 300));
        Flush();
        // The view's client area is 400 x 300 whatever its border takes.
        Frame->SetClientSize(Frame->GetClientSize() + wxSize(400, 300) - View->GetClientSize());
        Flush();
        // Looking down the z axis at the origin.
        gr::CameraRecord &camera = View->Camera();
        camera = gr::CameraRecord();
        camera.EyeOffset[0] = camera.EyeOffset[1] = 0.0f;
        camera.EyeOffset[2] = 3.0f;
        camera.Up[0] = camera.Up[2] = 0.0f;
        camera.Up[1] = 1.0f;
    }
    void TearDown() override
    {
        if (Frame != nullptr) {
            // The caches' GL objects go while the context is current.
            View->MakeCurrent();
            Db.reset();
            VrnDspSetDB(nullptr);
            Frame->Destroy();
            wxTheApp->ProcessIdle();
            VrnDspSetFrameHooks(nullptr);
        }
        Suite::TearDown();
    }

    // Closes the frame (its context and renderer go) and keeps the scene: the
    // objects' caches are released first, while their context is current.
    void CloseView()
    {
        View->MakeCurrent();
        std::vector<VrnDspDbObjectClass *> roots = {Scene->GeomRoot.get(), Scene->Lights.get(),
                                                    Scene->Cameras.get(), Db->Axes};
        while (!roots.empty()) {
            VrnDspDbObjectClass *object = roots.back();
            roots.pop_back();
            if (object == nullptr)
                continue;
            object->RenderCache.reset();
            roots.insert(roots.end(), object->Children.begin(), object->Children.end());
        }
        Frame->ReleaseGraphics();
        Frame->Destroy();
        wxTheApp->ProcessIdle();
        Frame = nullptr;
        View = nullptr;
    }

    static void Flush()
    {
        for (int i = 0; i < 5; i++) {
            wxTheApp->ProcessPendingEvents();
            wxYield();
        }
    }

    // A white light from the viewer's side, without specular highlights.
    void AddLight()
    {
        auto *light = new VrnDspDbObjectLightClass(nullptr, nullptr, false, false);
        VrnDspLightParamsStruct &p = light->Params;
        p.SpecularOn = 0;
        p.Position[0] = 0.0, p.Position[1] = 0.0, p.Position[2] = 1.0, p.Position[3] = 0.0;
        Scene->Lights->AddChild(light, false);
    }

    // A solid object of one colour, faces only.
    VrnDspDbObjectClass *AddSolid(VPObjectStruct *Kernel, unsigned char R, unsigned char G,
                                  unsigned char B)
    {
        VrnDspDbObjectClass *object = AddGeometry(Geometry(), Kernel);
        VrnDspOglObjectPropsClass &p = object->OglProps.Edit();
        p.FFaceClr.Red = R, p.FFaceClr.Green = G, p.FFaceClr.Blue = B;
        p.DrwPgns.Value = 1;
        p.DrwSolid.Value = 1;
        p.DrwFFace.Value = 1;
        p.DrwBFace.Value = 0;
        p.DrwWrfrm.Value = 0;
        return object;
    }
    VrnDspDbObjectClass *AddBox(double X, double Y, double Z, double Size, unsigned char R,
                                unsigned char G, unsigned char B)
    {
        const double corner[3] = {X, Y, Z};
        return AddSolid(PrimGenBOXObject(corner, Size, Size, Size), R, G, B);
    }
    VrnDspDbObjectClass *AddSphere(double X, double Y, double Z, double Radius, unsigned char R,
                                   unsigned char G, unsigned char B)
    {
        const double centre[3] = {X, Y, Z};
        return AddSolid(PrimGenSPHEREObject(centre, Radius), R, G, B);
    }

    // Renders and reads the frame back (rows bottom-up).
    void RenderAndGrab()
    {
        View->Render();
        Pixels = View->GrabPixels(&Width, &Height);
        ASSERT_FALSE(Pixels.empty());
    }
    // The colour at window pixel (X, Y), y down.
    Rgb At(int X, int Y) const
    {
        const size_t i = (static_cast<size_t>(Height - 1 - Y) * Width + X) * 3;
        return {Pixels[i], Pixels[i + 1], Pixels[i + 2]};
    }
    // The window pixel a world point projects to.
    wxPoint Project(double X, double Y, double Z)
    {
        const double point[3] = {X, Y, Z};
        double out[3];
        EXPECT_TRUE(View->WorldToScreen(point, out, true));
        return wxPoint(static_cast<int>(std::lround((out[0] + 1.0) * View->ViewWidth() / 2.0)),
                       static_cast<int>(std::lround((1.0 - out[1]) * View->ViewHeight() / 2.0)));
    }
    // Keeps the last frame as a PNG for a person to look at.
    void Screenshot(const std::string &Name)
    {
        std::filesystem::create_directories(KELMO_RENDER_SCREENSHOT_DIR);
        View->SaveFrameImage((std::string(KELMO_RENDER_SCREENSHOT_DIR) + "/" + Name + ".png").c_str());
    }

    // A mouse event of the view at (X, Y) with the buttons held after it.
    void Mouse(wxEventType Type, int X, int Y, bool Left = false, bool Right = false,
               bool Middle = false)
    {
        wxMouseEvent event(Type);
        event.SetEventObject(View);
        event.SetId(View->GetId());
        event.m_x = X;
        event.m_y = Y;
        event.m_leftDown = Left;
        event.m_rightDown = Right;
        event.m_middleDown = Middle;
        View->HandleWindowEvent(event);
    }
    void Click(int X, int Y)
    {
        Mouse(wxEVT_MOTION, X, Y);
        Mouse(wxEVT_LEFT_DOWN, X, Y, true);
        Mouse(wxEVT_LEFT_UP, X, Y);
    }

    RecordingSceneFrameHooks SceneHooks;
    TestViewFrame *Frame = nullptr;
    gr::OglWindow *View = nullptr;
    std::vector<unsigned char> Pixels;
    int Width = 0, Height = 0;
};

inline bool Near(const Rgb &A, const Rgb &B, int Tolerance)
{
    return std::abs(A.R - B.R) <= Tolerance && std::abs(A.G - B.G) <= Tolerance &&
           std::abs(A.B - B.B) <= Tolerance;
}

inline std::ostream &operator<<(std::ostream &Out, const Rgb &C)
{
    return Out << "(" << C.R << ", " << C.G << ", " << C.B << ")";
}

#endif
