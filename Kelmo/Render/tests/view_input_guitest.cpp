// Synthesized mouse input in a real view window: picking and selection,
// wheel zoom, drags that run the bound navigation, gestures, and drags on
// the transform controller's handles.
#include "RenderGuiSupport.h"

#include <cmath>

#include "VrnDB.h"
#include "VrnDspSelectionList.h"
#include "VrnDspTransformControl.h"

namespace
{

// Puts a red box left of the centre and a blue sphere of radius 0.3 at the origin. The tests send
// events at fixed window pixels that rely on this layout, so moving an object or the camera
// changes what those pixels hit.
class ViewInputGui : public ViewGuiTest
{
  protected:
    void SetUp() override
    {
        ViewGuiTest::SetUp();
        // A skip in the base SetUp leaves just that function, so it must be asked for here before
        // the scene and the view are used.
        if (IsSkipped())
            return;
        Box = AddBox(-1.1, -0.25, -0.25, 0.5, 255, 0, 0);
        Sphere = AddSphere(0.0, 0.0, 0.0, 0.3, 0, 0, 255);
        View->Render();
    }

    // Searches all the messages recorded so far, whatever status field they went to. An earlier
    // message with the same text also satisfies it, so it proves nothing about order.
    bool HasStatus(const std::string &Text) const
    {
        for (const auto &status : Frame->Statuses)
            if (status.second == Text)
                return true;
        return false;
    }

    // Both stay null when the test is skipped, because SetUp returns before filling them.
    VrnDspDbObjectClass *Box = nullptr;
    VrnDspDbObjectClass *Sphere = nullptr;
};

TEST_F(ViewInputGui, ClickSelectsTheObjectUnderTheMouse)
{
    // One pixel is about 0.0083 units, so (60, 250) is near (-1.16, -0.83) in the world, well
    // below the box, whose y runs from -0.25 to 0.25.
    Click(60, 250);
    EXPECT_EQ(Db->ObjectSelection->Count(), 0u);
    EXPECT_TRUE(HasStatus("No object was selected."));
    EXPECT_EQ(View->LastPick().SceneObject, nullptr);
    EXPECT_EQ(View->LastPick().Depth, kVrnDspPickNoDepth);

    Click(200, 150);
    // A fatal check, because the next line reads item 0 of the selection.
    ASSERT_EQ(Db->ObjectSelection->Count(), 1u);
    EXPECT_EQ(Db->ObjectSelection->Item(0).SceneObject, Sphere);
    EXPECT_TRUE(Sphere->Selected);
    EXPECT_TRUE(HasStatus("Selected object \"" + Sphere->GetName() + "\"."));
    const VrnDspPickRecordStruct &pick = View->LastPick();
    EXPECT_EQ(pick.SceneObject, Sphere);
    EXPECT_EQ(pick.Object, Sphere->KernelObj);
    // The ray runs from the device depth -5 to 5: orthographic, near -10 and
    // far 10, eye at z = 3, so from z = -47 to z = 53; the sphere's front is
    // at z = 0.3.
    EXPECT_NEAR(pick.Depth, (0.3 + 47.0) / 100.0, 1e-3);
    // The depth is about 0.473 of the ray's 100 units, and -47 + 47.3 leads back to z = 0.3, so
    // depth and point describe the same hit.
    EXPECT_NEAR(pick.Point[2], 0.3, 1e-3);
    EXPECT_NEAR(pick.Point[0], 0.0, 1e-2);

    // Clicking the only selected object deselects it.
    Click(200, 150);
    EXPECT_EQ(Db->ObjectSelection->Count(), 0u);
    EXPECT_TRUE(HasStatus("Deselected object \"" + Sphere->GetName() + "\"."));
}

TEST_F(ViewInputGui, WheelNotchesScaleTheEyeOffset)
{
    struct Case {
        int Rotation;
        float Factor;
    };
    // A full notch of 120 changes the offset by a tenth. Half a notch does nothing, and two
    // notches give 1 - 0.2 = 0.8 rather than 0.9 x 0.9 = 0.81. The camera carries over between
    // cases, with z going 3, 2.7, 2.97, 2.97, 2.376, so the value before the event is read anew
    // for each one.
    for (const Case &c : {Case{120, 0.9f}, Case{-120, 1.1f}, Case{60, 1.0f}, Case{240, 0.8f}}) {
        const float before = View->Camera().EyeOffset[2];
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(View);
        wheel.m_x = 200, wheel.m_y = 150;
        wheel.m_wheelRotation = c.Rotation;
        wheel.m_wheelDelta = 120;
        View->HandleWindowEvent(wheel);
        EXPECT_NEAR(View->Camera().EyeOffset[2], before * c.Factor, 1e-5) << c.Rotation;
    }
}

TEST_F(ViewInputGui, LeftDragRunsTheBoundRotation)
{
    ViewConfigScope config; // the built-in bindings: "M-L" rotates in the screen's XY
    Mouse(wxEVT_MOTION, 200, 150);
    Mouse(wxEVT_LEFT_DOWN, 200, 150, true);
    // The trailing flags of Mouse tell which buttons are held once the event has happened: left
    // first, then right. That is why the press passes true and the release at the end passes none.
    Mouse(wxEVT_MOTION, 220, 150, true);
    EXPECT_TRUE(View->IsDragging());
    // 20 pixels right: about the up vector (0, 1, 0) by -20 x 0.003 radians.
    const float *offset = View->Camera().EyeOffset;
    // Turning (0, 0, 3) about y by an angle a gives (3 sin a, 0, 3 cos a). For -0.06 that is about
    // (-0.18, 0, 2.995).
    EXPECT_NEAR(offset[0], 3.0 * std::sin(-0.06), 1e-4);
    EXPECT_NEAR(offset[1], 0.0, 1e-6);
    EXPECT_NEAR(offset[2], 3.0 * std::cos(-0.06), 1e-4);
    ASSERT_FALSE(Frame->Cursors.empty());
    EXPECT_EQ(Frame->Cursors.back(), kVrnDspCursorViewRotate);
    Mouse(wxEVT_LEFT_UP, 220, 150);
    EXPECT_FALSE(View->IsDragging());
    EXPECT_EQ(Db->ObjectSelection->Count(), 0u) << "a drag is no click";
}

TEST_F(ViewInputGui, GestureWithBothButtonsRunsItsBinding)
{
    // Replaces the bindings with one gesture, right then down. Window y grows downwards, so the
    // moves by (30, 0) and (0, 40) below are recorded as R and D.
    ViewConfigScope config({"RD", "VRN_DSP_SAVE"});
    Mouse(wxEVT_MOTION, 100, 100);
    Mouse(wxEVT_LEFT_DOWN, 100, 100, true);
    Mouse(wxEVT_RIGHT_DOWN, 100, 100, true, true);
    EXPECT_TRUE(Frame->Gesture().IsActive());
    Mouse(wxEVT_MOTION, 130, 100, true, true);
    Mouse(wxEVT_MOTION, 130, 140, true, true);
    EXPECT_EQ(Frame->Gesture().ToString(), "RD");
    // The right button goes up while the left is still held, and that alone ends the gesture and
    // runs its binding: the save is counted before the left release is sent.
    Mouse(wxEVT_RIGHT_UP, 130, 140, true);
    EXPECT_FALSE(Frame->Gesture().IsActive());
    EXPECT_EQ(config.Saves, 1);
    EXPECT_EQ(Frame->Cursors.back(), kVrnDspCursorArrow);
    Mouse(wxEVT_LEFT_UP, 130, 140);
}

TEST_F(ViewInputGui, SelectionActionsAndHoverHighlight)
{
    // ExecuteViewAction takes no position and works on what lies under the last mouse position, so
    // a motion has to come before it.
    Mouse(wxEVT_MOTION, 200, 150);
    View->ExecuteViewAction(kVrnDspActionGroupObjectSelection);
    EXPECT_TRUE(Sphere->Selected);
    View->ExecuteViewAction(kVrnDspActionGroupObjectSelection);
    EXPECT_FALSE(Sphere->Selected) << "group selection toggles";

    // The box spans x from -1.1 to -0.6 and its front face is at z = 0.25, so this is the middle
    // of that face.
    const wxPoint box = Project(-0.85, 0.0, 0.25);
    Mouse(wxEVT_MOTION, box.x, box.y);
    View->ExecuteViewAction(kVrnDspActionSinglePolygonSelection);
    ASSERT_EQ(Db->PolygonSelection->Count(), 1u);
    EXPECT_EQ(Db->PolygonSelection->Item(0).SceneObject, Box);
    EXPECT_NE(Db->PolygonSelection->Item(0).Polygon, nullptr);
    EXPECT_TRUE(HasStatus("Selected Polygon on Object \"" + Box->GetName() + "\"."));
    Mouse(wxEVT_MOTION, 20, 20);
    View->ExecuteViewAction(kVrnDspActionSinglePolygonSelection);
    EXPECT_TRUE(HasStatus("No polygon was selected."));

    // The object under the mouse is highlighted while the mouse rests.
    Db->ConfigPanelSettings.AutoHighlight = 1;
    Mouse(wxEVT_MOTION, 200, 150);
    // Called directly instead of waiting for the mouse to rest. Setting and clearing must both
    // keep two records in step: the object named by the database and the flag on the object
    // itself.
    View->HighlightObject(true, nullptr, 1);
    EXPECT_EQ(Db->HighlightedObject, Sphere);
    EXPECT_EQ(Sphere->Highlighted, 1);
    View->HighlightObject(false, nullptr, 0);
    EXPECT_EQ(Db->HighlightedObject, nullptr);
    EXPECT_EQ(Sphere->Highlighted, 0);
}

TEST_F(ViewInputGui, SensitivitiesRefuseZeroAndFollowTheAlternativeMode)
{
    EXPECT_FALSE(View->SetSensitivity(0.0));
    EXPECT_TRUE(Log.Has("Error! mouse sensitivity factor is zero.\n", kKelmoLogError));
    // A negative factor is refused like zero and with the same kind of message.
    EXPECT_FALSE(View->SetWheelSensitivity(-1.0));
    EXPECT_TRUE(Log.Has("Error! mouse wheel sensitivity factor is zero.\n", kKelmoLogError));
    EXPECT_TRUE(View->SetSensitivity(2.0));
    EXPECT_DOUBLE_EQ(View->EffectiveSensitivity(), 2.0);
    Frame->ToggleAlternativeSensitivity();
    // The alternative mode turns 2.0 into 0.2. The mode is applied when the value is read, and the
    // stored factor is kept, so a second toggle brings back 2.0.
    EXPECT_DOUBLE_EQ(View->EffectiveSensitivity(), 0.2);
    EXPECT_DOUBLE_EQ(View->EffectiveWheelSensitivity(), 0.1);
    Frame->ToggleAlternativeSensitivity();
    EXPECT_DOUBLE_EQ(View->EffectiveSensitivity(), 2.0);
}

TEST_F(ViewInputGui, ShiftedKeysLookUpTheirShiftedCharacter)
{
    ViewConfigScope config({}, {"S-@", "OPENGL", "VRN_DSP_SAVE"});
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.SetEventObject(View);
    // The event carries the unshifted key code together with the shift flag, so the view has to
    // turn 2 into @ before it looks up the binding S-@.
    key.m_keyCode = '2';
    key.m_shiftDown = true;
    View->HandleWindowEvent(key);
    EXPECT_EQ(config.Saves, 1) << "Shift and 2 is bound as @";
    key.m_shiftDown = false;
    View->HandleWindowEvent(key);
    EXPECT_EQ(config.Saves, 1) << "2 alone is not";
}

TEST_F(ViewInputGui, DraggingAnObjectOutNamesItInTheStatusBar)
{
    Mouse(wxEVT_MOTION, 200, 150);
    View->ExecuteViewAction(kVrnDspActionObjectDrag);
    EXPECT_TRUE(HasStatus("Dragging " + Sphere->GetName() + "..."));
    // In test mode no drag runs: nothing accepted the object.
    EXPECT_TRUE(HasStatus("The type of dragged object doesn't match."));
    // The last message has to be the ready text in field 1, so the drag messages do not stay in
    // the status bar.
    EXPECT_EQ(Frame->Statuses.back(), (std::pair<int, std::string>{1, "Ready"}));
}

TEST_F(ViewInputGui, ScreenPositionsAndWorldPointsConvertBothWays)
{
    // A pixel has no depth of its own, and ScreenToWorld answers on the plane through the target.
    // The point can come back from its pixel just because its z is 0, like the target's.
    const double point[3] = {0.4, -0.3, 0.0}; // on the target's depth
    double screen[3];
    ASSERT_TRUE(View->WorldToScreen(point, screen, false));
    double back[3];
    // The cast drops the fraction: about (248.3, 186.2) becomes (248, 186), which is some 0.002
    // units off on both axes.
    ASSERT_TRUE(View->ScreenToWorld(wxPoint(static_cast<int>(screen[0]), static_cast<int>(screen[1])), back));
    // Whole pixels: within a pixel's size (2.5 / 300 units here).
    EXPECT_NEAR(back[0], point[0], 0.01);
    EXPECT_NEAR(back[1], point[1], 0.01);
    EXPECT_NEAR(back[2], 0.0, 1e-4);
    double normalised[3];
    ASSERT_TRUE(View->WorldToScreen(point, normalised, true));
    // The visible half height is 3 x 0.41421356 = 1.2426407 and the half width is 4 / 3 of that.
    // Both quotients come to about 0.241 in size, and y keeps its sign, so normalised y points up.
    EXPECT_NEAR(normalised[0], 0.4 / (1.2426407 * 4.0 / 3.0), 0.01);
    EXPECT_NEAR(normalised[1], -0.3 / 1.2426407, 0.01);
}

// Adds the transform controller around the box and tilts the camera, so pixel sizes differ from
// those of the base fixture.
class ControllerGui : public ViewInputGui
{
  protected:
    void SetUp() override
    {
        ViewInputGui::SetUp();
        if (IsSkipped())
            return;
        Db->GridShadowSettings.SnapToGrid = 1;
        // Seen along (0, -1, 1), screen right being +X: no ring or plate of the controller lies in
        // front of the X handles (seen along an axis, the rings would).
        gr::CameraRecord &camera = View->Camera();
        // The eye distance is now about 3.11, which makes a pixel about 0.0086 units. The up
        // vector is perpendicular to the offset and has unit length.
        camera.EyeOffset[0] = 0.0f, camera.EyeOffset[1] = -2.2f, camera.EyeOffset[2] = 2.2f;
        camera.Up[0] = 0.0f, camera.Up[1] = 0.70710678f, camera.Up[2] = 0.70710678f;
        Db->AddToTransformSet(Box, kVrnDspControllerSpatial);
        View->Render(); // builds the controller around the box
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // controller without checking it again.
        ASSERT_NE(Db->TransformController, nullptr);
    }
    // The window pixel of a handle's geometry at Along (0 to 1) of its x
    // extent, in the middle of the others.
    wxPoint HandleAt(const char *Name, double Along = 0.5)
    {
        VrnDspDbObjectList parts;
        VrnDspDbCollectSubtree(Db->TransformController.get(), parts);
        for (VrnDspDbObjectClass *part : parts) {
            // Parts without geometry have no box to measure. The first part with the wanted name
            // is used.
            if (part->KernelObj == nullptr || part->GetName(true) != Name)
                continue;
            GMBBBboxStruct box;
            GMBBComputeBboxObject(part->KernelObj, &box, FALSE);
            // Y is taken in the middle but Z at the top of the bounding box, the side turned
            // towards this fixture's eye.
            return Project(box.Min[0] + Along * (box.Max[0] - box.Min[0]),
                           (box.Min[1] + box.Max[1]) / 2, box.Max[2]);
        }
        // Fatal assertions need a function that returns void, so the failure is recorded and the
        // test goes on with the window's corner.
        ADD_FAILURE() << "no handle " << Name;
        return wxPoint(0, 0);
    }
    void Drag(wxPoint From, wxPoint To)
    {
        // The first motion puts the pointer on the handle before the press. The release comes at
        // the place of the last move, so no motion is left over for it.
        Mouse(wxEVT_MOTION, From.x, From.y);
        Mouse(wxEVT_LEFT_DOWN, From.x, From.y, true);
        Mouse(wxEVT_MOTION, To.x, To.y, true);
        Mouse(wxEVT_LEFT_UP, To.x, To.y);
    }
};

TEST_F(ControllerGui, DraggingTheXArrowMovesTheObjectBySnappedSteps)
{
    const wxPoint arrow = HandleAt("TransScale_X", 0.9);
    // 40 pixels are 0.34 world units here: the length snaps to 0.4.
    Drag(arrow, arrow + wxPoint(40, 0));
    VornHmgnMatType world;
    // The matrix holds its translation in the last row, so world[3][0] is the shift along X.
    Box->GetWorldMatrix(world);
    EXPECT_NEAR(world[3][0], 0.4, 1e-9);
    EXPECT_NEAR(world[3][1], 0.0, 1e-9);
    EXPECT_NEAR(world[3][2], 0.0, 1e-9);
    std::string translate;
    // Keeps the last message of the drag, since earlier moves may have reported other lengths.
    for (const std::string &status : SceneHooks.Statuses)
        if (status.rfind("Translate:", 0) == 0)
            translate = status;
    EXPECT_EQ(translate, "Translate: (0.4) X = 0.4, Y = 0, Z = 0");
    EXPECT_EQ(Db->TransformControl.Mode, kVrnDspTransformNone) << "the drag ended with the button";
    RenderAndGrab();
    Screenshot("controller_after_drag");
    // The box's top now spans x -0.7 .. -0.2.
    const wxPoint moved = Project(-0.45, 0.0, 0.25);
    EXPECT_GT(At(moved.x, moved.y).R, 200) << At(moved.x, moved.y);
}

TEST_F(ControllerGui, PushedHandlersSeeEachEventOnceWhileObjectsAreUnderTransformation)
{
    std::vector<int> codes;
    // The handler holds a reference to the local vector, so it must be popped before the test
    // returns. Returning false lets the event go on to the view.
    Frame->Input().PushMouseHandler([&codes](const VrnDspPickRecordStruct &, int Code) {
        codes.push_back(Code);
        return false;
    });
    Click(60, 250);
    const std::vector<int> once = {kVrnDspOtherMouse, kVrnDspLeftDown, kVrnDspLeftUp};
    EXPECT_EQ(codes, once);
    // A consumed press goes no further: the controller starts no drag.
    codes.clear();
    // Without this pop the first handler would still be installed beside the second and both would
    // write to the same vector.
    Frame->Input().PopMouseHandler();
    Frame->Input().PushMouseHandler([&codes](const VrnDspPickRecordStruct &, int Code) {
        codes.push_back(Code);
        return true;
    });
    const wxPoint arrow = HandleAt("TransScale_X", 0.9);
    Mouse(wxEVT_MOTION, arrow.x, arrow.y);
    Mouse(wxEVT_LEFT_DOWN, arrow.x, arrow.y, true);
    // Checked between press and release, because a drag that had wrongly started would be over
    // after the release.
    EXPECT_EQ(Db->TransformControl.Mode, kVrnDspTransformNone);
    Mouse(wxEVT_LEFT_UP, arrow.x, arrow.y);
    EXPECT_EQ(codes, once);
    Frame->Input().PopMouseHandler();
}

TEST_F(ControllerGui, AHugeFastScaleDragLeavesAFiniteMatrix)
{
    const wxPoint cube = HandleAt("Scale_X");
    // The drag goes far past the object's centre, where a plain linear scale would turn negative.
    // The checks want a factor that is tiny yet above zero, since zero would leave a matrix that
    // cannot be inverted.
    Drag(cube, cube + wxPoint(-100000, 0));
    VornHmgnMatType world;
    Box->GetWorldMatrix(world);
    for (auto &row : world)
        for (double entry : row)
            EXPECT_TRUE(std::isfinite(entry));
    EXPECT_GT(world[0][0], 0.0);
    EXPECT_LT(world[0][0], 1e-3);
    EXPECT_NEAR(world[1][1], 1.0, 1e-9) << "only the X axis scales";
}

} // namespace
