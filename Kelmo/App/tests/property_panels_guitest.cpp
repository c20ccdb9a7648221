// The property panels on the real main frame: opened by kind with their
// limits, live edits, Ok keeping and Cancel restoring the record saved when
// the panel opened.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>

#include "FrameGuiSupport.h"
#include "OglWindow.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbObject.h"
#include "vp.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspPanelAxes.h"
#include "VrnDspPanelConfig.h"
#include "VrnDspPanelMouseSense.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPanelOpenGlWin.h"
#include "VrnDspWxRefWidgets.h"
#include "VrnDspPropertyPanelKinds.h"
#include "VrnDspSpin.h"

namespace
{

// Drives the property panels through the main frame's notebook, by direct open calls or by command
// numbers, and checks what ends up in the database records. Most tests take a copy of a record
// first, open a panel on it, change a field, and then close the panel by a simulated click so that
// the record can be compared with the copy. The helpers look up notebook pages, collect or create
// cameras, and deliver the clicks. Refusals are recognised by the text they leave in General(),
// and a panel pointer is fetched anew after each close.
class PropertyPanelsGuiTest : public AppliedFrameGuiTest
{
  protected:

    VrnDspPropertyPanelsClass &Panels() { return Frame->PropertyPanels(); }
    wxAuiNotebook *Notebook() { return Panels().PanelNotebook(); }
    bool IsPage(wxWindow *Window) { return Notebook()->GetPageIndex(Window) != wxNOT_FOUND; }
    wxWindow *Selected() { return Notebook()->GetCurrentPage(); }

    // Takes the active scene's cameras in child order and creates more only when there are too
    // few. The final resize trims a longer list, so the caller gets exactly Count entries whatever
    // the scene started with.
    std::vector<VrnDspDbObjectCameraClass *> Cameras(size_t Count)
    {
        std::vector<VrnDspDbObjectCameraClass *> cameras;
        for (VrnDspDbObjectClass *child : Frame->Database().GetActiveScene()->Cameras->Children)
            if (auto *camera = dynamic_cast<VrnDspDbObjectCameraClass *>(child))
                cameras.push_back(camera);
        while (cameras.size() < Count)
            cameras.push_back(Frame->NewCamera());
        cameras.resize(Count);
        return cameras;
    }

    // A click on the panel's Ok (5100) or Cancel (5101) button, as the
    // toolkit delivers it.
    void Click(wxWindow *Panel, int Id)
    {
        // The search starts at the panel because every panel uses the same two button ids. With
        // several panels open, a search from the frame could find another panel's button.
        auto *button = dynamic_cast<wxButton *>(Panel->FindWindow(Id));
        ASSERT_NE(button, nullptr);
        // Sending the event to the button's own handler lets it travel up through the parents as a
        // command event does, so a handler bound on the panel is reached too.
        wxCommandEvent click(wxEVT_BUTTON, Id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        Flush();
    }
};

TEST_F(PropertyPanelsGuiTest, SixCameraPanelsGiveFiveAndTheLimitMessage)
{
    std::vector<VrnDspDbObjectCameraClass *> cameras = Cameras(6);
    std::vector<VrnDspPanelClass *> opened;
    for (VrnDspDbObjectCameraClass *camera : cameras)
        opened.push_back(Panels().OpenPanel(kVrnDspPanelTypeCamera, camera, nullptr, true));
    Flush();
    ASSERT_EQ(Panels().CameraPanels().size(), 5u);
    for (size_t i = 0; i < 5; i++) {
        ASSERT_NE(opened[i], nullptr);
        EXPECT_TRUE(IsPage(opened[i]));
        // The list keeps the order of opening, and each panel owns a block of 500 ids: the first
        // starts at 10500, the fifth at 10500 + 4 * 500 = 12500.
        EXPECT_EQ(Panels().CameraPanels()[i]->IdBase(), 10500 + 500 * static_cast<int>(i));
        EXPECT_EQ(Panels().CameraPanels()[i]->Camera(), cameras[i]);
    }
    EXPECT_EQ(opened[5], nullptr);
    EXPECT_NE(General().find("No more camera panels can be opened."), std::string::npos);
    EXPECT_EQ(Notebook()->GetPageText(Notebook()->GetPageIndex(opened[0])), "Camera");

    // A camera already shown, asked with select: its panel comes to the front.
    EXPECT_EQ(Panels().OpenPanel(kVrnDspPanelTypeCamera, cameras[1], "Other", true), opened[1]);
    Flush();
    EXPECT_EQ(Selected(), opened[1]);
    EXPECT_EQ(Panels().CameraPanels().size(), 5u);

    // Closing one makes room again.
    Click(opened[2], 5100);
    // The panel has been closed by now, so its old pointer serves only as a value to look up in
    // the notebook and is not dereferenced.
    EXPECT_FALSE(IsPage(opened[2]));
    EXPECT_EQ(Panels().CameraPanels().size(), 4u);
    // This is the camera that was refused above, so the limit counts the panels open now and not
    // those opened so far.
    EXPECT_NE(Panels().OpenPanel(kVrnDspPanelTypeCamera, cameras[5], "Sixth", true), nullptr);
}

TEST_F(PropertyPanelsGuiTest, CameraEditsAreLiveCancelRestoresAndOkKeeps)
{
    VrnDspDbObjectCameraClass *camera = Cameras(1)[0];
    // A copy by value, because the edits below write straight into camera->Params.
    const VrnDspCameraParamsStruct before = camera->Params;
    auto *panel = dynamic_cast<VrnDspPanelCameraClass *>(
        Panels().OpenPanel(kVrnDspPanelTypeCamera, camera, nullptr, true));
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->Field(0)->GetRealValue(), before.EyePos[0]);

    // The real spin control passes a value set in code on to the panel, so no event has to be sent
    // by hand, unlike the check boxes in the tests below.
    panel->Field(0)->SetValue(before.EyePos[0] + 3.5);
    EXPECT_DOUBLE_EQ(camera->Params.EyePos[0], before.EyePos[0] + 3.5);

    // The database moving the camera refills the panel that shows it.
    VrnDspCameraParamsStruct moved = camera->Params;
    moved.LookAt[2] = 7.25;
    Frame->Database().SetCameraParams(camera, &moved, true, false);
    // The eye position starts at field 0 and field 5 shows LookAt[2], which fits three eye values
    // (0 to 2) followed by three look-at values (3 to 5).
    EXPECT_DOUBLE_EQ(panel->Field(5)->GetRealValue(), 7.25);

    Click(panel, 5101);
    // The comparison covers the whole record, so Cancel has to undo the move made through the
    // database as well as the value set in the panel.
    EXPECT_TRUE(VrnDspCameraParamsEqual(camera->Params, before));
    EXPECT_TRUE(Panels().CameraPanels().empty());

    panel = dynamic_cast<VrnDspPanelCameraClass *>(
        Panels().OpenPanel(kVrnDspPanelTypeCamera, camera, nullptr, true));
    ASSERT_NE(panel, nullptr);
    panel->Field(11)->SetValue(30.0);
    Click(panel, 5100);
    EXPECT_DOUBLE_EQ(camera->Params.FieldOfView, 30.0);
    // Ok also has to bring the saved record up to date. If it kept the old angle, a later restore
    // from it would bring back a value the user had already replaced.
    EXPECT_DOUBLE_EQ(camera->SavedParams.FieldOfView, 30.0);
}

TEST_F(PropertyPanelsGuiTest, LightPanelsKeepTheirLimitAndCancelRestoresTheLight)
{
    std::vector<VrnDspDbObjectLightClass *> lights;
    for (VrnDspDbObjectClass *child : Frame->Database().GetActiveScene()->Lights->Children)
        if (auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(child))
            lights.push_back(light);
    ASSERT_FALSE(lights.empty());
    VrnDspDbObjectLightClass *light = lights[0];
    const VrnDspLightParamsStruct before = light->Params;
    // Without select every request makes a panel, up to the limit.
    for (int i = 0; i < 6; i++)
        Panels().OpenPanel(kVrnDspPanelTypeLight, light, nullptr, false);
    ASSERT_EQ(Panels().LightPanels().size(), 5u);
    EXPECT_NE(General().find("No more light source panels can be opened."), std::string::npos);
    EXPECT_EQ(Panels().LightPanels()[4]->IdBase(), 14000 + 4 * 500);

    VrnDspPanelLightSourceClass *panel = Panels().LightPanels()[0];
    // The control's id is the panel's base plus 8, so the first light panel, based at 14000, has
    // this field at 14008.
    auto *x = dynamic_cast<VrnDspWxRealSpinCtrlClass *>(panel->FindWindow(14008));
    ASSERT_NE(x, nullptr);
    x->SetValue(before.Position[0] + 2.0);
    EXPECT_DOUBLE_EQ(light->Params.Position[0], before.Position[0] + 2.0);
    Click(panel, 5101);
    // Four other panels still show this light when the first is cancelled, and none of them may
    // write the edited position back.
    EXPECT_DOUBLE_EQ(light->Params.Position[0], before.Position[0]);
    EXPECT_EQ(Panels().LightPanels().size(), 4u);
}

TEST_F(PropertyPanelsGuiTest, ADeletedCameraLeavesItsPanelEditingNothing)
{
    // Asking for three cameras makes sure that at least two others stay in the scene when this one
    // is deleted.
    VrnDspDbObjectCameraClass *camera = Cameras(3)[2];
    auto *panel = dynamic_cast<VrnDspPanelCameraClass *>(
        Panels().OpenPanel(kVrnDspPanelTypeCamera, camera, nullptr, true));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Frame->Database().CanDeleteObject(camera));
    Frame->Database().DeleteObject(camera, false, true);
    // The open panel must let go of the deleted camera by itself. From here on the test works with
    // the panel alone and no longer touches the camera pointer.
    EXPECT_EQ(panel->Camera(), nullptr);
    EXPECT_FALSE(panel->Field(0)->IsEnabled());
    Click(panel, 5101); // closing touches no camera
    EXPECT_TRUE(Panels().CameraPanels().empty());
}

TEST_F(PropertyPanelsGuiTest, GridPanelCancelRestoresTheRecordByteForByte)
{
    VrnDspGridShadowPropsStruct &grid = Frame->Database().GridShadowSettings;
    VrnDspGridShadowPropsStruct before;
    // A plain struct assignment need not carry padding bytes over. Copying the raw bytes makes the
    // memcmp after Cancel meaningful for the whole record.
    std::memcpy(&before, &grid, sizeof before);

    auto *panel = dynamic_cast<VrnDspPanelGridShadowClass *>(
        Panels().OpenPanel(kVrnDspPanelTypeGridShadow, nullptr, nullptr, true));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Selected(), panel);
    // There is one grid panel at most, and a second request gives null and a message. A camera
    // that is already shown gives back its existing panel instead.
    EXPECT_EQ(Panels().OpenPanel(kVrnDspPanelTypeGridShadow, nullptr, nullptr, true), nullptr);
    EXPECT_NE(General().find("Grid and Shadows panel already open."), std::string::npos);

    panel->TranslationStepField()->SetValue(0.37);
    panel->PlaneBox(0)->SetValue(!panel->PlaneBox(0)->GetValue());
    // SetValue on a wxCheckBox changes the mark without sending an event, so the test sends the
    // one a real click would cause. Without it the record would not follow the box.
    wxCommandEvent toggled(wxEVT_CHECKBOX, panel->PlaneBox(0)->GetId());
    toggled.SetEventObject(panel->PlaneBox(0));
    panel->PlaneBox(0)->GetEventHandler()->ProcessEvent(toggled);
    EXPECT_DOUBLE_EQ(grid.TranslationSnapStep, 0.37);
    EXPECT_NE(grid.ShowXYPlane, before.ShowXYPlane);

    Click(panel, 5101);
    EXPECT_EQ(std::memcmp(&grid, &before, sizeof before), 0);
    EXPECT_EQ(Panels().GridShadowPanel(), nullptr);

    // The earlier pointer belongs to the closed panel, so it is replaced by the new panel before
    // any field is used.
    panel = dynamic_cast<VrnDspPanelGridShadowClass *>(
        Panels().OpenPanel(kVrnDspPanelTypeGridShadow, nullptr, nullptr, true));
    ASSERT_NE(panel, nullptr);
    panel->TranslationStepField()->SetValue(0.5);
    Click(panel, 5100);
    EXPECT_DOUBLE_EQ(grid.TranslationSnapStep, 0.5);
}

TEST_F(PropertyPanelsGuiTest, CancellingTheDefaultDisplayPanelKeepsTheSavedDefaults)
{
    VrnDspOglObjectPropsClass &defaults = Frame->Database().DefaultObjectProps;
    // A full copy of the defaults, compared as a whole after Cancel, so a change to any property
    // that VrnDspDbPropsEqual looks at would show.
    const VrnDspOglObjectPropsClass before = defaults;
    VrnDspPanelOpenGlObjClass *panel = Panels().OpenDefaultOglPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Panels().OpenDefaultOglPanel(), nullptr);
    EXPECT_NE(General().find("Open GL Object Default properties panel already open."),
              std::string::npos);

    panel->TransparencyField()->SetValue(0.75);
    // While the panel is open the edit is checked in the panel's own Props(); the database
    // defaults are checked only after the panel has closed.
    EXPECT_DOUBLE_EQ(panel->Props().ObjTransp.Value, 0.75);
    Click(panel, 5101);
    EXPECT_TRUE(VrnDspDbPropsEqual(defaults, before));
    EXPECT_EQ(Panels().DefaultOglPanel(), nullptr);

    panel = Panels().OpenDefaultOglPanel();
    ASSERT_NE(panel, nullptr);
    panel->TransparencyField()->SetValue(0.75);
    Click(panel, 5100);
    EXPECT_DOUBLE_EQ(defaults.ObjTransp.Value, 0.75);
}

TEST_F(PropertyPanelsGuiTest, RenderOptionsOfTheSameObjectsShareOnePanel)
{
    // Makes a named point at the origin and inserts it into the active scene. Both objects come
    // from the same steps, which lets one point size serve as the expected value for both.
    auto point = [this](const char *Name) {
        const double at[3] = {0, 0, 0};
        auto *object = new VrnDspDbObjectClass(VPGenPtObject(Name, at, nullptr),
                                               kVrnDspDbKindGeometry, nullptr, false, false);
        Frame->Database().InsertObject(object, kVrnDspDbKindGeometry,
                                       Frame->Database().GetActiveScene(), -1);
        return object;
    };
    VrnDspDbObjectClass *a = point("A");
    VrnDspDbObjectClass *b = point("B");
    const double pointSize = a->OglProps->PtSize.Value;
    // The objects are given here as b, a and in the second request as a, b. Getting the same panel
    // back shows that the set of objects decides, not their order.
    VrnDspPanelOpenGlObjClass *first =
        Panels().OpenObjectOglPanel(false, {b, a}, a->OglProps, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Notebook()->GetPageText(Notebook()->GetPageIndex(first)), "Render Options");
    EXPECT_EQ(Panels().OpenObjectOglPanel(false, {a, b}, a->OglProps, "Again"), first);
    EXPECT_NE(General().find("Object OGL panel already open."), std::string::npos);
    // The second request leaves its message and returns the first panel, so the list must not have
    // grown.
    EXPECT_EQ(Panels().ObjectOglPanels().size(), 1u);

    // Edits reach both objects at once; Cancel gives them their saved values.
    first->PointSizeField()->SetValue(pointSize + 2.5);
    EXPECT_DOUBLE_EQ(a->OglProps->PtSize.Value, pointSize + 2.5);
    EXPECT_DOUBLE_EQ(b->OglProps->PtSize.Value, pointSize + 2.5);
    Click(first, 5101);
    EXPECT_DOUBLE_EQ(a->OglProps->PtSize.Value, pointSize);
    EXPECT_TRUE(Panels().ObjectOglPanels().empty());
}

TEST_F(PropertyPanelsGuiTest, TheWindowPanelEditsTheActiveWindowAndCancelRestoresIt)
{
    ASSERT_FALSE(Frame->Views().empty());
    gr::OglWindow *view = Frame->Views().front();
    // The far clipping distance is read from the view before the panel opens and is the reference
    // for the shown value, the live edit and the restored value.
    const double farClip = view->Props().ClipPlnFar.Value;
    int kind = 0;
    // The panel is opened by command number here, and the command takes no view. The test expects
    // the panel to show the first one.
    Frame->ExecuteAction(169, &kind, nullptr);
    Flush();
    VrnDspPanelOpenGlWinClass *panel = Panels().WindowOglPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->Field(1)->GetRealValue(), farClip);
    panel->Field(1)->SetValue(farClip + 40.0);
    EXPECT_DOUBLE_EQ(view->Props().ClipPlnFar.Value, farClip + 40.0);
    Frame->ExecuteAction(169, &kind, nullptr);
    EXPECT_NE(General().find("Open GL Window panel already open."), std::string::npos);
    Click(panel, 5101);
    EXPECT_EQ(Panels().WindowOglPanel(), nullptr);
    EXPECT_DOUBLE_EQ(view->Props().ClipPlnFar.Value, farClip);
}

TEST_F(PropertyPanelsGuiTest, CommandsOpenTheirPanels)
{
    struct Case {
        int Command;
        // A function and not a stored pointer: the panels do not exist when the table is built, so
        // each accessor has to be asked after its command has run.
        std::function<wxWindow *()> Panel;
    };
    const Case cases[] = {
        {168, [this] { return Panels().ConfigPanel(); }},
        {170, [this] { return Panels().DefaultOglPanel(); }},
        {171, [this] { return Panels().GridShadowPanel(); }},
        {172, [this] { return Panels().AxesPanel(); }},
        {174, [this] { return Panels().MouseSensePanel(); }},
    };
    for (const Case &c : cases) {
        int kind = 0;
        Frame->ExecuteAction(c.Command, &kind, nullptr);
        Flush();
        ASSERT_NE(c.Panel(), nullptr) << c.Command;
        // Panels from earlier rounds stay open, so this also checks that each new one comes to the
        // front of those before it.
        EXPECT_EQ(Selected(), c.Panel()) << c.Command;
    }
    // Axes: the state is edited live and Cancel restores it.
    const VrnDspAxesPropsStruct before = Frame->Database().AxesSettings;
    // Doubling and adding one gives a different number even for a scale of 0, which becomes 1,
    // while a scale of 1 becomes 3. Without a real change the check after Cancel would prove
    // nothing.
    Frame->Database().AxesSettings.Scale = before.Scale * 2 + 1;
    Click(Panels().AxesPanel(), 5101);
    EXPECT_DOUBLE_EQ(Frame->Database().AxesSettings.Scale, before.Scale);
    EXPECT_EQ(Panels().AxesPanel(), nullptr);
}

TEST_F(PropertyPanelsGuiTest, ConfigPanelEditsLiveAndCancelRestoresTheRecordByteForByte)
{
    VrnDspConfigPanelPropsStruct &config = Frame->Database().ConfigPanelSettings;
    // The bit 0x2 lies outside the group that "Select All" controls. It is set before the panel
    // opens so that the later steps can show it survives every change to the group.
    config.SelectableGeometryKinds = VrnDspPanelConfigClass::kAllGeometryKinds | 0x2;
    // Script generation starts switched off, because the dependent box 13059 is expected to be
    // disabled when the panel opens.
    config.InterpGenerateScript = 0;
    VrnDspConfigPanelPropsStruct before;
    std::memcpy(&before, &config, sizeof before);

    auto *panel = dynamic_cast<VrnDspPanelConfigClass *>(
        Panels().OpenPanel(kVrnDspPanelTypeConfig, nullptr, nullptr, true));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Selected(), panel);
    EXPECT_EQ(Panels().OpenPanel(kVrnDspPanelTypeConfig, nullptr, nullptr, true), nullptr);
    EXPECT_NE(General().find("Config panel already open."), std::string::npos);

    // The panel variable is captured by reference. After the panel is reopened and the variable
    // reassigned, the same two lambdas work on the new panel.
    auto box = [&panel](int Id) { return dynamic_cast<wxCheckBox *>(panel->Control(Id)); };
    auto toggle = [&box](int Id) {
        wxCheckBox *check = box(Id);
        check->SetValue(!check->GetValue());
        wxCommandEvent toggled(wxEVT_CHECKBOX, Id);
        toggled.SetEventObject(check);
        check->GetEventHandler()->ProcessEvent(toggled);
    };
    ASSERT_NE(box(13010), nullptr);
    EXPECT_TRUE(box(13010)->GetValue()) << "Curve shows its bit";
    EXPECT_TRUE(box(13019)->GetValue()) << "all fourteen kinds on";
    EXPECT_FALSE(box(13059)->IsEnabled()) << "script options follow Generate script code";

    // One kind off: its bit goes and "Select All" follows.
    toggle(13010);
    // Box 13010 stands for bit 0x40, so only this bit leaves the mask; the group box loses its
    // mark because not all kinds are on any more.
    EXPECT_EQ(config.SelectableGeometryKinds & 0x40u, 0u);
    EXPECT_FALSE(box(13019)->GetValue());
    // "Select All" sets the group's bits and leaves the others.
    toggle(13019);
    EXPECT_EQ(config.SelectableGeometryKinds, VrnDspPanelConfigClass::kAllGeometryKinds | 0x2);
    toggle(13019);
    // Switching the whole group off leaves just the foreign bit: (all kinds | 0x2) without all
    // kinds is 0x2.
    EXPECT_EQ(config.SelectableGeometryKinds, 0x2u);
    EXPECT_FALSE(box(13005)->GetValue());
    toggle(13058);
    EXPECT_EQ(config.InterpGenerateScript, 1);
    EXPECT_TRUE(box(13059)->IsEnabled());
    auto *distance = dynamic_cast<VrnDspWxRealSpinCtrlClass *>(panel->Control(13048));
    ASSERT_NE(distance, nullptr);
    distance->SetValue(0.125);
    EXPECT_DOUBLE_EQ(config.SelectionDistance, 0.125);

    Click(panel, 5101);
    // Every edit above, to the kinds, the script flag and the distance, has to be undone for the
    // bytes to match again.
    EXPECT_EQ(std::memcmp(&config, &before, sizeof before), 0);
    EXPECT_EQ(Panels().ConfigPanel(), nullptr);

    panel = dynamic_cast<VrnDspPanelConfigClass *>(
        Panels().OpenPanel(kVrnDspPanelTypeConfig, nullptr, nullptr, true));
    ASSERT_NE(panel, nullptr);
    toggle(13001);
    // The new value is read back after the toggle and not written as a constant, so the test
    // depends only on its having changed and on Ok keeping it.
    const unsigned char highlight = config.AutoHighlight;
    EXPECT_NE(highlight, before.AutoHighlight);
    Click(panel, 5100);
    EXPECT_EQ(config.AutoHighlight, highlight);
    EXPECT_EQ(Panels().ConfigPanel(), nullptr);
}

TEST_F(PropertyPanelsGuiTest, EachPanelKindShowsItsOwnPageIcon)
{
    wxWindow *config = Panels().OpenPanel(kVrnDspPanelTypeConfig, nullptr, nullptr, true);
    wxWindow *grid = Panels().OpenPanel(kVrnDspPanelTypeGridShadow, nullptr, nullptr, true);
    ASSERT_NE(config, nullptr);
    ASSERT_NE(grid, nullptr);
    const wxBitmap configIcon =
        Notebook()->GetPageBitmap(static_cast<size_t>(Notebook()->GetPageIndex(config)));
    const wxBitmap gridIcon =
        Notebook()->GetPageBitmap(static_cast<size_t>(Notebook()->GetPageIndex(grid)));
    ASSERT_TRUE(configIcon.IsOk());
    ASSERT_TRUE(gridIcon.IsOk());
    const wxImage a = configIcon.ConvertToImage(), b = gridIcon.ConvertToImage();
    // Equal sizes must be established first, because the next comparison reads the same number of
    // bytes from both images.
    ASSERT_EQ(a.GetSize(), b.GetSize());
    // wxImage holds three colour bytes per pixel, so icons of 16 by 16 would compare 768 bytes; a
    // single different byte is enough.
    EXPECT_NE(std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3), 0);
}

TEST_F(PropertyPanelsGuiTest, BadTypesAndUnknownPagesAreReported)
{
    EXPECT_EQ(Panels().OpenPanel(3, nullptr, nullptr, true), nullptr);
    EXPECT_NE(General().find("Illegal panel type."), std::string::npos);
    // This panel is a child of the frame and is never added to the notebook. The type passed below
    // is a valid one, so the missing page is what causes the message.
    auto *loose = new VrnDspPanelClass(Frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    Panels().ClosePanelOfType(loose, kVrnDspPanelTypeGridShadow, false, nullptr);
    EXPECT_NE(General().find("Cannot close panel."), std::string::npos);
    // The refused close leaves the panel alive, so the test has to remove it itself.
    loose->Destroy();
    auto *page = new VrnDspPanelClass(Notebook(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // Now the page does exist in the notebook, which takes the close past the check above and on
    // to the unknown type 3.
    Notebook()->AddPage(page, "odd");
    Panels().ClosePanelOfType(page, 3, false, nullptr);
    EXPECT_NE(General().find("Illegal panel type ignored."), std::string::npos);
}

TEST_F(PropertyPanelsGuiTest, FullScreenOpensPanelsOnlyWhenTheSettingAllows)
{
    Frame->SetWindowsArrangement(2);
    // The second view is made active before going full screen, so the arrangement set above has to
    // supply at least two views.
    Frame->ViewFrame().SetActiveOglWindow(Frame->Views()[1]->GetId());
    Frame->SetFullScreenWindow(true);
    Flush();
    ASSERT_NE(Frame->GetFullScreenFrame(), nullptr);
    Frame->Database().ConfigPanelSettings.FullScreenOpenPanels = 0;
    // With the setting off, both ways of opening a panel give null and the full screen frame stays
    // as it was.
    EXPECT_EQ(Panels().OpenPanel(kVrnDspPanelTypeGridShadow, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(Panels().OpenDefaultOglPanel(), nullptr);
    EXPECT_NE(Frame->GetFullScreenFrame(), nullptr);
    Frame->Database().ConfigPanelSettings.FullScreenOpenPanels = 1;
    EXPECT_NE(Panels().OpenPanel(kVrnDspPanelTypeGridShadow, nullptr, nullptr, true), nullptr);
    Flush();
    // Once the setting allows it, opening a panel also ends full screen mode; the frame is looked
    // for only after Flush().
    EXPECT_EQ(Frame->GetFullScreenFrame(), nullptr);
}

} // namespace
