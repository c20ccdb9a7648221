// The real main frame under Xvfb: its panes and pages, where log texts and
// status messages land, the status bar, and its end.
#include <omp.h>

#include <iostream>

#include <wx/aui/aui.h>
#include <wx/dcclient.h>
#include <wx/tooltip.h>

#include "FrameGuiSupport.h"
#include "OglWindow.h"
#include "VrnDspGenericEvent.h"
#include "VrnDspAnimatable.h"
#include "VrnDspLog.h"
#include "VrnDspStatusBar.h"
#include "VornInterpStop.h"
#include "misc_record_pool.h"
#include "vp.h"

namespace
{

// Keeps the order of the manager's own array, so comparing the result with a list checks the order
// of the panes as well as their names.
std::vector<std::string> PaneNames(wxAuiManager &Manager)
{
    std::vector<std::string> names;
    wxAuiPaneInfoArray &panes = Manager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); i++)
        names.push_back(panes.Item(i).name.utf8_string());
    return names;
}

// Each search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string &Text, const std::string &Part)
{
    size_t count = 0;
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
        count++;
    return count;
}

TEST_F(FrameGuiTest, FrameHasItsPanesOutputPagesAndStatusFields)
{
    EXPECT_EQ(Frame->GetTitle(), "Kelmo");
    EXPECT_EQ(PaneNames(*Frame->Panes().MainManager),
              (std::vector<std::string>{"Opengl", "Explorer", "Input", "Output"}));
    EXPECT_EQ(Frame->Panes().MainManager->GetPane("Explorer").caption, "Explorer");
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(Frame->GetNotebooks().size(), 1u);
    EXPECT_EQ(Frame->GetNotebooks()[0], Frame->Panes().ExplorerNotebook);

    wxAuiNotebook *output = Frame->Panes().OutputNotebook;
    // Stops the test on a wrong page count, since the loop below uses fixed indexes 0 to 2.
    ASSERT_EQ(output->GetPageCount(), 3u);
    const char *titles[] = {"General Output", "Status Output", "Interpreter Output"};
    const int ids[] = {kVrnDspGeneralOutputId, kVrnDspStatusOutputId, kVrnDspInterpreterOutputId};
    for (size_t page = 0; page < 3; page++) {
        EXPECT_EQ(output->GetPageText(page), titles[page]);
        EXPECT_EQ(output->GetPage(page)->GetId(), ids[page]);
    }
    EXPECT_EQ(Frame->GetStatusBar(), Frame->Panes().StatusBar);
    EXPECT_EQ(Frame->Panes().StatusBar->GetFieldsCount(), 4);
    EXPECT_EQ(Frame->Panes().StatusBar->FieldWidths(), VrnDspStatusBarClass::kInitialWidths);
    EXPECT_EQ(Frame->GetStartupState(), kVrnDspFrameRegistered);
}

TEST_F(FrameGuiTest, LogTextsLandInTheWindowOfTheirLevel)
{
    KelmoLogInfoPrintf("general %d\n", 1);
    KelmoLogInterpErrPrintf("interpreter %s\n", "error");
    KelmoLogPrintMsg("status line", kKelmoLogStatus);
    // Level 7 is expected to reach none of the three windows. The search in General() covers one
    // of them, the exact comparisons of Interpreter() and Status() cover the other two.
    KelmoLogPrintMsg("not shown", 7);
    // Text written to the standard output stream has to show up in General Output, next to the
    // info log.
    std::cout << "from the output stream" << std::endl;
    EXPECT_NE(General().find("general 1\n"), std::string::npos);
    EXPECT_NE(General().find("from the output stream\n"), std::string::npos);
    // Equality instead of a search: it also proves that no text of another level strayed into this
    // window.
    EXPECT_EQ(Interpreter(), "interpreter error\n");
    EXPECT_EQ(Status(), "status line\n");
    EXPECT_EQ(General().find("not shown"), std::string::npos);
    EXPECT_EQ(Frame->Panes().OutputNotebook->GetSelection(), 0)
        << "no page was brought to the front";
}

TEST_F(FrameGuiTest, StatusMessagesShowInFieldZeroAndRepeatsAreLoggedOnce)
{
    Frame->SetStatusMessage("Selected object \"a\".", 0);
    Frame->SetStatusMessage("Selected object \"a\".", 0);
    // The text differs from the message before but is its beginning, and the log expected below
    // has no line for it. A shortened repeat therefore counts as a repeat, while "2 objects" is
    // logged as new.
    Frame->SetStatusMessage("Selected", 0);
    Frame->StatusPrintf(0, "%d objects", 2);
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(0), "2 objects");
    EXPECT_EQ(Status(), "Selected object \"a\".\n2 objects\n");
}

TEST_F(FrameGuiTest, MessagesOfParallelThreadsAppearJoinedOnTheGuiThread)
{
#pragma omp parallel num_threads(4)
    // Runs once in each thread of the team. Thread 0 is the calling GUI thread itself, and its
    // message is held back like the others while the region runs. The region ends with a barrier,
    // so the four messages are in before the check that follows.
    Frame->SetStatusMessage("part " + std::to_string(omp_get_thread_num()), 0);
    EXPECT_EQ(Status(), "") << "nothing is shown from the threads";
    // The first message from outside the parallel region brings the held ones out ahead of itself.
    Frame->SetStatusMessage("done", 0);
    const std::string status = Status();
    // Looks for each thread's line wherever it stands, such as "Thread [2]: part 2", because the
    // order in which threads deliver their messages is not fixed.
    for (int thread = 0; thread < 4; thread++)
        EXPECT_EQ(Count(status, "Thread [" + std::to_string(thread) + "]: part " +
                                    std::to_string(thread)),
                  1u)
            << status;
    // The five characters of "done" and its line end must close the text, so the joined lines come
    // before the new message.
    EXPECT_EQ(status.substr(status.size() - 5), "done\n");
    EXPECT_EQ(Count(status, "\n"), 5u) << "four joined lines and one more";
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(0), "done");
}

TEST_F(FrameGuiTest, StatusBarToolTipShowsTheFieldsOnEveryMouseEvent)
{
    Frame->SetStatusMessage("Loaded a file", 0);
    // The event is handed straight to the bar's handlers, so the test needs no real pointer
    // movement.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(Frame->Panes().StatusBar);
    Frame->Panes().StatusBar->ProcessWindowEvent(motion);
    const wxString tip = Frame->Panes().StatusBar->ToolTipText();
    // Field 0 is listed as number 1. Only the beginning is compared, as the entries of the other
    // fields follow it.
    EXPECT_TRUE(tip.StartsWith("This bar provides some status information in several section:\n"
                               "1. \"Loaded a file\" -\n"))
        << tip;
    ASSERT_NE(Frame->Panes().StatusBar->GetToolTip(), nullptr);
    EXPECT_EQ(Frame->Panes().StatusBar->GetToolTip()->GetTip(), tip);
}

TEST_F(FrameGuiTest, FullViewTakesTheUpdateWinOptionTheTwoWaysRound)
{
    Frame->SetWindowsArrangement(1);
    const int view = Frame->Views()[0]->GetId();
    // An ASSERT returns from the function it stands in, here the lambda. A failure is reported,
    // but the test body goes on.
    const auto fullScreen = [&] {
        Frame->ViewFrame().SetActiveOglWindow(view);
        Frame->SetFullScreenWindow(true);
        Flush();
        ASSERT_TRUE(Frame->IsFullViewMode());
    };
    // Starts on page 1, which neither message below belongs to, so a later selection of 2 must
    // come from the interpreter error.
    Frame->Panes().OutputNotebook->SetSelection(1);
    fullScreen();
    // With 0 an interpreter error ends the full view and a general one just notes its page as
    // deferred; with 1 the roles are swapped. Page numbers follow the order of the notebook: 0
    // general, 2 interpreter.
    Frame->Database().ConfigPanelSettings.FullScreenUpdateWin = 0;
    KelmoLogErrPrintf("general error\n");
    EXPECT_TRUE(Frame->IsFullViewMode());
    EXPECT_EQ(Frame->GetDeferredOutputPage(), 0);
    KelmoLogInterpErrPrintf("interpreter error\n");
    EXPECT_FALSE(Frame->IsFullViewMode());
    EXPECT_EQ(Frame->Panes().OutputNotebook->GetSelection(), 2);

    fullScreen();
    Frame->Database().ConfigPanelSettings.FullScreenUpdateWin = 1;
    KelmoLogInterpErrPrintf("interpreter again\n");
    EXPECT_EQ(Frame->GetDeferredOutputPage(), 2);
    KelmoLogErrPrintf("general again\n");
    EXPECT_FALSE(Frame->IsFullViewMode());
    // The page of the message that ended the full view wins over the deferred page 2.
    EXPECT_EQ(Frame->Panes().OutputNotebook->GetSelection(), 0);
}

TEST_F(FrameGuiTest, MouseStateFieldGrowsToItsText)
{
    Frame->SetClientSize(300, 200);
    Flush();
    Frame->ViewFrame().ShowInputState(true, false, true, false, 1);
    EXPECT_EQ(Frame->Panes().StatusBar->GetStatusText(3), "AS LD, [MS0,KS0]");
    const std::string longText(60, 'W');
    const wxString text(longText);
    Frame->Panes().StatusBar->FitFieldToText(text, 3);
    wxClientDC dc(Frame->Panes().StatusBar);
    // The width must be measured in the bar's own font, or the comparison with the fitted field
    // would be off.
    dc.SetFont(Frame->Panes().StatusBar->GetFont());
    // The field gets the width of the text plus 5 pixels.
    EXPECT_EQ(Frame->Panes().StatusBar->FieldWidths()[3], dc.GetTextExtent(text).GetWidth() + 5);
}

TEST_F(FrameGuiTest, SceneAnimationTimeIsTheFramesClock)
{
    // The time is set on the scene side and read back through the frame and the free function.
    // 0.75 is exact in binary, so plain equality is enough.
    Frame->Database().SetAnimationTime(0.75);
    EXPECT_TRUE(Frame->Animation().IsAnimationTimeSet());
    EXPECT_EQ(Frame->Animation().GetAnimationTime(), 0.75);
    EXPECT_EQ(VrnDspCurrentAnimationTime(), 0.75);
}

TEST_F(FrameGuiTest, IdleFunctionsRunOnEveryLoopTurn)
{
    int calls = 0;
    // A lambda without captures converts to a plain function pointer, so the counter has to travel
    // through the data pointer. It must outlive the registration.
    void (*count)(void *) = [](void *Data) { ++*static_cast<int *>(Data); };
    Frame->AddIdleFunction(count, &calls);
    wxIdleEvent idle;
    Frame->ProcessWindowEvent(idle);
    EXPECT_EQ(calls, 1);
    // Without a request for more, wxWidgets sends no further idle event until something else
    // happens, and the function would stall.
    EXPECT_TRUE(idle.MoreRequested());
    // Function and data are given as they were added. With the list empty again the frame stops
    // asking for idle events and the loop can sleep.
    Frame->RemoveIdleFunction(count, &calls);
    wxIdleEvent quiet;
    Frame->ProcessWindowEvent(quiet);
    EXPECT_FALSE(quiet.MoreRequested());
}

// Makes and frees 96 MB of vertex records: more than the kernel's record
// pool keeps for good, less than it keeps until it is trimmed.
void LargeBurstOfRecords()
{
    VPVertexStruct *head = nullptr;
    // 96 MB over 1,200,000 records makes 80 bytes a record. If the record's size changes, this
    // count has to follow to stay between the two limits of the pool.
    for (int i = 0; i < 1200000; ++i)
        head = VPAllocVertex2(head);
    VPFreeVertexList(head);
}

TEST_F(FrameGuiTest, TheFrameGoingIdleGivesBackTheRecordMemoryOfTheWorkBefore)
{
    // Empties the pool of what earlier work left, so the next trim speaks for this burst alone.
    VornRecordPoolTrim();
    LargeBurstOfRecords();
    // A trim that returns nothing right after a burst means there is no pool to test. It also
    // empties the pool, hence the second burst below.
    if (VornRecordPoolTrim() == 0)
        GTEST_SKIP() << "records are not pooled in this build";
    LargeBurstOfRecords();
    wxIdleEvent idle;
    Frame->ProcessWindowEvent(idle);
    EXPECT_FALSE(idle.MoreRequested());
    EXPECT_EQ(VornRecordPoolTrim(), 0u) << "the idle frame trimmed the pool";
    // While a script runs, its next step reuses the memory: the frame's idle
    // turns (the script lets the host answer) leave it.
    VornScriptSpan run;
    // The span declared above lasts to the end of the test, so this burst and the idle event both
    // fall within the running script.
    LargeBurstOfRecords();
    wxIdleEvent during;
    Frame->ProcessWindowEvent(during);
    // A result above zero shows that the idle turn left the memory in the pool.
    EXPECT_GT(VornRecordPoolTrim(), 0u);
}

TEST_F(FrameGuiTest, OnlyPageOfTheScriptOrOutputNotebookStays)
{
    // Asks the frame whether a page may be dragged out of the notebook. Such an event starts out
    // allowed, so false means that a handler vetoed it.
    auto dragFrom = [this](wxAuiNotebook *Source) {
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_ALLOW_DND, Source->GetId());
        event.SetEventObject(Source);
        Frame->ProcessWindowEvent(event);
        return event.IsAllowed();
    };
    EXPECT_FALSE(dragFrom(Frame->Panes().ScriptNotebook));          // no page at all
    EXPECT_TRUE(dragFrom(Frame->Panes().OutputNotebook));           // three pages
    ASSERT_EQ(Frame->Panes().ExplorerNotebook->GetPageCount(), 1u); // the hierarchy
    // The explorer may give up its single page, and the pane is hidden along with the answer.
    EXPECT_TRUE(dragFrom(Frame->Panes().ExplorerNotebook));
    EXPECT_FALSE(Frame->Panes().ExplorerNotebook->IsShown()) << "its last page left: the pane goes";
}

// Global because the handler is a plain function without a data argument; a test using it has to
// clear it first.
std::vector<int> GenericKindsSeen;
int RecordGenericKind(VrnMdlrGenericEventStruct *Event)
{
    GenericKindsSeen.push_back(Event->Type);
    return 1;
}

// A pushed record belongs to the program: without a view it is deleted
// undispatched (the leak check of the sanitizer build sees it), with views
// the active one hands it to the generic handlers, once.
TEST_F(FrameGuiTest, GenericEventGoesToTheActiveViewOnly)
{
    GenericKindsSeen.clear();
    Frame->GetInputStacks().PushGenericHandler(RecordGenericKind, false, nullptr, 0, 1.0);
    wxKelmoGenericEventClass lost(new VrnMdlrGenericEventStruct(7, nullptr, 0));
    Frame->ProcessWindowEvent(lost); // no view yet: nothing to post to
    Flush();
    EXPECT_TRUE(GenericKindsSeen.empty());
    // Applying the configuration opens the first view, the next call adds the second.
    Frame->ApplyGuiConfig();
    Frame->AddViewWindow();
    Flush();
    ASSERT_EQ(Frame->Views().size(), 2u);
    std::vector<wxWindow *> receivers;
    // The bound function runs ahead of the view's own handler. Its Skip() passes the event on;
    // without it the generic handlers would see nothing.
    for (gr::OglWindow *view : Frame->Views())
        view->Bind(wxEVT_KELMO_GENERIC, [&receivers, view](wxKelmoGenericEventClass &Event) {
            receivers.push_back(view);
            Event.Skip();
        });
    // Takes the second view, so a frame that simply posted to the first one would fail.
    Frame->ViewFrame().SetActiveOglWindow(Frame->Views()[1]->GetId());
    wxKelmoGenericEventClass event(new VrnMdlrGenericEventStruct(9, nullptr, 0));
    Frame->ProcessWindowEvent(event);
    Flush();
    EXPECT_EQ(receivers, (std::vector<wxWindow *>{Frame->Views()[1]}));
    // A single 9: the record 7 from before the views never arrived, and 9 was not handled twice.
    EXPECT_EQ(GenericKindsSeen, (std::vector<int>{9}));
    Frame->GetInputStacks().PopGenericHandler(RecordGenericKind);
}

TEST_F(FrameGuiTest, DestroyingTheFrameEndsTheProcessWithItsStatus)
{
    DestroyFrame();
    // One entry means that the end was reached once, with status 0.
    EXPECT_EQ(EndStatuses, (std::vector<int>{0}));
    EXPECT_EQ(VrnDspGetMainFrame(), nullptr);
}

class FrameWithoutExplorerTest : public FrameGuiTest
{
  protected:
    std::string ConfigText() const override { return "HierarchyActive FALSE\n"; }
};

TEST_F(FrameWithoutExplorerTest, HasNoExplorerPaneAndNoNotebooks)
{
    EXPECT_EQ(Frame->Panes().ExplorerNotebook, nullptr);
    EXPECT_TRUE(Frame->GetNotebooks().empty());
    // For an unknown name the manager returns an empty pane record instead of failing, so IsOk()
    // is the test for absence.
    EXPECT_FALSE(Frame->Panes().MainManager->GetPane("Explorer").IsOk());
}

} // namespace
