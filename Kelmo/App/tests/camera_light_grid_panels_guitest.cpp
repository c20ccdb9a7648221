// The camera, light source and grid/shadow panels on the real main frame:
// each control writes its record field, the camera, light or grid in the
// view changes with it, panels showing the same object are refilled when
// they should be, and Cancel gives back the record as it was at opening.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "FrameGuiSupport.h"
#include "ScreenShotSupport.h"
#include "OglWindow.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspPanelCamera.h"
#include "VrnDspPanelGridShadow.h"
#include "VrnDspPanelLightSource.h"
#include "VrnDspSpin.h"
#include "VrnDspTestMode.h"
#include "VrnDspWxBitmapButton.h"
#include "prim.h"

namespace
{

// Feeds typed text, clicks and queued dialog answers to the panels, then checks the edited record,
// the panel's own working copy and, in some tests, the pixels the view draws. The first fixture
// supplies the view, the openers, the event helpers and the pixel reader, and the second adds a
// check of how controls are placed. An answer must be queued before the step that asks for it.
// PixelAt leaves its frame in the fixture, and KeepFrame saves that same frame, so the order of
// the two decides which picture is kept.
struct Rgb {
    int R, G, B;
};

// Each test starts with a view clipped at -20 and 20 and with the three grid planes off, so a
// plane can't change a sampled pixel unless the test turns it on.
class CameraLightGridPanelsTest : public AppliedFrameGuiTest
{
  protected:
    void SetUp() override
    {
        AppliedFrameGuiTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it is asked about here
        // before the frame is touched.
        if (IsSkipped())
            return;
        View = Frame->FindOglWindow(true);
        ASSERT_NE(View, nullptr);
        // The same clip range as in the records LookingDownZ makes, so changing to such a camera
        // does not cut the scene differently.
        View->Props().ClipPlnNear.Value = -20.0;
        View->Props().ClipPlnFar.Value = 20.0;
        // No grid plane behind the objects unless a test shows one.
        VrnDspGridShadowPropsStruct &grid = Frame->Database().GridShadowSettings;
        grid.ShowXYPlane = grid.ShowXZPlane = grid.ShowYZPlane = 0;
    }

    VrnDspPropertyPanelsClass &Panels() { return Frame->PropertyPanels(); }
    wxAuiNotebook *Notebook() { return Panels().PanelNotebook(); }
    bool IsPage(wxWindow *Window) { return Notebook()->GetPageIndex(Window) != wxNOT_FOUND; }
    VrnDspDbObjectSceneClass *Scene() { return Frame->Database().GetActiveScene(); }

    VrnDspDbObjectCameraClass *NewCamera() { return Frame->NewCamera(); }
    // Gives the first child that really is a light and null when there is none, which the callers
    // assert against before using it.
    VrnDspDbObjectLightClass *FirstLight()
    {
        for (VrnDspDbObjectClass *child : Scene()->Lights->Children)
            if (auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(child))
                return light;
        return nullptr;
    }
    // Each call opens a further panel, even for a camera that already has one. The cast gives null
    // for a missing panel and for one of another kind, so a single assertion covers both.
    VrnDspPanelCameraClass *OpenCamera(VrnDspDbObjectCameraClass *Camera, bool Select = true)
    {
        return dynamic_cast<VrnDspPanelCameraClass *>(
            Panels().OpenPanel(kVrnDspPanelTypeCamera, Camera, nullptr, Select));
    }
    VrnDspPanelLightSourceClass *OpenLight(VrnDspDbObjectLightClass *Light, bool Select = true)
    {
        return dynamic_cast<VrnDspPanelLightSourceClass *>(
            Panels().OpenPanel(kVrnDspPanelTypeLight, Light, nullptr, Select));
    }
    // No object is passed because the grid settings belong to the database and not to an object in
    // the scene.
    VrnDspPanelGridShadowClass *OpenGrid()
    {
        return dynamic_cast<VrnDspPanelGridShadowClass *>(
            Panels().OpenPanel(kVrnDspPanelTypeGridShadow, nullptr, nullptr, true));
    }

    // Text typed into a field, as the toolkit reports each keystroke.
    static void Type(VrnDspWxRealSpinCtrlClass *Field, const char *Text)
    {
        // Setting a wxTextCtrl this way sends a text event, so the panel has reacted when the call
        // returns. The qualified name enters the raw text and goes round the number version of the
        // class.
        Field->wxTextCtrl::SetValue(Text);
    }
    static VrnDspWxRealSpinCtrlClass *RealField(wxWindow *Panel, int Id)
    {
        // A label may share its control's id, so the cast also guards against getting the label:
        // the result would be null.
        return dynamic_cast<VrnDspWxRealSpinCtrlClass *>(Panel->FindWindow(Id));
    }
    // A click on a check box, a button or a radio box as the toolkit delivers it.
    static void Toggle(wxCheckBox *Box, bool On)
    {
        // A check box set from code sends no event, so the click is built by hand with the new
        // value in it.
        Box->SetValue(On);
        wxCommandEvent click(wxEVT_CHECKBOX, Box->GetId());
        click.SetEventObject(Box);
        click.SetInt(On ? 1 : 0);
        Box->GetEventHandler()->ProcessEvent(click);
    }
    static void Press(wxWindow *Button)
    {
        wxCommandEvent click(wxEVT_BUTTON, Button->GetId());
        click.SetEventObject(Button);
        Button->GetEventHandler()->ProcessEvent(click);
        // OK and Cancel close their panel, so pending work is finished here before the caller
        // looks at the open panels.
        Flush();
    }
    // An integer field set as its arrows set it.
    static void Spin(wxSpinCtrl *Field, int Value)
    {
        Field->SetValue(Value);
        // The event carries no number, so the new value has to be read from the field, which is
        // why the field is set first.
        wxCommandEvent changed(wxEVT_SPINCTRL, Field->GetId());
        changed.SetEventObject(Field);
        Field->GetEventHandler()->ProcessEvent(changed);
    }
    static void Choose(wxRadioBox *Box, int Index)
    {
        Box->SetSelection(Index);
        wxCommandEvent click(wxEVT_RADIOBOX, Box->GetId());
        click.SetEventObject(Box);
        click.SetInt(Index);
        Box->GetEventHandler()->ProcessEvent(click);
    }
    // Cancel as a middle click on the panel's tab sends it: not a button click.
    static void CancelFromTab(VrnDspPanelClass *Panel)
    {
        // CancelAndClose is called directly with the tab's event type, which makes it ask before
        // closing. The tests queue the answer first.
        wxAuiNotebookEvent tab(wxEVT_AUINOTEBOOK_TAB_MIDDLE_DOWN);
        Panel->CancelAndClose(tab);
    }
    // The swatch colour a colour button shows, read at its corner.
    static Rgb Swatch(VrnDspWxBitmapButton *Button)
    {
        // Pixel (1, 1) lies one in from the corner on both axes.
        const wxImage image = Button->GetBitmapLabel().ConvertToImage();
        return {image.GetRed(1, 1), image.GetGreen(1, 1), image.GetBlue(1, 1)};
    }

    // Draws the view and reads the colour at window pixel (X, Y), y down.
    Rgb PixelAt(int X, int Y)
    {
        // Drawing first makes sure the pixels show the changes made since the last frame.
        View->Render();
        int width = 0, height = 0;
        Pixels = View->GrabPixels(&width, &height);
        PixelsWidth = width;
        PixelsHeight = height;
        // An empty grab or a point past the right or lower edge gives -1 in each channel, which
        // Bright counts as not bright.
        if (Pixels.empty() || X >= width || Y >= height)
            return {-1, -1, -1};
        // The grabbed rows run from the bottom up, so Y is turned over. In a view 200 wide and 100
        // high, the top left pixel is in row 99 and starts at byte 99 * 200 * 3 = 59400.
        const size_t i = (static_cast<size_t>(height - 1 - Y) * width + X) * 3;
        return {Pixels[i], Pixels[i + 1], Pixels[i + 2]};
    }
    Rgb PixelAt(const wxPoint &Point) { return PixelAt(Point.x, Point.y); }
    // The window pixel a world point projects to.
    wxPoint Project(double X, double Y, double Z)
    {
        const double point[3] = {X, Y, Z};
        double out[3] = {0.0, 0.0, 0.0};
        // The result is in -1 to 1 on both axes with y up, and has to be scaled to the size of the
        // view.
        EXPECT_TRUE(View->WorldToScreen(point, out, true));
        // In a view of 400 by 300, an x of 0.5 gives 1.5 * 400 / 2 = 300 and a y of 0.5 gives 0.5
        // * 300 / 2 = 75, counted from the top.
        return wxPoint(static_cast<int>(std::lround((out[0] + 1.0) * View->ViewWidth() / 2.0)),
                       static_cast<int>(std::lround((1.0 - out[1]) * View->ViewHeight() / 2.0)));
    }
    // Blue is not looked at, so this suits the white and grey spheres it is used with and would
    // also accept yellow.
    static bool Bright(const Rgb &Colour) { return Colour.R > 150 && Colour.G > 150; }
    // Keeps the last grabbed frame as a PNG for a person to look at.
    void KeepFrame(const std::string &Name)
    {
        // Nothing has been grabbed before the first PixelAt, and then no file is written.
        if (Pixels.empty())
            return;
        wxImage image(PixelsWidth, PixelsHeight);
        // wxImage stores the top row first, so row 0 of the picture is copied from the last
        // grabbed row.
        for (int y = 0; y < PixelsHeight; y++)
            std::memcpy(image.GetData() + static_cast<size_t>(y) * PixelsWidth * 3,
                        Pixels.data() + static_cast<size_t>(PixelsHeight - 1 - y) * PixelsWidth * 3,
                        static_cast<size_t>(PixelsWidth) * 3);
        SaveScreenshot(image, Name + ".png");
    }
    // A solid sphere of one colour, faces only, at the origin.
    VrnDspDbObjectClass *AddSphere(double Radius, unsigned char R, unsigned char G, unsigned char B)
    {
        const double centre[3] = {0.0, 0.0, 0.0};
        auto *object = new VrnDspDbObjectClass(PrimGenSPHEREObject(centre, Radius),
                                               kVrnDspDbKindGeometry, nullptr, false, false);
        // The properties are edited before the object is inserted, so it enters the scene with its
        // final look.
        VrnDspOglObjectPropsClass &p = object->OglProps.Edit();
        p.FFaceClr.Red = R, p.FFaceClr.Green = G, p.FFaceClr.Blue = B;
        p.DrwPgns.Value = 1;
        p.DrwSolid.Value = 1;
        p.DrwFFace.Value = 1;
        // Both sides are filled and the wireframe is off, so a pixel on the sphere shows a face
        // and never an edge line.
        p.DrwBFace.Value = 1;
        p.DrwWrfrm.Value = 0;
        Frame->Database().InsertObject(object, kVrnDspDbKindGeometry, Scene(), -1);
        return object;
    }
    // A camera record looking from (0, 0, 10) at Target, y up.
    static VrnDspCameraParamsStruct LookingDownZ(double TargetX)
    {
        // Members not set below keep their defaults.
        VrnDspCameraParamsStruct record = VrnDspCameraParamsDefault();
        // The eye and the target share TargetX, so another value shifts the camera sideways
        // without turning it: 3 gives an eye at (3, 0, 10) looking at (3, 0, 0).
        record.EyePos[0] = TargetX, record.EyePos[1] = 0.0, record.EyePos[2] = 10.0;
        record.LookAt[0] = TargetX, record.LookAt[1] = 0.0, record.LookAt[2] = 0.0;
        record.UpVec[0] = 0.0, record.UpVec[1] = 1.0, record.UpVec[2] = 0.0;
        record.NearClip = -20.0;
        record.FarClip = 20.0;
        return record;
    }

    gr::OglWindow *View = nullptr;
    // The frame of the last PixelAt, three bytes to a pixel with the bottom row first. The size
    // below belongs to this frame and may differ from the view's after a resize.
    std::vector<unsigned char> Pixels;
    int PixelsWidth = 0, PixelsHeight = 0;
};

// ---- camera

TEST_F(CameraLightGridPanelsTest, EachCameraFieldWritesItsRecordMember)
{
    VrnDspDbObjectCameraClass *camera = NewCamera();
    VrnDspPanelCameraClass *panel = OpenCamera(camera);
    ASSERT_NE(panel, nullptr);
    // The field ids in the table count from this number. A second camera panel starts at 11000, so
    // tests with two panels reach the fields through Field() and not by these ids.
    EXPECT_EQ(panel->GetId(), 10500);
    // A reference, so the Member pointers in the table lead straight into the camera's record and
    // show each write.
    VrnDspCameraParamsStruct &p = camera->Params;
    // The order of the rows matters: the last three are refused and expect the 60 and the 2 that
    // earlier rows stored.
    const struct {
        int Id;
        const char *Text;
        double *Member;
        double Expected;
    } rows[] = {
        {10501, "1.5", &p.EyePos[0], 1.5},
        {10502, "-2", &p.EyePos[1], -2.0},
        {10503, "7", &p.EyePos[2], 7.0},
        {10504, "0.25", &p.LookAt[0], 0.25},
        {10505, "3", &p.LookAt[1], 3.0},
        {10506, "-1", &p.LookAt[2], -1.0},
        {10507, "1", &p.UpVec[0], 1.0},
        {10508, "0.5", &p.UpVec[1], 0.5},
        {10509, "0", &p.UpVec[2], 0.0},
        {10511, "-4", &p.NearClip, -4.0},
        {10512, "80", &p.FarClip, 80.0},
        {10513, "60", &p.FieldOfView, 60.0},
        {10514, "-3.5", &p.AxialOffset, -3.5},
        {10515, "2", &p.Size, 2.0},
        // Out of range: never stored.
        {10513, "0.5", &p.FieldOfView, 60.0},
        {10513, "180", &p.FieldOfView, 60.0},
        {10515, "0", &p.Size, 2.0},
    };
    for (const auto &row : rows) {
        VrnDspWxRealSpinCtrlClass *field = RealField(panel, row.Id);
        ASSERT_NE(field, nullptr) << row.Id;
        Type(field, row.Text);
        EXPECT_DOUBLE_EQ(*row.Member, row.Expected) << row.Id << " typed " << row.Text;
        // Checked after refused text too, so a value out of range must not stay behind in the
        // working copy either.
        EXPECT_DOUBLE_EQ(panel->Working().FieldOfView, p.FieldOfView);
    }
    // The glyph parts under the camera carry the same record.
    for (VrnDspDbObjectClass *child : camera->Children) {
        // The camera's children may be of other kinds, and those carry no camera record to
        // compare.
        if (auto *part = dynamic_cast<VrnDspDbObjectCameraClass *>(child)) {
            EXPECT_TRUE(VrnDspCameraParamsEqual(part->Params, p));
        }
    }
    // The tool tips come from the ids, labels included.
    EXPECT_EQ(RealField(panel, 10513)->GetToolTipText(),
              "The field of view of the camera in degrees.");
    EXPECT_EQ(panel->ProjectionBox()->GetToolTipText(),
              "Selects between perspective and orthographic projections.");
}

TEST_F(CameraLightGridPanelsTest, ABeginningOfANumberAppliesNothingTheWholeNumberApplies)
{
    VrnDspDbObjectCameraClass *camera = NewCamera();
    VrnDspPanelCameraClass *panel = OpenCamera(camera);
    ASSERT_NE(panel, nullptr);
    VrnDspWxRealSpinCtrlClass *eyeX = RealField(panel, 10501);
    // A copy and not a reference, so it keeps the values from before the typing.
    const VrnDspCameraParamsStruct before = camera->Params;
    // None of these is a complete number, though two of them are what a user passes through on the
    // way to -3 or .5.
    for (const char *text : {"", "-", ".", "abc"}) {
        Type(eyeX, text);
        EXPECT_TRUE(VrnDspCameraParamsEqual(camera->Params, before)) << "'" << text << "'";
        // The typed text stays as typed.
        EXPECT_EQ(eyeX->GetValue(), text);
    }
    Type(eyeX, "-3");
    EXPECT_DOUBLE_EQ(camera->Params.EyePos[0], -3.0);
    EXPECT_EQ(eyeX->GetValue(), "-3");
}

TEST_F(CameraLightGridPanelsTest, ARecordOutOfRangeIsClampedIntoThePanelOnly)
{
    VrnDspDbObjectCameraClass *camera = NewCamera();
    // Written straight into the record, since typing the same values into a panel would be
    // refused.
    camera->Params.FieldOfView = 200.0;
    camera->Params.Size = 0.0;
    VrnDspPanelCameraClass *panel = OpenCamera(camera);
    ASSERT_NE(panel, nullptr);
    // The limits of the fields apply to the working copy: 200 becomes 179 and 0 becomes 0.00001,
    // while opening the panel leaves the record alone.
    EXPECT_DOUBLE_EQ(panel->Working().FieldOfView, 179.0);
    EXPECT_DOUBLE_EQ(panel->Working().Size, 0.00001);
    EXPECT_DOUBLE_EQ(camera->Params.FieldOfView, 200.0);
    // The next change applies the panel's values.
    Type(RealField(panel, 10512), "40");
    // A change writes the whole working copy and not just the edited member, so typing the far
    // clip also brings the clamped field of view into the record.
    EXPECT_DOUBLE_EQ(camera->Params.FieldOfView, 179.0);
    EXPECT_DOUBLE_EQ(camera->Params.FarClip, 40.0);
}

TEST_F(CameraLightGridPanelsTest, TwoPanelsOnOneCameraProjectionRefillsBothTypingNeither)
{
    VrnDspDbObjectCameraClass *camera = NewCamera();
    VrnDspPanelCameraClass *first = OpenCamera(camera, false);
    VrnDspPanelCameraClass *second = OpenCamera(camera, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(second->GetId(), 11000);
    // Taken before the typing, to show that the second panel still holds the old value afterwards.
    const double eyeX = camera->Params.EyePos[0];

    Type(first->Field(0), "4.5");
    EXPECT_DOUBLE_EQ(camera->Params.EyePos[0], 4.5);
    EXPECT_DOUBLE_EQ(second->Field(0)->GetRealValue(), eyeX);

    // Unlike typing, a change of projection refills the other panel from the shared record.
    Choose(first->ProjectionBox(), 1);
    EXPECT_EQ(camera->Params.Perspective, 1);
    EXPECT_EQ(second->ProjectionBox()->GetSelection(), 1);
    // The refill brought the typed eye too.
    EXPECT_DOUBLE_EQ(second->Field(0)->GetRealValue(), 4.5);

    // A camera moved interactively refills both.
    const double eyeY = camera->Params.EyePos[1];
    const double move[3] = {0.0, 2.0, 0.0}, centre[3] = {0.0, 0.0, 0.0};
    camera->Transform(kVrnDspTransformTranslate, move, centre, 0.0);
    EXPECT_DOUBLE_EQ(camera->Params.EyePos[1], eyeY + 2.0);
    for (VrnDspPanelCameraClass *panel : {first, second}) {
        EXPECT_DOUBLE_EQ(panel->Field(1)->GetRealValue(), eyeY + 2.0);
        // The working copy has to follow along with the fields. Since a change writes it back
        // whole, a stale copy would undo the move at the next keystroke.
        EXPECT_DOUBLE_EQ(panel->Working().EyePos[1], eyeY + 2.0);
    }
}

TEST_F(CameraLightGridPanelsTest, TheViewFollowsTheTransformedCameraUntilItsPanelCloses)
{
    AddSphere(1.0, 230, 230, 230);
    VrnDspDbObjectCameraClass *camera = NewCamera();
    // Set before the panel opens, because Cancel gives back the record as it was at that moment.
    camera->Params = LookingDownZ(0.0);
    const VrnDspCameraParamsStruct opened = camera->Params;
    // Putting the camera into the transform set makes the view follow it and opens its panel, so
    // the test does not open one itself.
    Frame->Database().AddToTransformSet(camera, 1);
    Flush();
    ASSERT_EQ(Frame->Database().CameraUnderTransform, camera);
    ASSERT_EQ(Panels().CameraPanels().size(), 1u);
    VrnDspPanelCameraClass *panel = Panels().CameraPanels()[0];
    EXPECT_EQ(panel->Camera(), camera);

    // A point of the sphere's left half, away from the glyphs at the centre.
    const wxPoint before = Project(-0.75, 0.0, 0.0);
    EXPECT_TRUE(Bright(PixelAt(before)));

    // Eye and target moved 3 to the right: the sphere moves left.
    Type(panel->Field(0), "3");
    // Moving the target as far as the eye keeps the direction. After the first field alone the
    // camera would look at the sphere at an angle.
    Type(panel->Field(3), "3");
    VrnDspCameraParamsStruct shown{};
    // Read from the view and not from the camera's record, which would hold the typed values even
    // if the view did not follow.
    View->GetCamera(&shown);
    EXPECT_DOUBLE_EQ(shown.EyePos[0], 3.0);
    EXPECT_DOUBLE_EQ(shown.LookAt[0], 3.0);
    const wxPoint after = Project(-0.75, 0.0, 0.0);
    EXPECT_LT(after.x, before.x - 20);
    EXPECT_TRUE(Bright(PixelAt(after)));
    // The old pixel now shows x = -0.75 + 3 = 2.25 in the plane z = 0, well outside the sphere of
    // radius 1. The two pixels together prove that the picture moved and not just the computed
    // projection.
    EXPECT_FALSE(Bright(PixelAt(before)));
    KeepFrame("camera_panel_moved_view");

    Choose(panel->ProjectionBox(), 1);
    EXPECT_EQ(View->Props().Persp.Value, 1);

    // Cancel from the tab asks; "No" keeps the panel.
    VrnDspTestMode::QueueAnswer("No");
    CancelFromTab(panel);
    ASSERT_TRUE(IsPage(panel));
    VrnDspTestMode::QueueAnswer("Yes");
    CancelFromTab(panel);
    EXPECT_TRUE(Panels().CameraPanels().empty());
    // Compared byte by byte after both the typing and the new projection, so Cancel must undo each
    // of them.
    EXPECT_EQ(std::memcmp(&camera->Params, &opened, sizeof opened), 0);
    // Released: the view no longer follows the camera.
    EXPECT_EQ(Frame->Database().CameraUnderTransform, nullptr);
    // The old pointer went with the closed panel, so it is replaced before it is used again.
    panel = OpenCamera(camera);
    ASSERT_NE(panel, nullptr);
    Type(panel->Field(0), "8");
    View->GetCamera(&shown);
    // This panel was opened without the transform set, so its typing changes the camera's record
    // but not the view.
    EXPECT_NE(shown.EyePos[0], 8.0);
}

TEST_F(CameraLightGridPanelsTest, OkOnTheTransformedCameraKeepsItsRecordAndReleasesIt)
{
    VrnDspDbObjectCameraClass *camera = NewCamera();
    Frame->Database().AddToTransformSet(camera, 1);
    Flush();
    ASSERT_EQ(Panels().CameraPanels().size(), 1u);
    VrnDspPanelCameraClass *panel = Panels().CameraPanels()[0];
    // Field() counts number fields from 0 and id 10510 is not one of them, so 10501 to 10509 are 0
    // to 8 and 10515, the size, is 13.
    Type(panel->Field(13), "1.25");
    // Id 5100 is the panel's OK button; Cancel is 5101.
    Press(panel->FindWindow(5100));
    EXPECT_TRUE(Panels().CameraPanels().empty());
    EXPECT_EQ(Frame->Database().CameraUnderTransform, nullptr);
    EXPECT_DOUBLE_EQ(camera->Params.Size, 1.25);
    // OK also stores the accepted values as the camera's saved record.
    EXPECT_DOUBLE_EQ(camera->SavedParams.Size, 1.25);
}

// ---- light

TEST_F(CameraLightGridPanelsTest, LightSwitchesAndPositionWriteTheRecordActiveKeepsTheRest)
{
    VrnDspDbObjectLightClass *light = FirstLight();
    ASSERT_NE(light, nullptr);
    // Kept to compare with after Cancel at the end of the test.
    const VrnDspLightParamsStruct before = light->Params;
    VrnDspPanelLightSourceClass *panel = OpenLight(light);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), 14000);

    // Box 0, the Active switch, is left out of the table because it is tested by itself below.
    const struct {
        int Index;
        unsigned char VrnDspLightParamsStruct::*Member;
    } switches[] = {{1, &VrnDspLightParamsStruct::AmbientOn},
                    {2, &VrnDspLightParamsStruct::DiffuseOn},
                    {3, &VrnDspLightParamsStruct::SpecularOn}};
    // Each switch goes off and then on, so all three are on when the record is copied further
    // down.
    for (const auto &row : switches) {
        Toggle(panel->Box(row.Index), false);
        EXPECT_EQ(light->Params.*row.Member, 0) << row.Index;
        Toggle(panel->Box(row.Index), true);
        EXPECT_EQ(light->Params.*row.Member, 1) << row.Index;
    }
    for (int i = 0; i < 4; i++) {
        // The four values 2, 3, 4 and 5 differ, so a field that wrote the wrong component would be
        // noticed.
        Type(RealField(panel, 14008 + i), std::to_string(i + 2).c_str());
        EXPECT_DOUBLE_EQ(light->Params.Position[i], i + 2.0);
    }
    Type(panel->Field(3), "0"); // directional
    // Taken after the last component became 0, so it holds the directional light that the Active
    // box must leave as it is.
    const VrnDspLightParamsStruct on = light->Params;
    // Switching the light off clears Active alone. Everything else stays in the record, so
    // switching it on again gives back an equal light.
    Toggle(panel->Box(0), false);
    EXPECT_EQ(light->Params.Active, 0);
    EXPECT_EQ(std::memcmp(light->Params.Position, on.Position, sizeof on.Position), 0);
    EXPECT_EQ(std::memcmp(&light->Params.Ambient, &on.Ambient, 15), 0);
    Toggle(panel->Box(0), true);
    EXPECT_TRUE(VrnDspLightParamsEqual(light->Params, on));

    // Moved interactively, the light's panel shows its new place.
    Type(panel->Field(3), "1");
    const double move[3] = {1.0, 0.0, 0.0}, centre[3] = {0.0, 0.0, 0.0};
    light->Transform(kVrnDspTransformTranslate, move, centre, 0.0);
    // The first coordinate was typed as 2. The exact new place is not stated here, just that it
    // changed and that the panel agrees with the record.
    EXPECT_NE(light->Params.Position[0], 2.0);
    EXPECT_DOUBLE_EQ(panel->Field(0)->GetRealValue(), light->Params.Position[0]);

    Press(panel->FindWindow(5101));
    EXPECT_TRUE(Panels().LightPanels().empty());
    // Cancel takes back the interactive move as well as the typing, down to the last byte.
    EXPECT_EQ(std::memcmp(&light->Params, &before, sizeof before), 0);
}

TEST_F(CameraLightGridPanelsTest, AChosenLightColourLightsTheSceneAndRefillsEveryPanel)
{
    VrnDspDbObjectLightClass *light = FirstLight();
    ASSERT_NE(light, nullptr);
    // The only light, white, from the viewer's side.
    for (VrnDspDbObjectClass *child : Scene()->Lights->Children)
        if (auto *other = dynamic_cast<VrnDspDbObjectLightClass *>(child); other && other != light)
            other->Params.Active = 0;
    // A white surface takes on the colour of the light, so the pixel can stand for the light's
    // colour.
    AddSphere(1.0, 255, 255, 255);
    VrnDspCameraParamsStruct look = LookingDownZ(0.0);
    View->SetCamera(look);
    VrnDspPanelLightSourceClass *panel = OpenLight(light, false);
    VrnDspPanelLightSourceClass *second = OpenLight(light, false);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(second, nullptr);
    Type(panel->Field(0), "0");
    Type(panel->Field(1), "0");
    Type(panel->Field(2), "1");
    Type(panel->Field(3), "0");
    // Beside the light's glyph, which stands in front of the sphere's centre.
    const wxPoint onSphere = Project(-0.75, 0.0, 0.0);
    // The values typed above make the light directional from +z, the side the camera looks from,
    // so the point is lit from the front. This reading is the measure for the red one later.
    const Rgb white = PixelAt(onSphere);
    EXPECT_GT(white.G, 150);

    // The chosen colour replaces red, green and blue and sets alpha to 255, but this flag must
    // keep the value it had.
    const unsigned char defined = light->Params.Diffuse.IsSet;
    VrnDspTestMode::QueueAnswer("255,0,0");
    Press(panel->ColourButton(1));
    EXPECT_EQ(light->Params.Diffuse.Red, 255);
    EXPECT_EQ(light->Params.Diffuse.Green, 0);
    EXPECT_EQ(light->Params.Diffuse.Blue, 0);
    EXPECT_EQ(light->Params.Diffuse.Alpha, 255);
    EXPECT_EQ(light->Params.Diffuse.IsSet, defined);
    // Both panels show the new colour.
    for (VrnDspPanelLightSourceClass *shown : {panel, second}) {
        const Rgb swatch = Swatch(shown->ColourButton(1));
        EXPECT_EQ(swatch.R, 255);
        EXPECT_EQ(swatch.G, 0);
        // The second panel's working copy is checked as well as its swatch, because the copy is
        // what that panel goes on editing.
        EXPECT_EQ(shown->Working().Diffuse.Red, 255);
    }
    const Rgb red = PixelAt(onSphere);
    KeepFrame("light_panel_red_diffuse");
    EXPECT_GT(red.R, 150);
    // Only the diffuse colour turned red. The light's other colours can still add green, so the
    // test asks for a clear drop against the white reading and not for zero.
    EXPECT_LT(red.G, white.G - 80);

    // A dialog left without OK changes nothing.
    const VrnDspLightParamsStruct chosen = light->Params;
    // No answer is queued this time, so the dialog ends without OK. The record and the swatch must
    // both keep the red.
    Press(panel->ColourButton(1));
    EXPECT_EQ(std::memcmp(&light->Params, &chosen, sizeof chosen), 0);
    EXPECT_EQ(Swatch(panel->ColourButton(1)).R, 255);

    // Cancel from the tab asks first.
    VrnDspTestMode::QueueAnswer("No");
    CancelFromTab(panel);
    EXPECT_TRUE(IsPage(panel));
}

// ---- grid and shadows

TEST_F(CameraLightGridPanelsTest, PlaneBoxesKeepAllInStepAndShowOrHideTheGrid)
{
    VrnDspGridShadowPropsStruct &grid = Frame->Database().GridShadowSettings;
    // Two planes of three are shown, so the box for all planes must start unchecked and become
    // checked when the third is added.
    grid.ShowXYPlane = 1, grid.ShowXZPlane = 1, grid.ShowYZPlane = 0;
    VrnDspPanelGridShadowClass *panel = OpenGrid();
    ASSERT_NE(panel, nullptr);
    using P = VrnDspPanelGridShadowClass;
    EXPECT_FALSE(panel->Box(P::kAllPlanesId)->GetValue());
    Toggle(panel->Box(P::kYZPlaneId), true);
    EXPECT_EQ(grid.ShowYZPlane, 1);
    EXPECT_TRUE(panel->Box(P::kAllPlanesId)->GetValue());
    Toggle(panel->Box(P::kAllPlanesId), false);
    // The members are unsigned, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(grid.ShowXYPlane + grid.ShowXZPlane + grid.ShowYZPlane, 0);
    for (int id : {P::kXYPlaneId, P::kXZPlaneId, P::kYZPlaneId})
        EXPECT_FALSE(panel->Box(id)->GetValue());
    ASSERT_NE(Frame->Database().Grid, nullptr);
    // The grid object is hidden once no plane is left, and a single plane is enough to bring it
    // back.
    EXPECT_FALSE(Frame->Database().Grid->IsVisible());
    Toggle(panel->Box(P::kXZPlaneId), true);
    EXPECT_TRUE(Frame->Database().Grid->IsVisible());

    const struct {
        int Id;
        unsigned char VrnDspGridShadowPropsStruct::*Member;
        // Marks a box that means the opposite of its member: ticking the orthogonal box sets
        // PerspectiveShadows to 0.
        bool Negated;
    } boxes[] = {{P::kRelativeId, &VrnDspGridShadowPropsStruct::Relative, false},
                 {P::kFixedSizeId, &VrnDspGridShadowPropsStruct::FixedSize, false},
                 {P::kOrthogonalId, &VrnDspGridShadowPropsStruct::PerspectiveShadows, true},
                 {P::kSnapId, &VrnDspGridShadowPropsStruct::SnapToGrid, false},
                 {P::kHighlightId, &VrnDspGridShadowPropsStruct::DrawGridLines, false}};
    for (const auto &row : boxes)
        for (bool on : {true, false}) {
            Toggle(panel->Box(row.Id), on);
            // The comparison is made before the choice, so on = true with Negated = true gives 0.
            // The inner loop ends with false and leaves each box off, which the checks of disabled
            // fields below depend on.
            EXPECT_EQ(grid.*row.Member, on != row.Negated ? 1 : 0) << row.Id << " " << on;
        }
    // The fields that depend on a box follow it.
    EXPECT_FALSE(panel->Real(P::kPlaneSizeId)->IsEnabled());
    EXPECT_FALSE(panel->Integer(P::kHighlightEveryId)->IsEnabled());
    Toggle(panel->Box(P::kFixedSizeId), true);
    EXPECT_TRUE(panel->Real(P::kPlaneSizeId)->IsEnabled());
}

TEST_F(CameraLightGridPanelsTest, GridFieldsWriteTheRecordAllMovesEveryPlane)
{
    VrnDspGridShadowPropsStruct &grid = Frame->Database().GridShadowSettings;
    // The field for all planes shows the mean, here (1 + 2 + 6) / 3 = 3. With three different
    // values it can't be mistaken for one plane's own position.
    grid.XYPlaneTranslation = 1.0, grid.YZPlaneTranslation = 2.0, grid.XZPlaneTranslation = 6.0;
    VrnDspPanelGridShadowClass *panel = OpenGrid();
    ASSERT_NE(panel, nullptr);
    using P = VrnDspPanelGridShadowClass;
    EXPECT_DOUBLE_EQ(panel->Real(P::kAllPositionsId)->GetRealValue(), 3.0);
    // The defaults' scale step.
    EXPECT_DOUBLE_EQ(panel->Real(P::kScaleStepId)->GetRealValue(), 1.0717734625362931);
    // The step is worked out from the scale factor and the number of steps, so its field is for
    // display and stays disabled.
    EXPECT_FALSE(panel->Real(P::kScaleStepId)->IsEnabled());

    // One value typed here goes to each of the three planes, and their own fields are refilled to
    // match.
    Type(panel->Real(P::kAllPositionsId), "-1.5");
    EXPECT_DOUBLE_EQ(grid.XYPlaneTranslation, -1.5);
    EXPECT_DOUBLE_EQ(grid.YZPlaneTranslation, -1.5);
    EXPECT_DOUBLE_EQ(grid.XZPlaneTranslation, -1.5);
    for (int id : {P::kXYPositionId, P::kYZPositionId, P::kXZPositionId})
        EXPECT_DOUBLE_EQ(panel->Real(id)->GetRealValue(), -1.5);

    // A refused value comes right after an accepted one for the same member, which must stay: 11
    // leaves -2, 1.5 leaves 0.2 and 400 leaves 15.
    const struct {
        int Id;
        const char *Text;
        double VrnDspGridShadowPropsStruct::*Member;
        double Expected;
    } rows[] = {
        {P::kXYPositionId, "0.5", &VrnDspGridShadowPropsStruct::XYPlaneTranslation, 0.5},
        {P::kYZPositionId, "0.25", &VrnDspGridShadowPropsStruct::YZPlaneTranslation, 0.25},
        {P::kXZPositionId, "-2", &VrnDspGridShadowPropsStruct::XZPlaneTranslation, -2.0},
        {P::kXZPositionId, "11", &VrnDspGridShadowPropsStruct::XZPlaneTranslation, -2.0},
        {P::kTransparencyId, "0.2", &VrnDspGridShadowPropsStruct::PlanesTransparency, 0.2},
        {P::kTransparencyId, "1.5", &VrnDspGridShadowPropsStruct::PlanesTransparency, 0.2},
        {P::kPlaneSizeId, "7", &VrnDspGridShadowPropsStruct::FixedPlaneSize, 7.0},
        {P::kTranslationStepId, "0.5", &VrnDspGridShadowPropsStruct::TranslationSnapStep, 0.5},
        {P::kRotationStepId, "15", &VrnDspGridShadowPropsStruct::RotationSnapStep, 15.0},
        {P::kRotationStepId, "400", &VrnDspGridShadowPropsStruct::RotationSnapStep, 15.0},
        {P::kScaleFactorId, "3", &VrnDspGridShadowPropsStruct::ScaleBase, 3.0},
    };
    for (const auto &row : rows) {
        Type(panel->Real(row.Id), row.Text);
        EXPECT_DOUBLE_EQ(grid.*row.Member, row.Expected) << row.Id << " typed " << row.Text;
    }
    // The factor of one step is the base to the power of 1 / steps. With ten steps and the base of
    // 3 typed last, ten steps together scale by 3.
    EXPECT_DOUBLE_EQ(grid.ScaleSnapFactor, std::pow(3.0, 0.1));

    // One step gains the whole factor; no steps give no step.
    for (const auto &[steps, expected] : {std::pair{1, 3.0}, std::pair{0, 0.0}}) {
        // With one step the power is 1 and the result is the base, 3. Zero steps would divide by
        // zero, so that case gives 0 instead.
        Spin(panel->Integer(P::kScaleStepsId), steps);
        EXPECT_EQ(grid.ScaleSteps, steps);
        EXPECT_DOUBLE_EQ(grid.ScaleSnapFactor, expected);
        EXPECT_DOUBLE_EQ(panel->Real(P::kScaleStepId)->GetRealValue(), expected);
    }
    Spin(panel->Integer(P::kHighlightEveryId), 7);
    EXPECT_EQ(grid.HighlightEveryNthLine, 7);
}

TEST_F(CameraLightGridPanelsTest, PlaneColoursDrawTheGridAndCancelRestoresEveryByte)
{
    VrnDspGridShadowPropsStruct &grid = Frame->Database().GridShadowSettings;
    View->SetCamera(LookingDownZ(0.0));
    VrnDspPanelGridShadowClass *panel = OpenGrid();
    ASSERT_NE(panel, nullptr);
    VrnDspGridShadowPropsStruct opened;
    // Copied as raw bytes, padding included, because the comparison at the end is a memcmp and
    // would also see padding that differs.
    std::memcpy(&opened, &grid, sizeof opened);
    using P = VrnDspPanelGridShadowClass;
    // Only an opaque XY plane without grid lines, under the view's centre.
    Toggle(panel->Box(P::kAllPlanesId), false);
    // Comes after the box for all planes was cleared, since clearing that one would turn this
    // plane off again.
    Toggle(panel->Box(P::kXYPlaneId), true);
    Toggle(panel->Box(P::kHighlightId), false);
    Toggle(panel->Box(P::kFixedSizeId), true);
    // A size of 20 makes the plane reach well past the view's centre, where the pixel is read.
    Type(panel->Real(P::kPlaneSizeId), "20");
    Type(panel->Real(P::kTransparencyId), "0");

    VrnDspTestMode::QueueAnswer("0,0,255");
    // One answer colours all three planes. Unlike a light's colour, a plane's gets alpha 0 and is
    // marked as set.
    Press(panel->ColourButton(P::kAllColoursId));
    for (const VrnDspRGBColorStruct *colour :
         {&grid.XYPlaneColor, &grid.YZPlaneColor, &grid.XZPlaneColor}) {
        EXPECT_EQ(colour->Red, 0);
        EXPECT_EQ(colour->Blue, 255);
        EXPECT_EQ(colour->Alpha, 0);
        EXPECT_EQ(colour->IsSet, 1);
    }
    // Away from the axes at the origin.
    const wxPoint onPlane(View->ViewWidth() / 4, View->ViewHeight() * 3 / 4);
    const Rgb blue = PixelAt(onPlane);
    // The limits of 150 and 60 leave room for shading while still telling blue from the other
    // colours.
    EXPECT_GT(blue.B, 150);
    EXPECT_LT(blue.R, 60);

    VrnDspTestMode::QueueAnswer("0,255,0");
    Press(panel->ColourButton(P::kXYColourId));
    EXPECT_EQ(grid.XYPlaneColor.Green, 255);
    EXPECT_EQ(grid.XYPlaneColor.Blue, 0);
    // The button for one plane must leave the other planes blue.
    EXPECT_EQ(grid.YZPlaneColor.Blue, 255);
    // The "All" swatch shows the new mean.
    const Rgb mean = Swatch(panel->ColourButton(P::kAllColoursId));
    // Of the three colours one is now green and two are blue, so the mean has 255 / 3 = 85 green
    // and 2 * 255 / 3 = 170 blue.
    EXPECT_EQ(mean.G, 85);
    EXPECT_EQ(mean.B, 170);
    const Rgb green = PixelAt(onPlane);
    KeepFrame("grid_panel_green_xy_plane");
    EXPECT_GT(green.G, 150);
    EXPECT_LT(green.B, 60);

    VrnDspTestMode::QueueAnswer("9,9,9");
    // One press sets the shadow colour of the planes together. It is checked in the record for XZ
    // and, further down, on the swatch of the same plane.
    Press(panel->ColourButton(P::kAllShadowsId));
    EXPECT_EQ(grid.XZShadowColor.Red, 9);
    VrnDspTestMode::QueueAnswer("1,2,3");
    Press(panel->ColourButton(P::kGridColourId));
    EXPECT_EQ(grid.GridLineColor.Blue, 3);
    EXPECT_EQ(Swatch(panel->ColourButton(P::kGridColourId)).B, 3);
    EXPECT_EQ(Swatch(panel->ColourButton(P::kXZShadowId)).R, 9);

    // Cancel from the tab asks first; then everything is as at opening.
    VrnDspTestMode::QueueAnswer("No");
    CancelFromTab(panel);
    // After "No" the same panel must still be registered, not one opened anew.
    ASSERT_EQ(Panels().GridShadowPanel(), panel);
    VrnDspTestMode::QueueAnswer("Yes");
    CancelFromTab(panel);
    EXPECT_EQ(Panels().GridShadowPanel(), nullptr);
    // Every change since opening has to be undone, including the colours, the sizes and the
    // switches.
    EXPECT_EQ(std::memcmp(&grid, &opened, sizeof opened), 0);
}

TEST_F(CameraLightGridPanelsTest, TheSnapCommandRefillsAnOpenGridPanel)
{
    VrnDspPanelGridShadowClass *panel = OpenGrid();
    ASSERT_NE(panel, nullptr);
    // The starting value is read and not assumed, so the test checks that command 202 turns it
    // round whichever way it stood.
    const bool before = panel->Box(VrnDspPanelGridShadowClass::kSnapId)->GetValue();
    int kind = 0;
    Frame->ExecuteAction(202, &kind, nullptr);
    EXPECT_EQ(panel->Box(VrnDspPanelGridShadowClass::kSnapId)->GetValue(), !before);
    // The refill has to reach the working copy as well as the box, or the panel would go on
    // editing the old setting.
    EXPECT_EQ(panel->Working().SnapToGrid, before ? 0 : 1);
}

// ---- layout

// Controls in the order a panel shows them, by id: each of TopToBottom
// below the one before, each of LeftToRight in one row right of the one
// before. A picture of the panel is kept for a person to look at.
struct PanelLayout {
    // Used to name the saved picture and to tell the panels apart in failure messages.
    const char *Name;
    std::vector<int> TopToBottom;
    std::vector<int> LeftToRight;
};

class PanelLayoutTest : public CameraLightGridPanelsTest
{
  protected:
    // A failed ASSERT leaves just this function and not the test that called it, so each test
    // makes this its last step.
    void Check(VrnDspPanelClass *Panel, const PanelLayout &Layout)
    {
        ASSERT_NE(Panel, nullptr) << Layout.Name;
        // Positions are read after pending events are done, so that the controls have reached
        // their places.
        Flush();
        auto place = [&](int Id) {
            wxWindow *control = Panel->FindWindow(Id);
            // A lambda that returns a value can't use ASSERT, so a missing control is reported
            // here and gets the place (-1, -1), which lets the remaining pairs be checked.
            EXPECT_NE(control, nullptr) << Layout.Name << " " << Id;
            return control != nullptr ? control->GetPosition() : wxPoint(-1, -1);
        };
        // Each control is compared with its neighbour in the list, which orders the whole list.
        // The upper edges are compared, so controls of different heights still count.
        for (size_t i = 1; i < Layout.TopToBottom.size(); i++)
            EXPECT_GT(place(Layout.TopToBottom[i]).y, place(Layout.TopToBottom[i - 1]).y)
                << Layout.TopToBottom[i] << " below " << Layout.TopToBottom[i - 1];
        for (size_t i = 1; i < Layout.LeftToRight.size(); i++)
            EXPECT_GT(place(Layout.LeftToRight[i]).x, place(Layout.LeftToRight[i - 1]).x)
                << Layout.LeftToRight[i];
        // A label that shares its control's id shows the same tool tip; a
        // look-up by the id finds the control.
        for (wxWindow *child : Panel->GetChildren())
            if (auto *label = dynamic_cast<wxStaticText *>(child); label && child->GetId() > 0) {
                // wx hands out negative ids on its own, so a positive id means that the label was
                // given one on purpose. The look-up must then reach the control, or the tests
                // would type into a label.
                wxWindow *control = Panel->FindWindow(child->GetId());
                ASSERT_NE(control, label) << child->GetId();
                EXPECT_FALSE(label->GetToolTipText().empty()) << label->GetLabel();
                EXPECT_EQ(label->GetToolTipText(), control->GetToolTipText());
            }

        // The panel is brought to the front first, because the picture is taken from the screen
        // and a covered panel would not be seen.
        Frame->ShowPanel(Panel, nullptr);
        Frame->Raise();
        Flush();
        const wxImage image = ScreenImageOncePainted(Panel);
        ASSERT_TRUE(image.IsOk()) << Layout.Name << " was not painted";
        // The picture is saved after the checks of place, so it also exists when one of those has
        // failed.
        EXPECT_TRUE(SaveScreenshot(image, std::string(Layout.Name) + ".png"));
    }
};

TEST_F(PanelLayoutTest, CameraPanel)
{
    // The ids do not follow the order on screen: 10513 stands above 10511, so the list is kept in
    // the order seen and not sorted.
    Check(OpenCamera(NewCamera()), {"camera_panel",
                                    {10501, 10504, 10507, 10510, 10513, 10511, 10514, 10515, 5100},
                                    {10501, 10502, 10503}});
}

TEST_F(PanelLayoutTest, LightSourcePanel)
{
    // The second list checks the row of switches from 14002 to 14004, and its first member also
    // takes part in the order from top to bottom.
    Check(OpenLight(FirstLight()),
          {"light_panel", {14001, 14002, 14005, 14008, 14010, 5100}, {14002, 14003, 14004}});
}

TEST_F(PanelLayoutTest, GridShadowPanel)
{
    // In the row checked here 13527 stands to the left of 13525, against the order of their
    // numbers.
    Check(OpenGrid(), {"grid_panel",
                       {13501, 13507, 13509, 13505, 13506, 13513, 13511, 13517, 13521, 13522, 13523,
                        13525, 13529, 13530, 5100},
                       {13527, 13525}});
}

} // namespace
