// The GUI state on the real frame: tool bars placed from the positions text,
// the state saved by command 120 and applied by a new frame, the testing
// state of command 188, and the cameras of the first start.
#include "FrameGuiSupport.h"

#include <cstring>
#include <filesystem>

#include <wx/aui/aui.h>
#include <wx/toolbar.h>

#include "OglWindow.h"
#include "RecordingFrameServices.h"
#include "VrnDspCameraImage.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspGuiStateRecords.h"

namespace
{

class GuiStateTest : public FrameGuiTest
{
  protected:
    // Defines four bars, found by the tests as panes A to D. A and C hold the save command, B and
    // D the help command.
    std::string ConfigText() const override
    {
        return "SplashScreen FALSE\nToolBarActive TRUE\n"
               "ToolBarsBinding \"TOOLBAR A\" \"\" \"VRN_DSP_SAVE\" \"\" \"TOOLBAR B\" \"\" "
               "\"VRN_DSP_HELP\" \"\" \"TOOLBAR C\" \"\" \"VRN_DSP_SAVE\" \"\" "
               "\"TOOLBAR D\" \"\" \"VRN_DSP_HELP\" \"\"\n";
    }
    // An unknown name yields the manager's shared empty pane, so check IsOk() before relying on
    // the other values.
    wxAuiPaneInfo &Pane(const char *Name) { return Frame->Panes().MainManager->GetPane(Name); }
    wxWindow *Bar(const char *Name) { return Pane(Name).window; }
    // Configuration keys have to be set before this call, which reads them. The flush lets pending
    // events finish, so that positions and views can be checked afterwards.
    void Apply()
    {
        Frame->ApplyGuiConfig();
        Flush();
    }
    // The next start, with the GUI state applied.
    void RestartFrame()
    {
        // The qualified name reaches the base version; a plain call would recurse without end.
        FrameGuiTest::RestartFrame();
        Apply();
    }
    std::string GuiFile() const { return Folder.Path + "/.config/Kelmo/KelmoGui64.cfg"; }
};

TEST_F(GuiStateTest, ToolBarsTakeTheirStoredRowsInTheOrderOfTheirPositions)
{
    // The last number of each bar is its position. C has 0 and comes first; A and B share 3 and
    // keep the order of the text, which gives C, A, B.
    VrnDspSetGuiKeyText(VrnDspGuiConfig().ToolBarsPositions, "A 1 3 B 1 3 C 1 0 ");
    Apply();
    for (const char *name : {"A", "B", "C"}) {
        SCOPED_TRACE(name);
        // Ends the test on a missing bar, whose empty pane record would make the checks below
        // meaningless.
        ASSERT_TRUE(Pane(name).IsOk());
        EXPECT_TRUE(Pane(name).IsShown());
        EXPECT_TRUE(Pane(name).IsToolbar());
        EXPECT_EQ(Pane(name).dock_direction, wxAUI_DOCK_LEFT);
        EXPECT_EQ(Pane(name).dock_row, 1);
    }
    // The docking manager's layout turns the renumbered places 0, 1, 2 into
    // offsets along the row; their order is what stays.
    EXPECT_EQ(Pane("C").dock_pos, 0);
    EXPECT_LT(Pane("C").dock_pos, Pane("A").dock_pos);
    EXPECT_LT(Pane("A").dock_pos, Pane("B").dock_pos);
    EXPECT_FALSE(Pane("D").IsShown()) << "a bar the text does not name is hidden";
    // What a person sees: the three bars one below the other, C on top.
    const int c = Bar("C")->GetScreenPosition().y, a = Bar("A")->GetScreenPosition().y,
              b = Bar("B")->GetScreenPosition().y;
    // Screen coordinates grow downwards, so the smaller y is the higher bar.
    EXPECT_LT(c, a);
    EXPECT_LT(a, b);
    EXPECT_EQ(Bar("C")->GetScreenPosition().x, Bar("B")->GetScreenPosition().x);

    const std::string encoded = Frame->EncodeToolBarPositions();
    // The offsets depend on the sizes of the bars, so they are read from the panes; just C's 0 is
    // fixed. The text runs from A to D whatever the order on screen, gives the hidden D a 0 where
    // the others have 1, and ends with a space.
    const std::string expected = "A 1 " + std::to_string(Pane("A").dock_pos) + " B 1 " +
                                 std::to_string(Pane("B").dock_pos) + " C 1 0 D 0 " +
                                 std::to_string(Pane("D").dock_pos) + " ";
    EXPECT_EQ(encoded, expected);
}

TEST_F(GuiStateTest, FirstStartHidesEveryBarAndShowsTheScenesFirstCamera)
{
    // No positions text was set, which is what makes this a first start.
    Apply();
    for (const char *name : {"A", "B", "C", "D"})
        EXPECT_FALSE(Pane(name).IsShown()) << name;
    ASSERT_EQ(Frame->Views().size(), 1u);
    VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    // at() throws on an empty list, and the cast gives null if the first child is not a camera.
    auto *first = dynamic_cast<VrnDspDbObjectCameraClass *>(scene->Cameras->Children.at(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Frame->Database().CurrentCamera, first);
    VrnDspCameraParamsStruct shown{};
    Frame->Views()[0]->GetCamera(&shown);
    // The tolerance leaves room for rounding between the camera set on the view and the one read
    // back.
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(shown.EyePos[i], first->Params.EyePos[i], 1e-9);
}

TEST_F(GuiStateTest, SavedStateComesBackInTheNextSession)
{
    Apply();
    Frame->SetWindowsArrangement(2);
    Flush();
    ASSERT_EQ(Frame->Views().size(), 2u);
    // A first start hides the bars, so showing them here makes their return after the restart a
    // real sign of restored state.
    Frame->ShowToolBars(true);
    // 17.5, like 0.75 below, is exact in binary, so the value can be compared for equality after
    // the restart.
    Frame->Database().GridShadowSettings.FixedPlaneSize = 17.5;
    Frame->Views()[1]->Props().BgClr.Red = 12;
    Frame->Views()[1]->Props().DepthCueDnsty.Value = 0.75;
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    camera.EyePos[0] = 3.0, camera.EyePos[1] = -4.0, camera.EyePos[2] = 12.0;
    camera.FarClip = 44.0;
    camera.Perspective = 1;
    Frame->Views()[1]->SetCameraAndClipping(camera);
    // Reads the camera back from the view, so the later comparison is with what the view really
    // held when the state was saved, not with what it was given.
    VrnDspCameraParamsStruct saved{};
    Frame->Views()[1]->GetCamera(&saved);
    // Taken before the save, to compare with both the stored key and the restarted frame.
    const std::string positions = Frame->EncodeToolBarPositions();

    Frame->ExecuteAction(120, 0, nullptr);
    ASSERT_TRUE(std::filesystem::exists(GuiFile()));
    // This reference is used again after the restart, so the test relies on the settings outliving
    // the frame.
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    EXPECT_EQ(gui.GridShadowPanel, nullptr) << "images are dropped once written";
    EXPECT_EQ(gui.CameraPropertiesOgl, nullptr);
    // The comparison below builds a string from this pointer, which must not be null.
    ASSERT_NE(gui.ToolBarsPositions, nullptr);
    EXPECT_EQ(positions, gui.ToolBarsPositions);
    // The stored setup number is the arrangement chosen above.
    EXPECT_EQ(gui.OglSetup, 2);

    // Replaces the frame, so views must be fetched again from Frame; pointers from before are no
    // longer valid.
    RestartFrame();
    ASSERT_EQ(Frame->Views().size(), 2u);
    EXPECT_EQ(Frame->Database().GridShadowSettings.FixedPlaneSize, 17.5);
    EXPECT_EQ(Frame->Views()[1]->Props().BgClr.Red, 12);
    EXPECT_EQ(Frame->Views()[1]->Props().DepthCueDnsty.Value, 0.75);
    VrnDspCameraParamsStruct read{};
    Frame->Views()[1]->GetCamera(&read);
    // Comparing the hex images covers every encoded value at once and without tolerance.
    EXPECT_EQ(VrnDspCameraParamsToHex(read), VrnDspCameraParamsToHex(saved));
    // The far clipping distance comes back in the window's properties as well as in the camera.
    EXPECT_EQ(Frame->Views()[1]->Props().ClipPlnFar.Value, 44.0);
    EXPECT_EQ(Frame->Database().CurrentCamera, nullptr) << "stored cameras, no scene camera";
    for (const char *name : {"A", "B", "C", "D"})
        EXPECT_TRUE(Pane(name).IsShown()) << name;
    EXPECT_EQ(Frame->EncodeToolBarPositions(), positions);
    EXPECT_EQ(gui.OpenGLWinPanels, nullptr) << "applied keys are emptied";
}

TEST_F(GuiStateTest, AShortCameraImageGivesTheWindowTheDefaultCamera)
{
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    // Marks the stored camera: if the cut image were accepted, the eye would stand at z = 30.
    camera.EyePos[2] = 30.0;
    const std::string image = VrnDspCameraParamsToHex(camera);
    // Cuts the last two of 272 hex digits, which is one byte. The length check must reject the
    // whole image, not decode the part that is there.
    VrnDspSetGuiKeyList(VrnDspGuiConfig().CameraPropertiesOgl, {image.substr(0, 270)});
    Apply();
    EXPECT_NE(General().find("Inconsistent decoded configuration data (Camera Properties) ignored. "
                             "272 expected, found 270"),
              std::string::npos);
    VrnDspCameraParamsStruct shown{};
    Frame->Views()[0]->GetCamera(&shown);
    const VrnDspCameraParamsStruct defaults = VrnDspCameraParamsDefault();
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(shown.EyePos[i], defaults.EyePos[i], 1e-9);
}

TEST_F(GuiStateTest, WindowsWithoutAStoredEntryKeepTheirState)
{
    // Set before applying, so that two views exist while the list of cameras below has one entry.
    VrnDspGuiConfig().OglSetup = 2;
    Apply();
    ASSERT_EQ(Frame->Views().size(), 2u);
    VrnDspCameraParamsStruct kept = VrnDspCameraParamsDefault();
    kept.EyePos[0] = 5.0, kept.EyePos[1] = 6.0, kept.EyePos[2] = 7.0;
    Frame->Views()[1]->SetCameraAndClipping(kept);
    VrnDspCameraParamsStruct stored = VrnDspCameraParamsDefault();
    stored.EyePos[0] = 0.0, stored.EyePos[1] = -7.0, stored.EyePos[2] = 2.0;
    // Entries go to the windows by index: this one belongs to view 0, and view 1 has none.
    const std::vector<std::string> images = {VrnDspCameraParamsToHex(stored)};
    Frame->DecodeCameraProps(&images);
    VrnDspCameraParamsStruct first{}, second{};
    Frame->Views()[0]->GetCamera(&first);
    Frame->Views()[1]->GetCamera(&second);
    EXPECT_NEAR(first.EyePos[1], -7.0, 1e-9);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(second.EyePos[i], kept.EyePos[i], 1e-9) << "no entry: the camera stays";
    // A camera from a stored image is no object of the scene, so no scene camera stays current.
    EXPECT_EQ(Frame->Database().CurrentCamera, nullptr);
}

TEST_F(GuiStateTest, TestingStatePlacesTheFrameAndTheCamera)
{
    Apply();
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    // These keys are set after the state was applied, because command 188 reads them when it runs.
    gui.TestingAppWidth = 900;
    gui.TestingAppHeight = 700;
    gui.TestingAppPositionX = 20;
    gui.TestingAppPositionY = 30;
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    camera.EyePos[0] = 5.0, camera.EyePos[1] = 0.0, camera.EyePos[2] = 0.0;
    camera.FieldOfView = 30.0;
    VrnDspSetGuiKeyText(gui.TestingCameraPropertiesOgl, VrnDspCameraParamsToHex(camera));
    Frame->ExecuteAction(188, 0, nullptr);
    // Moving and resizing a top-level window takes effect through events, which must be handled
    // before size and position are read.
    Flush();
    EXPECT_EQ(Frame->GetSize(), wxSize(900, 700));
    EXPECT_EQ(Frame->GetPosition(), wxPoint(20, 30));
    ASSERT_EQ(Frame->Views().size(), 1u);
    VrnDspCameraParamsStruct shown{};
    Frame->Views()[0]->GetCamera(&shown);
    EXPECT_NEAR(shown.EyePos[0], 5.0, 1e-9);
    // The camera's field of view also has to reach the window's own angle property.
    EXPECT_EQ(Frame->Views()[0]->Props().PerspAngle.Value, 30.0);
}

} // namespace
