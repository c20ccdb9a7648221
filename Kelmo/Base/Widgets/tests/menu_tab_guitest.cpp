// The menu-tab tool bar on a display (run under Xvfb): tools and controls run
// their actions through the frame, the recently-used tool, the Ant Nest bar.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "BindingsTestSupport.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspMenuConfig.h"
#include "VrnDspMenuTab.h"
#include "VrnDspMenuTabHost.h"
#include "WidgetsGuiSupport.h"

namespace
{

// These ids link the three sides of a test: the entry in the configured tree, the tool or control
// on the bar, and the event sent to it.
constexpr int kRegular = 501;
constexpr int kText = 502;
constexpr int kCheck = 503;
constexpr int kRecentA = 601;
constexpr int kRecentB = 602;

// One request to the host, used for runs and for values written back. The defaulted comparison
// lets a test compare whole vectors, which checks number and order of the requests as well.
struct ActionRun {
    int Id, Kind;
    std::string Value; // "(none)" without a value
    bool operator==(const ActionRun &) const = default;
};

// Plays the frame's part: it answers the bar from fields that a test sets and notes what the bar
// asks for.
class RecordingMenuTabHost : public VrnDspMenuTabHost
{
  public:
    bool MenusBuilt() override { return Built; }
    const VrnDspMenuEntryStruct *GetMenuTree() override { return Tree; }
    void ExecuteAction(int Id, int Kind, const wxString *Value) override
    {
        // A null value is noted as "(none)", which keeps a run without a value apart from a run
        // with an empty one.
        Runs.push_back({Id, Kind, Value != nullptr ? Value->utf8_string() : "(none)"});
    }
    // The answer is made from the id and ignores what the control holds, so "value of 502" in a
    // run shows that the bar took the value from the host.
    wxString GetMenuControlValue(int Id) override { return wxString::Format("value of %d", Id); }
    void SetMenuControlValue(int Id, const wxString &Value, int Kind) override
    {
        WrittenBack.push_back({Id, Kind, Value.utf8_string()});
    }
    void SetToolDragFlag() override { Dragging = true; }
    // Reads and clears the flag in one step, so one drag swallows one click and the click after it
    // runs again.
    bool TakeToolDragFlag() override { return std::exchange(Dragging, false); }
    wxBitmap GetActionIcon(int Id, int Size) override
    {
        IconRequests.push_back({Id, Size});
        // The bitmap has the requested size, which lets a test read the size back from the tool.
        return wxBitmap(Size, Size);
    }

    bool Built = true;
    const VrnDspMenuEntryStruct *Tree = nullptr;
    bool Dragging = false;
    std::vector<ActionRun> Runs;
    std::vector<ActionRun> WrittenBack;
    std::vector<std::pair<int, int>> IconRequests;
};

class RecordingStatusBar : public VrnDspBindingsFrame
{
  public:
    void SetStatusText(const std::string &Text, int Field) override
    {
        Texts.emplace_back(Text, Field);
    }
    std::vector<std::pair<std::string, int>> Texts;
};

class MenuTabGui : public WidgetsGuiSuite
{
  protected:
    void SetUp() override
    {
        WidgetsGuiSuite::SetUp();
        // Page "Edit" holding a command, a text entry, a check box and a
        // recently-used tool whose menu offers two commands.
        Root = MenuEntry("Edit", -1, kVrnDspMenuTab);
        // The entries form a chain through Next and a level below through Child. They are built as
        // separate locals first and linked afterwards.
        auto regular = MenuEntry("Undo", kRegular, kVrnDspMenuRegular);
        auto text = MenuEntry("Name", kText, kVrnDspMenuText);
        auto check = MenuEntry("Snap", kCheck, kVrnDspMenuCheckBox);
        // Carries the id of its first command. What sets it apart from the plain command above is
        // its Child chain, the menu to choose from.
        auto recent = MenuEntry("Recent", kRecentA, kVrnDspMenuRegular);
        recent->Size = 24;
        // The label holds a backslash and the letter n as two characters, as a configuration text
        // would. The label on the bar is expected to have a real line break there.
        auto first = MenuEntry("Make\\nCircle", kRecentA, kVrnDspMenuRegular);
        first->Next = MenuEntry("Make\\nSquare", kRecentB, kVrnDspMenuRegular);
        recent->Child = std::move(first);
        // Linked from the back to the front: a local is null once it has been moved into its
        // predecessor, so its own Next or Child must be set before that.
        check->Next = std::move(recent);
        text->Next = std::move(check);
        regular->Next = std::move(text);
        Root->Child = std::move(regular);
        // Undo, Name, Snap, Recent: three steps along Next. The local was moved from, so the
        // pointer is fetched from the tree, which Root keeps alive.
        Recent = Root->Child->Next->Next->Next.get();

        Host.Tree = Root.get();
        VrnDspSetMenuTabHost(&Host);
        VrnDspSetBindingsFrame(&Status);
        // Gives the id of the Undo tool a command name; the drag text later shows that name
        // instead of the label.
        VrnDspSetCommandTable({{"VRN_DSP_UNDO", kRegular, 0, [] {}, nullptr, "Undo"}});
    }
    void TearDown() override
    {
        // The installed host and frame are members of this fixture, so the pointers to them are
        // cleared before the fixture is destroyed.
        VrnDspSetCommandTable({});
        VrnDspSetBindingsFrame(nullptr);
        VrnDspSetMenuTabHost(nullptr);
        WidgetsGuiSuite::TearDown();
    }

    VrnDspAuiToolBarClass *MakeBar(const char *Owner)
    {
        // The bar is a child of Frame, which deletes it; the tests do not delete it themselves.
        auto *bar = new VrnDspAuiToolBarClass(Frame, wxAUI_TB_DEFAULT_STYLE, Owner,
                                              wxDefaultPosition, wxDefaultSize);
        bar->AddTool(kRegular, "Undo", wxBitmap(16, 16));
        bar->Realize();
        return bar;
    }

    // Sends the tool event straight to the bar, without the pointer. The id therefore need not
    // belong to a tool: the tests also send an unknown id and the id of a menu command.
    static void Click(VrnDspAuiToolBarClass *Bar, int Id)
    {
        wxCommandEvent event(wxEVT_TOOL, Id);
        event.SetEventObject(Bar);
        Bar->ProcessWindowEvent(event);
    }

    std::unique_ptr<VrnDspMenuEntryStruct> Root;
    const VrnDspMenuEntryStruct *Recent = nullptr;
    RecordingMenuTabHost Host;
    RecordingStatusBar Status;
};

} // namespace

TEST_F(MenuTabGui, ClickRunsTheRegisteredActionOnlyOnceMenusExist)
{
    VrnDspAuiToolBarClass *bar = MakeBar("Edit");
    Host.Built = false;
    Click(bar, kRegular);
    EXPECT_TRUE(Host.Runs.empty());

    Host.Built = true;
    Click(bar, kRegular);
    EXPECT_EQ(Host.Runs, (std::vector<ActionRun>{{kRegular, kVrnDspMenuRegular, "(none)"}}));
    // An id that no configured entry has runs nothing.
    Click(bar, 999);
    EXPECT_EQ(Host.Runs.size(), 1u);
    // Nor does the click that ends a tool drag.
    Host.Dragging = true;
    Click(bar, kRegular);
    EXPECT_EQ(Host.Runs.size(), 1u);
    EXPECT_FALSE(Host.Dragging);
}

TEST_F(MenuTabGui, ControlsRunWithTheirValueAndTextWaitsForEnter)
{
    VrnDspAuiToolBarClass *bar = MakeBar("Edit");
    auto *text = new wxTextCtrl(bar, kText, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER);
    auto *check = new wxCheckBox(bar, kCheck, "Snap");
    bar->AddControl(text);
    bar->AddControl(check);
    bar->Realize();

    // SetValue sends a text-changed event, so this also shows that such an event by itself runs
    // nothing.
    text->SetValue("typed");
    EXPECT_TRUE(Host.Runs.empty());
    wxCommandEvent enter(wxEVT_TEXT_ENTER, kText);
    enter.SetEventObject(text);
    // Sent to the control and not to the bar: command events travel up to the parent window, and
    // that is how the bar gets them.
    text->ProcessWindowEvent(enter);
    EXPECT_EQ(Host.Runs, (std::vector<ActionRun>{{kText, kVrnDspMenuText, "value of 502"}}));

    wxCommandEvent ticked(wxEVT_CHECKBOX, kCheck);
    ticked.SetEventObject(check);
    check->ProcessWindowEvent(ticked);
    ASSERT_EQ(Host.Runs.size(), 2u);
    EXPECT_EQ(Host.Runs[1], (ActionRun{kCheck, kVrnDspMenuCheckBox, "value of 503"}));
    // Besides running the action, the bar hands the same value back to the host, with the id and
    // kind of the entry.
    EXPECT_EQ(Host.WrittenBack, (std::vector<ActionRun>{{kText, kVrnDspMenuText, "value of 502"},
                                                  {kCheck, kVrnDspMenuCheckBox, "value of 503"}}));
}

TEST_F(MenuTabGui, RecentlyUsedToolTakesTheChosenActionIconAndLabel)
{
    VrnDspAuiToolBarClass *bar = MakeBar("Edit");
    bar->AddTool(VrnDspAuiToolBarClass::kRecentToolId, "Recent", wxBitmap(16, 16));
    bar->SetToolDropDown(VrnDspAuiToolBarClass::kRecentToolId, true);
    bar->Realize();
    bar->DropDownMenu = std::make_unique<wxMenu>();
    bar->DropDownMenu->Append(kRecentA, "Make Circle");
    bar->DropDownMenu->Append(kRecentB, "Make Square");
    bar->RecentEntry = Recent;
    bar->LastAction = kRecentA;
    bar->CreateLabel("Make\nCircle", wxColour(0, 0, 200));
    ASSERT_NE(bar->GetLabelWindow(), nullptr);
    EXPECT_EQ(bar->GetLabelWindow()->GetName(), "staticText");
    EXPECT_EQ(bar->GetLabelWindow()->GetForegroundColour(), wxColour(0, 0, 200));

    Click(bar, VrnDspAuiToolBarClass::kRecentToolId);
    Click(bar, kRecentB); // chosen from the drop-down menu
    EXPECT_EQ(bar->LastAction, kRecentB);
    EXPECT_EQ(bar->GetLabelWindow()->GetLabel(), "Make\nSquare");
    // One request for two clicks so far: running the tool again keeps its icon, and choosing
    // another command fetches a new one. The 24 is the Size of the configured entry.
    EXPECT_EQ(Host.IconRequests, (std::vector<std::pair<int, int>>{{kRecentB, 24}}));
    EXPECT_EQ(bar->FindTool(VrnDspAuiToolBarClass::kRecentToolId)->GetBitmapFor(bar).GetWidth(), 24);
    Click(bar, VrnDspAuiToolBarClass::kRecentToolId);
    // The first run is the initial last action, the second the choice from the menu, and the third
    // shows that the tool now repeats that choice.
    EXPECT_EQ(Host.Runs, (std::vector<ActionRun>{{kRecentA, kVrnDspMenuRegular, "(none)"},
                                           {kRecentB, kVrnDspMenuRegular, "(none)"},
                                           {kRecentB, kVrnDspMenuRegular, "(none)"}}));

    // The drop-down arrow shows the menu (noted in test mode) and runs nothing.
    wxAuiToolBarEvent arrow(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, VrnDspAuiToolBarClass::kRecentToolId);
    arrow.SetDropDownClicked(true);
    arrow.SetEventObject(bar);
    StderrCapture err;
    bar->ProcessWindowEvent(arrow);
    EXPECT_NE(err.Text().find("recently used tools"), std::string::npos);
    EXPECT_EQ(Host.Runs.size(), 3u);
}

TEST_F(MenuTabGui, AntNestBarHintsAtDraggingAndRunsNothing)
{
    VrnDspAuiToolBarClass *bar = MakeBar(kVrnDspAntNestBarOwner);
    EXPECT_TRUE(bar->IsAntNestBar());
    Click(bar, kRegular);
    EXPECT_TRUE(Host.Runs.empty());
    ASSERT_EQ(Status.Texts.size(), 1u);
    EXPECT_EQ(Status.Texts[0], std::make_pair(std::string(kVrnDspAntNestDragHint), 0));

    // Dragging with a button held names the bar's first tool (the drag itself
    // waits for a person, so test mode only notes it).
    wxMouseEvent drag(wxEVT_MOTION);
    drag.SetEventObject(bar);
    // The toolkit counts a motion as dragging only while a button is down.
    drag.SetLeftDown(true);
    StderrCapture err;
    bar->ProcessWindowEvent(drag);
    ASSERT_EQ(Status.Texts.size(), 2u);
    EXPECT_EQ(Status.Texts[1], std::make_pair(std::string("Dragging VRN_DSP_UNDO..."), 1));
    EXPECT_NE(err.Text().find("drag VRN_DSP_UNDO"), std::string::npos);

    // Plain motion over an ordinary bar drags nothing.
    VrnDspAuiToolBarClass *plain = MakeBar("Edit");
    // The event is the same one, with the button still down, so the difference lies in the bar
    // that receives it.
    plain->ProcessWindowEvent(drag);
    EXPECT_EQ(Status.Texts.size(), 2u);
}
