// The panel base class and the small widgets on a display (run under Xvfb):
// scroll-bar styles, layout units, the cancel question, the panel title, the
// list popup, the red static box and the text-window mixin.
#include <string>
#include <vector>

#include <wx/combo.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "VrnDspPanel.h"
#include "VrnDspWidgets.h"
#include "VrnDspWidgetsHost.h"
#include "VrnDspWidgetsListPopup.h"
#include "VrnDspWidgetsPanelTitle.h"
#include "WidgetsGuiSupport.h"

namespace
{

// Records what the widgets ask of the frame and the dialogs.
class RecordingWidgetsHost : public VrnDspWidgetsHost
{
  public:
    // Every kind of request goes into the same list as a line of text, so one comparison covers
    // which requests came, with what content and in which order.
    void ShowActiveMdlrFuncHelp() override { Calls.push_back("function help"); }
    void ShowPanelHelp(const wxString &Title, const wxString &HelpText) override
    {
        Calls.push_back("panel help " + Title.utf8_string() + " / " + HelpText.utf8_string());
    }
    void OnComboPopupEdit(int PopupId, int MenuId) override
    {
        Calls.push_back("edit " + std::to_string(PopupId) + " " + std::to_string(MenuId));
    }
    int ShowConfirmDialog(wxWindow *Parent, const wxString &Line1, const wxString &Line2,
                          const wxString &Line3, bool YesNo) override
    {
        Calls.push_back("confirm " + Line1.utf8_string());
        ConfirmParent = Parent;
        // Checked here, inside the call, because these arguments are not recorded: the question
        // fits the first line and asks for Yes and No.
        EXPECT_TRUE(Line2.empty() && Line3.empty() && YesNo);
        return Answer;
    }

    std::vector<std::string> Calls;
    wxWindow *ConfirmParent = nullptr;
    // Starts as a refusal, so a test that needs consent has to set it.
    int Answer = kVrnDspDialogCancel;
};

// Installs the host for one scope. The destructor clears the pointer before Host itself is
// destroyed, so the widgets are not left with a dead one.
struct InstalledWidgetsHost {
    InstalledWidgetsHost() { VrnDspSetWidgetsHost(&Host); }
    ~InstalledWidgetsHost() { VrnDspSetWidgetsHost(nullptr); }
    RecordingWidgetsHost Host;
};

// Adds nothing to the common fixture; a type of its own gives the panel tests their own suite
// name.
class PanelGui : public WidgetsGuiSuite
{
};
class PanelTitleGui : public WidgetsGuiSuite
{
  protected:
    // Returns whether the window handled the event. A handler that skips the event counts as not
    // handling it, so true means that the event stopped there.
    static bool SendMouse(wxWindow *Window, wxEventType Type)
    {
        wxMouseEvent event(Type);
        event.SetEventObject(Window);
        return Window->ProcessWindowEvent(event);
    }
};
class SmallWidgetsGui : public WidgetsGuiSuite
{
};

// Both bases have a SetBackgroundColour, which would make a call on this class ambiguous. The
// using line settles it in favour of the mixin.
class TextWindow : public wxTextCtrl, public VrnDspWxTextBasedWindowClass
{
  public:
    explicit TextWindow(wxWindow *Parent) : wxTextCtrl(Parent, wxID_ANY, "text") {}
    using VrnDspWxTextBasedWindowClass::SetBackgroundColour;
};

} // namespace

TEST_F(PanelGui, AddsBothScrollBarsOnlyWhenTheStyleHasNeither)
{
    // Each row gives the style passed in and the scroll bars expected afterwards. One bar in the
    // style is taken as a decision and the other is not added; a border alone says nothing about
    // scrolling, so both are.
    const struct {
        long Style;
        bool Horizontal, Vertical;
    } cases[] = {
        {0, true, true},
        {wxVSCROLL, false, true},
        {wxHSCROLL, true, false},
        {wxBORDER_SIMPLE, true, true},
    };
    for (const auto &row : cases) {
        auto *panel = new VrnDspPanelClass(Frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           row.Style);
        // The style is printed on failure because the loop would otherwise not tell which row it
        // was.
        EXPECT_EQ(panel->HasFlag(wxHSCROLL), row.Horizontal) << row.Style;
        EXPECT_EQ(panel->HasFlag(wxVSCROLL), row.Vertical) << row.Style;
        EXPECT_EQ(panel->GetName(), "panel");
        panel->Destroy();
    }
}

TEST_F(PanelGui, LayoutUnitsKeepTheFontOfConstruction)
{
    auto *panel = new VrnDspPanelClass(Frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    const int lineHeight = panel->GetLineHeight();
    const int charWidth = panel->GetLayoutCharWidth();
    // A layout line is the character height plus 3 pixels; the width is used as it is.
    EXPECT_EQ(lineHeight, panel->GetCharHeight() + 3);
    EXPECT_EQ(charWidth, panel->GetCharWidth());
    EXPECT_GT(charWidth, 0);

    wxFont big = panel->GetFont();
    big.SetPointSize(big.GetPointSize() * 3);
    panel->SetFont(big);
    // Makes sure the change of font had an effect. With an equal height the two comparisons below
    // would hold even if the units followed the font.
    ASSERT_GT(panel->GetCharHeight() + 3, lineHeight) << "the bigger font should be taller";
    EXPECT_EQ(panel->GetLineHeight(), lineHeight);
    EXPECT_EQ(panel->GetLayoutCharWidth(), charWidth);
}

TEST_F(PanelGui, BaseCloseRequestsCloseNothing)
{
    auto *panel = new VrnDspPanelClass(Frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    wxCommandEvent event(wxEVT_BUTTON);
    panel->AcceptAndClose(event);
    panel->CancelAndClose(event);
    Flush();
    // Still a child, still shown and not marked for deletion: a panel that was merely hidden, or
    // was due to be deleted later, would fail here too.
    EXPECT_TRUE(Frame->GetChildren().Find(panel) != nullptr);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(panel->IsBeingDeleted());
}

TEST_F(PanelGui, ConfirmCancelIsTrueOnlyForYes)
{
    auto *panel = new VrnDspPanelClass(Frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    {
        // The block ends the life of the host before the second half, which needs the widgets
        // without one.
        InstalledWidgetsHost installed;
        installed.Host.Answer = kVrnDspDialogOk;
        EXPECT_TRUE(panel->ConfirmCancel());
        // The question belongs to the panel and not to the frame around it.
        EXPECT_EQ(installed.Host.ConfirmParent, panel);
        ASSERT_EQ(installed.Host.Calls.size(), 1u);
        EXPECT_EQ(installed.Host.Calls[0],
                  "confirm Are you sure you want to cancel new settings and close panel?");
        installed.Host.Answer = kVrnDspDialogCancel;
        EXPECT_FALSE(panel->ConfirmCancel());
        // Closing the box with the window's close box ends it with neither button.
        installed.Host.Answer = wxID_CANCEL;
        EXPECT_FALSE(panel->ConfirmCancel());
    }
    // Without a frame, test mode answers from the queue and defaults to No.
    VrnDspTestMode::ClearAnswers();
    VrnDspTestMode::QueueAnswer("Yes");
    StderrCapture err;
    // The first question uses up the queued answer. The second finds the queue empty and counts as
    // No.
    EXPECT_TRUE(panel->ConfirmCancel());
    EXPECT_FALSE(panel->ConfirmCancel());
    EXPECT_NE(err.Text().find("Attention!: Are you sure you want to cancel new settings"),
              std::string::npos);
}

TEST_F(PanelTitleGui, TitleLooksAsItsFlagsSayAndTipsWithoutReferences)
{
    auto *light = new VrnDspWxPanelTitleTextCtrlClass(false, true, false, Frame, wxID_ANY, "Grid",
                                                      "Shows \\'image.png\\' the grid",
                                                      wxDefaultPosition, wxSize(200, -1), 0, "title");
    EXPECT_EQ(light->GetValue(), "Grid");
    EXPECT_EQ(light->GetName(), "title");
    EXPECT_TRUE(light->HasFlag(wxTE_READONLY));
    EXPECT_EQ(light->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(light->GetBackgroundColour(), wxColour(230, 230, 230));
    EXPECT_EQ(light->GetForegroundColour(), wxColour(120, 70, 0));
    ASSERT_NE(light->GetToolTip(), nullptr);
    // The file name goes together with its escaped quotes, and the spaces on both sides stay. That
    // is why two spaces are expected.
    EXPECT_EQ(light->GetToolTip()->GetTip(), "Shows  the grid");

    auto *dark = new VrnDspWxPanelTitleTextCtrlClass(true, false, true, Frame, wxID_ANY, "Fn", "",
                                                     wxDefaultPosition, wxDefaultSize, 0, "title");
    EXPECT_EQ(dark->GetBackgroundColour(), wxColour(210, 210, 240));
    EXPECT_EQ(dark->GetForegroundColour(), wxColour(70, 70, 0));
}

TEST_F(PanelTitleGui, SwallowsMouseEventsAndOpensHelpOnDoubleClick)
{
    InstalledWidgetsHost installed;
    auto *panelTitle = new VrnDspWxPanelTitleTextCtrlClass(
        false, true, false, Frame, wxID_ANY, "Camera", "CameraPanel", wxDefaultPosition,
        wxDefaultSize, 0, "title");
    // The first flag marks a function title. With the second flag off, a double click asks for the
    // help of the active function and does not use the help text given here.
    auto *functionTitle = new VrnDspWxPanelTitleTextCtrlClass(
        true, false, false, Frame, wxID_ANY, "Extrude", "Extrude help", wxDefaultPosition,
        wxDefaultSize, 0, "title");
    // The same first flag, but with the second one on: the title now opens the panel help with its
    // own name and text.
    auto *lightFunctionTitle = new VrnDspWxPanelTitleTextCtrlClass(
        true, true, false, Frame, wxID_ANY, "Loft", "Loft help", wxDefaultPosition, wxDefaultSize,
        0, "title");

    // Handled and not passed on: the text field never sees them.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOUSEWHEEL, wxEVT_RIGHT_DOWN})
        EXPECT_TRUE(SendMouse(panelTitle, type));
    // Checked before the double clicks, so it shows that single clicks and the wheel open no help.
    EXPECT_TRUE(installed.Host.Calls.empty());

    SendMouse(panelTitle, wxEVT_LEFT_DCLICK);
    SendMouse(functionTitle, wxEVT_LEFT_DCLICK);
    SendMouse(lightFunctionTitle, wxEVT_LEFT_DCLICK);
    EXPECT_EQ(installed.Host.Calls,
              (std::vector<std::string>{"panel help Camera / CameraPanel", "function help",
                                        "panel help Loft / Loft help"}));
}

TEST_F(SmallWidgetsGui, ListPopupSelectsChoosesAndAsksTheFrameToEdit)
{
    InstalledWidgetsHost installed;
    auto *combo = new wxComboCtrl(Frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1),
                                  wxCB_READONLY);
    auto *popup = new VrnDspWxListBoxComboPopupClass(123);
    // The combo control takes ownership of the popup, so the test does not delete it.
    combo->SetPopupControl(popup);
    ASSERT_EQ(popup->GetId(), 123);
    EXPECT_EQ(popup->GetName(), "listBox");
    popup->Append("First.vtd");
    popup->Append("Second.vtd");

    popup->SetStringValue("SECOND.VTD");
    // The match ignores case, and the value read back is the text as it was added.
    EXPECT_EQ(popup->GetStringValue(), "Second.vtd");
    popup->SetStringValue("none");
    // A text that is not in the list leaves the earlier selection in place.
    EXPECT_EQ(popup->GetStringValue(), "Second.vtd");

    int chosen = -1;
    // Bound on the combo control, not on the popup: the choice has to arrive there, with the id of
    // the popup.
    combo->Bind(wxEVT_LISTBOX, [&](wxCommandEvent &Event) { chosen = Event.GetId(); });
    // The combo control lets clicks through only while its popup is shown.
    combo->ShowPopup();
    Flush();
    ASSERT_TRUE(combo->IsPopupShown());
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(popup);
    press.SetPosition(wxPoint(2, 2));
    // The press alone makes the choice and closes the popup; no release or double click follows.
    popup->ProcessWindowEvent(press);
    Flush();
    EXPECT_EQ(chosen, 123);
    EXPECT_FALSE(combo->IsPopupShown());

    wxCommandEvent rename(wxEVT_MENU, VrnDspWxListBoxComboPopupClass::kRenameItem);
    rename.SetEventObject(popup);
    popup->ProcessWindowEvent(rename);
    // The line holds the id of the popup and then that of the menu item, so kRenameItem is 1.
    // Choosing an entry before left no line, since it asks nothing of the frame.
    EXPECT_EQ(installed.Host.Calls, std::vector<std::string>{"edit 123 1"});
}

TEST_F(SmallWidgetsGui, StaticBoxLabelIsRedAndMixinReachesItsWindow)
{
    auto *sizer = new VrnDspColoredStaticBoxSizer(wxVERTICAL, Frame, "Options");
    EXPECT_EQ(sizer->GetStaticBox()->GetForegroundColour(), wxColour(200, 0, 0));
    EXPECT_EQ(sizer->GetStaticBox()->GetLabel(), "Options");
    // The frame takes ownership of the sizer.
    Frame->SetSizer(sizer);

    auto *window = new TextWindow(Frame);
    // The setters are called through the mixin type, which is not a window itself. The checks on
    // the text field show that it finds the window it is combined with.
    VrnDspWxTextBasedWindowClass *mixin = window;
    // Three bytes for red, green and blue. There is no fourth one, and the colour comes out
    // opaque, with an alpha of 255.
    const unsigned char background[] = {10, 20, 30};
    const unsigned char text[] = {200, 100, 50};
    mixin->SetBackgroundColour(background);
    mixin->SetTextColour(text);
    mixin->SetFontSize(17);
    EXPECT_EQ(window->GetBackgroundColour(), wxColour(10, 20, 30, 255));
    EXPECT_EQ(window->GetForegroundColour(), wxColour(200, 100, 50, 255));
    EXPECT_EQ(window->GetFont().GetPointSize(), 17);
}
