// The precise-transformation panel on the real main frame: typed
// transformations applied to the objects under interactive transformation,
// matrix reset and restore, the transform commands, and key-frame editing
// that playback then uses.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>

#include "FrameGuiSupport.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspListGridModel.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspSelectionList.h"
#include "VrnDspSpin.h"
#include "VrnDspTestMode.h"
#include "VrnDspTransformSelection.h"
#include "VrnDspWxDlg.h"
#include "anim.h"
#include "attr.h"
#include "geom.h"
#include "prim.h"

namespace
{

// The button code of pointer motion during a drag.
constexpr int kDragMotion = 64;

class TransformPanelGuiTest : public AppliedFrameGuiTest
{
  protected:
    void SetUp() override
    {
        AppliedFrameGuiTest::SetUp();
        if (IsSkipped())
            return;
        // A unit sphere around (1, 2, 0): the centre the panel turns and
        // scales about.
        const double centre[3] = {1.0, 2.0, 0.0};
        Sphere = new VrnDspDbObjectClass(PrimGenSPHEREObject(centre, 1.0), kVrnDspDbKindGeometry,
                                         nullptr, false, false);
        Frame->Database().GetActiveScene()->GeomRoot->AddChild(Sphere, false);
        Flush();
    }
    void TearDown() override
    {
        VrnDspTestMode::ClearAnswers();
        FrameGuiTest::TearDown();
    }

    VrnDspPanelPreciseTransformClass *Panel() { return Frame->TransformPanel(); }
    bool IsPage(wxWindow *Window)
    {
        return Window != nullptr && Frame->PanelNotebook()->GetPageIndex(Window) != wxNOT_FOUND;
    }
    // A click on a button of the panel, as the toolkit delivers it.
    void Click(int Id)
    {
        auto *button = dynamic_cast<wxButton *>(Panel()->FindWindow(Id));
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, Id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        Flush();
    }
    void Type(int FirstId, double X, double Y, double Z)
    {
        Panel()->Field(FirstId)->SetValue(X);
        Panel()->Field(FirstId + 1)->SetValue(Y);
        Panel()->Field(FirstId + 2)->SetValue(Z);
    }
    // Where the sphere's matrix takes a point.
    std::vector<double> Map(double X, double Y, double Z)
    {
        VornHmgnMatType world;
        Sphere->GetWorldMatrix(world);
        const double in[3] = {X, Y, Z};
        double out[3];
        MatMultPtby4by4(out, in, world);
        return {std::round(out[0] * 1e9) / 1e9, std::round(out[1] * 1e9) / 1e9,
                std::round(out[2] * 1e9) / 1e9};
    }
    std::vector<std::string> Headings()
    {
        std::vector<std::string> texts;
        wxAuiNotebook *notebook = Frame->PanelNotebook();
        for (size_t i = 0; i < notebook->GetPageCount(); i++)
            texts.push_back(notebook->GetPageText(i).utf8_string());
        return texts;
    }

    VrnDspDbObjectClass *Sphere = nullptr;
};

// Each Apply applies the typed amounts again; a rotation turns about x first,
// then about y, each about the centre the previous turn left.
TEST_F(TransformPanelGuiTest, TypedAmountsMoveTheObjectsOnApply)
{
    struct Case {
        const char *Name;
        int Radio, FirstField;
        double X, Y, Z;
        std::vector<double> OnePress, TwoPresses; // where (1, 3, 0) goes
    };
    const std::vector<Case> cases = {
        {"translate", kVrnDspTransformTranslateRadio, kVrnDspTransformMoveX, 1, -2, 3,
         {2, 1, 3}, {3, -1, 6}},
        {"rotate x", kVrnDspTransformRotateRadio, kVrnDspTransformRotX, 90, 0, 0,
         {1, 2, 1}, {1, 1, 0}},
        {"rotate x then y", kVrnDspTransformRotateRadio, kVrnDspTransformRotX, 90, 90, 0,
         {2, 2, 0}, {1, 2, -1}},
        {"scale", kVrnDspTransformScaleRadio, kVrnDspTransformScaleX, 2, 3, 1,
         {1, 5, 0}, {1, 11, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        MatGenUnitMat(Sphere->Matrix);
        Frame->SetTransformObject(true, true, Sphere);
        Flush();
        ASSERT_NE(Panel(), nullptr) << General() << Frame->Database().IsInTransformSet(Sphere);
        EXPECT_TRUE(IsPage(Panel()));
        Panel()->SelectTransformType(c.Radio);
        EXPECT_TRUE(Panel()->Field(c.FirstField)->IsEnabled());
        Type(c.FirstField, c.X, c.Y, c.Z);
        Click(kVrnDspTransformApply);
        EXPECT_EQ(Map(1, 3, 0), c.OnePress);
        Click(kVrnDspTransformApply);
        EXPECT_EQ(Map(1, 3, 0), c.TwoPresses);
        Click(kVrnDspTransformOk);
        EXPECT_EQ(Panel(), nullptr);
        EXPECT_TRUE(Frame->Database().TransformSetRoot->Children.empty());
    }
}

TEST_F(TransformPanelGuiTest, ResetClearsTheMatrixAndRestoreGivesBackTheOneAtOpening)
{
    VornHmgnMatType start;
    MatGenMatTrans(5, 0, 0, start);
    Sphere->SetMatrix(start, false);
    Frame->SetTransformObject(true, true, Sphere);
    ASSERT_NE(Panel(), nullptr);
    Panel()->SelectTransformType(kVrnDspTransformTranslateRadio);
    Type(kVrnDspTransformMoveX, 0, 1, 0);
    Click(kVrnDspTransformApply);
    EXPECT_EQ(Map(0, 0, 0), (std::vector<double>{5, 1, 0}));
    Click(kVrnDspTransformResetMatrix);
    EXPECT_EQ(Map(0, 0, 0), (std::vector<double>{0, 0, 0}));
    Click(kVrnDspTransformApply);
    Click(kVrnDspTransformRestoreMatrix);
    EXPECT_EQ(Map(0, 0, 0), (std::vector<double>{5, 0, 0}));
    // The controller follows the objects.
    ASSERT_NE(Frame->Database().TransformControl.Controller(), nullptr);
    EXPECT_EQ(Frame->Database().TransformControl.Controller()->Matrix[3][0], 5.0);
}

TEST_F(TransformPanelGuiTest, ScaleFieldsFollowEachOtherOnlyWithUniformScale)
{
    Frame->SetTransformObject(true, true, Sphere);
    ASSERT_NE(Panel(), nullptr);
    Panel()->SelectTransformType(kVrnDspTransformScaleRadio);
    Panel()->Field(kVrnDspTransformScaleX)->SetValue(2.0);
    EXPECT_EQ(Panel()->Field(kVrnDspTransformScaleX + 1)->GetRealValue(), 1.0);
    auto *uniform = dynamic_cast<wxCheckBox *>(Panel()->FindWindow(kVrnDspTransformUniform));
    ASSERT_NE(uniform, nullptr);
    EXPECT_TRUE(uniform->IsEnabled());
    uniform->SetValue(true);
    Panel()->Field(kVrnDspTransformScaleX + 1)->SetValue(3.0);
    EXPECT_EQ(Panel()->Field(kVrnDspTransformScaleX)->GetRealValue(), 3.0);
    EXPECT_EQ(Panel()->Field(kVrnDspTransformScaleX + 2)->GetRealValue(), 3.0);
    // Only the chosen kind's fields take input.
    EXPECT_FALSE(Panel()->Field(kVrnDspTransformRotX)->IsEnabled());
    Panel()->SelectTransformType(kVrnDspTransformRotateRadio);
    EXPECT_FALSE(uniform->IsEnabled());
}

TEST_F(TransformPanelGuiTest, ALightOnlyMoves)
{
    VrnDspDbObjectClass *light = nullptr;
    for (VrnDspDbObjectClass *child : Frame->Database().GetActiveScene()->Lights->Children)
        if (child->Kind == kVrnDspDbKindLight)
            light = child;
    ASSERT_NE(light, nullptr);
    Frame->SetTransformObject(true, true, light);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->Field(kVrnDspTransformRotX), nullptr);
    EXPECT_EQ(Panel()->Field(kVrnDspTransformScaleX), nullptr);
    EXPECT_EQ(Panel()->FindWindow(kVrnDspTransformTranslateRadio), nullptr);
    EXPECT_TRUE(Panel()->Field(kVrnDspTransformMoveX)->IsEnabled());
    const double before = light->Matrix[3][1];
    Type(kVrnDspTransformMoveX, 0, 2, 0);
    Click(kVrnDspTransformApply);
    EXPECT_EQ(light->Matrix[3][1], before + 2.0);
}

TEST_F(TransformPanelGuiTest, TransformCommandTogglesAndASecondPanelIsRefused)
{
    Frame->Database().ObjectSelection->AddObject(Sphere, false);
    Frame->ExecuteAction(209, 0, nullptr);
    Flush();
    VrnDspPanelPreciseTransformClass *panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Frame->Database().IsInTransformSet(Sphere));
    std::vector<std::string> headings = Headings();
    EXPECT_NE(std::find(headings.begin(), headings.end(), "Trfm"), headings.end());

    EXPECT_EQ(Frame->OpenTransformPanel(false, false, nullptr, nullptr, nullptr, true), nullptr);
    // The Ok and Cancel of other panels leave this one open.
    wxCommandEvent none;
    panel->AcceptAndClose(none);
    panel->CancelAndClose(none);
    EXPECT_EQ(Panel(), panel);
    EXPECT_NE(General().find("Transform panel already open.\n"), std::string::npos);
    EXPECT_EQ(Panel(), panel);

    Frame->ExecuteAction(209, 0, nullptr);
    Flush();
    EXPECT_FALSE(Frame->Database().IsInTransformSet(Sphere));
    EXPECT_EQ(Panel(), nullptr);
    headings = Headings();
    EXPECT_EQ(std::find(headings.begin(), headings.end(), "Trfm"), headings.end());
}

// Ok ends the transformation and tells the opener that the panel closed.
TEST_F(TransformPanelGuiTest, OkEndsTheTransformationAndNotifiesTheOpener)
{
    static std::vector<bool> notices;
    notices.clear();
    Sphere->SelectForTransform(true, 1);
    auto notify = [](void *, bool Closing) { notices.push_back(Closing); };
    ASSERT_NE(Frame->OpenTransformPanel(true, false, nullptr, notify, nullptr, true), nullptr);
    // A drag step refreshes the panel from the objects.
    double step[3] = {1.0, 0.0, 0.0};
    VrnDspApplyTransformToSelection(Frame->Database().TransformSetRoot->Children, kDragMotion,
                                    kVrnDspTransformTranslate, false, step, 0.0);
    Click(kVrnDspTransformOk);
    EXPECT_EQ(notices, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Sphere->TransformMode, 0);
    EXPECT_TRUE(Frame->Database().TransformSetRoot->Children.empty());
}

class KeyFramePanelGuiTest : public TransformPanelGuiTest
{
  protected:
    VrnDspPanelPreciseTransformClass *OpenKeyFrames()
    {
        Sphere->SelectForTransform(true, 1);
        VrnDspPanelPreciseTransformClass *panel =
            Frame->OpenTransformPanel(true, true, Sphere, nullptr, nullptr, true);
        Flush();
        return panel;
    }
    std::vector<std::string> RowTitles() { return Panel()->KeyFrameList()->Model().RowTitles(); }
};

// Two key frames, then playback: the panel's key frames are stored on the
// object first, and playback moves it through them.
TEST_F(KeyFramePanelGuiTest, PlaybackUsesTheEditedKeyFrames)
{
    VrnDspPanelPreciseTransformClass *panel = OpenKeyFrames();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Frame->TransformPanelInAnimationMode());
    const std::vector<std::string> headings = Headings();
    EXPECT_NE(std::find(headings.begin(), headings.end(), "AnTr"), headings.end());
    // The object's own place is the first key frame, shown by a ghost.
    ASSERT_EQ(panel->Animation()->Count(), 1);
    EXPECT_TRUE(Frame->Database().IsTempDisplayObject(panel->Animation()->Ghost(0)));
    // Duplicating the only key frame adds a copy one time unit later, moved
    // by one along x.
    panel->AddKeyFrame(Sphere, 1);
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"0.00", "1.00"}));
    EXPECT_EQ(panel->KeyFrameList()->Model().Cell(1, 3), "1.0000");

    // What was stored goes; starting playback stores the key frames again.
    VrnDspAnimWriteKeyFrames(Sphere, nullptr);
    Frame->Animation().PrepareAnimationPlay(Sphere);
    const VPObjectStruct *keys = AttrIDGetObjectObjAttrib(Sphere->KernelObj, kVrnDspAttrAnimKeys);
    ASSERT_NE(keys, nullptr);
    EXPECT_STREQ(keys->ObjName, "AnimKeyFrames");
    ASSERT_NE(Frame->Animation().AnimationState(), nullptr);
    EXPECT_EQ(Frame->Animation().AnimationState()->TMin, 0.0);
    EXPECT_EQ(Frame->Animation().AnimationState()->TMax, 1.0);
    Frame->Animation().EvalAnimationAt(0.5, nullptr, nullptr);
    const VPObjectStruct *played = AttrIDGetObjectObjAttrib(Sphere->KernelObj, GM_ANIM_ATTR_MATRIX);
    ASSERT_NE(played, nullptr);
    EXPECT_NEAR((*played->U.Mat)[3][0], 0.5, 1e-9);
    Frame->Animation().EndAnimation();
}

TEST_F(KeyFramePanelGuiTest, EditedRowsAndTimesChangeTheKeyFrames)
{
    VrnDspPanelPreciseTransformClass *panel = OpenKeyFrames();
    ASSERT_NE(panel, nullptr);
    panel->AddKeyFrame(Sphere, 1);
    panel->AddKeyFrame(Sphere, 2); // extrapolated: time 2, x 2
    panel->AddKeyFrame(Sphere, 1); // the mean of the first two
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"0.00", "0.50", "1.00", "2.00"}));

    // A typed cell: the row's key frame takes it, its ghost moves there.
    VrnDspPanelMdlrListClass *list = panel->KeyFrameList();
    list->Model().SetCell(3, 4, "7");
    panel->SetChangedWidget(3, VRN_DSP_LIST_CELL_EDITED, 0);
    panel->Update(list, false, 2, 0);
    EXPECT_EQ(panel->Animation()->KeyFrames()[3].MoveY, 7.0);
    EXPECT_EQ(panel->Animation()->Ghost(3)->Matrix[3][1], 7.0);

    // A time taken by another key frame is refused and the field shows the old one.
    list->Model().ClickKeyFrame(1, 0);
    panel->Field(kVrnDspTransformFrameTime)->SetValue(2.0);
    EXPECT_EQ(panel->Field(kVrnDspTransformFrameTime)->GetRealValue(), 0.5);
    EXPECT_NE(General().find("Key frame already defined for time=2.000000.\n"), std::string::npos);
    panel->Field(kVrnDspTransformFrameTime)->SetValue(3.0);
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"0.00", "1.00", "2.00", "3.00"}));
    EXPECT_EQ(list->Model().ActiveKeyFrame(), 3);

    // Shift and a click on a row puts its ghost under the transform
    // controller; dragging it gives the key frame its new place.
    VrnDspDbObjectClass *ghost = panel->Animation()->Ghost(0);
    list->ClickCell(0, VRN_DSP_LIST_MOD_SHIFT, 0);
    EXPECT_TRUE(Frame->Database().IsInTransformSet(ghost));
    EXPECT_EQ(Panel(), panel);
    EXPECT_EQ(General().find("Transform panel already open.\n"), std::string::npos);
    double move[3] = {0.0, 0.0, 4.0};
    VrnDspApplyTransformToSelection(Frame->Database().TransformSetRoot->Children, kDragMotion,
                                    kVrnDspTransformTranslate, false, move, 0.0);
    EXPECT_NEAR(panel->Animation()->KeyFrames()[0].MoveZ, 4.0, 1e-9);
    EXPECT_EQ(list->Model().Cell(0, 5), "4.0000");
    // Again: the ghost leaves the controller, the key-frame panel stays.
    list->ClickCell(0, VRN_DSP_LIST_MOD_SHIFT, 0);
    EXPECT_FALSE(Frame->Database().IsInTransformSet(ghost));
    EXPECT_EQ(Panel(), panel);
}

TEST_F(KeyFramePanelGuiTest, OkWithOneKeyFrameAsksAndCancelRestoresTheObject)
{
    VornHmgnMatType start;
    MatGenMatTrans(0, 0, 3, start);
    Sphere->SetMatrix(start, false);
    VrnDspPanelPreciseTransformClass *panel = OpenKeyFrames();
    ASSERT_NE(panel, nullptr);
    // A second key frame stores the animation on the object; deleting it
    // leaves one.
    panel->AddKeyFrame(Sphere, 1);
    ASSERT_NE(AttrIDGetObjectObjAttrib(Sphere->KernelObj, kVrnDspAttrAnimKeys), nullptr);
    panel->SetChangedWidget(1, VRN_DSP_LIST_ROW_DELETED, 0);
    panel->Update(panel->KeyFrameList(), false, 2, 0);
    ASSERT_EQ(panel->Animation()->Count(), 1);
    Sphere->Matrix[3][2] = 9.0;
    VrnDspTestMode::QueueAnswer(std::to_string(kVrnDspDialogOk));
    Click(kVrnDspTransformOk);
    EXPECT_EQ(Panel(), panel);
    VrnDspTestMode::QueueAnswer(std::to_string(kVrnDspDialogCancel));
    Click(kVrnDspTransformOk);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(Frame->TransformPanelInAnimationMode());
    EXPECT_EQ(Sphere->Matrix[3][2], 3.0);
    EXPECT_TRUE(Frame->Database().TempDisplayObjects.empty());
    // The abandoned animation is not left on the object.
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Sphere->KernelObj, kVrnDspAttrAnimKeys), nullptr);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Sphere->KernelObj, kVrnDspAttrAnimCurves), nullptr);
}

TEST_F(KeyFramePanelGuiTest, OkWithTwoKeyFramesLeavesThemOnTheObject)
{
    VrnDspPanelPreciseTransformClass *panel = OpenKeyFrames();
    ASSERT_NE(panel, nullptr);
    panel->AddKeyFrame(Sphere, 1);
    Click(kVrnDspTransformOk);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(Frame->Database().TempDisplayObjects.empty());
    std::unique_ptr<VrnDspKeyFrameAnimClass> stored = VrnDspAnimReadKeyFrames(Sphere);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Count(), 2);
    // Opening again edits the stored key frames.
    Sphere->SelectForTransform(true, 1);
    panel = Frame->OpenTransformPanel(true, true, Sphere, nullptr, nullptr, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Animation()->Count(), 2);
}

} // namespace
