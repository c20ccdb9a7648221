// The Ant Nest canvas in a shown frame under Xvfb: the click rule and the
// wheel zoom from synthetic mouse events, and what the canvas draws read
// back from its frame buffer.
#include "GlHeaders.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "AntNestTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDspANDrawing.h"
#include "VrnDspANOglWindow.h"
#include "VrnDspConfig.h"
#include "VrnDspKeyText.h"
#include "WxGuiSuite.h"
#include "attr.h"

namespace
{

constexpr int kAntNestColumn = 0x10;
constexpr int kClickAction = 302;
constexpr int kDragAction = 301;

// A box with one input, as a function component shows it.
class OneInput : public VrnDspANComponentClass
{
  public:
    OneInput(double X, double Y)
        : VrnDspANComponentClass(X, Y, 0, kVrnDspANKindFunction, 80.0, "Target", 1, 2.0,
                                 VrnDspANColourOf(AN_COMP_RECT_COLOR), nullptr, -1)
    {
        AddInput(VrnDspANColourOf(AN_COMP_CB_COLOR), nullptr);
    }
    VrnDspANComponentClass *Clone() const override { return new OneInput(*this); }
};

class AntNestCanvasTest : public WxGuiSuite
{
  protected:
    void SetUp() override
    {
        WxGuiSuite::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        static char name[] = "kelmo_antnest_guitests";
        static char *argv[] = {name, nullptr};
        VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(1, argv, nullptr));
        VrnDspConfigClass *config = VrnDspGetConfig();
        config->KeyTable().Set(kVrnDspKeyMouseLeftClick, kAntNestColumn, kClickAction);
        config->KeyTable().Set(kVrnDspKeyMouseLeft, kAntNestColumn, kDragAction);
        Frame = new wxFrame(nullptr, wxID_ANY, "Ant Nest");
        Frame->SetClientSize(400, 300);
        Canvas = new VrnDspANOglWindowClass(Frame, wxPoint(0, 0), wxSize(400, 300));
        Frame->Show();
        Flush();
        ASSERT_TRUE(Canvas->HasContext());
    }
    void TearDown() override
    {
        if (Frame != nullptr)
            Frame->Destroy();
        Flush();
        VrnDspSetConfig(nullptr);
        WxGuiSuite::TearDown();
    }

    // A mouse event at window point (X, Y from the top), as the toolkit sends it.
    void Mouse(wxEventType Type, int X, int Y, bool LeftHeld)
    {
        wxMouseEvent event(Type);
        event.SetEventObject(Canvas);
        event.m_x = X;
        event.m_y = Y;
        event.m_leftDown = LeftHeld;
        Canvas->GetEventHandler()->ProcessEvent(event);
    }
    void Wheel(int Rotation)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(Canvas);
        event.m_wheelRotation = Rotation;
        event.m_wheelDelta = 120;
        Canvas->GetEventHandler()->ProcessEvent(event);
    }
    static bool Near(const wxImage &Image, int X, int Y, const VrnDspANColour &Colour)
    {
        const auto close = [](unsigned char Value, double Channel) {
            return std::abs(Value - Channel * 255.0) <= 3.0;
        };
        return close(Image.GetRed(X, Y), Colour.Red) && close(Image.GetGreen(X, Y), Colour.Green) &&
               close(Image.GetBlue(X, Y), Colour.Blue);
    }

    wxFrame *Frame = nullptr;
    VrnDspANOglWindowClass *Canvas = nullptr;
};

} // namespace

TEST_F(AntNestCanvasTest, PressAndReleaseInPlaceIsAClickButNotAfterMotion)
{
    Mouse(wxEVT_MOTION, 50, 50, false);
    Mouse(wxEVT_LEFT_DOWN, 50, 50, true);
    Mouse(wxEVT_LEFT_UP, 50, 50, false);
    EXPECT_EQ(Canvas->LastAction, kClickAction);

    Canvas->LastAction = -1;
    Mouse(wxEVT_MOTION, 50, 50, false);
    Mouse(wxEVT_LEFT_DOWN, 50, 50, true);
    Mouse(wxEVT_MOTION, 60, 55, true);
    EXPECT_EQ(Canvas->LastAction, kDragAction);
    Mouse(wxEVT_LEFT_UP, 60, 55, false);
    EXPECT_EQ(Canvas->LastAction, kDragAction); // the release after motion is no click
}

// A busy program gets the motion, press and release of a click together,
// with no idle time between them for the hover pick: the click still acts on
// the component under it (a check box toggles; with clicks bound to
// connecting, a click on its output arms it for a wire).
TEST_F(AntNestCanvasTest, AClickWithNoIdleTimeBeforeItActsOnTheComponentUnderIt)
{
    VrnDspANSceneClass &scene = Canvas->Scene;
    scene.InsertX = 40;
    scene.InsertY = 200;
    auto *box = static_cast<VrnDspANComponentCheckBoxClass *>(scene.AddCheckBoxComponent());
    // Scene y runs up from the canvas's bottom; window y down from its top.
    const auto click = [this](const VrnDspANPoint2 &At) {
        const int x = static_cast<int>(At[0]), y = 300 - static_cast<int>(At[1]);
        Mouse(wxEVT_MOTION, x, y, false);
        Mouse(wxEVT_LEFT_DOWN, x, y, true);
        Mouse(wxEVT_LEFT_UP, x, y, false);
    };
    const int checked = box->Checked;
    click({(box->Left + box->Right) / 2, (box->Bottom + box->Top) / 2});
    EXPECT_NE(box->Checked, checked) << "the click did not reach the check box";

    VrnDspGetConfig()->KeyTable().Set(kVrnDspKeyMouseLeftClick, kAntNestColumn,
                                      kVrnDspANConnectAction);
    click(box->OutputPoint());
    EXPECT_EQ(box->OutputArmed, 1) << "the click did not arm the check box's output";
}

TEST_F(AntNestCanvasTest, AWheelNotchZoomsByATenth)
{
    Wheel(120);
    EXPECT_DOUBLE_EQ(Canvas->ZoomFactor, 1.1);
    EXPECT_NEAR(Canvas->ViewScale(), 1.1, 1e-6);
    Wheel(-120);
    EXPECT_DOUBLE_EQ(Canvas->ZoomFactor, 0.9);
    EXPECT_NEAR(Canvas->ViewScale(), 1.1 * 0.9, 1e-6);
    Wheel(60); // less than a notch
    EXPECT_DOUBLE_EQ(Canvas->ZoomFactor, 1.0);
}

TEST_F(AntNestCanvasTest, BoxTitleAndWireShowInTheirColours)
{
    VrnDspANSceneClass &scene = Canvas->Scene;
    scene.InsertX = 40;
    scene.InsertY = 200;
    VrnDspANComponentClass *box = scene.AddCheckBoxComponent();
    auto *target = new OneInput(260, 150);
    scene.Append(target);
    target->ConnectInput(0, box, false, false);
    ASSERT_EQ(AttrIDGetObjectObjAttrib(target->Inputs[0]->Wire, VRN_DSP_ATTR_POLYLINE_CACHE),
              nullptr);

    const wxImage picture = Canvas->Snapshot(0, 0, 400, 300);
    ASSERT_TRUE(picture.IsOk());
    // The image's rows run from the top; the canvas's y from the bottom.
    const auto row = [](double Y) { return 300 - 1 - static_cast<int>(Y); };
    EXPECT_TRUE(Near(picture, static_cast<int>(box->Left + 10), row(box->Top - 12),
                     box->BodyColour));
    // The title sits 10 above the box in the title colour.
    bool titleSeen = false;
    for (int x = static_cast<int>(box->Left); x < box->Right && !titleSeen; x++)
        for (double y = box->Top + 10; y < box->Top + 24 && !titleSeen; y++)
            titleSeen = Near(picture, x, row(y), VrnDspANColourOf(AN_COMP_TITLE_COLOR));
    EXPECT_TRUE(titleSeen);
    // It is set as antialiased type: its edges blend into the background
    // (outlines drawn as plain lines have no such shades).
    const VrnDspANColour &ink = VrnDspANColourOf(AN_COMP_TITLE_COLOR);
    int shades = 0;
    for (int x = static_cast<int>(box->Left); x < box->Right; x++)
        for (double y = box->Top + 8; y < box->Top + 26; y++) {
            // Between the ink's green and the background's (0.87), well clear of both.
            const int green = picture.GetGreen(x, row(y));
            if (green > ink.Green * 255 + 20 && green < 0.87 * 255 - 20)
                shades++;
        }
    EXPECT_GE(shades, 10);
    // The wire's middle, in the colour of the check box feeding it.
    const VrnDspANPoint2 from = box->OutputPoint(), to = target->InputPoint(0);
    const int midX = static_cast<int>((from[0] + to[0]) / 2), midY = row((from[1] + to[1]) / 2);
    bool wireSeen = false;
    for (int dy = -3; dy <= 3 && !wireSeen; dy++)
        wireSeen = Near(picture, midX, midY + dy, box->WireColour);
    EXPECT_TRUE(wireSeen);
    // The wire's polylines were made once and kept on it.
    EXPECT_NE(AttrIDGetObjectObjAttrib(target->Inputs[0]->Wire, VRN_DSP_ATTR_POLYLINE_CACHE),
              nullptr);
    picture.SaveFile(wxString(KELMO_ANTNEST_SCREENSHOT_DIR) + "/antnest_canvas.png",
                     wxBITMAP_TYPE_PNG);

    const wxImage thumbnail = Canvas->CaptureThumbnail(static_cast<int>(box->Left),
                                                       static_cast<int>(box->Bottom), 130, 24);
    ASSERT_TRUE(thumbnail.IsOk());
    EXPECT_EQ(thumbnail.GetWidth(), 32);
    EXPECT_EQ(thumbnail.GetHeight(), 32);
    EXPECT_TRUE(Near(thumbnail, 3, 16, box->BodyColour));
}

TEST_F(AntNestCanvasTest, SaveBeforeAnyDocumentOnlySaysSoAndAMenuCommandEndsTheBand)
{
    InstalledRecordingFrame log;
    Canvas->RunMenu(kVrnDspANMenuSave, false);
    EXPECT_EQ(log.Frame.TextsAt(1), (std::vector<std::string>{"No scene was saved/loaded yet.\n"}));

    // A command chosen while a band selection is on leaves group mode.
    Canvas->Scene.AddCheckBoxComponent();
    Canvas->Scene.GroupMode = true;
    Canvas->Scene.SelectComponent(Canvas->Scene.Components.front());
    Canvas->RunMenu(kVrnDspANDuplicateAction, false);
    EXPECT_FALSE(Canvas->Scene.GroupMode);
    EXPECT_TRUE(Canvas->Scene.Selection.empty());
    EXPECT_EQ(Canvas->Scene.Components.size(), 2u);
}
