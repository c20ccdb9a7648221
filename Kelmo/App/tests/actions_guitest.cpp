// Actions on the real frame: bindings from the configuration, commands that
// throw, the exit question, the abort key, window commands and the about box.
#include <stdexcept>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include "FrameGuiSupport.h"
#include "OglWindow.h"
#include "VrnDspActionDispatch.h"
#include "VrnDspCommandTable.h"
#include "VrnDspLog.h"
#include "VrnDspStatusBar.h"
#include "VrnGuiApp.h"
#include "VrnMdlrInputEvents.h"

namespace
{

// Drives the real main frame with hand-built key events and numeric command ids, then checks what
// the user would notice: status bar text, General() messages, tool bar panes, top-level windows
// and the end statuses recorded when the frame closes. The fixture supplies a configuration
// holding one key binding, and after the base set-up it parses that binding and applies the GUI
// configuration, so the order of its steps matters. Dialog answers are queued before the action
// that asks for them, because the question comes up while the action runs. Tests that close the
// frame let idle processing finish and then clear Frame, which no longer points to a living
// window.
class ActionsGuiTest : public FrameGuiTest
{
  protected:
    // Both tests that press Ctrl+G depend on this binding, which is limited to the OPENGL view and
    // runs the snap-to-grid command.
    std::string ConfigText() const override
    {
        return "SplashScreen FALSE\n"
               "KeyMouseBinding \"C-g\" \"OPENGL\" \"VRN_DSP_OBJECT_SNAP_TO_GRID\"\n";
    }
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        // A skip in the base set-up only returns from the base function, so it has to be checked
        // again here before the frame is used.
        if (IsSkipped())
            return;
        VrnDspConfigParseKeyMouseBinding();
        Frame->ApplyGuiConfig();
        Flush();
    }
};

TEST_F(ActionsGuiTest, KeyBoundInTheConfigurationRunsItsCommand)
{
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    // The command toggles the setting, so the test compares with the value read beforehand and
    // works from either starting state.
    const unsigned char before = Frame->Database().GridShadowSettings.SnapToGrid;
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.SetEventObject(view);
    key.m_keyCode = 'G';
    key.m_controlDown = true;
    // The event is handed straight to the view, so the result does not depend on which window has
    // the keyboard focus.
    view->HandleWindowEvent(key);
    EXPECT_NE(Frame->Database().GridShadowSettings.SnapToGrid, before);
    EXPECT_EQ(Frame->Database().GridShadowBackup.SnapToGrid,
              Frame->Database().GridShadowSettings.SnapToGrid);
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(0), "Snap object to grid");
}

// A function editing text in the view pushes a keyboard handler: a typed
// letter goes on to its character event and reaches the handler there, an
// arrow reaches it at once, and a Ctrl key the handler declines still runs
// the view's binding.
TEST_F(ActionsGuiTest, KeysReachAPushedKeyboardHandlerBeforeTheViewsBindings)
{
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    // The handler lambda captures nothing, so it can only reach a static list. That list outlives
    // one run of the test, hence the clear before use.
    static std::vector<std::pair<int, int>> seen;
    seen.clear();
    const VrnMdlrKeyEventFuncType editor = [](VrnMdlrKeyEventStruct *Key) {
        seen.emplace_back(Key->KeyCode, Key->UniChar);
        // A result of 0 declines the key and 1 takes it. With modifier bit 2 set, as for Ctrl+G
        // below, the handler declines and the view's own binding gets its turn.
        return (Key->Modifiers & 2) != 0 ? 0 : 1;
    };
    Frame->GetInputStacks().PushKeyboardHandler(editor, nullptr);

    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.SetEventObject(view);
    down.m_keyCode = 'A';
    down.m_uniChar = 'A';
    view->HandleWindowEvent(down);
    EXPECT_TRUE(down.GetSkipped()) << "the letter must go on to its character";
    EXPECT_TRUE(seen.empty());
    // The character event is sent by hand, since a synthetic key-down does not make the toolkit
    // produce one. The handler then records 'a', the typed character, not the 'A' of the key-down.
    wxKeyEvent typed(wxEVT_CHAR);
    typed.SetEventObject(view);
    typed.m_keyCode = 'a';
    typed.m_uniChar = 'a';
    view->HandleWindowEvent(typed);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second, 'a');

    wxKeyEvent arrow(wxEVT_KEY_DOWN);
    arrow.SetEventObject(view);
    arrow.m_keyCode = WXK_LEFT;
    // An arrow key has no character, so the handler sees a UniChar of 0. No character event would
    // follow, which is why the key-down itself must deliver it.
    arrow.m_uniChar = WXK_NONE;
    view->HandleWindowEvent(arrow);
    EXPECT_FALSE(arrow.GetSkipped());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].second, 0);

    const unsigned char before = Frame->Database().GridShadowSettings.SnapToGrid;
    wxKeyEvent bound(wxEVT_KEY_DOWN);
    bound.SetEventObject(view);
    bound.m_keyCode = 'G';
    bound.m_uniChar = 'G';
    bound.m_controlDown = true;
    view->HandleWindowEvent(bound);
    EXPECT_EQ(seen.size(), 3u) << "the handler is offered the Ctrl key first";
    EXPECT_NE(Frame->Database().GridShadowSettings.SnapToGrid, before);
    Frame->GetInputStacks().PopKeyboardHandler(editor);
}

TEST_F(ActionsGuiTest, CommandThatThrowsIsReportedAndTheProgramGoesOn)
{
    // Installed after the frame's own commands, which give 186 its handler,
    // and then handed to the configuration's table as the frame does.
    Frame->InstallCommands();
    VrnDspSetCommandHandler(186, [] { throw std::runtime_error("broken"); });
    VrnDspInstallCommandTable();
    int kind = 0;
    // The exception has to be caught inside ExecuteAction; if it escaped, the test would fail here
    // and not reach the message check.
    Frame->ExecuteAction(186, &kind, nullptr);
    EXPECT_NE(General().find("Unexpected fatal error occurred in  built in function "
                             "\"VRN_DSP_SYSTEM_TESTING_CLEAR\". Please report it.\n"),
              std::string::npos)
        << General();
    // An id below the plug-in range that no command has.
    Frame->ExecuteAction(5000, &kind, nullptr);
    EXPECT_NE(General().find("Could not find the action to take - action 5000.\n"),
              std::string::npos);
}

TEST_F(ActionsGuiTest, EventHandlerThatThrowsLeavesTheRecoveryText)
{
    // A local handler whose only method throws. It is called through the guarded entry point,
    // which must swallow the exception and put the same recovery text on the status bar and, with
    // a newline, in the general messages.
    struct Thrower : wxEvtHandler {
        void OnCommand(wxCommandEvent &) { throw std::runtime_error("handler failed"); }
    } thrower;
    wxCommandEvent event(wxEVT_MENU);
    VrnGuiAppClass::CallHandlerGuarded(&thrower, wxCommandEventHandler(Thrower::OnCommand), event);
    const char *recovery =
        "Attempt to recover from an unexpected fatal error in Kelmo - please report it.";
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(0), recovery);
    EXPECT_NE(General().find(std::string(recovery) + "\n"), std::string::npos);
}

TEST_F(ActionsGuiTest, ExitAsksFirstAndClosesOnOk)
{
    // Cancel must leave both the frame and the empty status list untouched, so the same command
    // can be tried again below with OK.
    VrnDspTestMode::QueueAnswer("Cancel");
    Frame->ExecuteAction(122, nullptr, nullptr);
    Flush();
    EXPECT_TRUE(EndStatuses.empty());
    EXPECT_NE(VrnDspGetMainFrame(), nullptr);

    VrnDspTestMode::QueueAnswer("OK");
    Frame->ExecuteAction(122, nullptr, nullptr);
    Flush();
    // A top-level window is deleted in idle time, not at the moment it closes, so one idle pass is
    // run before the end status is checked.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(EndStatuses, (std::vector<int>{0}));
    Frame = nullptr; // destroyed by its close
}

// The unshifted key must be refused and have no effect even after pending events are flushed. The
// event that is accepted carries Ctrl as well as Shift, and it must log the abort and end with
// status 0.
TEST_F(ActionsGuiTest, ShiftF12ClosesTheFrameAndF12AloneDoesNothing)
{
    wxKeyEvent alone(wxEVT_KEY_DOWN);
    alone.m_keyCode = WXK_F12;
    EXPECT_FALSE(VrnGuiAppClass::HandleAbortKey(alone));
    Flush();
    EXPECT_TRUE(EndStatuses.empty());

    wxKeyEvent abort(wxEVT_KEY_DOWN);
    abort.m_keyCode = WXK_F12;
    abort.m_shiftDown = true;
    abort.m_controlDown = true;
    EXPECT_TRUE(VrnGuiAppClass::HandleAbortKey(abort));
    EXPECT_NE(General().find("Abort button pressed.\n"), std::string::npos);
    Flush();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(EndStatuses, (std::vector<int>{0}));
    Frame = nullptr;
}

TEST_F(ActionsGuiTest, ModellingToolBarsHideAndShowInNewRows)
{
    FixtureRows rows;
    // Registering the "Curves" group is what marks the bar of that name as a modelling tool bar.
    // "User" has no such group, so hiding the modelling bars must leave it visible.
    ASSERT_TRUE(VrnMdlrRegistry().Register(rows.Group({"VRN_MDLR_T"}), 1, "Curves", nullptr, 1082));
    auto addBar = [this](const char *Name, int Row) {
        auto *bar = new wxToolBar(Frame->Panes().MainPanel, wxID_ANY);
        bar->AddTool(wxID_ANY, "tool", wxBitmap(16, 16));
        bar->Realize();
        Frame->Panes().MainManager->AddPane(
            bar, wxAuiPaneInfo().Name(Name).ToolbarPane().Top().Row(Row));
    };
    addBar("Curves", 1);
    addBar("User", 2);
    // Panes added to the manager take effect only at Update, so both bars are laid out before the
    // commands run.
    Frame->Panes().MainManager->Update();

    Frame->ExecuteAction(128, nullptr, nullptr); // hide the modelling tool bars
    EXPECT_FALSE(Frame->Panes().MainManager->GetPane("Curves").IsShown());
    EXPECT_TRUE(Frame->Panes().MainManager->GetPane("User").IsShown());
    Frame->ExecuteAction(126, nullptr, nullptr); // show them again
    EXPECT_TRUE(Frame->Panes().MainManager->GetPane("Curves").IsShown());
    // Curves started in row 1 and User holds row 2, so showing Curves again puts it in row 3 and
    // not back in its old place.
    EXPECT_EQ(Frame->Panes().MainManager->GetPane("Curves").dock_row, 3) << "after the rows in use";
    Frame->ExecuteAction(127, nullptr, nullptr); // hide all
    EXPECT_FALSE(Frame->Panes().MainManager->GetPane("User").IsShown());
}

// The top-level windows titled Title.
int WindowsTitled(const char *Title)
{
    int count = 0;
    // The toolkit's list also holds hidden top-level windows, so a window counts only if its title
    // matches and it is shown.
    for (wxWindow *window : wxTopLevelWindows)
        count += window->GetLabel() == Title && window->IsShown() ? 1 : 0;
    return count;
}

TEST_F(ActionsGuiTest, HelpCommandsShowTheirPagesReusingTheKeptWindow)
{
    Frame->ExecuteAction(178, nullptr, nullptr);
    Frame->ExecuteAction(178, nullptr, nullptr);
    Flush();
    EXPECT_EQ(WindowsTitled("Built in functions"), 1) << "a kept window is shown again";
    Frame->ExecuteAction(181, nullptr, nullptr);
    Flush();
    EXPECT_EQ(WindowsTitled("Command Line Options"), 1);
}

TEST_F(ActionsGuiTest, AboutBoxNamesTheInterfaceCompilerAndToolkit)
{
    const std::string description = VrnDspFrameClass::AboutDescription();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // without scanning the rest of the text.
    EXPECT_EQ(description.rfind("Modeler build 1082 (GCC ", 0), 0u) << description;
    EXPECT_NE(description.find(", wxWidgets 3.2"), std::string::npos) << description;
    EXPECT_EQ(description.back(), '\n');
    // The capture must exist before the action runs, because the about text is read back from the
    // standard error output.
    StderrCapture prompts;
    Frame->ExecuteAction(183, nullptr, nullptr);
    EXPECT_NE(prompts.Text().find("Modeler build 1082"), std::string::npos);
}

} // namespace
