// The command table's rows and what the base services' runner receives.
#include <regex>
#include <set>

#include "AppCoreTestSupport.h"
#include "VrnDspBindings.h"
#include "VrnDspCommandTable.h"

namespace
{

// Checks the rows of the command table and then how they behave once installed. The first test
// reads the rows directly; the fixture's test sets handlers, installs the table and runs actions
// through the configuration's RunAction. Handlers and table outlive a test, so the fixture clears
// both afterwards. The last test turns action values into text and back without using the table.
TEST(CommandTableTest, HoldsTheBuiltInCommandsWithUniqueIdsAndNames)
{
    // 161 commands, then the shading key's command 312 last.
    const auto rows = VrnDspCommandRows();
    ASSERT_EQ(rows.size(), 162u);
    std::set<int> ids;
    std::set<std::string> names;
    int plain = 0, value = 0, nameOnly = 0;
    // Upper-case words and digits joined by single underscores, so a doubled or trailing
    // underscore does not match.
    const std::regex name("VRN_DSP_[A-Z0-9]+(_[A-Z0-9]+)*");
    for (const VrnDspCommandRow &row : rows) {
        EXPECT_TRUE(ids.insert(row.Id).second) << row.Id;
        EXPECT_TRUE(names.insert(row.Name).second) << row.Name;
        EXPECT_TRUE(std::regex_match(row.Name, name)) << row.Name;
        EXPECT_LE(std::string(row.Name).size(), 39u) << row.Name;
        EXPECT_GE(row.Id, 101);
        EXPECT_LE(row.Id, 312);
        EXPECT_NE(std::string(row.Description), "") << row.Name;
        plain += row.HandlerKind == kVrnDspCommandPlain;
        value += row.HandlerKind == kVrnDspCommandValue;
        nameOnly += row.HandlerKind == kVrnDspCommandNameOnly;
    }
    // The three counts add up to 162, the number of rows, so no row has another kind.
    EXPECT_EQ(plain, 107);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(nameOnly, 52);
    EXPECT_STREQ(rows.front().Name, "VRN_DSP_NEW_SCENE");
    EXPECT_STREQ(rows[rows.size() - 2].Name, "VRN_DSP_ANT_NEST_GROUP_COMP_SELECTION");
    EXPECT_STREQ(rows.back().Name, "VRN_DSP_OBJECT_TGL_SHADING");
    EXPECT_EQ(VrnDspFindCommandRow(133)->ArgKind, 3);
    EXPECT_EQ(VrnDspFindCommandRow(123)->ArgKind, 4);
    EXPECT_STREQ(VrnDspFindCommandRow(122)->Description, "Exit Kelmo");
    EXPECT_EQ(VrnDspFindCommandRow(175)->HandlerKind, kVrnDspCommandNameOnly);
}

class InstalledTableTest : public ShellFixture
{
  protected:
    void TearDown() override
    {
        // The test's handlers hold references to its local variables, so they must be gone before
        // another test runs an action.
        VrnDspClearCommandHandlers();
        VrnDspSetCommandTable({});
        ShellFixture::TearDown();
    }
};

TEST_F(InstalledTableTest, RunnerGetsInstalledHandlersAndReportsTheOthers)
{
    int exits = 0;
    std::vector<std::wstring> setups;
    EXPECT_TRUE(VrnDspSetCommandHandler(122, [&exits] { exits++; }));
    EXPECT_FALSE(VrnDspSetCommandHandler(175, [] {})); // a name-only row
    EXPECT_FALSE(VrnDspSetCommandHandler(132, [] {})); // a value row
    EXPECT_TRUE(VrnDspSetCommandValueHandler(132, [&setups](VrnDspActionArgStruct *Arg) {
        setups.push_back(VrnDspActionValueString(*Arg));
    }));
    VrnDspInstallCommandTable();
    ASSERT_EQ(VrnDspGetCommandTable().size(), 162u);
    // A name-only row is counted in the installed table but cannot be found as something to run.
    EXPECT_EQ(VrnDspFindRunnableCommand(175), nullptr);

    EXPECT_TRUE(VrnDspGetConfig()->RunAction(122));
    EXPECT_EQ(exits, 1);
    // Command 101 has no handler here. RunAction still returns true, and the missing handler shows
    // only as an error text.
    EXPECT_TRUE(VrnDspGetConfig()->RunAction(101));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"VRN_DSP_NEW_SCENE: not available yet.\n"}));
    int kind = 4;
    // The text goes in as UTF-8, and the handler reads the two bytes C3 A9 as the one wide
    // character U+00E9.
    EXPECT_TRUE(VrnDspGetConfig()->RunAction(132, kind, "Modelling \xC3\xA9"));
    EXPECT_EQ(setups, (std::vector<std::wstring>{L"Modelling \u00e9"}));
}

TEST(ActionValueTest, TextsAndValuesRoundTripByKind)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {2, "1"}, {3, "3"}, {4, "Setup one"}, {5, "text"}, {6, "-42"}, {7, "0.25"},
        {8, "1 2.5 -3"}};
    for (const auto &[kind, text] : cases) {
        VrnDspActionArgStruct arg{};
        VrnDspActionValueFromText(kind, text.c_str(), arg);
        EXPECT_EQ(VrnDspActionValueText(kind, arg), text) << kind;
    }
    VrnDspActionArgStruct arg{};
    VrnDspSetActionValueString(arg, std::wstring(2000, L'x'));
    // A longer text is cut rather than refused: 2000 characters go in and 511 come out.
    EXPECT_EQ(VrnDspActionValueString(arg).size(), 511u);
}

} // namespace
