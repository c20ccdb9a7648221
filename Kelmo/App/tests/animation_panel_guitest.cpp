// The animation panel of the real frame and what stops playback from
// outside the player: the panel opened over the scene's animation range, its
// buttons, time field and slider driving the frame's record, pause giving the
// property panels back, stop closing it unless kept, and deleting an object
// closing the animation manager, the panel and the object's own pages.
#include <functional>
#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/radiobox.h>
#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "SceneFrameGuiSupport.h"
#include "VrnDspAnimControl.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspPanelAnimation.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPanelOpenGlWin.h"
#include "VrnDspPropertyPanelKinds.h"
#include "VrnDspSpin.h"
#include "anim.h"
#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

// Drives the panel with hand-made wx events and direct calls on the frame's animation object, then
// reads the outcome from the shared playback state, the panel's fields and the notebook. Objects
// carrying a ROT_Z curve supply the time range, so a test that needs one inserts them before it
// runs the panel command. Playback moves on when a test renders all windows itself, so steps can
// be counted without waiting for a clock. Closing and deleting are followed by Flush before the
// pages are looked at again.
constexpr int kAnimationPanelCommand = 173;

class AnimationPanelGuiTest : public SceneFrameGuiTest
{
  protected:
    // A point turning about z over [Start, End].
    VrnDspDbObjectClass *InsertMover(const char *Name, double Start, double End)
    {
        // Two control points of order 2 give a straight line, so the value grows evenly from 0 at
        // Start to 1 at End.
        CagdCrvStruct *curve = BspCrvNew(2, 2, CAGD_MAKE_PT_TYPE(false, 1));
        curve->Points[1][0] = 0.0;
        curve->Points[1][1] = 1.0;
        // Length plus order makes four knots, and doubling each end makes the curve's domain
        // exactly the wanted range: for 2 and 4 the vector is 2, 2, 4, 4. The panel's time range
        // is derived from this domain.
        const double knots[4] = {Start, Start, End, End};
        for (int i = 0; i < 4; i++)
            curve->KnotVector[i] = knots[i];
        VPObjectStruct *channels = VPGenLISTObject(nullptr);
        VPListObjectAppend(channels, VPGenCrvObject("ROT_Z", curve, nullptr));
        const double at[3] = {0.0, 0.0, 0.0};
        VPObjectStruct *point = VPGenPtObject(Name, at, nullptr);
        // The curve travels as a named member of a list attribute on the point, so it must be
        // complete before the point goes into the database.
        AttrIDSetObjectObjAttrib(point, GM_ANIM_ATTR_CURVES, channels, FALSE);
        return Insert(point);
    }
    // Asks the frame on each call and keeps no pointer, so after a close the tests see null and
    // not a stale page.
    VrnDspPanelAnimationClass *Panel() const { return Frame->Animation().AnimationPanelPage(); }
    static void Click(wxAnyButton *Button)
    {
        // ProcessEvent runs the handler before it returns, so the effects of a click can be
        // checked on the very next line.
        wxCommandEvent event(wxEVT_BUTTON, Button->GetId());
        event.SetEventObject(Button);
        Button->GetEventHandler()->ProcessEvent(event);
    }
    // Counts pages by their type, which finds a second animation panel that Panel(), giving one
    // pointer, could not reveal.
    int PanelPages() const
    {
        wxAuiNotebook *notebook = Frame->PanelNotebook();
        int count = 0;
        for (size_t i = 0; i < notebook->GetPageCount(); i++)
            count += dynamic_cast<VrnDspPanelAnimationClass *>(notebook->GetPage(i)) != nullptr;
        return count;
    }
};

TEST_F(AnimationPanelGuiTest, OpensOnceOverTheScenesRangeAndNotWhilePlaying)
{
    // The two ranges overlap without either holding the other, so the expected 2 to 6 must take
    // its start from one object and its end from the other.
    InsertMover("Early", 2.0, 4.0);
    InsertMover("Late", 3.0, 6.0);
    Run(kAnimationPanelCommand);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Frame->PanelNotebook()->GetPage(Frame->PanelNotebook()->GetSelection()), Panel());
    ASSERT_NE(Frame->Animation().AnimationState(), nullptr);
    EXPECT_EQ(Frame->Animation().AnimationState()->TMin, 2.0) << "the smallest start";
    EXPECT_EQ(Frame->Animation().AnimationState()->TMax, 6.0) << "the largest end";
    EXPECT_EQ(Frame->Animation().AnimationState()->T, 2.0) << "the time is clamped into the range";
    EXPECT_EQ(Frame->Animation().AnimationState()->Dt, 0.001);
    EXPECT_DOUBLE_EQ(Panel()->TimeField->GetRealValue(), 2.0);

    // A second run of the command adds no page and reports the open panel in the general messages.
    Run(kAnimationPanelCommand);
    EXPECT_EQ(PanelPages(), 1);
    EXPECT_NE(General().find("Animation panel already open.\n"), std::string::npos) << General();

    // Closed (its page deleted), it cannot be opened while a play runs.
    Frame->ClosePanel(Panel(), Frame->PanelNotebook());
    Flush();
    ASSERT_EQ(Panel(), nullptr);
    // Starts playback without a panel, the one state in which the command has to refuse although
    // no panel is open.
    Frame->Animation().PrepareAnimationPlay(nullptr);
    Run(kAnimationPanelCommand);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_NE(General().find("Cannot open animation panel during animation.\n"), std::string::npos);
}

TEST_F(AnimationPanelGuiTest, TimeFieldSliderAndPlayerStayTogether)
{
    InsertMover("Mover", 2.0, 6.0);
    Run(kAnimationPanelCommand);
    ASSERT_NE(Panel(), nullptr);

    // A fraction is mapped onto the range 2 to 6: 2 + 0.25 * 4 = 3, and the slider shows the same
    // fraction in thousandths, 250.
    Frame->Animation().SetAnimationTimeFraction(0.25, false);
    EXPECT_EQ(Frame->Animation().AnimationState()->T, 3.0);
    EXPECT_DOUBLE_EQ(Panel()->TimeField->GetRealValue(), 3.0);
    EXPECT_EQ(Panel()->TimeSlider->GetValue(), 250);
    // With true as second argument the field moves to 2 + 0.5 * 4 = 4 but the slider is left
    // alone, so a slider being dragged is not set again by its own move.
    Frame->Animation().SetAnimationTimeFraction(0.5, true);
    EXPECT_DOUBLE_EQ(Panel()->TimeField->GetRealValue(), 4.0);
    EXPECT_EQ(Panel()->TimeSlider->GetValue(), 250) << "the slider that moved keeps its place";

    // The user drags the slider, then types a time.
    Panel()->TimeSlider->SetValue(750);
    // Setting a wxSlider from code sends no event, so the drag is reported by hand. Position 750
    // gives 2 + 0.75 * 4 = 5.
    wxCommandEvent moved(wxEVT_SLIDER, Panel()->TimeSlider->GetId());
    Panel()->TimeSlider->GetEventHandler()->ProcessEvent(moved);
    EXPECT_DOUBLE_EQ(Frame->Animation().AnimationState()->T, 5.0);
    // Setting the number field needs no hand-made event to reach the player. The slider follows to
    // (2.5 - 2) / 4 * 1000 = 125.
    Panel()->TimeField->SetValue(2.5);
    EXPECT_DOUBLE_EQ(Frame->Animation().AnimationState()->T, 2.5);
    EXPECT_EQ(Panel()->TimeSlider->GetValue(), 125);

    // Play, and each step the player shows moves field and slider.
    Frame->Animation().AnimationState()->RealTime = 0;
    Click(Panel()->PlayButton);
    EXPECT_EQ(Frame->Animation().AnimationState()->Stopped, 0);
    EXPECT_TRUE(Frame->ViewFrame().AnimationPlaying(nullptr, nullptr));
    // One render makes the player take a step, which is why the time is past 2.5 afterwards.
    Frame->RenderAllWindows();
    ASSERT_TRUE(Frame->Animation().IsAnimationTimeSet());
    EXPECT_DOUBLE_EQ(Panel()->TimeField->GetRealValue(), Frame->Animation().GetAnimationTime());
    EXPECT_GT(Frame->Animation().GetAnimationTime(), 2.5);

    Click(Panel()->PauseButton);
    EXPECT_EQ(Frame->Animation().AnimationState()->Stopped, 1);

    // Single step: one step, then the player pauses.
    const double before = Frame->Animation().AnimationState()->T;
    Panel()->StepMode->SetSelection(1);
    wxCommandEvent single(wxEVT_RADIOBOX, Panel()->StepMode->GetId());
    // The choice is put into the event as well as into the box, as a real click would deliver it.
    single.SetInt(1);
    Panel()->StepMode->GetEventHandler()->ProcessEvent(single);
    Click(Panel()->PlayButton);
    Frame->RenderAllWindows();
    EXPECT_NEAR(Frame->Animation().AnimationState()->T,
                before + Frame->Animation().AnimationState()->Dt, 1e-12);
    EXPECT_EQ(Frame->Animation().AnimationState()->Stopped, 1);
}

// A number typed and the field left with Tab (no Enter) is what the player
// uses: a Step shown as 0.25 plays at 0.25.
TEST_F(AnimationPanelGuiTest, TypedTimesActWhenTheFieldIsLeft)
{
    InsertMover("Mover", 0.0, 4.0);
    Run(kAnimationPanelCommand);
    ASSERT_NE(Panel(), nullptr);
    VrnDspAnimStateStruct *state = Frame->Animation().AnimationState();
    ASSERT_NE(state, nullptr);
    const auto typeAndLeave = [](VrnDspWxRealSpinCtrlClass *Field, const char *Text) {
        // The qualified call enters raw text and goes round the field's own SetValue, which takes
        // a number. Losing the focus is then what makes the text count.
        Field->wxTextCtrl::SetValue(Text);
        wxFocusEvent left(wxEVT_KILL_FOCUS, Field->GetId());
        left.SetEventObject(Field);
        Field->ProcessWindowEvent(left);
    };
    // The rows run in order on one state: start 0.5 and end 3 are set before time 1.5, which lies
    // between them. The lambdas hold the state pointer, so each reads the value after its field
    // was left.
    const struct {
        VrnDspWxRealSpinCtrlClass *Field;
        const char *Text;
        std::function<double()> Used;
        double Expected;
    } cases[] = {
        {Panel()->StepField, "0.25", [state] { return state->Dt; }, 0.25},
        {Panel()->StartField, "0.5", [state] { return state->TMin; }, 0.5},
        {Panel()->EndField, "3", [state] { return state->TMax; }, 3.0},
        {Panel()->TimeField, "1.5", [state] { return state->T; }, 1.5},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Text);
        typeAndLeave(entry.Field, entry.Text);
        EXPECT_DOUBLE_EQ(entry.Used(), entry.Expected);
    }
}

TEST_F(AnimationPanelGuiTest, FieldLabelsShowTheirFieldsToolTips)
{
    // No animated object is inserted here, so this also shows that the panel opens over a scene
    // without animation.
    Run(kAnimationPanelCommand);
    ASSERT_NE(Panel(), nullptr);
    const std::pair<const char *, std::string> labels[] = {
        {"Current Time:", "The current animation time."},
        {"Start", "Sets the starting time of the animation."},
        {"End", "Sets the termination time of the animation."},
        {"Step", "Sets the normal time step to use in animation."},
        {"File Name:", "If data is saved, the saved file name will be shown here."},
        {"File Index:", "If data is saved the index of the first file saved can be set here."}};
    for (const auto &[label, tip] : labels) {
        SCOPED_TRACE(label);
        wxWindow *found = nullptr;
        // A std::function is used because the lambda has to call itself to go down through nested
        // windows. The search does not stop at a match, so the last label with the exact text is
        // the one checked.
        std::function<void(wxWindow *)> search = [&](wxWindow *Window) {
            for (wxWindow *child : Window->GetChildren()) {
                if (auto *text = dynamic_cast<wxStaticText *>(child);
                    text != nullptr && text->GetLabel() == label)
                    found = text;
                search(child);
            }
        };
        search(Panel());
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetToolTipText().utf8_string(), tip);
    }
}

TEST_F(AnimationPanelGuiTest, EveryPlayRunsTheNumberOfPlaysChosen)
{
    InsertMover("Mover", 0.0, 1.0);
    Run(kAnimationPanelCommand);
    ASSERT_NE(Panel(), nullptr);
    // Four steps of 0.25 cover the range 0 to 1. Quarters are exact in binary, so the time hits
    // 1.0 and 0.0 exactly and can be compared with ==.
    Frame->Animation().AnimationState()->Dt = 0.25;
    Panel()->TwoWays->SetValue(true);
    wxCommandEvent twoWays(wxEVT_CHECKBOX, Panel()->TwoWays->GetId());
    twoWays.SetInt(1);
    Panel()->TwoWays->GetEventHandler()->ProcessEvent(twoWays);
    // Setting the spin control from code sends no event, so the one built below has to tell the
    // panel about the new count.
    Panel()->Repeats->SetValue(2);
    wxSpinEvent plays(wxEVT_SPINCTRL, Panel()->Repeats->GetId());
    plays.SetPosition(2);
    Panel()->Repeats->GetEventHandler()->ProcessEvent(plays);

    // A play with two ways runs up and back down; the second play, after
    // the first has ended, again has both of its runs.
    for (int play = 0; play < 2; play++) {
        SCOPED_TRACE(play);
        Click(Panel()->PlayButton);
        int tops = 0, steps = 0;
        // The count goes up only while the player runs, because && skips it once Stopped is set,
        // so steps equals the renders made: 2 * (4 + 4) = 16. The limit of 100 ends the loop if
        // the player never stops.
        while (Frame->Animation().AnimationState()->Stopped == 0 && steps++ < 100) {
            Frame->RenderAllWindows();
            tops += Frame->Animation().AnimationState()->T == 1.0;
        }
        EXPECT_EQ(Frame->Animation().AnimationState()->Stopped, 1);
        EXPECT_EQ(tops, 2);
        EXPECT_EQ(steps, 16) << "two runs of four steps up and four down";
        EXPECT_EQ(Frame->Animation().AnimationState()->T, 0.0);
        EXPECT_EQ(Panel()->Repeats->GetValue(), 2) << "the field keeps the choice";
    }
}

TEST_F(AnimationPanelGuiTest, PropertyPanelsAreDisabledWhilePlayingAndBackOnPauseAndEnd)
{
    InsertMover("Mover", 0.0, 1.0);
    Frame->PropertyPanels().OpenActiveWindowOglPanel();
    wxWindow *windowPanel = Frame->PropertyPanels().WindowOglPanel();
    ASSERT_NE(windowPanel, nullptr);
    // Pausing comes first, so the second pass also shows that playback started again after a pause
    // disables the panel once more.
    for (const bool end : {false, true}) {
        SCOPED_TRACE(end ? "ended" : "paused");
        Frame->Animation().PrepareAnimationPlay(nullptr);
        Frame->Animation().AnimationState()->RealTime = 0;
        Frame->RenderAllWindows();
        ASSERT_TRUE(Frame->Animation().IsAnimationTimeSet());
        // IsThisEnabled looks at the panel's own flag and ignores its parents, so a disabled
        // parent window cannot make this pass.
        EXPECT_FALSE(windowPanel->IsThisEnabled()) << "playback moves the values it edits";
        if (end)
            Frame->Animation().EndAnimation();
        else
            Frame->Animation().PauseAnimation();
        EXPECT_TRUE(windowPanel->IsThisEnabled());
        // A time shown while paused does not take the panel away again.
        if (!end) {
            Frame->Animation().SetAnimationTimeFraction(0.5, false);
            Frame->RenderAllWindows();
            EXPECT_TRUE(windowPanel->IsThisEnabled());
        }
    }
}

TEST_F(AnimationPanelGuiTest, StopEndsPlaybackAndClosesThePanelUnlessKept)
{
    // Without an animation panel a stop does nothing, both when no state exists and when a play is
    // running.
    Frame->Animation().StopAnimation();
    EXPECT_EQ(Frame->Animation().AnimationState(), nullptr) << "nothing without the panel";
    Frame->Animation().PrepareAnimationPlay(nullptr);
    Frame->Animation().StopAnimation();
    EXPECT_NE(Frame->Animation().AnimationState(), nullptr)
        << "playback from elsewhere goes on without the panel";
    // Ends the play that the stop left running, so the loop below starts without a playback state.
    Frame->Animation().EndAnimation();

    // The order matters: the panel kept by the first pass is still open in the second, where the
    // command finds it and clearing the box lets the stop close it.
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept open" : "closing");
        Run(kAnimationPanelCommand);
        ASSERT_NE(Panel(), nullptr);
        Panel()->StayOpen->SetValue(kept);
        Click(Panel()->PlayButton);
        Click(Panel()->StopButton);
        Flush();
        EXPECT_EQ(Frame->Animation().AnimationState(), nullptr);
        EXPECT_FALSE(Frame->ViewFrame().AnimationPlaying(nullptr, nullptr));
        EXPECT_EQ(PanelPages(), kept ? 1 : 0);
    }
}

TEST_F(AnimationPanelGuiTest, DeletingAnObjectClosesItsAnimationWindowsAndPages)
{
    // A plain text window serves as the manager's view, so the test needs no real manager content.
    Frame->Animation().SetAnimManagerPanelMaker([](wxWindow *Parent, int, VrnDspDbObjectClass *) {
        return new wxStaticText(Parent, wxID_ANY, "view");
    });
    VrnDspDbObjectClass *mover = InsertMover("Mover", 0.0, 1.0);
    VrnDspDbObjectClass *other = InsertPoint("Other");
    ASSERT_TRUE(Frame->Animation().OpenAnimManagerMode(kVrnDspAnimMngrSingleObject, mover));
    Run(kAnimationPanelCommand);
    ASSERT_NE(Panel(), nullptr);
    wxAuiNotebook *notebook = Frame->PanelNotebook();
    // The name is copied now because mover may not be used once the object has been deleted.
    const wxString moverName = wxString::FromUTF8(mover->GetName().c_str());
    // A bare wxPanel has no link to the object, so the tab's text is all that ties this page to
    // it. The page named after the other object must survive.
    notebook->AddPage(new wxPanel(notebook), moverName);
    notebook->AddPage(new wxPanel(notebook), wxString::FromUTF8(other->GetName().c_str()));
    // The deletion happens during a play, so it has to end the playback as well as close the
    // windows.
    Click(Panel()->PlayButton);

    ASSERT_TRUE(Frame->Database().CanDeleteObject(mover));
    Frame->Database().DeleteObject(mover, false, true);
    Flush();
    EXPECT_EQ(Frame->Animation().GetAnimManagerPane(), nullptr);
    EXPECT_EQ(Frame->Animation().GetAnimManagerObject(), nullptr)
        << "no pointer to the deleted object stays";
    EXPECT_EQ(Frame->Animation().AnimationState(), nullptr);
    EXPECT_EQ(Panel(), nullptr);
    // Closing pages shifts the indices of those behind them, so the remaining pages are searched
    // by their text.
    bool moverPage = false, otherPage = false;
    for (size_t i = 0; i < notebook->GetPageCount(); i++) {
        moverPage = moverPage || notebook->GetPageText(i) == moverName;
        otherPage =
            otherPage || notebook->GetPageText(i) == wxString::FromUTF8(other->GetName().c_str());
    }
    EXPECT_FALSE(moverPage);
    EXPECT_TRUE(otherPage) << "pages of other objects stay";
}

} // namespace
