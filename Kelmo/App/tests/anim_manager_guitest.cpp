// The animation manager on the real frame: opened by its commands, its graph
// window's strips and time line as pixels, dragging a strip, the buttons in
// each view, testing an animation and the key-frame editor it opens.
#include <algorithm>

#include <wx/button.h>
#include <wx/statusbr.h>

#include "SceneFrameGuiSupport.h"
#include "ScreenShotSupport.h"
#include "VrnDspAnimGraph.h"
#include "VrnDspAnimMngrHost.h"
#include "VrnDspAnimMngrMainPanel.h"
#include "VrnDspAnimMngrOglWindow.h"
#include "VrnDspAnimMngrPanel.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspPanelAnimation.h"
#include "VrnDspStatusBar.h"
#include "vp.h"

namespace
{

// Opens the animation manager over a scene with one point and checks it from three sides: the
// pixels its graph window draws, the mouse calls that drag a strip, and the buttons of its side
// panel. Commands 261, 262 and 263 open it for a single object, for all objects and for the window
// properties, and the enabled buttons follow that choice. Pixel checks need KeepPixels set before
// Render, and they read a buffer whose rows run from the bottom up. Closing the test play is
// completed by pending events, so those tests flush before they look at the result.
class AnimManagerGuiTest : public SceneFrameGuiTest
{
  protected:
    // A point with key frames at t = 0 (x = 0) and t = 1 (x = 2).
    VrnDspDbObjectClass *KeyFramedPoint(const char *Name)
    {
        // The same key structure is added twice, so the second key differs from the first only in
        // its time and its x move. The key list is local to this function, and writing it to the
        // object is what makes the animation last beyond the return.
        VrnDspDbObjectClass *object = InsertPoint(Name);
        VrnDspKeyFrameAnimClass keys("transform", object);
        VrnDspAnimKeyFrameStruct key;
        keys.AddKeyFrame(key, nullptr, true);
        key.Time = 1.0;
        key.MoveX = 2.0;
        keys.AddKeyFrame(key, nullptr, true);
        VrnDspAnimWriteKeyFrames(object, &keys);
        return object;
    }
    VrnDspAnimMngrMainPanelClass *Manager() const { return Frame->Animation().AnimManagerPanel(); }
    // The event is processed before this returns, so a click's direct effects can be checked at
    // once. Only work the handler leaves for later needs a Flush.
    static void Click(wxAnyButton *Button)
    {
        wxCommandEvent event(wxEVT_BUTTON, Button->GetId());
        event.SetEventObject(Button);
        Button->GetEventHandler()->ProcessEvent(event);
    }
    // The colour drawn at normalized drawing coordinates (X, Y), y up.
    static wxColour At(const VrnDspAnimMngrOglWindowClass &Window, double X, double Y)
    {
        // Maps -1..1 onto the pixel columns: with 200 columns, X = 0.5 gives 150. X = 1 would give
        // 200, one past the last column, so the clamp brings it to 199.
        const int px = std::clamp(static_cast<int>((X + 1.0) / 2.0 * Window.PixelsWidth), 0,
                                  Window.PixelsWidth - 1);
        const int py = std::clamp(static_cast<int>((Y + 1.0) / 2.0 * Window.PixelsHeight), 0,
                                  Window.PixelsHeight - 1);
        // Three bytes per pixel, row by row. In a buffer 200 wide, column 5 of row 2 starts at
        // byte (2 * 200 + 5) * 3 = 1215. The cast keeps the product out of int range trouble.
        const unsigned char *p = &Window.Pixels[(static_cast<size_t>(py) * Window.PixelsWidth + px) * 3];
        return wxColour(p[0], p[1], p[2]);
    }
    // Copies the kept pixels into an image with the rows reversed, since an image has its first
    // row at the top: y = 0 reads row PixelsHeight - 1.
    static wxImage Picture(const VrnDspAnimMngrOglWindowClass &Window)
    {
        wxImage image(Window.PixelsWidth, Window.PixelsHeight);
        for (int y = 0; y < Window.PixelsHeight; y++)
            for (int x = 0; x < Window.PixelsWidth; x++) {
                const unsigned char *p =
                    &Window.Pixels[(static_cast<size_t>(Window.PixelsHeight - 1 - y) * Window.PixelsWidth + x) * 3];
                image.SetRGB(x, y, p[0], p[1], p[2]);
            }
        return image;
    }
};

TEST_F(AnimManagerGuiTest, SelectedObjectShowsItsTransformStripAndTheTimeLine)
{
    VrnDspDbObjectClass *ball = KeyFramedPoint("Ball");
    Run(261);
    ASSERT_NE(Manager(), nullptr);
    VrnDspAnimGraphClass *graph = Manager()->GetGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetItemNames(), std::vector<std::string>{"Transform"});
    EXPECT_EQ(Manager()->Object, ball);
    Flush();

    Frame->Animation().SetAnimationTime(0.5);
    VrnDspAnimMngrOglWindowClass &window = *Manager()->GraphWindow;
    window.FitTimeRange();
    EXPECT_DOUBLE_EQ(window.TMin, 0.0);
    EXPECT_DOUBLE_EQ(window.TMax, 1.0);
    // Must be set before Render, since the size and colour checks below read the pixels kept by
    // that drawing.
    window.KeepPixels = true;
    window.Render(false);
    ASSERT_GT(window.PixelsWidth, 100);
    ASSERT_GT(window.PixelsHeight, 50);
    SaveScreenshot(Picture(window), "anim_manager_graph.png");
    // Row 0 spans drawing y 0.6..0.8; the strip runs from x(0) = -0.6 to x(1) = 0.9,
    // yellow at its start fading to black at its end.
    const wxColour start = At(window, -0.57, 0.7), end = At(window, 0.87, 0.7);
    // The axis is 1.5 drawing units long, so the samples 0.03 inside each end lie at 2% and 98% of
    // the strip. The colours there are almost, but not exactly, the end colours, hence limits
    // instead of equality. Height 0.7 is the middle of the row.
    EXPECT_GT(start.Red(), 200);
    EXPECT_GT(start.Green(), 200);
    EXPECT_LT(start.Blue(), 60);
    EXPECT_LT(end.Red() + end.Green() + end.Blue(), 60);
    // The half-transparent red line at x(0.5) = 0.15 over the blue background.
    const wxColour line = At(window, 0.15, 0.9), background = At(window, 0.5, 0.9);
    // Both samples are taken at height 0.9, above the strip's row, so the strip's own colours
    // cannot affect them. The red of the line is mixed with the blue behind it, so its limit is
    // well below full red.
    EXPECT_GT(line.Red(), 90);
    EXPECT_LT(line.Green(), 40);
    EXPECT_LT(background.Red(), 40);
    EXPECT_GT(background.Blue(), 200);

    // Dragging the strip's body a tenth of the axis shifts the key frames a tenth of the range.
    const int width = window.GetClientSize().x, height = window.GetClientSize().y;
    const int x0 = static_cast<int>((0.1 + 1.0) / 2.0 * width);
    // Mouse y grows downwards while drawing y grows upwards, so the row at 0.7 is found at -0.7:
    // 15% of the height from the top.
    const int rowY = static_cast<int>((-0.7 + 1.0) / 2.0 * height); // mouse y of row 0
    window.MouseAt(x0, rowY, true, true, false, false);
    // A move of 0.15 is a tenth of the 1.5-unit axis, and the window is 2 units wide, hence the
    // division by 2. Over a time range of 1 that shifts both keys by 0.1, from 0 and 1 to 0.1 and
    // 1.1; the tolerance absorbs rounding to whole mouse pixels.
    window.MouseAt(x0 + static_cast<int>(0.15 / 2.0 * width), rowY, true, false, true, false);
    const std::vector<double> times = VrnDspAnimStoredKeyTimes(ball);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 0.1, 0.01);
    EXPECT_NEAR(times[1], 1.1, 0.01);
}

TEST_F(AnimManagerGuiTest, ButtonsFollowTheViewAndTheTestToggle)
{
    KeyFramedPoint("Ball");
    Run(262);
    ASSERT_NE(Manager(), nullptr);
    // The reference is taken once and read again after the switch to the window properties view,
    // so the test relies on the manager keeping this panel when its view changes.
    VrnDspAnimMngrPanelClass &buttons = *Manager()->ButtonPanel;
    EXPECT_FALSE(buttons.CreateTransformButton->IsEnabled());
    EXPECT_FALSE(buttons.CreatePropButton->IsEnabled());
    Run(263);
    EXPECT_FALSE(buttons.CreateTransformButton->IsEnabled());
    EXPECT_TRUE(buttons.CreatePropButton->IsEnabled());

    EXPECT_EQ(buttons.TestButton->GetLabel(), "Test Animation");
    Click(buttons.TestButton);
    EXPECT_NE(Frame->Animation().AnimationPanelPage(), nullptr);
    EXPECT_EQ(buttons.TestButton->GetLabel(), "Stop Animation");
    Click(buttons.TestButton);
    // The animation page is gone only after pending events have run, so it must not be checked
    // right after the click.
    Flush();
    EXPECT_EQ(Frame->Animation().AnimationPanelPage(), nullptr);
    EXPECT_EQ(buttons.TestButton->GetLabel(), "Test Animation");
}

TEST_F(AnimManagerGuiTest, CreateAnimOpensTheKeyFrameEditorButNotWhilePlaying)
{
    VrnDspDbObjectClass *ball = InsertPoint("Ball");
    Run(261);
    ASSERT_NE(Manager(), nullptr);
    VrnDspAnimMngrPanelClass &buttons = *Manager()->ButtonPanel;
    ASSERT_TRUE(buttons.CreateTransformButton->IsEnabled());

    // Evaluating the animation at one time is enough to make it active, without opening the test
    // panel. While it is active the create button must only report and must open no transform
    // panel.
    Frame->Animation().EvalAnimationAt(0.25, nullptr, nullptr);
    ASSERT_TRUE(Frame->Animation().IsAnimationActive());
    Click(buttons.CreateTransformButton);
    EXPECT_NE(General().find("Cannot create new animation curve while \"Test Animation\" active."),
              std::string::npos);
    EXPECT_EQ(Frame->TransformPanel(), nullptr);

    Frame->Animation().EndAnimation();
    Click(buttons.CreateTransformButton);
    EXPECT_TRUE(Frame->TransformPanelInAnimationMode());
    EXPECT_FALSE(ball->IsVisible()) << "the object is hidden behind its key-frame ghosts";

    // A test play shows the object itself; stopping gives the ghosts back.
    Click(buttons.TestButton);
    ASSERT_NE(Frame->Animation().AnimationPanelPage(), nullptr);
    EXPECT_TRUE(ball->IsVisible());
    Click(buttons.TestButton);
    Flush();
    EXPECT_EQ(Frame->Animation().AnimationPanelPage(), nullptr);
    EXPECT_FALSE(ball->IsVisible());
}

TEST_F(AnimManagerGuiTest, ActionsShowTheirDescriptionOnTheStatusBar)
{
    KeyFramedPoint("Ball");
    Run(261);
    ASSERT_NE(Manager(), nullptr);
    Frame->Panes().StatusBar->SetStatusText("", 0);
    Manager()->GraphWindow->DoAction(kVrnDspAnimanFixedDomain);
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(0), "Fix the animation time domain");
    Manager()->GraphWindow->DoAction(kVrnDspAnimanShowAll);
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(0), "Show all the animations");
    // The action does more than describe itself: the graph was opened for a single object and must
    // now list all objects.
    EXPECT_EQ(Manager()->GetGraph()->GetKind(), kVrnDspAnimGraphAllObjects);
}

} // namespace
