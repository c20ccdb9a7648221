// A running script in the real frame: the window answers while it runs, the
// abort key stops it and the program stays; closing the frame closes the
// script pages first, asking to save unsaved ones, and waits for a running
// script to stop.
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/timer.h>

#include "FrameGuiSupport.h"
#include "VornInterpEntry.h"
#include "VornObjDB.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspScriptRun.h"
#include "VrnDspStatusBar.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnGuiApp.h"

namespace
{

constexpr const char *kEndlessLoop = "n = 0;\nwhile (1, n = n + 1);\nafter = 1;\n";

class ScriptStopGuiTest : public FrameGuiTest
{
  protected:
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        if (IsSkipped())
            return;
        VornReset();
        Scene = Frame->CreateScene(true, "Model", -1, true);
        ASSERT_NE(Scene, nullptr);
        Frame->SetActiveScene(Scene);
        Window = Pages().GetActiveScriptWindow();
        ASSERT_NE(Window, nullptr);
        Flush();
    }
    void TearDown() override
    {
        VornReset();
        FrameGuiTest::TearDown();
    }

    VrnDspScriptPagesClass &Pages() { return Frame->ScriptsHost()->Pages(); }
    void SetText(VrnDspWxTextEditWindowClass *Page, const std::string &Text, bool Saved)
    {
        Page->Replace(0, Page->GetLength(), Text);
        Page->SetSaved(Saved);
    }
    // Runs the page's whole text while Action happens once, DelayMs into the
    // run, from the event loop (as a key press or a click would); returns
    // the seconds the run took.
    double RunWhile(int DelayMs, std::function<void()> Action)
    {
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&Action](wxTimerEvent &) { Action(); });
        timer.StartOnce(DelayMs);
        const auto start = std::chrono::steady_clock::now();
        Window->ExecuteText(kVrnDspRunWholeText);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    static wxKeyEvent AbortKey()
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_F12;
        key.m_shiftDown = true;
        return key;
    }
    static double Number(const char *Name)
    {
        VPObjectStruct *object = VornDBFindObject(Name);
        return object != nullptr && object->ObjType == VP_OBJ_NUMERIC ? object->U.R : -1.0;
    }
    static std::string FileText(const std::string &Path)
    {
        std::ifstream in(Path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    VrnDspDbObjectSceneClass *Scene = nullptr;
    VrnDspWxTextEditWindowClass *Window = nullptr;
};

TEST_F(ScriptStopGuiTest, AbortKeyStopsAnEndlessLoopAndTheProgramStays)
{
    SetText(Window, kEndlessLoop, true);
    bool keyHandled = false;
    std::string statusWhileStopping;
    const double seconds = RunWhile(300, [this, &keyHandled, &statusWhileStopping] {
        // One press as the toolkit hands it on: the same key event (its
        // time stamp) seen twice.
        wxKeyEvent press = AbortKey();
        press.SetTimestamp(4242);
        keyHandled = VrnGuiAppClass::HandleAbortKey(press);
        keyHandled = VrnGuiAppClass::HandleAbortKey(press) && keyHandled;
        statusWhileStopping = Frame->Panes().StatusBar->GetStatusText(0).utf8_string();
    });
    EXPECT_TRUE(keyHandled);
    EXPECT_EQ(statusWhileStopping, "Stopping the script...");
    EXPECT_LT(seconds, 1.5);
    EXPECT_GT(Number("N"), 0.0);
    EXPECT_EQ(VornDBFindObject("AFTER"), nullptr);
    EXPECT_NE(Interpreter().find("Script stopped by the user (Shift+F12)."), std::string::npos)
        << Interpreter();
    const std::string general = General();
    const std::size_t first = general.find("Abort button pressed.\n");
    EXPECT_NE(first, std::string::npos) << general;
    EXPECT_EQ(general.find("Abort button pressed.\n", first + 1), std::string::npos) << general;
    Flush();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(EndStatuses.empty());
    // Stopped: the note has left the status bar.
    EXPECT_NE(Frame->Panes().StatusBar->GetStatusText(0).utf8_string(), "Stopping the script...");
    EXPECT_EQ(VrnDspGetMainFrame(), Frame);

    // The page runs again afterwards.
    SetText(Window, "again = 7;\n", true);
    Window->ExecuteText(kVrnDspRunWholeText);
    EXPECT_EQ(Number("AGAIN"), 7.0);
}

TEST_F(ScriptStopGuiTest, ClosingWhileAScriptRunsStopsItFirstAndClosesAfterwards)
{
    SetText(Window, kEndlessLoop, true);
    std::string generalDuringRun;
    RunWhile(200, [this, &generalDuringRun] {
        // The running page cannot close under its own run, nor can the
        // frame; a second run does not start.
        Pages().CloseNotebookPage(Window);
        Window->ExecuteText(kVrnDspRunWholeText);
        Frame->Close(false);
        generalDuringRun = General();
    });
    EXPECT_NE(generalDuringRun.find("is running: stop it (Shift+F12) before closing it."),
              std::string::npos)
        << generalDuringRun;
    EXPECT_NE(Interpreter().find("A script is running"), std::string::npos);
    EXPECT_EQ(VornDBFindObject("AFTER"), nullptr);
    EXPECT_TRUE(EndStatuses.empty());
    // Once the run has ended, the frame closes.
    Flush();
    wxTheApp->ProcessIdle();
    Flush();
    EXPECT_EQ(EndStatuses, (std::vector<int>{0}));
    Frame = nullptr; // destroyed by its close
}

TEST_F(ScriptStopGuiTest, AbortKeyOnAnIdleProgramAsksToSaveEachUnsavedScript)
{
    VrnDspWxTextEditWindowClass *extra = Pages().NewScriptWindow(kVrnDspNewScriptTitle, wxID_ANY);
    ASSERT_NE(extra, nullptr);
    SetText(extra, "q = 1;\n", false);
    SetText(Window, "kept = 2;\n", false);
    // Pages from the last to the first: the scene's page ("Model") is last,
    // its script is saved; the new page, first, is not.
    ASSERT_EQ(Frame->Panes().ScriptNotebook->GetPageIndex(extra), 0);
    const std::string path = Folder.Path + "/kept.vrn";
    VrnDspTestMode::QueueAnswer("5100");
    VrnDspTestMode::QueueAnswer(path);
    VrnDspTestMode::QueueAnswer("5101");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(VrnGuiAppClass::HandleAbortKey(AbortKey()));
    Flush();
    wxTheApp->ProcessIdle();
    const std::string prompts = testing::internal::GetCapturedStderr();
    EXPECT_NE(prompts.find("\"Model\""), std::string::npos) << prompts;
    EXPECT_LT(prompts.find("\"Model\""), prompts.find("\"New Input\"")) << prompts;
    EXPECT_NE(FileText(path).find("kept = 2;"), std::string::npos);
    EXPECT_FALSE(VrnDspTestMode::TakeAnswer().has_value());
    EXPECT_EQ(EndStatuses, (std::vector<int>{0}));
    Frame = nullptr;
}

TEST_F(ScriptStopGuiTest, ASaveAskedForButCancelledKeepsTheProgramOpen)
{
    SetText(Window, "kept = 2;\n", false);
    VrnDspTestMode::QueueAnswer("5100"); // save it ...
    VrnDspTestMode::QueueAnswer("Cancel"); // ... but the file dialog is cancelled
    Frame->Close(false);
    Flush();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(EndStatuses.empty());
    EXPECT_EQ(Frame->Panes().ScriptNotebook->GetPageIndex(Window), 0);
    EXPECT_EQ(Window->Text(), "kept = 2;\n");
}

} // namespace
