// The display-property panels on the real main frame: the graphics-window
// panel, the axes panel, the mouse sensitivity panel and the controls bound
// to animatable properties that they are built from.
#include <cmath>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>

#include "OglWindow.h"
#include "PropertyPanelGuiSupport.h"
#include "VrnDspAnimatable.h"
#include "VrnDspDependencyWindow.h"
#include "VrnDspDisplayState.h"
#include "VrnDspPanelAxes.h"
#include "VrnDspPanelDependency.h"
#include "VrnDspPanelMouseSense.h"
#include "VrnDspPanelOpenGlWin.h"
#include "VrnDspTestMode.h"
#include "VrnDspTreePanes.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "VrnDspWxRefWidgets.h"

namespace
{

// Each panel is opened with the frame action a user would trigger, or by a view's own request,
// then edited through its controls. After an edit the tests compare up to three places: the
// control, the panel's record, and the live properties of the view or the database. Panels are
// closed through their buttons (5100 or 5101) or the tab's cancel, and the stored state is then
// checked to see whether edits were kept or undone. Dialogs that open on the way take their
// answers from a queue, so an answer has to be queued before the event that opens the dialog.
class DisplayPanelsGuiTest : public PropertyPanelGuiTest
{
  protected:
    // The leading std::string makes the joins string additions, and the objects directory is put
    // between quotes as one setting on its own line.
    std::string ConfigText() const override
    {
        return std::string("SplashScreen FALSE\nAppObjectsDir \"") + KELMO_OBJECTS_DIR + "\"\n";
    }
    // The panel is looked up only after the command has run and Flush has returned. The result can
    // be null, so callers assert on it before using it.
    VrnDspPanelOpenGlWinClass *OpenWindowPanel()
    {
        Run(169);
        Flush();
        return Panels().WindowOglPanel();
    }
    // One scroll action on a jog bar: the thumb moves to Position, then the
    // action ends.
    static void Jog(wxScrollBar *Bar, wxEventType Type, int Position)
    {
        // The thumb is moved before the event is sent, so a handler sees the same position whether
        // it reads the bar or the event.
        Bar->SetThumbPosition(Position);
        wxScrollEvent step(Type, Bar->GetId(), Position, wxHORIZONTAL);
        step.SetEventObject(Bar);
        Bar->GetEventHandler()->ProcessEvent(step);
        // The second event marks the end of the action. The jog bar test expects the thumb to be
        // back at its rest position once this has been handled.
        wxScrollEvent end(wxEVT_SCROLL_CHANGED, Bar->GetId(), Position, wxHORIZONTAL);
        end.SetEventObject(Bar);
        Bar->GetEventHandler()->ProcessEvent(end);
    }
};

// ---- controls bound to animatable properties

TEST_F(DisplayPanelsGuiTest, BoundFieldsCopyTheirRangeAndAnimatedPropertiesGetTheNote)
{
    VrnDspAnimatableRealClass real("PerspAngle", 45.0);
    VrnDspAnimatableIntClass integer("TwoLights", 1);
    auto *realField =
        new VrnDspWxRefRealSpinCtrl(&real, 45.0, 1.0, 179.0, 0.1, 0.5, Frame, 19508, wxSize(80, -1));
    auto *intField =
        new VrnDspWxRefRealSpinCtrl(&integer, 1.0, 0.5, 9.9, 1, 1, Frame, wxID_ANY, wxSize(80, -1));
    // Nothing has been typed yet: constructing the field is enough to put its limits into the
    // property.
    EXPECT_DOUBLE_EQ(real.Min, 1.0);
    EXPECT_DOUBLE_EQ(real.Max, 179.0);
    // The limits 0.5 and 9.9 lose their fraction for an integer property and become 0 and 9.
    // Rounding to nearest would give 1 and 10 and fail here.
    EXPECT_EQ(integer.Min, 0);
    EXPECT_EQ(integer.Max, 9);
    // A table row gives the tip; a control without one and a static property has none.
    EXPECT_EQ(realField->GetToolTipText(), "Controls the perspective's field of view (deformation).");
    // This field was created with wxID_ANY, so it has no id of its own by which a tip could be
    // found.
    EXPECT_EQ(intField->GetToolTipText(), "");

    // Ctrl+left press opens the animation dialog and never reaches the box:
    // its state stays. Confirming animates the property, and the box, which
    // had no tool tip, gets the note alone.
    VrnDspAnimatableBoolClass flag("Persp", false);
    auto *box = new VrnDspWxRefCheckBox(&flag, Frame, wxID_ANY, "Bound");
    // The answer must be waiting before the press, because the dialog runs inside ProcessEvent.
    VrnDspTestMode::QueueAnswer("OK");
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_controlDown = true;
    press.m_leftDown = true;
    press.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(press);
    EXPECT_FALSE(box->GetValue());
    EXPECT_TRUE(flag.IsAnimated());
    EXPECT_EQ(box->GetToolTipText(), kVrnDspAnimationToolTipHint);
    // The controls were given pointers to the local properties, so they are destroyed while those
    // properties still exist.
    realField->Destroy();
    intField->Destroy();
    box->Destroy();
    Flush();
}

// ---- graphics-window panel

TEST_F(DisplayPanelsGuiTest, WindowPanelBuildsItsRowsAndTheShadingRowOnlyWithShaders)
{
    // The panel is built anew in each round, since the shading row is either created or left out
    // at that moment.
    for (const bool shaders : {true, false}) {
        VrnDspGraphicsState().UseOpenGL32 = shaders ? 1 : 0;
        // This has to be set in each round: the shader round ends with the value at 0, and without
        // the reset the second round would not find entry 1 selected.
        VrnDspGraphicsState().UseDisplayList = 1;
        VrnDspPanelOpenGlWinClass *panel = OpenWindowPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetId(), 19500);
        for (int id = 19501; id <= 19518; id++) {
            // 19514 is the shading row. It depends on the round, so it is checked separately
            // below.
            if (id != 19514) {
                EXPECT_NE(panel->FindWindow(id), nullptr) << id;
            }
        }
        EXPECT_EQ(panel->FindWindow(19507)->GetToolTipText(),
                  "Toggles between orthographic and perspective views.");
        EXPECT_EQ(Control<wxRadioBox>(panel, 19518)->GetCount(), 6u);
        auto *lists = Control<wxRadioBox>(panel, 19515);
        if (shaders) {
            ASSERT_NE(panel->ShadingChoice(), nullptr);
            EXPECT_EQ(panel->ShadingChoice()->GetString(3), "Line Drawing");
            // With shaders the display list choice is locked at entry 0, and opening the panel
            // also turns the stored setting from 1 to 0.
            EXPECT_FALSE(lists->IsEnabled());
            EXPECT_EQ(lists->GetSelection(), 0);
            EXPECT_EQ(VrnDspGraphicsState().UseDisplayList, 0);
        } else {
            EXPECT_EQ(panel->ShadingChoice(), nullptr);
            EXPECT_EQ(panel->FindWindow(19514), nullptr);
            EXPECT_TRUE(lists->IsEnabled());
            EXPECT_EQ(lists->GetSelection(), 1);
        }
        // Closing here lets the next round build a fresh panel under the other setting, instead of
        // getting this one back.
        Click(panel, 5100);
        EXPECT_EQ(Panels().WindowOglPanel(), nullptr);
    }
    // The graphics state is shared beyond this test and the last round left it at 0, so it is set
    // to 1 again.
    VrnDspGraphicsState().UseOpenGL32 = 1;
}

TEST_F(DisplayPanelsGuiTest, WindowPanelEditsReachTheActiveWindowAtOnce)
{
    ASSERT_FALSE(Frame->Views().empty());
    gr::OglWindow *view = Frame->Views().front();
    view->Props().AntiAlias.Value = 0; // a count the box does not list
    VrnDspPanelOpenGlWinClass *panel = OpenWindowPanel();
    ASSERT_NE(panel, nullptr);
    auto *antiAlias = Control<wxRadioBox>(panel, 19518);
    // The selection is read after opening, then the same properties are loaded again. A value
    // without an entry must leave the radio box as it was.
    const int before = antiAlias->GetSelection();
    panel->SetWindowProps(view->Props(), false);
    EXPECT_EQ(antiAlias->GetSelection(), before);

    // Orthographic: near -10, far 50 and no field of view; perspective back.
    Choose(panel, 19507, 0);
    // One choice changes several values at once, so both the view's properties and the panel's
    // fields are checked.
    EXPECT_EQ(view->Props().Persp.Value, 0);
    EXPECT_DOUBLE_EQ(view->Props().ClipPlnNear.Value, -10.0);
    EXPECT_DOUBLE_EQ(panel->Field(0)->GetRealValue(), -10.0);
    EXPECT_DOUBLE_EQ(panel->Field(1)->GetRealValue(), 50.0);
    EXPECT_FALSE(panel->Field(2)->IsEnabled());
    Choose(panel, 19507, 1);
    EXPECT_EQ(view->Props().Persp.Value, 1);
    // A perspective projection needs its near plane in front of the eye, so the orthographic -10
    // cannot stay and 0.1 takes its place.
    EXPECT_DOUBLE_EQ(view->Props().ClipPlnNear.Value, 0.1);
    EXPECT_DOUBLE_EQ(panel->Field(0)->GetRealValue(), 0.1);
    EXPECT_TRUE(panel->Field(2)->IsEnabled());

    // Entries to stored values.
    struct Case {
        // Member points into the view's live properties, so reading it after a choice gives the
        // value the edit has just stored.
        int Id, Item;
        const VrnDspAnimatableIntegerBase *Member;
        int Expected;
    };
    // The stored value is not always the entry's index: for 19518 entry 0 stores 1 and entry 4
    // stores 12, while for 19510 and 19513 index and value agree.
    const Case cases[] = {{19518, 0, &view->Props().AntiAlias, 1},
                          {19518, 4, &view->Props().AntiAlias, 12},
                          {19510, 3, &view->Props().DepthCue, 3},
                          {19513, 1, &view->Props().TwoLights, 1}};
    for (const Case &c : cases) {
        Choose(panel, c.Id, c.Item);
        EXPECT_EQ(c.Member->Value, c.Expected) << c.Id << " " << c.Item;
    }
    Choose(panel, 19509, 1);
    EXPECT_EQ(view->Props().ObjSpc.Value, 1);
    // Setting the field is enough, with no button to confirm. The 0.25 must then be in the view
    // and in the panel's own record.
    panel->Field(3)->SetValue(0.25);
    EXPECT_DOUBLE_EQ(view->Props().DepthCueDnsty.Value, 0.25);
    // A field refreshed from a record does not write back.
    EXPECT_DOUBLE_EQ(panel->Record().DepthCueDnsty.Value, 0.25);
}

TEST_F(DisplayPanelsGuiTest, WindowPanelGradientAndColourButtons)
{
    gr::OglWindow *view = Frame->Views().front();
    // The gradient is switched off before the panel opens, so that the three colour buttons start
    // disabled and the check box has something to change.
    view->Props().GradientBgClr.Value = 0;
    VrnDspPanelOpenGlWinClass *panel = OpenWindowPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->FindWindow(19502)->IsEnabled());
    Check(panel, 19505, true);
    EXPECT_EQ(view->Props().GradientBgClr.Value, 1);
    for (int id : {19502, 19503, 19504})
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
    Check(panel, 19505, false);
    EXPECT_FALSE(panel->FindWindow(19503)->IsEnabled());

    // A cancelled colour dialog changes nothing; a chosen colour reaches the window.
    const VrnDspRGBColorStruct fog = view->Props().DepthCueClr.GetValue();
    // No answer is queued for this click, which is what makes the dialog end as cancelled.
    Click(panel, 19511);
    EXPECT_EQ(view->Props().DepthCueClr.Red, fog.Red);
    // The three numbers are red, green and blue in that order. They differ from each other so that
    // swapped channels would show up.
    VrnDspTestMode::QueueAnswer("10, 20, 30");
    Click(panel, 19501);
    EXPECT_EQ(view->Props().BgClr.Red, 10);
    EXPECT_EQ(view->Props().BgClr.Green, 20);
    EXPECT_EQ(view->Props().BgClr.Blue, 30);
}

TEST_F(DisplayPanelsGuiTest, WindowPanelCancelAsksOnlyFromTheTabAndRestoresTheWindow)
{
    gr::OglWindow *view = Frame->Views().front();
    // Both values are read before the panel opens, as these are what cancelling has to bring back.
    const double farClip = view->Props().ClipPlnFar.Value;
    const int twoLights = view->Props().TwoLights.Value;
    VrnDspPanelOpenGlWinClass *panel = OpenWindowPanel();
    ASSERT_NE(panel, nullptr);
    panel->Field(1)->SetValue(farClip + 40.0);
    // The opposite entry is chosen, so the edit is a real change whatever the view started with: a
    // stored 1 picks entry 0, a stored 0 picks entry 1.
    Choose(panel, 19513, twoLights != 0 ? 0 : 1);
    EXPECT_NE(view->Props().TwoLights.Value, twoLights);

    // The tab's cancel asks first, and "No" keeps the panel open with its edits. The panel's own
    // button 5101 below gets no queued answer and still closes and restores.
    VrnDspTestMode::QueueAnswer("No");
    TabCancel(panel);
    EXPECT_EQ(Panels().WindowOglPanel(), panel);
    Click(panel, 5101);
    EXPECT_EQ(Panels().WindowOglPanel(), nullptr);
    EXPECT_DOUBLE_EQ(view->Props().ClipPlnFar.Value, farClip);
    EXPECT_EQ(view->Props().TwoLights.Value, twoLights);
}

TEST_F(DisplayPanelsGuiTest, WindowPanelOpensFromAViewAndFollowsTheActiveWindow)
{
    Frame->SetWindowsArrangement(2);
    Flush();
    ASSERT_EQ(Frame->Views().size(), 2u);
    gr::OglWindow *first = Frame->Views()[0];
    gr::OglWindow *second = Frame->Views()[1];
    // Different far planes, 70 and 90, make it visible which of the two views the panel is
    // showing.
    first->Props().ClipPlnFar.Value = 70.0;
    second->Props().ClipPlnFar.Value = 90.0;
    // The first view is made active before the panel opens, so the later switch to the second is a
    // real change.
    Frame->ViewFrame().SetActiveOglWindow(first->GetId());
    // The view's "Window Options" request.
    Frame->ViewFrame().OpenOglWindowPanel(&first->Props());
    Flush();
    VrnDspPanelOpenGlWinClass *panel = Panels().WindowOglPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->Field(1)->GetRealValue(), 70.0);
    // The panel is not reopened: the same object reloads its fields when the active view changes.
    Frame->ViewFrame().SetActiveOglWindow(second->GetId());
    EXPECT_DOUBLE_EQ(panel->Field(1)->GetRealValue(), 90.0);
    // Edits now reach the newly active window only.
    panel->Field(1)->SetValue(95.0);
    EXPECT_DOUBLE_EQ(second->Props().ClipPlnFar.Value, 95.0);
    EXPECT_DOUBLE_EQ(first->Props().ClipPlnFar.Value, 70.0);
}

// ---- axes panel

TEST_F(DisplayPanelsGuiTest, AxesPanelShowsTheStateAndEveryControlAppliesIt)
{
    VrnDBClass &db = Frame->Database();
    ASSERT_FALSE(db.AxesVariants.empty());
    // The scale is set and applied before the panel opens, which makes 2.0 both the first value
    // shown and the value that cancelling returns to.
    db.AxesSettings.Scale = 2.0;
    db.UpdateAxes();
    int kind = 0;
    Frame->ExecuteAction(172, &kind, nullptr);
    Flush();
    VrnDspPanelAxesClass *panel = Panels().AxesPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), 10000);
    auto *choice = Control<wxChoice>(panel, 10001);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetCount(), db.AxesVariants.size());
    EXPECT_EQ(choice->GetSelection(), db.AxesSettings.VariantIndex);
    EXPECT_FALSE(choice->GetString(0).empty());
    auto *scale = Control<VrnDspWxRealSpinCtrlClass>(panel, 10003);
    ASSERT_NE(scale, nullptr);
    EXPECT_DOUBLE_EQ(scale->GetRealValue(), 2.0);
    EXPECT_DOUBLE_EQ(db.AxesSettings.Scale, 2.0); // opening changes nothing
    EXPECT_EQ(panel->FindWindow(10002)->GetToolTipText(),
              "Check to show the axis, uncheck to hide them.");

    Check(panel, 10002, false);
    EXPECT_EQ(db.AxesSettings.Visible, 0);
    ASSERT_NE(db.Axes, nullptr);
    // The setting alone is not enough; the axes object itself must be hidden too.
    EXPECT_FALSE(db.Axes->IsVisible());
    // 0 is below the field's minimum: neither the field nor the state moves.
    auto type = [scale](const char *Text) {
        // The qualified call picks the text control's string version, whatever SetValue the
        // field's own class declares.
        scale->wxTextCtrl::SetValue(Text); // as typed: the text event follows
    };
    type("0");
    EXPECT_DOUBLE_EQ(db.AxesSettings.Scale, 2.0);
    // 3 is a valid value, so it passes from the text straight to the stored scale, unlike the 0
    // before it.
    type("3");
    EXPECT_DOUBLE_EQ(db.AxesSettings.Scale, 3.0);
    // Shown again elsewhere: the box follows, the scale stays.
    db.Axes->SetVisible(1, true);
    EXPECT_TRUE(Control<wxCheckBox>(panel, 10002)->GetValue());
    EXPECT_EQ(db.AxesSettings.Visible, 1);
    EXPECT_DOUBLE_EQ(scale->GetRealValue(), 3.0);
    EXPECT_DOUBLE_EQ(db.AxesSettings.Scale, 3.0);
    // The axes are hidden once more so that cancelling has two things to undo: visibility from 0
    // to 1 and scale from 3.0 to 2.0.
    Check(panel, 10002, false);

    VrnDspTestMode::QueueAnswer("No");
    TabCancel(panel);
    EXPECT_EQ(Panels().AxesPanel(), panel);
    Click(panel, 5101);
    EXPECT_EQ(Panels().AxesPanel(), nullptr);
    EXPECT_EQ(db.AxesSettings.Visible, 1);
    EXPECT_DOUBLE_EQ(db.AxesSettings.Scale, 2.0);
    EXPECT_TRUE(db.Axes->IsVisible());
}

TEST(AxesVariantEntries, TextAttributeThenNameThenNumber)
{
    EXPECT_EQ(VrnDspAxesVariantEntry("Arrows", true, "Axes1", 1), "Arrows");
    // An empty text is not shown even with the flag set: the entry comes from the number 2 and not
    // from the name "Axes1".
    EXPECT_EQ(VrnDspAxesVariantEntry("", true, "Axes1", 2), "Axes 2");
    // Without a text the name is used, and when that is empty too, as in the next case, the number
    // is the last resort.
    EXPECT_EQ(VrnDspAxesVariantEntry(nullptr, false, "Tripod", 3), "Tripod");
    EXPECT_EQ(VrnDspAxesVariantEntry(nullptr, false, "", 4), "Axes 4");
}

// ---- mouse sensitivity panel

TEST_F(DisplayPanelsGuiTest, JogBarsScaleEveryViewAndSpringBack)
{
    Frame->SetWindowsArrangement(2);
    Flush();
    ASSERT_EQ(Frame->Views().size(), 2u);
    // This is a reference into the database, so assigning to it changes the settings the frame
    // works with, and later reads see what the panel stored.
    VrnDspMouseSensePropsStruct &record = Frame->Database().MouseSense;
    record = {1.0, 1.0, 0.1, 0, {0, 0, 0, 0}};
    int kind = 0;
    Frame->ExecuteAction(174, &kind, nullptr);
    Flush();
    VrnDspPanelMouseSenseClass *panel = Panels().MouseSensePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), 16500);
    wxScrollBar *mouse = panel->Bar(VrnDspMouseFactor::Mouse);

    struct Case {
        wxEventType Type;
        int Position;
        const char *Shown;
    };
    // From 1.00: one arrow click right or left, a page click right.
    const Case cases[] = {{wxEVT_SCROLL_LINEDOWN, 20, "1.01"},
                          {wxEVT_SCROLL_LINEUP, 18, "0.99"},
                          {wxEVT_SCROLL_PAGEDOWN, 38, "1.21"}};
    for (const Case &c : cases) {
        // The assignment inside the call resets the database record and the panel together, so
        // each case starts from 1.00 and results do not build up.
        panel->SetSensitivity(record = {1.0, 1.0, 0.1, 0, {0, 0, 0, 0}});
        Jog(mouse, c.Type, c.Position);
        EXPECT_EQ(panel->Label(VrnDspMouseFactor::Mouse)->GetLabel(), c.Shown);
        // The label shows two decimals while the record may hold more, so half of the last shown
        // digit is allowed as a difference.
        EXPECT_NEAR(record.MouseFactor, std::atof(c.Shown), 0.005) << c.Shown;
        for (gr::OglWindow *view : Frame->Views())
            EXPECT_NEAR(view->EffectiveSensitivity(), std::atof(c.Shown), 0.005) << c.Shown;
        EXPECT_EQ(mouse->GetThumbPosition(), 19);
    }

    // The top is 999.99 however far the thumb goes.
    panel->SetSensitivity({999.0, 1.0, 0.1, 0, {0, 0, 0, 0}});
    Jog(mouse, wxEVT_SCROLL_PAGEDOWN, 38);
    EXPECT_EQ(panel->Label(VrnDspMouseFactor::Mouse)->GetLabel(), "999.99");

    // A factor of 0 is refused by every view and never stored.
    const double wheel = record.WheelFactor;
    // Only the panel is given the 0. The database record keeps its earlier wheel factor, which
    // must still be there after the refused jog.
    panel->SetSensitivity({1.0, 0.0, 0.1, 0, {0, 0, 0, 0}});
    Jog(panel->Bar(VrnDspMouseFactor::Wheel), wxEVT_SCROLL_LINEDOWN, 20);
    const std::string text = General();
    const std::string message = "Error! mouse wheel sensitivity factor is zero.";
    const size_t first = text.find(message);
    ASSERT_NE(first, std::string::npos);
    // The second search starts one character past the first match, so it succeeds only if the
    // message was written at least twice.
    EXPECT_NE(text.find(message, first + 1), std::string::npos); // once per view
    EXPECT_DOUBLE_EQ(record.WheelFactor, wheel);

    // The mode changes the record only; the tab's cancel leaves the panel
    // open; "Close" closes it.
    Check(panel, 16504, true);
    EXPECT_EQ(record.AlternativeMode, 1);
    EXPECT_DOUBLE_EQ(record.WheelFactor, wheel);
    // Caps Lock in a view flips the mode and the open panel shows it.
    Frame->ToggleAlternativeSensitivity();
    // The frame flips the mode that the check box had just set to 1, so both the record and the
    // open panel must go back to off.
    EXPECT_EQ(record.AlternativeMode, 0);
    EXPECT_FALSE(panel->ModeBox()->GetValue());
    TabCancel(panel);
    EXPECT_EQ(Panels().MouseSensePanel(), panel);
    Click(panel, 5100);
    EXPECT_EQ(Panels().MouseSensePanel(), nullptr);
}

// ---- dependency panel

TEST_F(DisplayPanelsGuiTest, DependencyCommandTogglesThePanelAndCloseEndsIt)
{
    wxAuiNotebook *explorer = Frame->Panes().ExplorerNotebook;
    // Pages are counted relative to those already present, so the test does not depend on how many
    // the explorer starts with.
    const size_t pages = explorer->GetPageCount();
    auto command = [this] {
        Frame->ExecuteAction(176, nullptr, nullptr);
        Flush();
    };
    command();
    ASSERT_EQ(explorer->GetPageCount(), pages + 1);
    // The cast also checks the page: it gives null if the current page is some other kind of
    // window.
    auto *panel = dynamic_cast<VrnDspPanelDependencyClass *>(explorer->GetCurrentPage());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), 7000);
    EXPECT_EQ(VrnDspGetDependencyWindow(), panel->Tree());
    EXPECT_EQ(panel->Tree()->GetParent(), panel);
    command();
    EXPECT_EQ(explorer->GetPageCount(), pages);
    // The global lookup has to be cleared with the panel, or it would keep pointing at a tree that
    // went away with its page.
    EXPECT_EQ(VrnDspGetDependencyWindow(), nullptr);
    command();
    ASSERT_EQ(explorer->GetPageCount(), pages + 1);
    // The panel is looked up again because the earlier pointer belonged to the page that the
    // second command removed.
    panel = dynamic_cast<VrnDspPanelDependencyClass *>(explorer->GetCurrentPage());
    ASSERT_NE(panel, nullptr);
    Click(panel, 7001);
    EXPECT_EQ(explorer->GetPageCount(), pages);
    EXPECT_EQ(Frame->TreePanes()->Dependencies(), nullptr);
    // After closing by the button, the command must open the panel again. If the toggle still
    // counted it as open, this call would add no page.
    command();
    EXPECT_EQ(explorer->GetPageCount(), pages + 1);
}

} // namespace
