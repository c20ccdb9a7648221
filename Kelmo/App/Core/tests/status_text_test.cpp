// Status texts: the queue of texts from parallel threads, the mouse-state
// field, the tool tip and the repeated-line rule.
#include <omp.h>

#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

#include "VrnDspProcess.h"
#include "VrnDspStatusText.h"

namespace
{

TEST(PendingStatusTest, ThreadsOfAParallelRegionQueueTheirTextsJoined)
{
    // The calling thread has to be marked first: outside a parallel region the marked thread may
    // write directly, which the next check confirms.
    VrnDspMarkGuiThread();
    EXPECT_FALSE(VrnDspPendingStatusClass::CallerMustQueue());
    VrnDspPendingStatusClass pending;
    bool allQueued = true;
#pragma omp parallel num_threads(4)
    {
        // Thread 0 of the region is the marked thread itself, yet it has to queue as well while
        // the region runs.
        const bool mustQueue = VrnDspPendingStatusClass::CallerMustQueue();
#pragma omp critical
        // The critical section covers this one statement, which guards the shared flag. Append
        // below runs outside it, so the queue is called by four threads at once.
        allQueued = allQueued && mustQueue;
        pending.Append(VrnDspPendingStatusClass::CallerThreadNumber(),
                       "step " + std::to_string(omp_get_thread_num()));
    }
    EXPECT_TRUE(allQueued);
    const std::optional<std::string> text = pending.Take();
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> lines;
    // Splits at line breaks. Without a further break, find gives npos, min cuts it to the size and
    // the loop ends. Because of "<=", a trailing break would add an empty line and fail the
    // comparison.
    for (size_t start = 0; start <= text->size();) {
        const size_t end = std::min(text->find('\n', start), text->size());
        lines.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    std::sort(lines.begin(), lines.end()); // arrival order varies
    EXPECT_EQ(lines, (std::vector<std::string>{"Thread [0]: step 0", "Thread [1]: step 1",
                                               "Thread [2]: step 2", "Thread [3]: step 3"}));
    // The first Take emptied the queue, so a second one has nothing to return.
    EXPECT_FALSE(pending.Take().has_value());
}

TEST(PendingStatusTest, AnyOtherThreadQueuesToo)
{
    VrnDspMarkGuiThread();
    bool queued = false;
    std::thread worker([&queued] { queued = VrnDspPendingStatusClass::CallerMustQueue(); });
    // Joining before the check makes the worker's write to "queued" visible here without a data
    // race.
    worker.join();
    EXPECT_TRUE(queued);
}

TEST(StatusLineTest, ALineThatTheLastOneBeginsWithIsARepeat)
{
    // The last line comes first, the new one second. The rule is one-sided: a new line that
    // extends the last one is no repeat.
    EXPECT_TRUE(VrnDspStatusLineRepeats("Selected object \"a\".", "Selected object \"a\"."));
    EXPECT_TRUE(VrnDspStatusLineRepeats("Selected object \"a\".", "Selected"));
    EXPECT_FALSE(VrnDspStatusLineRepeats("Selected", "Selected object"));
    EXPECT_FALSE(VrnDspStatusLineRepeats("", "x"));
}

TEST(InputStateTest, FieldShowsKeysButtonsModesAndStacks)
{
    char remembered = ' ';
    EXPECT_EQ(VrnDspInputStateText(false, false, false, false, 64, remembered, false, false, 0, 0),
              "  M, [MS0,KS0]"); // no key, a blank, then " M"
    EXPECT_EQ(VrnDspInputStateText(true, false, true, false, 1, remembered, false, true, 1, 0),
              "AS LD, Snp, [MS1,KS0]");
    // Code 64 gave " M" in the first call but gives "LM" here, because the call with code 1 left
    // the pressed button in "remembered".
    EXPECT_EQ(VrnDspInputStateText(true, false, true, false, 64, remembered, false, true, 1, 0),
              "AS LM, Snp, [MS1,KS0]");
    EXPECT_EQ(VrnDspInputStateText(false, true, false, true, 2, remembered, true, false, 0, 2),
              "CT LU,  Sns, [MS0,KS2]");
    // The release, code 2, shows "LU" and then sets the remembered button back to a blank.
    EXPECT_EQ(remembered, ' ');
    EXPECT_EQ(VrnDspInputStateText(false, false, false, false, 0, remembered, true, true, 0, 0),
              " Sns, Snp, [MS0,KS0]");
}

TEST(StatusToolTipTest, EachFieldIsQuotedBeforeItsExplanation)
{
    const std::wstring tip = VrnDspStatusBarToolTip({L"Loaded", L"", L"FPS: 30", L""});
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // later searches accept a match anywhere.
    EXPECT_EQ(tip.rfind(L"This bar provides some status information in several section:\n1. "
                        L"\"Loaded\" -\n   Immediate report",
                        0),
              0u);
    EXPECT_NE(tip.find(L"3. \"FPS: 30\" -\n   Rendering infromation"), std::wstring::npos);
    EXPECT_NE(tip.find(L"{A,C,S,T} for Alt, Ctrl, Shft, Tab pressed down."), std::wstring::npos);
}

} // namespace
