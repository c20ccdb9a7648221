// The frame's views on the real main frame: window arrangements, the
// default scene, view presets, picking through the handler stacks, the
// render loop and the recently-used-icons bar.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/panel.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "FrameGuiSupport.h"
#include "OglOffscreenWindow.h"
#include "OglWindow.h"
#include "VrnDspBindings.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFrameObjects.h"
#include "VrnDspFrameTreeStyling.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspTreePanes.h"
#include "VrnDspPanelMdlrUpdater.h"
#include "VrnDspSelectionList.h"
#include "VrnDspStatusBar.h"
#include "VrnMdlrInputServices.h"
#include "VrnMdlrSceneObjects.h"
#include "VrnMdlrSceneQueries.h"
#include "VrnMdlrCameraServices.h"
#include "VrnMdlrViewServices.h"
#include "prim.h"

namespace
{

// These fixtures start with a configured frame that has no scene view yet. A test calls Apply,
// SetWindowsArrangement or ViewDownZ itself, and the failure test for the view services relies on
// calling none of them. Derived fixtures add configuration lines through ExtraConfig and build
// their own starting state in SetUp.
class ViewsGuiTest : public FrameGuiTest
{
  protected:
    std::string ConfigText() const override
    {
        // The extra lines are appended straight after the last newline here, so an override of
        // ExtraConfig starts at a fresh line and needs no leading newline. The directory is
        // quoted, which keeps a path with spaces in one piece.
        return std::string("SplashScreen FALSE\nAppObjectsDir \"") + KELMO_OBJECTS_DIR + "\"\n" +
               ExtraConfig();
    }
    // The hook for derived fixtures: the text must be complete lines ending in a newline. Empty
    // means just the two settings of ConfigText.
    virtual std::string ExtraConfig() const { return ""; }

    // The frame as the program applies its GUI state: a scene and one view.
    void Apply()
    {
        Frame->ApplyGuiConfig();
        // Applying the state leaves events pending; they are worked off here so that a test sees
        // the settled window layout and not one halfway through.
        Flush();
    }

    // Turns the dock side of a named pane into a word, so that a whole arrangement compares as one
    // list of strings and a failure prints readably. A pane that does not exist gives "none"; the
    // top and left sides both give "other", which no test expects.
    std::string PaneDirection(const char *Name)
    {
        // For an unknown name the manager returns a reference to an invalid pane instead of
        // failing, so IsOk has to be asked before the dock direction means anything.
        wxAuiPaneInfo &pane = Frame->Panes().GraphicsManager->GetPane(Name);
        if (!pane.IsOk())
            return "none";
        switch (pane.dock_direction) {
        case wxAUI_DOCK_CENTER:
            return "centre";
        case wxAUI_DOCK_BOTTOM:
            return "bottom";
        case wxAUI_DOCK_RIGHT:
            return "right";
        default:
            return "other";
        }
    }

    // Looks the scene up at each call. After a command that makes a new scene the result is a
    // different object, so a test that needs the earlier one keeps its own pointer, as the
    // new-scene test does with its first scene.
    VrnDspDbObjectSceneClass *Scene() { return Frame->Database().GetActiveScene(); }

    // The frame applied, its view looking down the z axis from (0, 0, 10)
    // at the origin, y up; null without a view.
    gr::OglWindow *ViewDownZ()
    {
        // The state has to be applied first, because this is what gives the frame its view; before
        // it FindOglWindow has nothing to return.
        Apply();
        gr::OglWindow *view = Frame->FindOglWindow(true);
        if (view == nullptr)
            return nullptr;
        // The record is read from the view and then changed in part. Eye, target and up vector are
        // replaced, while the fields not named below keep the values the view had.
        VrnDspCameraParamsStruct camera;
        view->GetCamera(&camera);
        camera.EyePos[0] = camera.EyePos[1] = 0.0, camera.EyePos[2] = 10.0;
        camera.LookAt[0] = camera.LookAt[1] = camera.LookAt[2] = 0.0;
        camera.UpVec[0] = camera.UpVec[2] = 0.0, camera.UpVec[1] = 1.0;
        view->SetCamera(camera);
        // The first scene camera that the GUI state switches to clips close
        // to its target; these views see the whole scene around the origin.
        view->Props().ClipPlnNear.Value = -10.0;
        view->Props().ClipPlnFar.Value = 10.0;
        return view;
    }
};

// ---- graphics windows

TEST_F(ViewsGuiTest, ArrangementsGiveTheirWindowsAndPlaces)
{
    // Each case starts from the layout the previous one left, so the order covers growing (1 to 4
    // windows), shrinking (4 to 2), moving a pane with the count unchanged (code 2 to code 3,
    // bottom to right) and shrinking back to a single window.
    const struct {
        int Code;
        size_t Windows;
        std::vector<std::string> Places; // of panes Opengl1 to Opengl4
    } cases[] = {
        {1, 1, {"centre", "none", "none", "none"}},
        {4, 4, {"centre", "centre", "right", "right"}},
        {2, 2, {"centre", "bottom", "none", "none"}},
        {3, 2, {"centre", "right", "none", "none"}},
        {1, 1, {"centre", "none", "none", "none"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);
        Frame->SetWindowsArrangement(c.Code);
        // (The pointer entering a view later makes that one active.)
        for (gr::OglWindow *view : Frame->Views())
            EXPECT_FALSE(view->IsActive()) << "no window is active after a change";
        // The activity check above comes before this, since working off events may deliver a
        // pointer movement that activates a view. The counts and places are read after it, when
        // the layout has settled.
        Flush();
        EXPECT_EQ(Frame->Views().size(), c.Windows);
        EXPECT_EQ(Frame->WindowSetup(), c.Code);
        // Four names are asked for in each case, even when fewer windows are expected. A pane left
        // behind by a larger arrangement then shows up as a place where "none" should stand.
        std::vector<std::string> places;
        for (const char *name : {"Opengl1", "Opengl2", "Opengl3", "Opengl4"})
            places.push_back(PaneDirection(name));
        EXPECT_EQ(places, c.Places);
    }
}

TEST_F(ViewsGuiTest, AFifthWindowIsRefused)
{
    Frame->SetWindowsArrangement(4);
    Flush();
    // Refusal means a null result, a message in the log and an unchanged set of views, so a caller
    // can go on with the four it has.
    EXPECT_EQ(Frame->AddOglWindow(), nullptr);
    EXPECT_EQ(Frame->Views().size(), 4u);
    EXPECT_NE(General().find("Currently only upto 4 openGl windows can be opened."), std::string::npos);
}

TEST_F(ViewsGuiTest, ReducingKeepsTheActiveWindowOrFailsWhenAllAreActive)
{
    Frame->SetWindowsArrangement(4);
    Flush();
    // The third of four views is taken on purpose: reducing by dropping windows from the end, or
    // by keeping the first one, would lose it. The comparison by pointer below shows that the same
    // window survives and is not made anew.
    gr::OglWindow *kept = Frame->Views()[2];
    Frame->ViewFrame().SetActiveOglWindow(kept->GetId());
    Frame->SetWindowsArrangement(1);
    Flush();
    ASSERT_EQ(Frame->Views().size(), 1u);
    EXPECT_EQ(Frame->Views()[0], kept);

    Frame->SetWindowsArrangement(2);
    Flush();
    // With two views and both active there is no inactive one to give up, so going down to one
    // window cannot be done. The arrangement then fails as a whole: both views stay and a message
    // is logged.
    for (gr::OglWindow *view : Frame->Views())
        view->SetActive(true);
    Frame->SetWindowsArrangement(1);
    EXPECT_EQ(Frame->Views().size(), 2u);
    EXPECT_NE(General().find("Failed to reduce number of OGL windows."), std::string::npos);
}

TEST_F(ViewsGuiTest, ArrangementCommandAnswersZeroAndSetsTheNextCode)
{
    int kind = 0;
    VrnDspActionArgStruct query{};
    // The argument carries its value as raw bytes, hence the memcpy in both directions. The 77 put
    // in beforehand makes sure that the 0 read back was written by the command and was not simply
    // there already.
    query.Query = true;
    int32_t value = 77;
    std::memcpy(query.Value, &value, sizeof(value));
    Frame->ExecuteAction(133, &kind, &query);
    std::memcpy(&value, query.Value, sizeof(value));
    EXPECT_EQ(value, 0);
    VrnDspActionArgStruct set{};
    // The command counts from zero while SetWindowsArrangement counts from one: 3 here gives the
    // four windows of code 4.
    value = 3; // the fourth arrangement
    std::memcpy(set.Value, &value, sizeof(value));
    Frame->ExecuteAction(133, &kind, &set);
    Flush();
    EXPECT_EQ(Frame->Views().size(), 4u);
}

TEST_F(ViewsGuiTest, FullScreenTakesTheActiveWindowAndGivesItBack)
{
    // No events are worked off between this and the first full-screen request. A pointer resting
    // over a view could otherwise activate it, and the request would then find a window to take.
    Frame->SetWindowsArrangement(2);
    Frame->SetFullScreenWindow(true); // no window active: nothing happens
    EXPECT_EQ(Frame->GetFullScreenFrame(), nullptr);
    // The second view is used because its place differs from the default: it docks at the bottom,
    // so the last check of the test can tell whether it returned to its own pane or merely to the
    // centre.
    gr::OglWindow *view = Frame->Views()[1];
    Frame->ViewFrame().SetActiveOglWindow(view->GetId());
    Frame->SetFullScreenWindow(true);
    Flush();
    ASSERT_NE(Frame->GetFullScreenFrame(), nullptr);
    // The view itself moves: its parent becomes the full-screen frame, and on leaving it becomes
    // the graphics pane again. Pointers to the view therefore stay good throughout.
    EXPECT_EQ(view->GetParent(), Frame->GetFullScreenFrame());
    EXPECT_TRUE(Frame->IsFullViewMode());
    Frame->SetFullScreenWindow(false);
    Flush();
    EXPECT_EQ(Frame->GetFullScreenFrame(), nullptr);
    EXPECT_EQ(view->GetParent(), Frame->Panes().GraphicsPane);
    EXPECT_FALSE(Frame->IsFullViewMode());
    EXPECT_EQ(PaneDirection("Opengl2"), "bottom");
}

TEST_F(ViewsGuiTest, TheMouseIsOverAViewOnlyWhereOneIs)
{
    Apply();
    gr::OglWindow *view = Frame->Views().at(0);
    wxUIActionSimulator mouse;
    // The simulator takes screen coordinates, so the view's screen position plus half its client
    // size gives its middle. The movement is a real one of the pointer and reaches the frame as
    // events, hence the Flush before each check.
    mouse.MouseMove(view->GetScreenRect().GetPosition() + view->GetClientSize() / 2);
    Flush();
    EXPECT_TRUE(Frame->IsMouseOverOglWindow());
    mouse.MouseMove(Frame->Panes().StatusBar->GetScreenRect().GetPosition() + wxPoint(5, 5));
    Flush();
    EXPECT_FALSE(Frame->IsMouseOverOglWindow());
}

TEST_F(ViewsGuiTest, ModeCursorsAreEightPicturesOf32Pixels)
{
    for (const wxBitmap &image : Frame->GetModeCursorImages()) {
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(32, 32));
    }
    // The pictures differ from one another: each mode shows its own.
    const wxImage first = Frame->GetModeCursorImages()[0].ConvertToImage();
    for (size_t i = 1; i < Frame->GetModeCursorImages().size(); i++) {
        const wxImage other = Frame->GetModeCursorImages()[i].ConvertToImage();
        // The RGB data of a 32 by 32 picture is 3072 bytes. The size check in the first loop has
        // to come before this, as a smaller picture would make the comparison read past its data.
        EXPECT_NE(std::memcmp(other.GetData(), first.GetData(), 32 * 32 * 3), 0) << "mode " << i + 1;
    }
}

// ---- scenes

TEST_F(ViewsGuiTest, NewScenesGetCamerasAndLightsAndOnlyTheFirstTheAxes)
{
    Apply();
    VrnDspDbObjectSceneClass *first = Scene();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Cameras->Children.size(), 2u);
    // rfind with start position 0 is a test for a prefix: it gives 0 just when the name begins
    // with the text. What follows the "@" in a name is left open here.
    EXPECT_EQ(first->Cameras->Children[0]->GetName().rfind("CAMERA1ORTHO_@", 0), 0u);
    EXPECT_EQ(first->Cameras->Children[1]->GetName().rfind("CAMERA2PERSP_@", 0), 0u);
    const auto *perspective = dynamic_cast<VrnDspDbObjectCameraClass *>(first->Cameras->Children[1]);
    ASSERT_NE(perspective, nullptr);
    const VrnDspCameraParamsStruct &p = perspective->Params;
    // Copying the three numbers into a vector compares them together and prints them together on
    // failure. Equality is exact, since these are the stored default parameters, not values that
    // went through a view.
    EXPECT_EQ(std::vector<double>(p.EyePos, p.EyePos + 3), (std::vector<double>{8, 8, 4}));
    EXPECT_EQ(std::vector<double>(p.UpVec, p.UpVec + 3), (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(p.FieldOfView, 45.0);
    EXPECT_EQ(p.Perspective, 1);
    EXPECT_EQ(p.NearClip, 0.5);
    EXPECT_EQ(p.FarClip, 20.0);
    // The saved parameters have to start out equal to the current ones; a new camera would
    // otherwise hold a saved state that it was never in.
    EXPECT_EQ(perspective->SavedParams.EyePos[0], 8.0);

    ASSERT_EQ(first->Lights->Children.size(), 2u);
    // The two lights stand on opposite sides of the origin. In OpenGL's convention a fourth
    // component of 0 places a light infinitely far away, so the first three numbers are a
    // direction and not a point.
    const double positions[2][4] = {{1, 1, 3, 0}, {-1, -1, -3, 0}};
    for (int i = 0; i < 2; i++) {
        const auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(first->Lights->Children[i]);
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->GetName().rfind(i == 0 ? "LIGHT1_@" : "LIGHT2_@", 0), 0u);
        EXPECT_EQ(std::vector<double>(light->Params.Position, light->Params.Position + 4),
                  std::vector<double>(positions[i], positions[i] + 4));
        EXPECT_EQ(light->Params.Ambient.Red, 25);
        EXPECT_EQ(light->Params.Diffuse.Red, 255);
    }
    ASSERT_NE(Frame->Database().Axes, nullptr);

    // The pointer is kept so that the last check can tell the same axes from equal ones loaded a
    // second time.
    VrnDspDbObjectClass *axes = Frame->Database().Axes;
    Frame->ExecuteAction(kVrnDspNewSceneCommand, 0, nullptr);
    VrnDspDbObjectSceneClass *second = Scene();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->Cameras->Children.size(), 2u);
    EXPECT_EQ(second->Lights->Children.size(), 2u);
    EXPECT_EQ(Frame->Database().Axes, axes) << "the second scene loads no axes";
}

TEST_F(ViewsGuiTest, FillingKeepsTheCamerasAndLightsASceneHas)
{
    Apply();
    VrnDspDbObjectSceneClass *scene = Frame->CreateScene(false, nullptr, 1, false);
    ASSERT_NE(scene, nullptr);
    // Giving the scene one camera and no light separates the two decisions. The camera list must
    // come back holding just this one, while the lights still end up as the default two, so one
    // list being filled must not stop the other.
    auto *own = new VrnDspDbObjectCameraClass(nullptr, nullptr, false, true);
    Frame->Database().InsertObject(own, kVrnDspDbKindCamera, scene, kVrnDspNoFunctionId);
    Frame->FillDefaultScene(scene, false);
    EXPECT_EQ(scene->Cameras->Children, (VrnDspDbObjectList{own}));
    EXPECT_EQ(scene->Lights->Children.size(), 2u);
}

TEST_F(ViewsGuiTest, HidingASceneHidesItsAxesAndGrid)
{
    Apply();
    ASSERT_NE(Frame->Database().Axes, nullptr);
    ASSERT_NE(Frame->Database().Grid, nullptr);
    // The grid is switched on first. If it were hidden from the start, the check after hiding the
    // scene would pass without anything having been done.
    Frame->Database().Grid->SetVisible(1, false);
    VrnDspHideObject(Scene(), 0);
    EXPECT_FALSE(Frame->Database().Axes->IsVisible());
    EXPECT_FALSE(Frame->Database().Grid->IsVisible());
    VrnDspShowObject(Scene(), 0);
    EXPECT_TRUE(Frame->Database().Axes->IsVisible());
    EXPECT_TRUE(Frame->Database().Grid->IsVisible());
}

TEST_F(ViewsGuiTest, UnhidingTheLastHiddenSceneLeavesItsAxesAndGridHidden)
{
    Apply();
    Frame->Database().Grid->SetVisible(1, false);
    VrnDspHideObject(Scene(), 0);
    // This command brings the scene back but not what was hidden along with it. It differs from
    // VrnDspShowObject, which in the test above restores the axes and the grid too.
    Frame->ExecuteAction(206, 0, nullptr);
    EXPECT_TRUE(Scene()->IsVisible());
    EXPECT_FALSE(Frame->Database().Axes->IsVisible());
    EXPECT_FALSE(Frame->Database().Grid->IsVisible());
}

TEST_F(ViewsGuiTest, AuxiliaryGeometryHidesAllWhenAnyIsShownElseShowsAll)
{
    Apply();
    VrnDspDbObjectClass *lights = Scene()->Lights.get();
    VrnDspDbObjectClass *cameras = Scene()->Cameras.get();
    lights->SetVisible(0, true);
    cameras->SetVisible(0, true);
    Frame->Database().Axes->SetVisible(0, false);
    Frame->Database().Grid->SetVisible(1, false); // only the grid is shown
    // Captures by reference and asks the objects anew at each call, so the same lambda serves
    // before and after a command. The order of the list is lights, cameras, grid, axes.
    const auto shown = [&] {
        return std::vector<bool>{lights->IsVisible(), cameras->IsVisible(),
                                 Frame->Database().Grid->IsVisible(),
                                 Frame->Database().Axes->IsVisible()};
    };
    // With the grid alone visible, switching each object over separately would give {true, true,
    // false, true}. The expected result is all hidden, so one decision is taken for the whole
    // group; the second run finds nothing shown and turns the four on.
    Frame->ExecuteAction(247, 0, nullptr);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    Frame->ExecuteAction(247, 0, nullptr);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(ViewsGuiTest, CamerasMadeFromTheViewAreNumberedAndBecomeCurrent)
{
    Apply();
    for (const char *name : {"CAMERA1", "CAMERA2"}) {
        Frame->ExecuteAction(260, 0, nullptr);
        // A new camera goes to the end of the list, so back() is the one just made. Numbering
        // starts at CAMERA1 although the scene already has two default cameras, whose longer names
        // do not count as taken.
        VrnDspDbObjectClass *made = Scene()->Cameras->Children.back();
        EXPECT_EQ(made->GetName(), name);
        EXPECT_EQ(Frame->Database().CurrentCamera, made);
    }
    EXPECT_EQ(Scene()->Cameras->Children.size(), 4u);
}

// A plug-in's camera switch leaves the camera shown before as the frame's
// last camera, and the plug-ins' "last camera" is the frame's.
TEST_F(ViewsGuiTest, PluginsAndTheFrameShareTheLastCamera)
{
    Apply();
    ASSERT_GE(Scene()->Cameras->Children.size(), 2u);
    auto *first = dynamic_cast<VrnDspDbObjectCameraClass *>(Scene()->Cameras->Children[0]);
    auto *second = dynamic_cast<VrnDspDbObjectCameraClass *>(Scene()->Cameras->Children[1]);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The names are copied into strings that the test owns, so they do not depend on what later
    // switches do to the text the services return.
    const std::string firstName = first->GetName(true), secondName = second->GetName(true);
    // The first switch only sets a known starting point. Which camera the applied frame shows is
    // left open, so the name returned here is checked for null and no further.
    ASSERT_NE(VrnMdlrSetViewCamera(nullptr, firstName.c_str(), 0), nullptr);
    // The call returns the name of the camera shown until now, not that of the new one. After it
    // the first camera is the last one and the second is current.
    const char *before = VrnMdlrSetViewCamera(nullptr, secondName.c_str(), 0);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(std::string(before), firstName);
    EXPECT_EQ(Frame->GetLastCameraName(), firstName);
    EXPECT_EQ(Frame->Database().CurrentCamera, second);

    VrnDspCameraParamsStruct read{}, own{};
    ASSERT_TRUE(Frame->Database().GetCameraParams(first, &own));
    // The alias stands for the first camera at this moment, so its properties must match those
    // read from that camera directly. The comparison is by bytes: nothing may be converted or
    // rounded on the way.
    ASSERT_TRUE(VrnMdlrGetCameraProps(nullptr, "_Last_Camera_", &read));
    EXPECT_EQ(std::memcmp(read.EyePos, own.EyePos, sizeof(own.EyePos)), 0);
    // Going back through the alias makes the second camera the last one.
    EXPECT_EQ(std::string(VrnMdlrSetViewCamera(nullptr, "_Last_Camera_", 0)), secondName);
    // Going back swaps the two roles, so repeating the alias would toggle between both cameras. An
    // alias resolved after the last camera had been updated would name the second camera and stay
    // there.
    EXPECT_EQ(Frame->Database().CurrentCamera, first);
    EXPECT_EQ(Frame->GetLastCameraName(), secondName);
}

// ---- view presets

class ViewPresetsTest : public ViewsGuiTest
{
  protected:
    void SetUp() override
    {
        // A skip in the base SetUp leaves only that function, so it has to be asked for here
        // before the frame is used. Without the check a machine that cannot run GUI tests would
        // crash instead of skipping.
        ViewsGuiTest::SetUp();
        if (IsSkipped())
            return;
        View = ViewDownZ();
        ASSERT_NE(View, nullptr);
    }
    std::vector<double> Eye()
    {
        // Besides returning the eye, this refreshes the member Camera. Tests read the target from
        // that member afterwards, so Eye has to be called after each command and before Camera is
        // looked at.
        View->GetCamera(&Camera);
        // Rounding to nine decimals removes the residue of the trigonometry, so that a value such
        // as 1e-16 becomes 0 and whole vectors can be compared for equality.
        for (double &v : Camera.EyePos)
            v = std::round(v * 1e9) / 1e9;
        return {Camera.EyePos[0], Camera.EyePos[1], Camera.EyePos[2]};
    }
    gr::OglWindow *View = nullptr;
    VrnDspCameraParamsStruct Camera{};
};

TEST_F(ViewPresetsTest, DirectionKeepsTargetAndDistance)
{
    const double front[3] = {0, 0, 1}, side[3] = {1, 0, 0}, up[3] = {0, 0, 1};
    // Here the direction and the up vector are the same, so up gives no hint how to turn the view.
    // The eye must still land at distance 10 along the direction and not become undefined.
    Frame->SetViewDirection(front, up);
    EXPECT_EQ(Eye(), (std::vector<double>{0, 0, 10}));
    // The eye is the target plus the kept distance times the direction: (0, 0, 0) + 10 * (1, 0,
    // 0).
    Frame->SetViewDirection(side, up);
    EXPECT_EQ(Eye(), (std::vector<double>{10, 0, 0}));
    EXPECT_EQ(std::vector<double>(Camera.LookAt, Camera.LookAt + 3), (std::vector<double>{0, 0, 0}));
}

TEST_F(ViewPresetsTest, CommandsSetTheirDirections)
{
    // The diagonal preset has equal components of 5.7735, and sqrt(3 * 5.7735^2) is again 10, the
    // distance from ViewDownZ.
    const double third = 10.0 / std::sqrt(3.0);
    const struct {
        int Command;
        std::vector<double> Eye;
    } cases[] = {{143, {0, -10, 0}}, {144, {0, 10, 0}}, {145, {-10, 0, 0}}, {146, {10, 0, 0}},
                 {147, {0, 0, -10}}, {148, {0, 0, 10}}, {153, {third, third, third}}};
    // The commands run one after another on the same view. An error in keeping the distance would
    // therefore carry over into the later cases and show there.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Command);
        Frame->ExecuteAction(c.Command, 0, nullptr);
        const std::vector<double> eye = Eye();
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(eye[i], c.Eye[i], 1e-6); // the view keeps single precision
    }
}

TEST_F(ViewPresetsTest, ProjectionCommandsSetTheNearPlane)
{
    // An orthographic view may have its near plane behind the eye, hence the negative value. A
    // perspective projection needs a positive one, so switching back below must replace the -10
    // and not just change the flag.
    Frame->ExecuteAction(149, 0, nullptr);
    EXPECT_EQ(View->Props().Persp.Value, 0);
    EXPECT_EQ(View->Props().ClipPlnNear.Value, -10.0);
    // The view went into the scene's current camera as well.
    VrnDspDbObjectCameraClass *current = Frame->Database().CurrentCamera;
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Params.Perspective, 0);
    EXPECT_EQ(current->Params.NearClip, -10.0);
    // Eye and target are compared with a tolerance because they passed through the view's single
    // precision. The stored target is not the view's own at z = 0 but a point just in front of the
    // eye: 10 - 1 = 9.
    EXPECT_NEAR(current->Params.EyePos[2], 10.0, 1e-4);
    EXPECT_NEAR(current->Params.LookAt[2], 9.0, 1e-4) << "one unit along the line of sight";
    Frame->ExecuteAction(150, 0, nullptr);
    EXPECT_EQ(View->Props().Persp.Value, 1);
    EXPECT_EQ(View->Props().ClipPlnNear.Value, 0.1);
}

TEST_F(ViewPresetsTest, FittingAPerspectiveViewPutsTheEyeOutsideTheObject)
{
    const double centre[3] = {1.0, 2.0, 3.0};
    // With radius 2 the sphere's box reaches from (-1, 0, 1) to (3, 4, 5). Half its diagonal is 2
    // * sqrt(3), about 3.464, which is the clearance the checks below ask for.
    auto *sphere = new VrnDspDbObjectClass(PrimGenSPHEREObject(centre, 2.0), kVrnDspDbKindGeometry,
                                           nullptr, false, false);
    Scene()->GeomRoot->AddChild(sphere, false);
    // The view comes from ViewDownZ with a near plane of -10. The projection is switched before
    // fitting so that the fit has to work out an eye position and clip planes that suit
    // perspective.
    Frame->ExecuteAction(150, 0, nullptr);
    Frame->FitViewToObject(sphere);

    View->GetCamera(&Camera);
    double distance = 0.0;
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(Camera.LookAt[i], centre[i], 1e-3) << "the view turns about the object";
        distance += (Camera.EyePos[i] - centre[i]) * (Camera.EyePos[i] - centre[i]);
    }
    distance = std::sqrt(distance);
    EXPECT_GT(distance, 2.0 * std::sqrt(3.0)) << "the eye stands clear of the sphere's box";
    EXPECT_GT(View->Props().ClipPlnNear.Value, 0.0);
    // Together with the check of the far plane this puts the whole box between the two planes:
    // nothing of it is cut off from distance - 3.464 to distance + 3.464.
    EXPECT_LT(View->Props().ClipPlnNear.Value, distance - 2.0 * std::sqrt(3.0));
    EXPECT_GT(View->Props().ClipPlnFar.Value, distance + 2.0 * std::sqrt(3.0));
}

TEST_F(ViewPresetsTest, FittingSeveralViewsPlacesEachEyeByItsOwnProjection)
{
    const double centre[3] = {1.0, 2.0, 3.0}, halfDiagonal = 2.0 * std::sqrt(3.0);
    auto *sphere = new VrnDspDbObjectClass(PrimGenSPHEREObject(centre, 2.0), kVrnDspDbKindGeometry,
                                           nullptr, false, false);
    Scene()->GeomRoot->AddChild(sphere, false);
    Frame->SetWindowsArrangement(2);
    Flush();
    ASSERT_EQ(Frame->Views().size(), 2u);
    gr::OglWindow *ortho = Frame->Views()[0], *persp = Frame->Views()[1];
    VrnDspCameraParamsStruct camera{};
    ortho->GetCamera(&camera);
    // Both views start from the same camera and the same clip planes, so a later difference
    // between them comes from the fit and not from how the windows were opened.
    persp->SetCamera(camera);
    for (gr::OglWindow *view : Frame->Views()) {
        view->Props().Persp.Value = 0;
        view->Props().ClipPlnNear.Value = -10.0;
        view->Props().ClipPlnFar.Value = 10.0;
    }
    Frame->ViewFrame().SetActiveOglWindow(ortho->GetId());
    // This first fit, with both views orthographic, supplies the reference. The position it gives
    // the first view must come out again when the other view is in perspective and active.
    Frame->FitViewToObject(sphere);
    VrnDspCameraParamsStruct alone{};
    ortho->GetCamera(&alone);

    // The active view in perspective does not move the orthographic one.
    persp->Props().Persp.Value = 1;
    // Now the perspective view is the active one. A fit that worked out one eye position from the
    // active view and gave it to each of them would push the orthographic eye away from the
    // reference.
    Frame->ViewFrame().SetActiveOglWindow(persp->GetId());
    Frame->FitViewToObject(sphere);
    ortho->GetCamera(&camera);
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(camera.EyePos[i], alone.EyePos[i], 1e-4) << i;
        EXPECT_NEAR(camera.LookAt[i], alone.LookAt[i], 1e-4) << i;
    }
    EXPECT_LT(ortho->Props().ClipPlnNear.Value, 0.0);

    // A perspective view that is not the active one still stands outside
    // the object, its near plane before its eye.
    persp->Props().ClipPlnNear.Value = -10.0;
    // The near plane was set to -10 just before, so a positive value afterwards proves that the
    // fit wrote it. The orthographic view is active again, which makes the perspective one the
    // bystander this time.
    Frame->ViewFrame().SetActiveOglWindow(ortho->GetId());
    Frame->FitViewToObject(sphere);
    persp->GetCamera(&camera);
    double distance = 0.0;
    for (int i = 0; i < 3; i++)
        distance += (camera.EyePos[i] - centre[i]) * (camera.EyePos[i] - centre[i]);
    distance = std::sqrt(distance);
    EXPECT_GT(distance, halfDiagonal) << "the eye stands clear of the sphere's box";
    EXPECT_GT(persp->Props().ClipPlnNear.Value, 0.0);
    EXPECT_LT(persp->Props().ClipPlnNear.Value, distance - halfDiagonal);
    EXPECT_GT(persp->Props().ClipPlnFar.Value, distance + halfDiagonal);
}

// ---- picking

std::vector<std::string> HandlerCalls;
// Handlers are registered as plain function pointers and can carry no test object with them, so
// what they see goes into these globals. Both lists get one entry per call and thus match index by
// index; SetUp empties them.
std::vector<VrnMdlrMouseEventStruct> HandlerEvents;
// Stores a copy of the event, since the tests read it after the dispatch has ended. The return
// value 1 claims the event, in contrast to LaterHandler below.
int FirstHandler(VrnMdlrMouseEventStruct *Event)
{
    HandlerCalls.push_back("first");
    HandlerEvents.push_back(*Event);
    return 1;
}
int LaterHandler(VrnMdlrMouseEventStruct *Event)
{
    HandlerCalls.push_back("later");
    HandlerEvents.push_back(*Event);
    return 0; // passes it on
}

class PickingTest : public ViewsGuiTest
{
  protected:
    void SetUp() override
    {
        ViewsGuiTest::SetUp();
        if (IsSkipped())
            return;
        // The lists outlive a single test, and calls recorded by an earlier one would otherwise be
        // counted again here.
        HandlerCalls.clear();
        HandlerEvents.clear();
        View = ViewDownZ();
        ASSERT_NE(View, nullptr);
        const double centre[3] = {0, 0, 0};
        // Larger than the unit axes at the origin, so that it is hit first.
        Sphere = new VrnDspDbObjectClass(PrimGenSPHEREObject(centre, 2.0), kVrnDspDbKindGeometry,
                                         nullptr, false, false);
        Scene()->GeomRoot->AddChild(Sphere, false);
        // The sphere was added directly to the scene tree, so the view is drawn once with it
        // before a test clicks.
        View->Render();
        Flush();
    }
    void TearDown() override
    {
        // Frame is null when SetUp was skipped. Otherwise two handlers are popped, as many as a
        // test here pushes at most; tests that push fewer rely on popping an empty stack doing no
        // harm. It has to happen before the base class takes the frame down.
        if (Frame != nullptr) {
            Frame->GetInputStacks().PopMouseHandler(nullptr);
            Frame->GetInputStacks().PopMouseHandler(nullptr);
        }
        ViewsGuiTest::TearDown();
    }
    // Plays a full click at a client position of the view: a movement, the press and the release.
    // The events go straight to the view's handler and not through the queue, so the results can
    // be checked without a Flush.
    void Click(int X, int Y)
    {
        for (wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetEventObject(View);
            event.SetId(View->GetId());
            event.m_x = X;
            event.m_y = Y;
            // The button counts as held during the press alone. In the movement before it and in
            // the release after it the state says up, as a real mouse would report.
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            View->HandleWindowEvent(event);
        }
    }
    wxPoint Centre() const { return wxPoint(View->ViewWidth() / 2, View->ViewHeight() / 2); }

    gr::OglWindow *View = nullptr;
    VrnDspDbObjectClass *Sphere = nullptr;
};

TEST_F(PickingTest, AClickGoesThroughTheHandlersLaterPushedFirstAndSelects)
{
    Frame->GetInputStacks().PushMouseHandler(FirstHandler, 1, 15, nullptr, nullptr);
    Frame->GetInputStacks().PushMouseHandler(LaterHandler, 1, 15, nullptr, nullptr);
    Click(Centre().x, Centre().y);
    // Three events are sent, yet each handler is called once per click. The one pushed last runs
    // first, and because it returns 0 the event goes on to the one below it; had it claimed the
    // event, the list would end with "later".
    EXPECT_EQ(HandlerCalls, (std::vector<std::string>{"later", "first"}));
    ASSERT_EQ(HandlerEvents.size(), 2u);
    // The event names the kernel object, while the selection checked below holds the scene object
    // wrapped around it. The point lies at z = 2 because the eye at z = 10 meets the sphere of
    // radius 2 on its upper side.
    EXPECT_EQ(HandlerEvents[0].PObj, Sphere->KernelObj);
    EXPECT_NEAR(HandlerEvents[0].Coord[2], 2.0, 0.05) << "the sphere's near side";
    EXPECT_EQ(HandlerEvents[0].Window, View);
    EXPECT_TRUE(Frame->Database().ObjectSelection->ContainsObject(Sphere));
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(0).utf8_string().rfind("Selected object", 0),
              0u);
}

TEST_F(PickingTest, AClickOnEmptySpaceGivesThePointOnTheGroundPlane)
{
    Frame->GetInputStacks().PushMouseHandler(FirstHandler, 1, 15, nullptr, nullptr);
    // Pixel (5, 5) is close to the top-left corner, well away from the sphere in the middle. With
    // nothing hit, the handler is still called and gets a null object.
    Click(5, 5);
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(0), "No object was selected.");
    ASSERT_EQ(HandlerEvents.size(), 1u);
    const VrnMdlrMouseEventStruct &event = HandlerEvents[0];
    EXPECT_EQ(event.PObj, nullptr);
    EXPECT_EQ(event.InvViewMatValid, 1);
    // The line of sight through the pixel is cut with the plane z = 0, so this coordinate is
    // exactly 0. The other two show the orientation: pixel rows count downwards, but the top of
    // the view is the positive y side.
    EXPECT_EQ(event.Coord[2], 0.0);
    // Up and to the left of the target, at the top-left corner of the view.
    EXPECT_LT(event.Coord[0], -1.0);
    EXPECT_GT(event.Coord[1], 1.0);
    EXPECT_EQ(Frame->Database().ObjectSelection->Count(), 0u);
}

// A picked object deep in the hierarchy has its item shown: every folder
// above it opens, unless the configuration turns that off.
TEST_F(PickingTest, APickedObjectsItemIsShownInTheHierarchy)
{
    wxTreeCtrl *tree = Frame->TreePanes()->Hierarchy();
    // An empty group is put between the geometry root and the picked object, so that more than one
    // folder has to open before the object's item can be seen.
    auto *holder = new VrnDspDbObjectClass(VPGenListObject("Holder", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, Scene()->GeomRoot.get(), true, false);
    ASSERT_TRUE(Scene()->GeomRoot->AddChild(holder, true));
    const double centre[3] = {0, 0, 0};
    VPObjectStruct *kernel = PrimGenSPHEREObject(centre, 3.0); // hit before the other sphere
    VPSetObjectName(kernel, "Ball");
    auto *ball = new VrnDspDbObjectClass(kernel, kVrnDspDbKindGeometry, holder, false, false);
    ASSERT_TRUE(holder->AddChild(ball, true));
    View->Render();
    // Folds the tree up and reports whether both folders are really closed. It is asserted before
    // each click, since a folder still open from before would make the later checks meaningless.
    const auto collapsed = [&] {
        VrnDspExpandTreeItem(Frame, kVrnDspHierarchyWindowId, tree->GetRootItem(), false);
        return !tree->IsExpanded(wxTreeItemId(holder->TreeItem)) &&
               !tree->IsExpanded(wxTreeItemId(Scene()->GeomRoot->TreeItem));
    };

    Frame->Database().ConfigPanelSettings.SelectionInHierarchy = 0;
    ASSERT_TRUE(collapsed());
    Click(Centre().x, Centre().y);
    ASSERT_TRUE(Frame->Database().ObjectSelection->ContainsObject(ball));
    EXPECT_FALSE(tree->IsExpanded(wxTreeItemId(holder->TreeItem)));

    // The first click left the ball selected. It is cleared so that the second click is a new
    // selection and has a reason to show the item.
    Frame->Database().ObjectSelection->Clear();
    Frame->Database().ConfigPanelSettings.SelectionInHierarchy = 1;
    ASSERT_TRUE(collapsed());
    Click(Centre().x, Centre().y);
    ASSERT_TRUE(Frame->Database().ObjectSelection->ContainsObject(ball));
    // The list holds what lies above the ball and not the ball itself, which is a leaf with
    // nothing to expand. An item is visible only when each of its ancestors is open.
    const std::vector<const VrnDspDbObjectClass *> path = {holder, Scene()->GeomRoot.get(), Scene()};
    for (const VrnDspDbObjectClass *above : path)
        EXPECT_TRUE(tree->IsExpanded(wxTreeItemId(above->TreeItem))) << above->GetName();
}

// While objects are under interactive transformation a click changes the
// object selection no more, nor the status line.
TEST_F(PickingTest, ClicksKeepTheSelectionWhileObjectsAreTransformed)
{
    Frame->SetTransformObject(true, false, Sphere);
    ASSERT_FALSE(Frame->Database().TransformSetRoot->Children.empty());
    // A known text is put in the field, because a click that selected would overwrite it with its
    // own message. Finding it unchanged shows that the click reported nothing.
    Frame->SetStatusMessage("before", 0);
    Click(Centre().x, Centre().y);
    EXPECT_EQ(Frame->Database().ObjectSelection->Count(), 0u);
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(0), "before");
    Frame->SetTransformObject(false, false, nullptr);
    EXPECT_TRUE(Frame->Database().TransformSetRoot->Children.empty());
    // The same click at the same place selects once the transformation has ended. This shows that
    // the earlier one did hit the sphere and was held back by the state alone.
    Click(Centre().x, Centre().y);
    EXPECT_TRUE(Frame->Database().ObjectSelection->ContainsObject(Sphere));
}

std::vector<int> TransformStages;

// Notes the stages in order of arrival. In the test below a transformation reports 0 when it
// starts and ends with 1.
void RecordTransformStage(VrnMdlrFuncInfoStruct *, int Stage)
{
    TransformStages.push_back(Stage);
}

TEST_F(PickingTest, APluginPutsASceneObjectUnderInteractiveTransformation)
{
    // The plug-in side knows the kernel object, and the service has to find the scene object that
    // holds it. True puts it into the transform set and false takes it out again.
    ASSERT_TRUE(VrnMdlrTempObjTransform(nullptr, Sphere->KernelObj, true, nullptr, false));
    EXPECT_EQ(Frame->Database().TransformSetRoot->Children.size(), 1u);
    ASSERT_TRUE(VrnMdlrTempObjTransform(nullptr, Sphere->KernelObj, false, nullptr, false));
    EXPECT_TRUE(Frame->Database().TransformSetRoot->Children.empty());

    // The transform panel reports to the plug-in's update record, and comes
    // to the front only when asked.
    TransformStages.clear();
    VrnMdlrTransformUpdateStruct update{RecordTransformStage, nullptr};
    // The record is a local variable passed by address, so it stays in scope until the
    // transformation has been ended and its events worked off further down.
    ASSERT_TRUE(VrnMdlrTempObjTransform(nullptr, Sphere->KernelObj, true, &update, false));
    wxWindow *panel = Frame->TransformPanel();
    ASSERT_NE(panel, nullptr);
    wxAuiNotebook *notebook = Frame->FindNotebookOf(panel);
    ASSERT_NE(notebook, nullptr);
    // The panel is added to a notebook without becoming its current page, because the last
    // argument of the call was false. A plug-in's own panel would otherwise vanish behind it.
    EXPECT_NE(notebook->GetCurrentPage(), panel);
    EXPECT_EQ(TransformStages, std::vector<int>{0});
    // No update record is given when stopping, yet the last stage is still reported through the
    // one from the start. The panel is gone after the Flush, not necessarily at once.
    ASSERT_TRUE(VrnMdlrTempObjTransform(nullptr, Sphere->KernelObj, false, nullptr, true));
    Flush();
    EXPECT_EQ(Frame->TransformPanel(), nullptr);
    ASSERT_FALSE(TransformStages.empty());
    EXPECT_EQ(TransformStages.back(), 1);

    const double centre[3] = {0, 0, 0};
    VPObjectStruct *loose = PrimGenSPHEREObject(centre, 1.0); // in no scene
    // A kernel object without a scene object around it is refused and leaves the transform set
    // empty. Nothing took it over, so the test frees it itself.
    EXPECT_FALSE(VrnMdlrTempObjTransform(nullptr, loose, true, nullptr, false));
    EXPECT_TRUE(Frame->Database().TransformSetRoot->Children.empty());
    VPFreeObject(loose);
}

TEST_F(PickingTest, HighlightTakesOnlyShownObjectsOfPickableTypes)
{
    Frame->Database().ConfigPanelSettings.AutoHighlight = 1;
    // A pointer resting over the view may have hover-highlighted the sphere
    // while the frame started; each refusal below must see a clear start.
    Frame->HighlightInActiveWindow(nullptr, 1);
    ASSERT_EQ(Frame->Database().HighlightedObject, nullptr);
    // Each refusal is tested with just one condition broken and then repaired. The final
    // successful highlight shows that the sphere was otherwise acceptable and that the refusals
    // had the intended cause.
    Sphere->SetVisible(0, false);
    Frame->HighlightInActiveWindow(Sphere, 1);
    EXPECT_EQ(Frame->Database().HighlightedObject, nullptr) << "hidden";
    Sphere->SetVisible(1, false);
    // The filter is saved and put back, since the last part of the test needs the sphere's type to
    // be pickable again.
    const unsigned int types = Frame->Database().ConfigPanelSettings.SelectableGeometryKinds;
    Frame->Database().ConfigPanelSettings.SelectableGeometryKinds = 0;
    Frame->HighlightInActiveWindow(Sphere, 1);
    EXPECT_EQ(Frame->Database().HighlightedObject, nullptr) << "filtered out";
    Frame->Database().ConfigPanelSettings.SelectableGeometryKinds = types;
    Frame->HighlightInActiveWindow(Sphere, 2);
    EXPECT_EQ(Frame->Database().HighlightedObject, Sphere);
    Frame->HighlightInActiveWindow(nullptr, 1);
    EXPECT_EQ(Frame->Database().HighlightedObject, nullptr);
}

TEST_F(PickingTest, TheInputStateCountsThePushedHandlers)
{
    Frame->GetInputStacks().PushMouseHandler(FirstHandler, 1, 15, nullptr, nullptr);
    Frame->ViewFrame().ShowInputState(false, false, false, false, 1);
    // The whole text is compared, including the leading space. MS goes up to 1 with the mouse
    // handler just pushed, and KS stays at 0 because nothing was pushed that it counts.
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(3), " LD, [MS1,KS0]");
}

TEST_F(PickingTest, HoverAndPickReportsGoToTheSecondField)
{
    Frame->ViewFrame().ReportHoverObject(Sphere);
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(1), Sphere->GetName());
    // A null record means that nothing lies under the pointer, and the field goes back to its
    // resting text. Without this the name of the object left last would stay there.
    Frame->ViewFrame().ReportPickPosition(nullptr);
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(1), "Ready");
    VrnDspPickRecordStruct pick;
    pick.Init();
    pick.SceneObject = Sphere;
    pick.Point[2] = 2.0;
    // A value of 1e6 marks a parameter as absent, so the text ends after the coordinates. A
    // parameter of 0 would be a real value and would be printed.
    pick.Uvw[0] = pick.Uvw[1] = pick.Uvw[2] = 1e6;
    Frame->ViewFrame().ReportPickPosition(&pick);
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(1),
              Sphere->GetName() + ": XYZ = [0.0000, 0.0000, 2.0000]");
}

TEST_F(PickingTest, PickPositionTextsByTheValuesThePickHas)
{
    VrnDspPickRecordStruct pick;
    pick.Init();
    pick.Point[0] = 1.0, pick.Point[1] = 2.0, pick.Point[2] = 3.0;
    // The number of parameters that are present chooses the label: none leaves it out, one gives
    // T, two give UV and three give UVW. An index of 0 is not shown, while 7 appears as "S[7]".
    // Parameters have three decimals, coordinates four.
    const struct {
        double U, V, W;
        int Index;
        const char *Text;
    } cases[] = {
        {1e6, 1e6, 1e6, 0, "S: XYZ = [1.0000, 2.0000, 3.0000]"},
        {0.5, 0.25, 0.125, 0, "S: XYZ = [1.0000, 2.0000, 3.0000], UVW = [0.500, 0.250, 0.125]"},
        {0.5, 1e6, 1e6, 0, "S: XYZ = [1.0000, 2.0000, 3.0000], T = [0.500]"},
        {0.5, 0.25, 1e6, 0, "S: XYZ = [1.0000, 2.0000, 3.0000], UV = [0.500, 0.250]"},
        {0.5, 0.25, 1e6, 7, "S[7]: XYZ = [1.0000, 2.0000, 3.0000], UV = [0.500, 0.250]"},
    };
    for (const auto &c : cases) {
        pick.Uvw[0] = c.U, pick.Uvw[1] = c.V, pick.Uvw[2] = c.W;
        pick.PolygonId = c.Index;
        EXPECT_EQ(VrnDspPickPositionText(pick, "S"), c.Text);
    }
    // The same mark in the first coordinate makes the whole position count as absent, so the
    // parameters still set from the last case are dropped as well.
    pick.Point[0] = 1e6;
    EXPECT_EQ(VrnDspPickPositionText(pick, "S"), "S") << "a far point is reported by name only";
}

// ---- render loop

class CountingPlayer : public VrnDspAnimationStepper
{
  public:
    // Reports a running animation at any time, so each pass of the render loop has a reason to
    // call Step. The number of steps then equals the number of passes.
    bool Playing(double *Start, double *End) const override
    {
        *Start = 0.0;
        *End = 1.0;
        return true;
    }
    void Step() override { Steps++; }
    int Steps = 0;
};

// Stands in for a function's panel. Update notes the event and does no work, and the function
// table handed out is the panel's own Row, whose flags the test chooses in the constructor and
// which lives as long as the panel.
class CountingPanel : public wxPanel, public VrnDspPanelMdlrUpdaterClass
{
  public:
    CountingPanel(wxWindow *Parent, uint32_t Flags) : wxPanel(Parent) { Row.Flags = Flags; }
    bool SetUpdatesEnabled(bool) override { return true; }
    void SetChangedWidget(int, int, int) override {}
    void Update(wxWindow *, bool, int Event, int) override { Events.push_back(Event); }
    bool IsWXYZOptionOn() override { return false; }
    const VrnMdlrFuncTableStruct *UpdaterFuncTable() const override { return &Row; }
    VrnMdlrFuncTableStruct Row{};
    std::vector<int> Events;
};

TEST_F(ViewsGuiTest, RenderLoopDrawsEveryViewStepsThePlayerAndCountsFrames)
{
    Apply();
    Frame->SetWindowsArrangement(4);
    Flush();
    CountingPlayer player;
    Frame->Animation().SetAnimationPlayer(&player);
    int64_t now = 0;
    // The frame rate is measured against this variable and not against real time, so the result
    // does not depend on how fast the machine draws.
    Frame->FramesPerSecond().SetClock([&now] { return now; });
    Frame->FramesPerSecond().RequestRestart();
    // The views have already drawn during the set-up, so the count before the loop is kept and the
    // differences are compared.
    std::vector<int> framesBefore;
    for (gr::OglWindow *view : Frame->Views())
        framesBefore.push_back(view->FramesDrawn());
    // This pass sets the starting time but still draws each view and steps the player. That is why
    // 4 steps and 4 frames are expected after the three timed passes.
    Frame->RenderAllWindows(); // restarts the count at 0 ms
    for (int i = 1; i <= 3; i++) {
        now = 50 * i;
        Frame->RenderAllWindows();
    }
    // The player is a local object, and the frame must let go of its address before the test
    // returns.
    Frame->Animation().SetAnimationPlayer(nullptr);
    EXPECT_EQ(player.Steps, 4);
    for (size_t i = 0; i < Frame->Views().size(); i++)
        EXPECT_EQ(Frame->Views()[i]->FramesDrawn(), framesBefore[i] + 4) << "view " << i;
    // Three frames after the start in 3 * 50 = 150 ms make 20 frames per second. The frame drawn
    // at 0 ms starts the count and is not part of it.
    EXPECT_EQ(Frame->FramesPerSecond().Value(), 20);
    EXPECT_EQ(Frame->FramesPerSecond().Elapsed(), 25);
    const std::string text = Frame->Panes().StatusBar->GetStatusText(2).utf8_string();
    EXPECT_EQ(text.substr(text.find("FPS")), "FPS: 20");
}

TEST_F(ViewsGuiTest, AnAnimationTimeWithoutAnActiveViewMovesTheSceneButSavesNothing)
{
    Apply();
    // Saving a frame needs an active view to take the picture from. Applying the state may have
    // activated one, so the flag is cleared everywhere before the time is set.
    for (gr::OglWindow *view : Frame->Views())
        view->SetActive(false);
    Frame->Animation().EvalAnimationAt(0.75, (Folder.Path + "/frame").c_str(), nullptr);
    Flush();
    EXPECT_EQ(Frame->Animation().GetAnimationTime(), 0.75);
    EXPECT_TRUE(Frame->Animation().IsAnimationTimeSet());
    EXPECT_NE(General().find("No window is in focus to save movie/images."), std::string::npos);
    // The folder also holds other files of the test, so the search is for names that begin with
    // "frame", whatever extension or number a saved picture would have been given.
    for (const auto &entry : std::filesystem::directory_iterator(Folder.Path))
        EXPECT_NE(entry.path().filename().string().rfind("frame", 0), 0u) << entry.path();
}

TEST_F(ViewsGuiTest, ActivatingASceneShowsItsFirstCameraInEveryView)
{
    Apply();
    Frame->SetWindowsArrangement(2);
    // With true the new scene comes with its cameras; the scene made with false in the filling
    // test has none until one is inserted.
    VrnDspDbObjectSceneClass *scene = Frame->CreateScene(true, nullptr, 1, false);
    ASSERT_NE(scene, nullptr);
    auto *first = dynamic_cast<VrnDspDbObjectCameraClass *>(scene->Cameras->Children.front());
    ASSERT_NE(first, nullptr);
    // The camera is moved to a position that no default has, before the scene becomes active. A
    // view showing y = -6 afterwards can have it only from this camera. The up vector is z because
    // the line of sight runs along y.
    first->Params.EyePos[0] = 0.0, first->Params.EyePos[1] = -6.0, first->Params.EyePos[2] = 0.0;
    first->Params.LookAt[0] = first->Params.LookAt[1] = first->Params.LookAt[2] = 0.0;
    first->Params.UpVec[0] = first->Params.UpVec[1] = 0.0, first->Params.UpVec[2] = 1.0;
    Frame->SetActiveScene(scene);
    EXPECT_EQ(Frame->Database().GetActiveScene(), scene);
    EXPECT_EQ(Frame->Database().CurrentCamera, first);
    // Both windows are checked, whether active or not. The tolerance allows for the single
    // precision in which a view keeps its camera.
    for (gr::OglWindow *view : Frame->Views()) {
        VrnDspCameraParamsStruct camera;
        view->GetCamera(&camera);
        EXPECT_NEAR(camera.EyePos[1], -6.0, 1e-5);
        EXPECT_NEAR(camera.EyePos[0], 0.0, 1e-5);
        EXPECT_NEAR(camera.UpVec[2], 1.0, 1e-5);
    }
}

TEST_F(ViewsGuiTest, RefreshReRunsOnlyThePanelsThatAskForIt)
{
    Apply();
    ASSERT_FALSE(Frame->GetNotebooks().empty());
    wxAuiNotebook *notebook = Frame->GetNotebooks()[0];
    // Both panels are children of the notebook, which destroys them with itself, so the test does
    // not delete them.
    auto *asking = new CountingPanel(notebook, VRN_MDLR_FLAG_REFRESH_RERUN);
    auto *quiet = new CountingPanel(notebook, 0);
    notebook->AddPage(asking, "asking");
    notebook->AddPage(quiet, "quiet");
    Frame->RefreshAll();
    // One refresh runs the asking panel once, with the quiet event and no other. The panel without
    // the flag is left alone, although it sits in the same notebook.
    EXPECT_EQ(asking->Events, (std::vector<int>{VRN_MDLR_EVENT_QUIET}));
    EXPECT_TRUE(quiet->Events.empty());
    Frame->SetRedrawSuspended(true);
    Frame->RefreshAll();
    Frame->SetRedrawSuspended(false);
    EXPECT_EQ(asking->Events.size(), 1u) << "nothing runs while redraw is suspended";
}

// ---- recently used icons

class RecentIconsTest : public ViewsGuiTest
{
  protected:
    // The capacity is a separate virtual function, so that a derived fixture can change this
    // number and keep the rest of the binding.
    std::string ExtraConfig() const override
    {
        return "ToolBarActive TRUE\n"
               "ToolBarsBinding \"TOOLBAR RecentlyUsedIcons\" \"" +
               Capacity() + "\"\n";
    }
    virtual std::string Capacity() const { return "MaxTools:4"; }
    // The tool ids of the recently-used bar from left to right, oldest first. Without such a bar
    // the list is empty, which no expectation in these tests equals.
    std::vector<int> Tools()
    {
        const int index = Frame->ToolBars().FindRecentIconsBar();
        if (index < 0)
            return {};
        return VrnDspToolIds(*Frame->ToolBars().Bars()[static_cast<size_t>(index)]);
    }
};

TEST_F(RecentIconsTest, TheBarKeepsTheNewestWithoutRepeats)
{
    Apply();
    // A bar with nothing used yet still holds one tool, the placeholder 1000. It takes up a place
    // like any other tool and leaves when room is needed.
    ASSERT_EQ(Tools(), (std::vector<int>{1000}));
    const int a = 125, b = 126, c = 127, d = 128, e = 131;
    for (int id : {a, b, c})
        Frame->ToolBars().AddRecentlyUsedIcon(id);
    EXPECT_EQ(Tools(), (std::vector<int>{1000, a, b, c}));
    for (int id : {d, b})
        Frame->ToolBars().AddRecentlyUsedIcon(id);
    // Adding d to the full bar pushes out the oldest entry, the placeholder. Adding b again
    // changes nothing: it is neither repeated nor moved to the end. So e next pushes out a, and b
    // stays as the oldest.
    EXPECT_EQ(Tools(), (std::vector<int>{a, b, c, d}));
    Frame->ToolBars().AddRecentlyUsedIcon(e);
    EXPECT_EQ(Tools(), (std::vector<int>{b, c, d, e}));
}

TEST_F(RecentIconsTest, ToolsShowTheFunctionsToolTipOrTheCommandsDescription)
{
    Apply();
    FixtureRows rows;
    VrnMdlrFuncTableStruct *group = rows.Group({"VRN_MDLR_FIXTURE_THING"});
    ASSERT_TRUE(Fresh.Registry.Register(group, 1, "Fixture", nullptr, VRN_MDLR_INTERFACE_VERSION));
    const int function = static_cast<int>(group[0].Id);
    Frame->ToolBars().AddRecentlyUsedIcon(function);
    Frame->ToolBars().AddRecentlyUsedIcon(125);
    wxToolBar *bar =
        Frame->ToolBars().Bars()[static_cast<size_t>(Frame->ToolBars().FindRecentIconsBar())];
    // A plug-in's function shows the text registered with it, and a built-in command shows its
    // configured description. The description is fetched from the configuration and not written
    // out here, so rewording it does not break the test.
    EXPECT_EQ(bar->GetToolShortHelp(function), "Label of VRN_MDLR_FIXTURE_THING");
    const std::optional<std::string> description = VrnDspConfigGetActionDescription(125);
    ASSERT_TRUE(description.has_value());
    EXPECT_EQ(bar->GetToolShortHelp(125).utf8_string(), *description);
}

// A user bar with the new-scene command beside the recently-used bar.
class UserToolBarClicksTest : public RecentIconsTest
{
  protected:
    // Replaces the binding of the base class and does not add to it, so Capacity has no effect
    // here. Two bars are named, and the user's comes first, which the test relies on when it takes
    // bar 0.
    std::string ExtraConfig() const override
    {
        return "ToolBarActive TRUE\n"
               "ToolBarsBinding \"TOOLBAR Mine\" \"\" \"VRN_DSP_NEW_SCENE\" \"\" "
               "\"TOOLBAR RecentlyUsedIcons\" \"MaxTools:4\"\n";
    }
    // A click on a tool, as the toolkit reports it to the bar.
    static void Click(wxToolBar *Bar, int Id) { Bar->OnLeftClick(Id, false); }

    // The callback is a plain function pointer without access to the fixture, hence a static
    // counter. It keeps its value from one test to the next and is set to 0 before use.
    static inline int FunctionCalls = 0;
    static void CountCall(VrnMdlrFuncInfoStruct *) { FunctionCalls++; }
};

TEST_F(UserToolBarClicksTest, ToolsOfUserBarsAndOfTheRecentBarRunTheirActions)
{
    Apply();
    ASSERT_EQ(Frame->ToolBars().Bars().size(), 2u);
    wxToolBar *mine = Frame->ToolBars().Bars()[0];
    wxToolBar *recent =
        Frame->ToolBars().Bars()[static_cast<size_t>(Frame->ToolBars().FindRecentIconsBar())];
    const size_t scenes = Frame->Database().Scenes.size();

    Click(mine, kVrnDspNewSceneCommand);
    Flush();
    EXPECT_EQ(Frame->Database().Scenes.size(), scenes + 1);
    // Running a command from the user's bar also enters it in the recent bar. Its icon there is
    // what the next click uses, and it must run the same command: the scene count goes up by one
    // each time.
    EXPECT_EQ(Tools(), (std::vector<int>{1000, kVrnDspNewSceneCommand}));
    Click(recent, kVrnDspNewSceneCommand);
    Flush();
    EXPECT_EQ(Frame->Database().Scenes.size(), scenes + 2);

    FixtureRows rows;
    VrnMdlrFuncTableStruct *group = rows.Group({"VRN_MDLR_FIXTURE_CLICKED"}, CountCall);
    ASSERT_TRUE(Fresh.Registry.Register(group, 1, "Fixture", nullptr, VRN_MDLR_INTERFACE_VERSION));
    const int function = static_cast<int>(group[0].Id);
    // The fixture's function is on no bar of its own, so its icon is placed in the recent bar
    // directly.
    Frame->ToolBars().AddRecentlyUsedIcon(function);
    FunctionCalls = 0;
    Click(recent, function);
    Flush();
    EXPECT_EQ(FunctionCalls, 1);

    // The placeholder is no action.
    Click(recent, 1000);
    Flush();
    // Clicking the placeholder neither repeats the command nor logs an unknown action. The scene
    // count is therefore still that of the two clicks above.
    EXPECT_EQ(Frame->Database().Scenes.size(), scenes + 2);
    EXPECT_EQ(General().find("Could not find the action"), std::string::npos) << General();
}

class RecentIconsWithoutCapacityTest : public RecentIconsTest
{
  protected:
    // A capacity of 0 is not taken literally: the bar falls back to four places. Of the five ids
    // added in the test the last four remain, as first the placeholder and then 125 are pushed
    // out.
    std::string Capacity() const override { return "MaxTools:0"; }
};

TEST_F(RecentIconsWithoutCapacityTest, ABarWithoutCapacityKeepsFour)
{
    Apply();
    for (int id : {125, 126, 127, 128, 131})
        Frame->ToolBars().AddRecentlyUsedIcon(id);
    EXPECT_EQ(Tools(), (std::vector<int>{126, 127, 128, 131}));
}

} // namespace

namespace
{

// A plug-in's offscreen window whose context cannot be made comes back as
// null; the frame, with whatever scenes are unsaved, stays open.
TEST_F(ViewsGuiTest, AnOffscreenContextThatFailsReturnsNullAndKeepsTheFrame)
{
    Apply();
    gr::OglOffscreenWindow *made = Frame->CreateOffscreenWindow();
    ASSERT_NE(made, nullptr);
    // The frame keeps a list of the offscreen windows it made. The list is compared again after
    // the failure, to see that a half-made window was not entered.
    EXPECT_EQ(Frame->GetOffscreenWindows(), (std::vector<gr::OglOffscreenWindow *>{made}));

    wxGLContextAttrs impossible;
    // No driver offers OpenGL 99.0, so making the context fails on any machine. EndList closes the
    // attribute list, which the toolkit needs before it can read it.
    impossible.PlatformDefaults().OGLVersion(99, 0).EndList();
    EXPECT_EQ(Frame->CreateOffscreenWindow(&impossible), nullptr);
    Flush();
    EXPECT_NE(General().find("Failed to create Open GL context."), std::string::npos);
    EXPECT_EQ(Frame->GetOffscreenWindows().size(), 1u);
    EXPECT_TRUE(Frame->IsShown());
    EXPECT_TRUE(EndStatuses.empty());
}

} // namespace

namespace
{

// The first counts the handler calls running at this moment, and the second keeps the highest
// value reached. A second event dispatched inside the first would bring it to 2.
int GenericDepth = 0, GenericDeepest = 0;
std::vector<int> GenericOrder;
// Pushes a second event from inside the dispatch of the first, as a
// plug-in that answers one event with another does.
int PushAgain(VrnMdlrGenericEventStruct *Event)
{
    GenericDepth++;
    GenericDeepest = std::max(GenericDeepest, GenericDepth);
    GenericOrder.push_back(Event->Type);
    // Only type 1 is answered with another event. The type 2 pushed here passes through the same
    // handler, and without the condition each event would produce the next without end.
    if (Event->Type == 1)
        VrnMdlrInputServices::PushGenericEvent(nullptr, new VrnMdlrGenericEventStruct(2, nullptr, 0));
    GenericDepth--;
    return 1;
}

// Pushing on the GUI thread only queues the event (a yield inside a view's
// mouse handler could hold every pushed event back while the toolkit keeps
// having events to run); one pushed from inside a handler waits its turn.
TEST_F(ViewsGuiTest, AnEventPushedWhileOneIsHandledWaitsItsTurn)
{
    Apply();
    GenericDepth = GenericDeepest = 0;
    GenericOrder.clear();
    Frame->GetInputStacks().PushGenericHandler(PushAgain, false, nullptr, 0, 1.0);
    VrnMdlrInputServices::PushGenericEvent(nullptr, new VrnMdlrGenericEventStruct(1, nullptr, 0));
    // This is checked before any event is worked off: the push must have returned without calling
    // the handler. A single Flush then deals with both events, including the one added while it
    // was running.
    EXPECT_TRUE(GenericOrder.empty()) << "nothing runs before the loop looks";
    Flush();
    // The handler is removed by its function, before the results are checked, so that a failing
    // expectation cannot leave it behind in the stack.
    Frame->GetInputStacks().PopGenericHandler(PushAgain);
    EXPECT_EQ(GenericOrder, (std::vector<int>{1, 2}));
    EXPECT_EQ(GenericDeepest, 1);
}

// The handler appends to this and the test reads it without a lock. That is sound as long as the
// dispatch stays on the GUI thread, which is the very thing being tested.
std::vector<bool> GenericOnGuiThread;
int NoteThread(VrnMdlrGenericEventStruct *)
{
    GenericOnGuiThread.push_back(wxThread::IsMain());
    return 1;
}

// A worker thread only queues its event; the GUI thread dispatches it.
TEST_F(ViewsGuiTest, AnEventPushedByAWorkerIsHandledOnTheGuiThread)
{
    Apply();
    GenericOnGuiThread.clear();
    Frame->GetInputStacks().PushGenericHandler(NoteThread, false, nullptr, 0, 1.0);
    std::thread worker([] {
        VrnMdlrInputServices::PushGenericEvent(nullptr, new VrnMdlrGenericEventStruct(5, nullptr, 0));
    });
    // Joining first makes certain that the event has been pushed. The empty list after it then
    // means that the event waits in the queue, and not that the worker has not got there yet.
    worker.join();
    EXPECT_TRUE(GenericOnGuiThread.empty()) << "nothing runs before the GUI thread looks";
    Flush();
    Frame->GetInputStacks().PopGenericHandler(NoteThread);
    EXPECT_EQ(GenericOnGuiThread, (std::vector<bool>{true}));
}

} // namespace

// ---- the view services plug-ins call, over the frame's real views

namespace
{

TEST_F(ViewsGuiTest, ViewServicesFailBeforeTheFrameHasAView)
{
    // Apply is left out on purpose, so the frame exists but has no view. The services have to say
    // so through their return value; what they leave in the output arrays is not looked at.
    ASSERT_TRUE(Frame->Views().empty());
    double matrix[16], direction[3];
    EXPECT_FALSE(VrnMdlrHasViewWindow(nullptr));
    EXPECT_FALSE(VrnMdlrGetViewMat(nullptr, matrix));
    EXPECT_FALSE(VrnMdlrGetProjMat(nullptr, matrix));
    EXPECT_FALSE(VrnMdlrGetViewDir(nullptr, direction));
    EXPECT_EQ(VrnMdlrGeometricObjectSelection(nullptr, 0.0, 0.0, 0).Object, nullptr);
}

TEST_F(PickingTest, ViewServicesReadAndTurnTheActiveView)
{
    EXPECT_TRUE(VrnMdlrHasViewWindow(nullptr));
    double matrix[16], own[16];
    ASSERT_TRUE(VrnMdlrGetViewMat(nullptr, matrix));
    // The view's own matrices are read right after the service's and compared by bytes. Both must
    // be the same numbers in the same layout, without transposing or rounding.
    View->GetViewMatrixD(own);
    EXPECT_EQ(std::memcmp(matrix, own, sizeof(own)), 0);
    ASSERT_TRUE(VrnMdlrGetProjMat(nullptr, matrix));
    View->GetProjectionMatrixD(own);
    EXPECT_EQ(std::memcmp(matrix, own, sizeof(own)), 0);

    double direction[3];
    ASSERT_TRUE(VrnMdlrGetViewDir(nullptr, direction));
    // The direction points from the target towards the eye, not along the line of sight: with the
    // eye at z = 10 above the origin it is +z.
    EXPECT_EQ(std::vector<double>(direction, direction + 3), (std::vector<double>{0, 0, 1}));
    const double sideways[3] = {1, 0, 0};
    ASSERT_TRUE(VrnMdlrSetViewDir(nullptr, sideways));
    ASSERT_TRUE(VrnMdlrGetViewDir(nullptr, direction));
    EXPECT_EQ(std::vector<double>(direction, direction + 3), (std::vector<double>{1, 0, 0}));

    // A matrix given back is the view's again.
    ASSERT_TRUE(VrnMdlrGetViewMat(nullptr, matrix));
    const double upward[3] = {0, 1, 0};
    ASSERT_TRUE(VrnMdlrSetViewDir(nullptr, upward));
    // The matrix was read while the view faced +x, and the view was then turned to +y. Getting +x
    // back shows that the matrix replaced the whole orientation.
    ASSERT_TRUE(VrnMdlrSetViewMat(nullptr, matrix));
    ASSERT_TRUE(VrnMdlrGetViewDir(nullptr, direction));
    EXPECT_EQ(std::vector<double>(direction, direction + 3), (std::vector<double>{1, 0, 0}));
}

TEST_F(PickingTest, ProjectionServicesMapTheTargetToTheViewCentreAndBack)
{
    const double origin[3] = {0, 0, 0};
    double screen[3];
    // With true the result is relative to the view, where the middle is 0 in both directions. With
    // false it is in pixels of the screen, which is why the expected centre goes through
    // ClientToScreen.
    ASSERT_TRUE(VrnMdlrObj2ScrnCoords(nullptr, origin, screen, true));
    EXPECT_NEAR(screen[0], 0.0, 0.01);
    EXPECT_NEAR(screen[1], 0.0, 0.01);
    ASSERT_TRUE(VrnMdlrObj2ScrnCoords(nullptr, origin, screen, false));
    const wxPoint centre = View->ClientToScreen(Centre());
    EXPECT_NEAR(screen[0], centre.x, 1.5);
    EXPECT_NEAR(screen[1], centre.y, 1.5);
    double back[3];
    // All three numbers go back in as they came out, since a pixel by itself would name a line of
    // sight and not a point. The tolerance is wider than before because of the pixel rounding.
    ASSERT_TRUE(VrnMdlrScrn2ObjCoords(nullptr, screen, back));
    for (double value : back)
        EXPECT_NEAR(value, 0.0, 0.05);
}

// A plug-in's pick reports what lies under the point without selecting it
// or calling the mouse handlers back.
TEST_F(PickingTest, APluginPickFindsTheSceneObjectAndTouchesNothing)
{
    Frame->GetInputStacks().PushMouseHandler(FirstHandler, 1, 15, nullptr, nullptr);
    // Beside the centre, where the axis towards the viewer would be hit:
    // the same pick as a click there.
    const wxPoint pixel = Centre() + wxPoint(View->ViewWidth() / 40, -View->ViewHeight() / 40);
    VrnDspPickRecordStruct click = View->Pick(pixel.x, pixel.y, 0, false, false, false, 0, nullptr);
    // The plug-in's call takes positions relative to the view, not pixels. The record of the
    // view's own pick holds the same place in those terms, so both look along one line.
    const VrnMdlrPickResultStruct hit =
        VrnMdlrGeometricObjectSelection(nullptr, click.X, click.Y, 0);
    EXPECT_EQ(hit.Object, Sphere->KernelObj);
    EXPECT_EQ(click.Object, Sphere->KernelObj);
    // On the same line of sight, on the side that faces the viewer (the view
    // looks down the z axis from above).
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(hit.Point[i], click.Point[i], 1e-6);
    EXPECT_GT(hit.Point[2], 1.5) << "the front of the sphere";
    // The squared distance from the origin must be the squared radius, 2 * 2 = 4. The margin
    // allows for a sphere made of flat faces, whose points lie slightly inside the true surface.
    EXPECT_NEAR(hit.Point[0] * hit.Point[0] + hit.Point[1] * hit.Point[1] +
                    hit.Point[2] * hit.Point[2],
                4.0, 0.1)
        << "a point of the sphere";
    click.Free();
    EXPECT_EQ(hit.HasParameters, 1);
    // Calls recorded up to here are dropped, so the check below speaks of the plug-in's pick
    // alone.
    HandlerCalls.clear();
    // The plug-in's own pick calls no handler and selects nothing.
    (void)VrnMdlrGeometricObjectSelection(nullptr, click.X, click.Y, 0);
    EXPECT_TRUE(HandlerCalls.empty());
    EXPECT_EQ(Frame->Database().ObjectSelection->Count(), 0u);

    // The position (-0.98, 0.98) is close to the top-left corner, where there is no object. A miss
    // is reported with a null object and with the parameters marked as absent.
    const VrnMdlrPickResultStruct miss = VrnMdlrGeometricObjectSelection(nullptr, -0.98, 0.98, 0);
    EXPECT_EQ(miss.Object, nullptr);
    EXPECT_EQ(miss.HasParameters, 0);
}

TEST_F(PickingTest, PluginsReachTheActiveViewsPropertiesCameraHighlightAndPointer)
{
    int width = 0, height = 0;
    // The address is compared, not the contents: a plug-in gets the view's own properties, and
    // what it changes there changes the view.
    EXPECT_EQ(VrnMdlrGetWindowOGLProps(nullptr, &width, &height), &View->Props());
    EXPECT_EQ(width, View->ViewWidth());
    EXPECT_EQ(height, View->ViewHeight());

    VrnDspCameraParamsStruct camera{};
    ASSERT_TRUE(VrnMdlrGetCrntViewCameraProps(nullptr, &camera));
    // The eye alone is changed, and the record read before supplies the rest. The numbers 4, 0 and
    // 3 can be held exactly in single precision, so the comparison below needs no tolerance.
    camera.EyePos[0] = 4.0, camera.EyePos[1] = 0.0, camera.EyePos[2] = 3.0;
    ASSERT_TRUE(VrnMdlrSetCrntViewCameraProps(nullptr, &camera));
    VrnDspCameraParamsStruct shown{};
    View->GetCamera(&shown);
    EXPECT_EQ((std::vector<double>(shown.EyePos, shown.EyePos + 3)),
              (std::vector<double>{4.0, 0.0, 3.0}));

    Frame->Database().ConfigPanelSettings.AutoHighlight = 1;
    VrnMdlrHighlightObject(nullptr, Sphere->KernelObj, true);
    EXPECT_EQ(Frame->Database().HighlightedObject, Sphere);
    VrnMdlrHighlightObject(nullptr, Sphere->KernelObj, false);
    EXPECT_EQ(Frame->Database().HighlightedObject, nullptr);

    // The pointer goes where the plug-in puts it, in screen coordinates.
    const wxPoint target = View->ClientToScreen(Centre() + wxPoint(7, -5));
    EXPECT_TRUE(VrnMdlrSetCursorPosition(nullptr, target.x, target.y));
    Flush();
    int x = -1, y = -1;
    VrnMdlrGetCursorPosition(nullptr, &x, &y);
    EXPECT_EQ(wxPoint(x, y), target);
}

TEST_F(PickingTest, TheViewThatSentAMouseEventCapturesAndReleasesTheMouse)
{
    VrnMdlrMouseEventStruct event{};
    event.Window = View;
    VrnMdlrCaptureCursorFocus(nullptr, &event, true);
    EXPECT_TRUE(View->HasCapture());
    // Captures of the toolkit can stack up. If this second request took another one, the single
    // release below would not set the mouse free and the last check would fail.
    VrnMdlrCaptureCursorFocus(nullptr, &event, true); // held already: no second capture
    VrnMdlrCaptureCursorFocus(nullptr, &event, false);
    EXPECT_FALSE(View->HasCapture());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);

    // The address belongs to an integer, so the service may compare it with the frame's views but
    // must not use it as a window. An event from a view that has since been closed looks just like
    // this.
    int stale = 0; // not a view of the frame
    event.Window = &stale;
    VrnMdlrCaptureCursorFocus(nullptr, &event, true);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(ViewsGuiTest, PluginOffscreenWindowsAreTheFramesAndReleasedOnce)
{
    Apply();
    void *window = VrnMdlrCreateNewOffscreenWindow(nullptr);
    ASSERT_NE(window, nullptr);
    // The untyped pointer the plug-in receives is the window in the frame's own list, so the frame
    // can recognise it when it is handed back.
    EXPECT_EQ(Frame->GetOffscreenWindows(),
              (std::vector<gr::OglOffscreenWindow *>{static_cast<gr::OglOffscreenWindow *>(window)}));
    EXPECT_TRUE(VrnMdlrReleaseOffscreenWindow(nullptr, window));
    EXPECT_TRUE(Frame->GetOffscreenWindows().empty());
    // The list is empty by now, so the same pointer is no longer one of the frame's windows. A
    // plug-in that releases twice gets false, and nothing is released again.
    EXPECT_FALSE(VrnMdlrReleaseOffscreenWindow(nullptr, window));
    Flush();
}

} // namespace
