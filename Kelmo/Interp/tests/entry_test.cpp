// The entry: statement splitting and echo, the statement loop, start-up,
// EXIT / RESET / EXEC and the on-assignment hook.
#include "InterpTestFixture.h"
#include "VornInptQueue.h"
#include "bool.h"
#include "vg.h"

namespace
{

TEST_F(InterpTest, TwoLinesEchoTwoPromptsAndComputeB)
{
    Run("a = 1;\nb = a + 1;");
    EXPECT_EQ(Host.TextAt(3), "Vorn> a = 1;\nVorn> b = a + 1;\n");
    EXPECT_EQ(Number("B"), 2.0);
}

TEST_F(InterpTest, StatementBoundsRespectStringsAndComments)
{
    struct Case {
        const char *Text;
        int Position, Start, End;
    } cases[] = {
        {"a = 1;\nb = 2;", 0, 0, 6},
        {"a = 1;\nb = 2;", 8, 7, 13},       // the line break is not part of it
        {"a = 1; b = 2;", 8, 6, 13},        // the blank behind ";" is
        {"s = \"x;y\"; t = 1;", 2, 0, 10},  // ";" inside a string
        {"a = 1 # c;d\n;", 0, 0, 13},       // ";" behind "#"
        {"\"a;b\"; x = 1;", 0, 0, 6},        // a string at the first character
        {"s = \"#\"; t = 1;", 0, 0, 8},       // "#" inside a string
        {"s = \"\\\\\"; t = 1;", 0, 0, 9},     // an escaped backslash ends no string
        {"x = 1; # it's \"\ny = 2; z = 3;", 12, 6, 22}, // a quote behind "#"
        {"COMMENT $ a; b $ c = 1; d = 2;", 0, 0, 23},
        {"comment\n@;\"@ c = 1;", 0, 0, 19},    // any case, blanks, any delimiter
        {"a = 1; Comment $ open; b;", 8, 6, 25}, // a block never closed
        {"commentary = 1; b = 2;", 0, 0, 15},   // a longer word is no block
        {"a = 1", 2, 0, 5},                 // no ";" at all
        {"a = 1;", 6, -1, -1},              // at the end
    };
    for (const Case &c : cases) {
        int start = 0, end = 0;
        VornFindStatementBounds(c.Text, c.Position, &start, &end);
        EXPECT_EQ(start, c.Start) << c.Text << " @" << c.Position;
        EXPECT_EQ(end, c.End) << c.Text << " @" << c.Position;
    }
}

TEST_F(InterpTest, ATextThatBeginsWithAStringOrHoldsACommentBlockRunsWholeStatements)
{
    Run("\"a;b\";\nCOMMENT $ x = 1; $ y = 2;");
    EXPECT_EQ(Host.TextAt(3), "Vorn> \"a;b\";\nVorn> COMMENT $ x = 1; $ y = 2;\n");
    EXPECT_EQ(VornDBFindObject("X"), nullptr);
    EXPECT_EQ(Number("Y"), 2.0);
}

TEST_F(InterpTest, MissingSemicolonEndsRunSilently)
{
    Run("a = 1;\nb = 2");
    EXPECT_EQ(Number("A"), 1.0);
    EXPECT_EQ(VornDBFindObject("B"), nullptr);
    // No error message: only the removal of the name the cut statement mentioned.
    EXPECT_EQ(Output(), "Error: undefined object \"B\" has been removed from global data base.\n");
}

TEST_F(InterpTest, UndefinedNameIsReportedAndRemoved)
{
    Run("y = z + 1;");
    EXPECT_NE(Output().find("Eval Error: No such object defined - Object = Z, Type 0"),
              std::string::npos)
        << Output();
    EXPECT_EQ(VornDBFindObject("Z"), nullptr);
    EXPECT_EQ(VornDBFindObject("Y"), nullptr);
}

TEST_F(InterpTest, RunSetsKernelModesAndRestoresThem)
{
    int coplanar = BoolSetHandleCoplanarPoly(0);
    int bspMethod = BspMultComputationMethod(3);
    Run("c = vornstate(\"Coplanar\", 1); m = vornstate(\"BspProdMethod\", 0);");
    EXPECT_EQ(Number("C"), 1.0);
    EXPECT_EQ(Number("M"), 0.0);
    EXPECT_EQ(BoolSetHandleCoplanarPoly(coplanar), 0);
    EXPECT_EQ(BspMultComputationMethod(bspMethod), 3);
}

TEST_F(InterpTest, ResetLeavesOnlySystemVariablesAndNoFunctions)
{
    Run("a = 5; f = function(x): return = x;");
    ASSERT_NE(VornUserFuncList(), nullptr);
    Run("reset();");
    EXPECT_EQ(VornDBFindObject("A"), nullptr);
    EXPECT_EQ(VornUserFuncList(), nullptr);
    EXPECT_EQ(Number("MACHINE"), 12.0);
}

TEST_F(InterpTest, ExitRestartsTheInterpreter)
{
    Run("a = 5; f = function(x): return = x; exit(); b = 1;");
    EXPECT_NE(Output().find("VORN Interpreter underwent a RESTART operation.\n"), std::string::npos);
    EXPECT_EQ(VornDBFindObject("A"), nullptr);
    EXPECT_EQ(VornUserFuncList(), nullptr);
    EXPECT_NE(VornDBFindObject("VIEW_MAT"), nullptr);
    // Each statement of the text is a run of its own, so b = 1 still runs.
    EXPECT_EQ(Number("B"), 1.0);
}

TEST_F(InterpTest, ExecRunsItsTextAsAStatement)
{
    Run("exec(\"q = 7\");");
    EXPECT_EQ(Number("Q"), 7.0);
}

TEST_F(InterpTest, HookInsertsTopLevelAssignmentsUnderUniqueNames)
{
    InptEvalSetOnAssignmentHook(VrnDspOnAssignment);
    Host.InsertOn = true;
    Run("g = 3; resolution = 10; h = 0; p = procedure(x): h = x; p(4);");
    InptEvalSetOnAssignmentHook(nullptr);
    std::vector<std::string> names;
    for (VPObjectStruct *obj : Host.Inserted)
        names.push_back(VPGetObjectName(obj));
    // G gets an id suffix, RESOLUTION keeps its name, the assignment inside
    // the procedure (depth 1) never reaches the scene.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].rfind("G_@", 0), 0u);
    EXPECT_EQ(names[1], "RESOLUTION");
    EXPECT_EQ(names[2].rfind("H_@", 0), 0u);
    ASSERT_EQ(Host.Renames.size(), 2u);
    EXPECT_EQ(Host.Renames[0].first, "G");
}

TEST_F(InterpTest, HookIgnoresAssignmentsBeforeStartupEnds)
{
    InptEvalSetOnAssignmentHook(VrnDspOnAssignment);
    Host.InsertOn = true;
    Host.Stage = 1;
    Run("g = 3;");
    InptEvalSetOnAssignmentHook(nullptr);
    EXPECT_TRUE(Host.Inserted.empty());
}

TEST_F(InterpTest, PromptsOfKinds)
{
    EXPECT_EQ(VornInterpPrompt(1), "Vorn>");
    EXPECT_EQ(VornInterpPrompt(10), "Unknown>");
    Run(""); // an empty text runs nothing
    EXPECT_TRUE(Host.Lines.empty());
    VornInterpretText(10, "a = 1;"); // unregistered kind: nothing
    EXPECT_EQ(VornDBFindObject("A"), nullptr);
}

} // namespace
