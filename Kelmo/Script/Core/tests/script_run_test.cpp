// Statement preparation and the ways a script window runs its text.
#include <gtest/gtest.h>

#include <vector>

#include "VrnDspScriptRun.h"

TEST(ScriptRun, PreparationDropsCommentsButKeepsHashesInStrings)
{
    // A comment takes its line break along, so "a = 1; # one" and the next line join into one. In
    // "x\"#y" the escaped quote is not counted, which leaves one quote before the "#": odd, so it
    // stays. A "#" first on its line is a comment whatever quotes follow. Without a closing "$"
    // just the words "comment $" go, which leaves two blanks.
    struct Case {
        const char *Text, *Expected;
    } cases[] = {
        {"", ""},
        {"  \n a = 1;", "a = 1;"},
        {"a = 1; # one\nb = 2;", "a = 1; b = 2;"},
        {"s = \"x#y\";", "s = \"x#y\";"},
        {"s = \"x\\\"#y\";", "s = \"x\\\"#y\";"},
        {"a = 1;\n#\"\nb = 2;", "a = 1;\nb = 2;"},
        {"a = 1;\n# last", "a = 1;\n"},
        {"a = comment $ ignored $1;", "a = 1;"},
        {"a = 1; comment $ open", "a = 1;  open"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspScriptPrepareStatement(c.Text, true), c.Expected) << c.Text;
    // Without the own language quotes are not counted and the text is cut at the "#".
    EXPECT_EQ(VrnDspScriptPrepareStatement("s = \"x#y\"", false), "s = \"x");
}

TEST(ScriptRun, StatementAtCaretRunsItAloneAndMovesIntoTheNext)
{
    VrnDspScriptStringBuffer script("a = 1;\nb = 2;\nc = 3;");
    script.SetInsertionPoint(9); // inside "b = 2;"
    std::vector<std::string> ran;
    VrnDspScriptRunAtCaret(script, [&](const std::string &Text) { ran.push_back(Text); });
    EXPECT_EQ(ran, (std::vector<std::string>{"b = 2;"}));
    // "c = 3;" fills the bytes 14 to 19, so the insertion point must lie inside it; the next run
    // relies on that and sets no caret.
    EXPECT_GE(script.InsertionPoint(), 14);
    EXPECT_LT(script.InsertionPoint(), 20);

    ran.clear();
    VrnDspScriptRunAtCaret(script, [&](const std::string &Text) { ran.push_back(Text); });
    EXPECT_EQ(ran, (std::vector<std::string>{"c = 3;"}));

    // Just after typing the last statement the caret is at the very end.
    ran.clear();
    // 20 is the text's length, one past the last ';'.
    script.SetInsertionPoint(20);
    VrnDspScriptRunAtCaret(script, [&](const std::string &Text) { ran.push_back(Text); });
    EXPECT_EQ(ran, (std::vector<std::string>{"c = 3;"}));
    VrnDspScriptStringBuffer empty;
    VrnDspScriptRunAtCaret(empty, [&](const std::string &Text) { ran.push_back(Text); });
    // The one entry is from the run before; an empty buffer adds none.
    EXPECT_EQ(ran.size(), 1u);
}

TEST(ScriptRun, WholeTextStopsAfterTheFirstStatementEndingOnTheLastLine)
{
    // "c = 3;" ends on the last line, so the run stops there and "d = 4;" is not passed on. The
    // comment line does not reach the runner as a statement of its own.
    VrnDspScriptStringBuffer script("a = 1;\n# note\nb = 2;\nc = 3; d = 4;");
    std::vector<std::string> ran;
    VrnDspScriptRunRange(script, true, 0, 0, [&](const std::string &Text) { ran.push_back(Text); });
    EXPECT_EQ(ran, (std::vector<std::string>{"a = 1;", "b = 2;", "c = 3;"}));
}

TEST(ScriptRun, SelectionEndingInsideAStatementRunsItUpToTheSelection)
{
    const std::string text = "a = 1;\nb = list(1,\n 2,\n 3);\n";
    VrnDspScriptStringBuffer script(text);
    std::vector<std::string> ran;
    // The end lies just behind the comma in the second line of the list, so the statement is cut
    // there and " 3);" is left out.
    const int selectionEnd = static_cast<int>(text.find(" 2,")) + 3; // ends with ","
    VrnDspScriptRunRange(script, false, 0, selectionEnd,
                         [&](const std::string &Text) { ran.push_back(Text); });
    EXPECT_EQ(ran, (std::vector<std::string>{"a = 1;", "b = list(1,\n 2,"}));
}

TEST(ScriptRun, GeneratedTextDuringARunDoesNotRunTwice)
{
    // Each statement run appends a line, as recorded code would.
    VrnDspScriptStringBuffer script("a = 1;\nb = 2;\n");
    std::vector<std::string> ran;
    // The runner edits the buffer while the range is being walked. If the end of the range moved
    // with the appended text, each "x = 0;" would run and add another, without end.
    VrnDspScriptRunRange(script, true, 0, 0, [&](const std::string &Text) {
        ran.push_back(Text);
        const int end = static_cast<int>(script.Text().size());
        script.Replace(end, end, "x = 0;\n");
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"a = 1;", "b = 2;"}));
}

TEST(ScriptRun, AnotherInterpreterGetsTheCaretLineOrTheWholeRange)
{
    VrnDspScriptStringBuffer script("print(1)\nprint(2)\n", 10);
    // The first line takes 9 bytes, so 10 lies inside "print(2)". The caret run passes that line
    // without its break; the range run passes the whole text in one piece, not split into
    // statements.
    script.SetInsertionPoint(10);
    std::vector<std::string> ran;
    VrnDspScriptRunAtCaret(script, [&](const std::string &Text) { ran.push_back(Text); });
    VrnDspScriptRunRange(script, true, 0, 0, [&](const std::string &Text) { ran.push_back(Text); });
    EXPECT_EQ(ran, (std::vector<std::string>{"print(2)", "print(1)\nprint(2)\n"}));
}
