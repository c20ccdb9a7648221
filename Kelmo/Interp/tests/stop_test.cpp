// Stopping a running script: the host answers its windows every few tens of
// milliseconds of a run, a stop asked meanwhile ends the run at the next
// statement or loop step, and no second script starts inside the first.
// The end of a run gives the kernel's spare record memory back.
#include <chrono>
#include <functional>

#include "InterpTestFixture.h"
#include "VornInterpStop.h"
#include "misc_record_pool.h"
#include "vp.h"

namespace
{

// A host whose windows "answer" by running the test's callback: that is where
// the program sees the stop key.
class AnsweringHost : public RecordingInterpHost
{
  public:
    void KeepAnswering() override
    {
        ++Answers;
        if (OnAnswer)
            OnAnswer(Answers);
    }
    int Answers = 0;
    std::function<void(int)> OnAnswer;
};

class StopTest : public InterpTest
{
  protected:
    // Runs Text and returns the seconds it took.
    double TimedRun(const std::string &Text)
    {
        const auto start = std::chrono::steady_clock::now();
        Run(Text);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    static int Count(const std::string &Text, const std::string &Part)
    {
        int count = 0;
        for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
            ++count;
        return count;
    }

    AnsweringHost Answering;
};

constexpr const char *kStopped = "Script stopped by the user (Shift+F12).";

TEST_F(StopTest, EndlessLoopsStopSoonAfterTheRequestAndTheRestIsAbandoned)
{
    struct Case {
        const char *Name;
        const char *Script;
    } cases[] = {
        {"while", "n = 0;\nwhile (1, n = n + 1);\nafter = 1;"},
        {"for", "n = 0;\nfor (k = 1, 1, 1e12, n = n + 1);\nafter = 1;"},
        // The loop runs inside a user function: its scopes go with the run.
        {"in a function",
         "n = 0;\nspin = function(): return = 0: while (1, n = n + 1);\nr = spin();\nafter = 1;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        VornReset();
        Host.Clear();
        Answering.Clear();
        Answering.Answers = 0;
        Answering.OnAnswer = [](int Answers) {
            if (Answers == 3) {
                EXPECT_TRUE(VornInterpRequestStop());
            }
        };
        const double seconds = TimedRun(c.Script);
        EXPECT_LT(seconds, 1.0);
        EXPECT_EQ(Answering.Answers, 3);
        EXPECT_GT(Number("N"), 0.0);
        EXPECT_EQ(VornDBFindObject("AFTER"), nullptr);
        EXPECT_EQ(Count(Answering.TextAt(4), kStopped), 1) << Answering.TextAt(4);
        EXPECT_FALSE(VornScriptRunning());
        EXPECT_EQ(VornObjDB().NumScopes, 1);

        // The request ended with the script: the next one runs to its end,
        // into the global scope.
        Answering.OnAnswer = nullptr;
        Run("next = 2;");
        EXPECT_EQ(Number("NEXT"), 2.0);
    }
}

TEST_F(StopTest, AStopAskedWhileNothingRunsIsNotKept)
{
    EXPECT_FALSE(VornScriptRunning());
    EXPECT_FALSE(VornInterpRequestStop());
    Run("a = 1;\nb = 2;");
    EXPECT_EQ(Number("B"), 2.0);
    EXPECT_EQ(Answering.TextAt(4).find(kStopped), std::string::npos);
}

TEST_F(StopTest, NoScriptStartsWhileTheHostAnswersInsideARun)
{
    Answering.OnAnswer = [](int Answers) {
        // What a second press of the run key would do from the window.
        VornInterpretText(1, "inner = 1;");
        VornInterpreterRun("inner2 = 1;");
        if (Answers == 2)
            VornInterpRequestStop();
    };
    Run("n = 0;\nwhile (1, n = n + 1);");
    EXPECT_EQ(VornDBFindObject("INNER"), nullptr);
    EXPECT_EQ(VornDBFindObject("INNER2"), nullptr);
    EXPECT_EQ(Count(Answering.TextAt(4), "A script is running"), 1) << Answering.TextAt(4);
    EXPECT_EQ(Count(Answering.TextAt(4), kStopped), 1);
    // Outside the answering, scripts start again.
    Answering.OnAnswer = nullptr;
    Run("inner = 3;");
    EXPECT_EQ(Number("INNER"), 3.0);
}

// Makes and frees 96 MB of vertex records: more than the kernel's record
// pool keeps for good, less than it keeps until it is trimmed.
void LargeBurstOfRecords()
{
    VPVertexStruct *head = nullptr;
    for (int i = 0; i < 1200000; ++i)
        head = VPAllocVertex2(head);
    VPFreeVertexList(head);
}

TEST_F(StopTest, TheEndOfARunGivesBackTheRecordMemoryItsStepsLeft)
{
    VornRecordPoolTrim();
    LargeBurstOfRecords();
    if (VornRecordPoolTrim() == 0)
        GTEST_SKIP() << "records are not pooled in this build";
    {
        VornScriptSpan run;
        {
            VornScriptSpan nested;
            LargeBurstOfRecords();
        }
        EXPECT_TRUE(VornScriptRunning());
    }
    EXPECT_EQ(VornRecordPoolTrim(), 0u) << "the run's end trimmed the pool";
}

} // namespace
