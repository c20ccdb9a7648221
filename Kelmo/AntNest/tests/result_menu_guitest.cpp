// A right click on a function on the canvas offers its result object's
// "OGL Obj Properties", and each entry reaches that object through the
// program's own dialogs (answered from the test queue, never waiting).
#include "GlHeaders.h"

#include <fstream>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "AntNestFunctionFixture.h"
#include "BaseTestSupport.h"
#include "VrnDspANDialogs.h"
#include "VrnDspANOglWindow.h"
#include "VrnDspConfig.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspKeyText.h"
#include "VrnDspTestMode.h"
#include "WxGuiSuite.h"
#include "attr.h"

namespace
{

constexpr int kAntNestWindow = 0x10;

class ResultMenuCanvasTest : public WxGuiSuiteOn<AntNestFunctionTest>
{
  protected:
    void SetUp() override
    {
        WxGuiSuiteOn<AntNestFunctionTest>::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        VrnDspANSetServices(&Dialogs);
        static char name[] = "kelmo_antnest_guitests";
        static char *argv[] = {name, nullptr};
        VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(1, argv, nullptr));
        VrnDspGetConfig()->KeyTable().Set(kVrnDspKeyMouseRightClick, kAntNestWindow,
                                          kVrnDspANPopupAction);
        Frame = new wxFrame(nullptr, wxID_ANY, "Ant Nest");
        Frame->SetClientSize(400, 300);
        Canvas = new VrnDspANOglWindowClass(Frame, wxPoint(0, 0), wxSize(400, 300));
        VrnDspANSetCanvas(Canvas);
        Frame->Show();
        Flush();
        ASSERT_TRUE(Canvas->HasContext());
    }
    void TearDown() override
    {
        VrnDspANSetCanvas(nullptr);
        if (Frame != nullptr)
            Frame->Destroy();
        Flush();
        VrnDspSetConfig(nullptr);
        VrnDspANSetServices(nullptr);
        WxGuiSuiteOn<AntNestFunctionTest>::TearDown();
    }
    void Mouse(wxEventType Type, int X, int Y)
    {
        wxMouseEvent event(Type);
        event.SetEventObject(Canvas);
        event.m_x = X;
        event.m_y = Y;
        Canvas->GetEventHandler()->ProcessEvent(event);
    }
    // The pointer rests on the component (the canvas selects what is under
    // it when idle), then the right button is clicked there.
    void RightClickOn(const VrnDspANComponentClass *Component)
    {
        const VrnDspANPoint2 at = Canvas->SceneToWindow((Component->Left + Component->Right) / 2,
                                                        (Component->Top + Component->Bottom) / 2);
        const int x = static_cast<int>(at[0]), y = Canvas->Height - static_cast<int>(at[1]);
        Mouse(wxEVT_MOTION, x, y);
        wxIdleEvent idle;
        Canvas->GetEventHandler()->ProcessEvent(idle);
        Mouse(wxEVT_RIGHT_DOWN, x, y);
        Mouse(wxEVT_RIGHT_UP, x, y);
    }

    VrnDspANDialogServices Dialogs;
    wxFrame *Frame = nullptr;
    VrnDspANOglWindowClass *Canvas = nullptr;
};

} // namespace

TEST_F(ResultMenuCanvasTest, TheSubmenuOfAClickedFunctionDrivesItsObjectThroughTheDialogs)
{
    VrnDspANSceneClass &scene = Canvas->Scene;
    scene.InsertX = 40;
    scene.InsertY = 250;
    VrnDspANComponentFuncClass *point = scene.AddFunctionComponent(&Rows[0]);
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(point->HasResult());
    VrnDspDbObjectClass *object = SceneObject(point->ResultName);
    ASSERT_NE(object, nullptr);

    {
        StderrCapture shown;
        RightClickOn(point);
        const std::string text = shown.Text();
        EXPECT_EQ(Canvas->LastAction, kVrnDspANPopupAction);
        EXPECT_EQ(scene.FirstSelected(), point);
        EXPECT_NE(text.find("Ant Nest menu: Delete\nDuplicate\nDuplicate With Parameters\n"
                            "Disconnect All Parameters\nOGL Obj Properties > RGB\n"
                            "OGL Obj Properties > Transparency\nOGL Obj Properties > Line Width\n"
                            "OGL Obj Properties > Texture\nOGL Obj Properties > Generic\n"),
                  std::string::npos)
            << text;
    }

    // RGB through the colour chooser.
    VrnDspTestMode::QueueAnswer("10,200,30");
    Canvas->RunMenu(kVrnDspANMenuResultColour, false);
    const VrnDspAnimatableRGBAClass &front = object->OglProps->FFaceClr;
    EXPECT_EQ((std::vector<int>{front.Red, front.Green, front.Blue}),
              (std::vector<int>{10, 200, 30}));
    int red = 0, green = 0, blue = 0;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(object->KernelObj, &red, &green, &blue));
    EXPECT_EQ(green, 200);

    // Transparency and line width through the real-number prompt.
    VrnDspTestMode::QueueAnswer("0.75");
    Canvas->RunMenu(kVrnDspANMenuResultTransparency, false);
    EXPECT_DOUBLE_EQ(object->OglProps->ObjTransp.Value, 0.75);
    VrnDspTestMode::QueueAnswer("text:4"); // a bare whole number would press button 4
    Canvas->RunMenu(kVrnDspANMenuResultLineWidth, false);
    EXPECT_DOUBLE_EQ(object->OglProps->LineWidth.Value, 4.0);

    // Texture through the file dialog, which asks for a file that exists.
    TempFolder folder;
    const std::string image = folder.Path + "/wood.png";
    std::ofstream(image) << "not read here";
    VrnDspTestMode::QueueAnswer(image);
    Canvas->RunMenu(kVrnDspANMenuResultTexture, false);
    const char *texture = AttrIDGetObjectStrAttrib(object->KernelObj, VRN_DSP_ATTR_TEXTURE);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(std::string(texture), image);
    EXPECT_EQ(front.Red, 255);

    // Generic: the attribute dialog opens on this object and, unanswered,
    // closes without waiting.
    StderrCapture shown;
    Canvas->RunMenu(kVrnDspANMenuResultAttributes, false);
    const std::string text = shown.Text();
    EXPECT_NE(text.find("Advance Object Attributes: " + object->GetName()), std::string::npos)
        << text;
}
