// Animation control of the real frame: playback prepared from an object's
// animation attribute and stepped by the render loop, pause, resume, moving
// the time, ending (with the evaluation's attributes removed), and the
// animation manager pane with its commands and help window.
#include <wx/aui/aui.h>
#include <wx/stattext.h>

#include "KelmoDllExtensions.h"
#include "OglWindow.h"
#include "SceneFrameGuiSupport.h"
#include "VrnDspAnimControl.h"
#include "VrnMdlrServices.h"
#include "anim.h"
#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

// Checks playback and the animation manager pane through the frame's Animation() part. A kernel
// point with a timing attribute or motion curves is inserted in the scene, PrepareAnimationPlay
// makes the playback record, and each RenderAllWindows call then advances the time that the tests
// read back. Pausing keeps the record, while ending removes it together with what the evaluation
// left on the object. A second fixture replaces the manager's real contents with a plain text and
// logs the requested view modes, so its tests see just the pane handling and how often a view is
// built.
class AnimationGuiTest : public SceneFrameGuiTest
{
  protected:
    // Makes a new kernel object on each call. The caller either passes it to Insert, which takes
    // it over, or frees it.
    static VPObjectStruct *Point(const char *Name)
    {
        const double at[3] = {0.0, 0.0, 0.0};
        return VPGenPtObject(Name, at, nullptr);
    }
    // A point turning about z over [0, 1].
    static VPObjectStruct *MovingPoint(const char *Name)
    {
        // A straight-line curve with two control points and one coordinate, whose values start at
        // index 1. With the knots 0, 0, 1, 1 it starts at 0 and ends at 1, so the value equals the
        // time: 0.5 at t = 0.5.
        CagdCrvStruct *curve = BspCrvNew(2, 2, CAGD_MAKE_PT_TYPE(false, 1));
        curve->Points[1][0] = 0.0;
        curve->Points[1][1] = 1.0;
        const double knots[4] = {0.0, 0.0, 1.0, 1.0};
        for (int i = 0; i < 4; i++)
            curve->KnotVector[i] = knots[i];
        // The curve is nested three deep: a curve object named for its channel, in a list, stored
        // as an attribute of the point. Nothing is freed here, as the point returned carries it
        // all.
        VPObjectStruct *channels = VPGenLISTObject(nullptr);
        VPListObjectAppend(channels, VPGenCrvObject("ROT_Z", curve, nullptr));
        VPObjectStruct *point = Point(Name);
        AttrIDSetObjectObjAttrib(point, GM_ANIM_ATTR_CURVES, channels, FALSE);
        return point;
    }
};

TEST_F(AnimationGuiTest, AttributeTimingPlaysThroughTheRenderLoop)
{
    VPObjectStruct *kernel = Point("Clock");
    AttrIDSetObjectStrAttrib(kernel, kVrnDspAnimAttribute, "0, 10, 0.5, 0, 0, 0, 1, 1, 0, 3");
    VrnDspDbObjectClass *object = Insert(kernel);
    // The timing attribute alone starts nothing; the frame counts as playing only after the play
    // has been prepared from the object.
    EXPECT_FALSE(Frame->ViewFrame().AnimationPlaying(nullptr, nullptr));
    Frame->Animation().PrepareAnimationPlay(object);
    ASSERT_NE(Frame->Animation().AnimationState(), nullptr);
    double start = -1.0, end = -1.0;
    EXPECT_TRUE(Frame->ViewFrame().AnimationPlaying(&start, &end));
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 10.0);
    // Fast steps of 5, turning round at each end, three plays of a run up
    // and back down each.
    std::vector<double> times;
    // The bound of 20 keeps a play that never ends from hanging the test. The expected run takes
    // 12 steps, three plays of four, and the time before the first step is not in the list because
    // it is read after each drawing.
    for (int i = 0; i < 20 && Frame->ViewFrame().AnimationPlaying(nullptr, nullptr); i++) {
        Frame->RenderAllWindows();
        times.push_back(Frame->Animation().GetAnimationTime());
    }
    EXPECT_EQ(times, (std::vector<double>{5.0, 10.0, 5.0, 0.0, 5.0, 10.0, 5.0, 0.0, 5.0, 10.0,
                                          5.0, 0.0}));
    // The record still exists after the last play. It is only marked as stopped, so it could be
    // resumed or moved, unlike after EndAnimation.
    EXPECT_EQ(Frame->Animation().AnimationState()->Stopped, 1)
        << "the player pauses at the end of the last play";
}

TEST_F(AnimationGuiTest, PauseResumeAndMovingTheTime)
{
    // None of these calls may create a record as a side effect; each must do nothing until a play
    // is prepared.
    Frame->Animation().SetAnimationTimeFraction(0.5, false);
    Frame->Animation().PauseAnimation();
    Frame->Animation().ResumeAnimation();
    EXPECT_EQ(Frame->Animation().AnimationState(), nullptr) << "nothing happens without a record";

    // Without an object there is no timing attribute to read, so the record takes its values from
    // the scene.
    Frame->Animation().PrepareAnimationPlay(nullptr);
    ASSERT_NE(Frame->Animation().AnimationState(), nullptr);
    EXPECT_EQ(Frame->Animation().AnimationState()->Dt, 0.002) << "the scene's play defaults";
    EXPECT_EQ(Frame->Animation().AnimationState()->RealTime, 1);
    Frame->Animation().PauseAnimation();
    EXPECT_EQ(Frame->Animation().AnimationState()->Stopped, 1);
    Frame->RenderAllWindows();
    // Moving the time of a paused play asks for just one more drawing. The frame reports playing
    // until the next render has shown the new time, then stops again. With the default range the
    // fraction 0.25 comes out as time 0.25.
    Frame->Animation().SetAnimationTimeFraction(0.25, false);
    EXPECT_TRUE(Frame->ViewFrame().AnimationPlaying(nullptr, nullptr))
        << "the new time is shown once";
    Frame->RenderAllWindows();
    EXPECT_DOUBLE_EQ(Frame->Animation().GetAnimationTime(), 0.25);
    EXPECT_FALSE(Frame->ViewFrame().AnimationPlaying(nullptr, nullptr));
    EXPECT_DOUBLE_EQ(Frame->Animation().AnimationState()->T, 0.25);
    Frame->Animation().ResumeAnimation();
    EXPECT_EQ(Frame->Animation().AnimationState()->Stopped, 0);
    EXPECT_TRUE(Frame->ViewFrame().AnimationPlaying(nullptr, nullptr));
}

TEST_F(AnimationGuiTest, EndingFreesTheRecordAndTheEvaluationAttributes)
{
    VrnDspDbObjectClass *object = Insert(MovingPoint("Mover"));
    Frame->Animation().PrepareAnimationPlay(object);
    // A real-time play's first step only starts its clock.
    Frame->Animation().AnimationState()->RealTime = 0;
    Frame->RenderAllWindows();
    ASSERT_TRUE(Frame->Animation().IsAnimationTimeSet());
    // Makes sure the attribute is there before the end, otherwise its absence afterwards would
    // prove nothing.
    ASSERT_NE(AttrIDFindAttribute(object->KernelObj->Attr, kVrnDspAnimMatrixAttribute), nullptr)
        << "the evaluation left its matrix";
    // Ending undoes three things: the record, the set time and the matrix attribute on the object.
    // The object itself stays in the scene.
    Frame->Animation().EndAnimation();
    EXPECT_EQ(Frame->Animation().AnimationState(), nullptr);
    EXPECT_FALSE(Frame->Animation().IsAnimationTimeSet());
    EXPECT_FALSE(Frame->ViewFrame().AnimationPlaying(nullptr, nullptr));
    EXPECT_EQ(AttrIDFindAttribute(object->KernelObj->Attr, kVrnDspAnimMatrixAttribute), nullptr);
}

TEST_F(AnimationGuiTest, WindowPropertyAnimationsListedAndRemoved)
{
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    // The point is used only as a carrier for its curve, item 0 of the channel list, and is never
    // inserted in the scene. The test therefore has to free it itself.
    VPObjectStruct *channels = MovingPoint("Curves");
    const VPObjectStruct *curve =
        VPListObjectGet(AttrIDGetObjectObjAttrib(channels, GM_ANIM_ATTR_CURVES), 0);
    ASSERT_TRUE(view->Props().PerspAngle.SetAnimation(curve));
    ASSERT_TRUE(view->Props().ClipPlnFar.SetAnimation(curve));
    // The source curve goes here while the properties stay animated, so everything below relies on
    // their no longer needing it.
    VPFreeObject(channels);

    // The caller owns the returned list, so it is held in a smart pointer. The far plane was
    // animated second and is also expected second, after the perspective angle.
    std::unique_ptr<VrnDspBsList<VrnDspAnimatableObjectClass *>> animated(
        VrnDspCollectAnimatedWindowProps(Frame));
    ASSERT_EQ(animated->GetNumItems(), 2u);
    EXPECT_STREQ((*animated)[0]->Name(), view->Props().PerspAngle.Name()) << "member order";
    EXPECT_STREQ((*animated)[1]->Name(), view->Props().ClipPlnFar.Name());

    // Neither call may change anything: the first names no existing property, and the second finds
    // no queued answer, which counts as a cancel.
    Frame->Animation().EditWindowPropAnimation("NoSuchProperty");
    Frame->Animation().EditWindowPropAnimation(view->Props().PerspAngle.Name()); // cancelled
    EXPECT_TRUE(view->Props().PerspAngle.IsAnimated());
    // The answers are used in the order queued, first the choice and then its confirmation, so
    // both must be waiting before the edit starts.
    VrnDspTestMode::QueueAnswer("3");  // "Remove animation"
    VrnDspTestMode::QueueAnswer("OK"); // its confirmation
    Frame->Animation().EditWindowPropAnimation(view->Props().PerspAngle.Name());
    EXPECT_FALSE(view->Props().PerspAngle.IsAnimated());
    EXPECT_TRUE(view->Props().ClipPlnFar.IsAnimated()) << "other properties stay";
}

TEST_F(AnimationGuiTest, PluginStartsPlaybackOfItsObject)
{
    bool registered = false;
    // The plug-in side must receive the host's service table before its functions are called. Both
    // flag arguments point to the same variable, whose value the test does not use.
    _KelmoMdlrDllExtensionsRegister(&registered, &registered, VrnMdlrServiceTable());
    VPObjectStruct *kernel = Point("Timed");
    AttrIDSetObjectStrAttrib(kernel, kVrnDspAnimAttribute, "1, 3, 0.25, 0, 0, 0, 0, 0, 1, 1");
    Insert(kernel);
    // The plug-in knows only the kernel object, not the scene object around it, so the kernel must
    // already be inserted for playback to find its owner.
    EXPECT_TRUE(KelmoMdlrDllActivateAnimation(nullptr, kernel));
    ASSERT_NE(Frame->Animation().AnimationState(), nullptr);
    double start = 0.0, end = 0.0;
    EXPECT_TRUE(Frame->ViewFrame().AnimationPlaying(&start, &end));
    EXPECT_EQ(start, 1.0);
    EXPECT_EQ(end, 3.0);
    EXPECT_EQ(Frame->Animation().AnimationState()->Loop, 1);
    Frame->RenderAllWindows();
    // The first drawing already advances the play by one step, from the start 1 by 0.25 to 1.25.
    EXPECT_DOUBLE_EQ(Frame->Animation().GetAnimationTime(), 1.25);
}

class AnimationManagerGuiTest : public AnimationGuiTest
{
  protected:
    void SetUp() override
    {
        AnimationGuiTest::SetUp();
        if (IsSkipped())
            return;
        // Installed after the base set-up because it needs the frame. The frame calls the maker
        // each time it builds a view, and the mode is logged before the simple child window is
        // returned.
        Frame->Animation().SetAnimManagerPanelMaker(
            [this](wxWindow *Parent, int Mode, VrnDspDbObjectClass *) {
                Modes.push_back(Mode);
                return new wxStaticText(Parent, wxID_ANY, "view");
            });
    }
    // Counts the managed panes that hold the current manager window. A count of 1 shows that
    // changing the view reuses the pane and does not register it twice.
    int ManagerPanes() const
    {
        int count = 0;
        wxAuiPaneInfoArray &panes = Frame->Panes().MainManager->GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); i++)
            count += panes[i].window == Frame->Animation().GetAnimManagerPane() ? 1 : 0;
        return count;
    }
    wxString Caption() const
    {
        return Frame->Panes().MainManager->GetPane(Frame->Animation().GetAnimManagerPane()).caption;
    }
    // One entry for each view built, in order, so a test can tell a rebuilt view from one left
    // alone.
    std::vector<int> Modes;
};

TEST_F(AnimationManagerGuiTest, OnePaneWhoseViewAndCaptionAreReplaced)
{
    Run(262);
    ASSERT_NE(Frame->Animation().GetAnimManagerPane(), nullptr);
    EXPECT_EQ(Caption(), "Animations Manager for Current Scene (All Objects view mode)");
    // Kept only for comparing addresses. The view it points to is destroyed when the next one
    // replaces it, so it must not be used in any other way.
    wxWindow *firstView = Frame->Animation().GetAnimManagerPane()->GetChildren().front();

    VrnDspDbObjectClass *ball = Insert(Point("Ball"));
    Run(261); // the scene's only geometry object
    EXPECT_EQ(ManagerPanes(), 1);
    EXPECT_EQ(Caption(), "Animations Manager for " + wxString(ball->GetName()) +
                             " (Single Object view mode)");
    EXPECT_EQ(Frame->Animation().GetAnimManagerObject(), ball);
    // The replaced view is deleted by pending events. Before this Flush the pane could still hold
    // both children, and the count of 1 would fail.
    Flush();
    EXPECT_EQ(Frame->Animation().GetAnimManagerPane()->GetChildren().GetCount(), 1u);
    EXPECT_NE(Frame->Animation().GetAnimManagerPane()->GetChildren().front(), firstView);
    EXPECT_TRUE(
        Frame->Panes().MainManager->GetPane(Frame->Animation().GetAnimManagerPane()).IsResizable());

    Run(263);
    EXPECT_EQ(Caption(),
              "Animations Manager for Current Scene (Window Display Properties view mode)");
    EXPECT_EQ(Modes, (std::vector<int>{kVrnDspAnimMngrAllObjects, kVrnDspAnimMngrSingleObject,
                                       kVrnDspAnimMngrWindowProps}));

    // Closing destroys the pane; the next opening makes a new one.
    Frame->Panes().MainManager->ClosePane(
        Frame->Panes().MainManager->GetPane(Frame->Animation().GetAnimManagerPane()));
    // The pane is destroyed by pending events, and only then does the stored pointer read as null.
    Flush();
    EXPECT_EQ(Frame->Animation().GetAnimManagerPane(), nullptr);
    Run(262);
    ASSERT_NE(Frame->Animation().GetAnimManagerPane(), nullptr);
    EXPECT_EQ(ManagerPanes(), 1);
}

TEST_F(AnimationManagerGuiTest, LoadingAFileRereadsTheAllObjectsView)
{
    const std::string path = Folder.Path + "/more.vtd";
    VPObjectStruct *point = Point("More");
    // The file is written first and the point freed, so the load below brings in a new object read
    // from disk.
    ASSERT_TRUE(VPPutObjectToFile3(path.c_str(), point, 0));
    VPFreeObject(point);
    Run(262);
    VrnDspTestMode::QueueAnswer(path);
    Run(103);
    // The first entry comes from opening the manager and the second from the load, which has to
    // build the all-objects view again to include the new object.
    EXPECT_EQ(Modes, (std::vector<int>{kVrnDspAnimMngrAllObjects, kVrnDspAnimMngrAllObjects}));

    Run(263);
    VrnDspTestMode::QueueAnswer(path);
    Run(103);
    // The switch to window properties added the third entry. A fourth would mean that the load had
    // rebuilt a view that does not list objects.
    EXPECT_EQ(Modes.size(), 3u) << "another view mode is left alone";
}

TEST_F(AnimationManagerGuiTest, SelectionWithoutASingleObjectIsReported)
{
    Insert(Point("One"));
    Insert(Point("Two"));
    // With two geometry objects and no single one picked out, the command cannot choose, so it
    // must report this and open no pane.
    Run(261);
    EXPECT_NE(General().find("Please select single geometry object to view its animations.\n"),
              std::string::npos);
    EXPECT_EQ(Frame->Animation().GetAnimManagerPane(), nullptr);

    // Without a maker there is nothing to put in the pane, so the command must give a message and
    // leave no empty pane behind.
    Frame->Animation().SetAnimManagerPanelMaker(nullptr);
    Run(262);
    EXPECT_EQ(Frame->Animation().GetAnimManagerPane(), nullptr);
    EXPECT_NE(General().find("not available"), std::string::npos) << General();
}

TEST_F(AnimationManagerGuiTest, HelpOpensTheInformationWindow)
{
    Run(264);
    Flush();
    bool shown = false;
    // Hidden windows also stay in the toolkit's list, so a matching title alone is not enough.
    for (wxWindow *window : wxTopLevelWindows)
        if (window->GetLabel() == "Animation Manager Help" && window->IsShown())
            shown = true;
    EXPECT_TRUE(shown);
}

} // namespace
