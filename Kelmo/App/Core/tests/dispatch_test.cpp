// The one action path: commands, queries, values, failures and the ids that
// belong to no action.
#include <cstring>
#include <stdexcept>

#include "AppCoreTestSupport.h"
#include "VrnDspActionDispatch.h"
#include "VrnDspBindings.h"
#include "VrnDspCommandTable.h"
#include "VrnDspMenuTabModel.h"

namespace
{

// Runs actions through VrnDspExecuteAction and checks which handler runs and what reaches the
// status bar, the recent icons and the error output. SetUp sets three handlers before it installs
// the table: 187 records a run, 186 throws, and 133 notes each query or apply in Values. Two of
// them capture the fixture, so TearDown clears them before the base fixture is taken down.
class DispatchTest : public ShellFixture
{
  protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        VrnDspSetCommandHandler(187, [this] { Runs.push_back(187); });
        VrnDspSetCommandHandler(186, [] { throw std::runtime_error("failed"); });
        VrnDspSetCommandValueHandler(133, [this](VrnDspActionArgStruct *Arg) {
            int32_t index = 0;
            // A query writes the index into the argument and an apply reads it from there. Copying
            // bytes makes the code independent of the type and alignment of Value.
            if (Arg->Query)
                std::memcpy(Arg->Value, &index, sizeof(index));
            else
                std::memcpy(&index, Arg->Value, sizeof(index));
            Values.push_back((Arg->Query ? "query " : "apply ") + std::to_string(index));
        });
        VrnDspInstallCommandTable();
    }
    void TearDown() override
    {
        VrnDspClearCommandHandlers();
        VrnDspSetCommandTable({});
        ShellFixture::TearDown();
    }

    std::vector<int> Runs;
    std::vector<std::string> Values;
};

TEST_F(DispatchTest, IgnoredIdsPrintNothingAndOthersWithoutActionAreReported)
{
    for (int id : {-1, 1, 1000})
        VrnDspExecuteAction(id, nullptr, nullptr);
    EXPECT_TRUE(Log.Frame.Outputs.empty());
    // 175 has a row in the table, but without a handler kind that can run it is reported just like
    // an id that has no row.
    VrnDspExecuteAction(175, nullptr, nullptr); // only a name
    VrnDspExecuteAction(999, nullptr, nullptr);
    VrnDspExecuteAction(98765, nullptr, nullptr); // no such modelling function
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Could not find the action to take - action 175.\n",
                            "Could not find the action to take - action 999.\n",
                            "Could not find the action to take - action 98765.\n"}));
}

TEST_F(DispatchTest, PlainCommandRunsWithItsDescriptionAndIcon)
{
    int kind = 0;
    VrnDspExecuteAction(187, &kind, nullptr);
    EXPECT_EQ(Runs, (std::vector<int>{187}));
    EXPECT_EQ(Bindings.StatusTexts, (std::vector<std::string>{"Exit testing mode."}));
    EXPECT_EQ(Bindings.RecentIcons, (std::vector<int>{187}));

    // A query of a plain command: its kind is 0, nothing runs, the description shows.
    VrnDspActionArgStruct query{};
    query.Query = true;
    // Starts at a value other than 0, so the check shows that the query itself writes the kind.
    kind = 9;
    VrnDspExecuteAction(187, &kind, &query);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(Runs.size(), 1u);
    EXPECT_EQ(Bindings.StatusTexts.size(), 2u);
}

// Building the menu tab queries every entry: the kinds come back, but the
// status bar and its log stay as they were.
TEST_F(DispatchTest, MenuTabQueriesAnswerTheKindWithoutShowingDescriptions)
{
    VrnDspMenuTabSource source;
    VrnDspActionArgStruct arg{};
    arg.Query = true;
    int kind = 9;
    source.Query(187, &kind, &arg);
    EXPECT_EQ(kind, 0);
    // The same argument serves both queries. Resetting it drops whatever the first one left, and
    // also clears Query, which must be set again or 133 would take the call as an apply.
    arg = VrnDspActionArgStruct{};
    arg.Query = true;
    source.Query(133, &kind, &arg);
    EXPECT_NE(kind, 0);
    EXPECT_EQ(Values, (std::vector<std::string>{"query 0"}));
    EXPECT_TRUE(Bindings.StatusTexts.empty());
    EXPECT_TRUE(Runs.empty());

    // Outside the menu build a query still shows its description.
    arg = VrnDspActionArgStruct{};
    arg.Query = true;
    // The source still exists here, so the silence belongs to its Query calls and not to its
    // lifetime.
    VrnDspExecuteAction(187, &kind, &arg);
    EXPECT_EQ(Bindings.StatusTexts, (std::vector<std::string>{"Exit testing mode."}));
}

TEST_F(DispatchTest, ValueCommandIsQueriedAndThenAppliedWithoutIcon)
{
    VrnDspActionArgStruct arg{};
    arg.Query = true;
    int kind = 0;
    VrnDspExecuteAction(133, &kind, &arg);
    // 3 is the ArgKind of row 133; the handler itself never sets the kind.
    EXPECT_EQ(kind, 3);
    // Query alone decides the direction, so the argument that was queried can be refilled and
    // applied.
    arg.Query = false;
    const int32_t four = 3;
    std::memcpy(arg.Value, &four, sizeof(four));
    VrnDspExecuteAction(133, &kind, &arg);
    EXPECT_EQ(Values, (std::vector<std::string>{"query 0", "apply 3"}));
    EXPECT_TRUE(Bindings.RecentIcons.empty());
}

TEST_F(DispatchTest, ThrowingHandlerIsReportedAndTheNextActionStillRuns)
{
    // The exception does not leave VrnDspExecuteAction; it becomes one error text and one cursor
    // restore, and the next action runs as usual.
    VrnDspExecuteAction(186, nullptr, nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Unexpected fatal error occurred in  built in function "
                            "\"VRN_DSP_SYSTEM_TESTING_CLEAR\". Please report it.\n"}));
    EXPECT_EQ(Bindings.CursorRestores, 1);
    VrnDspExecuteAction(187, nullptr, nullptr);
    EXPECT_EQ(Runs, (std::vector<int>{187}));
}

TEST_F(DispatchTest, WithoutAFrameCommandsAreNotSearched)
{
    // Without frame services even 187, which has a handler, is not found, and the message goes to
    // stderr instead of the frame's outputs.
    VrnDspSetFrameServices(nullptr);
    StderrCapture captured;
    VrnDspExecuteAction(187, nullptr, nullptr);
    VrnDspSetFrameServices(&Log.Frame);
    EXPECT_TRUE(Runs.empty());
    EXPECT_EQ(captured.Text(), "Could not find the action to take - action 187.\n");
}

} // namespace
