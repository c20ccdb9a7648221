// Dragging numbers and truth words, and the statement run again.
#include <gtest/gtest.h>

#include "VrnDspScriptDrag.h"

namespace
{

// Applies one drag step to Text.
bool Step(std::string &Text, int X, int Y, VrnDspScriptDragState &State)
{
    // The range is half open, [from, to), which is why the length replaced is to - from.
    int from = -1, to = -1;
    std::string replacement;
    // A step that changes nothing leaves Text as it was.
    if (!VrnDspScriptDragStep(Text, X, Y, &State, &from, &to, &replacement))
        return false;
    Text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), replacement);
    return true;
}

} // namespace

TEST(ScriptDrag, NumberTokenAroundAPosition)
{
    // Position 7 in "a = 0.5;" is the ';' behind the number and still gives it. In "f(1,2);" the
    // comma touches two numbers and the one after it wins. A token that is no valid number, such
    // as "1.2.3", still reports its start, while "b" gives -1.
    struct Case {
        const char *Text;
        int Position;
        double Value;
        int Start;
    } cases[] = {
        {"a = 0.5;", 5, 0.5, 4},    {"a = 0.5;", 7, 0.5, 4}, {"a = -12;", 3, -12, 4},
        {"f(1,2);", 3, 2, 4},       {"a = b;", 4, kVrnDspScriptNotANumber, -1},
        {"a = 1.2.3;", 5, kVrnDspScriptNotANumber, 4}, {"a = -;", 4, kVrnDspScriptNotANumber, 4},
    };
    for (const Case &c : cases) {
        int start = -2;
        std::string token;
        EXPECT_EQ(VrnDspScriptNumberAt(c.Text, c.Position, &start, &token), c.Value) << c.Text;
        EXPECT_EQ(start, c.Start) << c.Text;
    }
}

TEST(ScriptDrag, RightAndUpChangeTheNumberByTheirSteps)
{
    std::string text = "a = 0.5;";
    VrnDspScriptDragState state;
    ASSERT_TRUE(VrnDspScriptBeginDrag(text, 5, 100, 100, &state));
    // 10 to the right adds 0.1, so one unit is worth 0.01.
    ASSERT_TRUE(Step(text, 110, 100, state));
    EXPECT_EQ(text, "a = 0.6;");
    // y grows downwards: 8 up adds 0.4, which is 0.05 a unit, and 10 down then takes 0.5 off.
    ASSERT_TRUE(Step(text, 110, 92, state));
    EXPECT_EQ(text, "a = 1;");
    ASSERT_TRUE(Step(text, 110, 102, state));
    EXPECT_EQ(text, "a = 0.5;");
}

TEST(ScriptDrag, ReplacedRangeIsExactlyTheNumberBeforeABracket)
{
    std::string text = "b = f(0.5);\nc = tx( 2 );";
    VrnDspScriptDragState state;
    ASSERT_TRUE(VrnDspScriptBeginDrag(text, 7, 0, 0, &state));
    // 50 times 0.01 turns 0.5 into 1; the bracket and the number in the next line must survive the
    // shorter text.
    ASSERT_TRUE(Step(text, 50, 0, state));
    EXPECT_EQ(text, "b = f(1);\nc = tx( 2 );");
}

TEST(ScriptDrag, NumberWrittenUnlikeGeneralFormatMovesInWholeSteps)
{
    // General format would print 1.5, not "1.50", so 2 to the right does not give 1.52.
    std::string text = "a = 1.50;";
    VrnDspScriptDragState state;
    ASSERT_TRUE(VrnDspScriptBeginDrag(text, 5, 0, 0, &state));
    ASSERT_TRUE(Step(text, 2, 0, state));
    EXPECT_EQ(text, "a = 3;");
}

TEST(ScriptDrag, TruthWordsToggleOnEveryMove)
{
    std::string text = "f = true;";
    VrnDspScriptDragState state;
    ASSERT_TRUE(VrnDspScriptBeginDrag(text, 5, 0, 0, &state));
    // Without movement there is no toggle, or the word would flip on a mere click.
    EXPECT_FALSE(Step(text, 0, 0, state)); // no movement
    ASSERT_TRUE(Step(text, 1, 0, state));
    EXPECT_EQ(text, "f = false;");
    ASSERT_TRUE(Step(text, 1, 3, state));
    EXPECT_EQ(text, "f = true;");
    // The word must match whole; "truer" cannot be dragged.
    EXPECT_FALSE(VrnDspScriptBeginDrag("f = truer;", 5, 0, 0, &state));
}

TEST(ScriptDrag, AssignmentAroundAPosition)
{
    const std::string text = "a = 0.5;\nb = f(a,\n 2);\nc = d:\n e = 1;";
    std::string name;
    EXPECT_EQ(VrnDspScriptAssignmentAround(text, 5, &name), "a = 0.5;");
    EXPECT_EQ(name, "a");
    // The second line of a statement has no "=" before it on its line.
    EXPECT_EQ(VrnDspScriptAssignmentAround(text, static_cast<int>(text.find(" 2)")) + 1, &name), "");
    EXPECT_EQ(VrnDspScriptAssignmentAround(text, static_cast<int>(text.find("(a,")) + 1, &name),
              "b = f(a,\n 2);");
    // A ':' ends the statement too, and the returned text carries ";" in its place.
    EXPECT_EQ(VrnDspScriptAssignmentAround(text, static_cast<int>(text.find("d:")), &name), "c = d;");
    // A comparison is not an assignment.
    EXPECT_EQ(VrnDspScriptAssignmentAround("x == 1;", 5, &name), "");
}
