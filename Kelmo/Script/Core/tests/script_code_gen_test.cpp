// Code generation and name search on a script held in a string.
#include <gtest/gtest.h>

#include "VrnDspScriptCodeGen.h"
#include "VrnDspScriptWords.h"
#include "geom.h"

namespace
{

// A shift along x alone, so the generated statement holds a single tx() call.
void Translation(double X, VornHmgnMatType Matrix) { MatGenMatTrans(X, 0, 0, Matrix); }

} // namespace

TEST(ScriptWords, FindAssignmentTakesTheWholeNameBeforeAnEqualsSign)
{
    // Expected holds byte offsets: the first line takes 8 bytes, the second 12 and the third 7, so
    // the lines start at 0, 8, 20 and 27. The "a" inside "ab" at 0 must not be taken for the name
    // "a".
    const std::string text = "ab = 1;\na = ab + 1;\nb = a;\nc==a;\n";
    struct Case {
        const char *Name;
        int Expected;
    } cases[] = {{"ab", 0}, {"a", 8}, {"b", 20}, {"c", 27}, {"d", -1}, {"", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspScriptFindAssignment(text, c.Name), c.Expected) << c.Name;
}

TEST(ScriptWords, WholeWordsAndTheWordAtAPosition)
{
    const std::string text = "c10 = c1 + x_c1;\nA_@000001 = c1;";
    // "c1" also occurs in "c10" at 0 and in "x_c1" at 13; a digit or '_' beside it makes it part
    // of a longer word.
    EXPECT_EQ(VrnDspScriptFindAllWords(text, "c1"), (std::vector<int>{6, 29}));
    // Without the whole-word test the start of "c10" counts.
    EXPECT_EQ(VrnDspScriptFindWordFrom(text, "c1", 0, false), 0);
    // Position 7 lies inside the "c1" at 6, so the search goes on, passes over "x_c1" and ends in
    // the second line.
    EXPECT_EQ(VrnDspScriptFindWordFrom(text, "c1", 7, true), 29);

    struct Case {
        int Position;
        const char *Word;
        // Position 15 is the ';' right behind "x_c1" and still gives that word. Position 16 is the
        // line break: the word that starts the next line is not taken.
        int Start;
    } cases[] = {{1, "c10", 0}, {3, "c10", 0}, {4, "", -1}, {17, "A_@000001", 17},
                 {16, "", -1}, {15, "x_c1", 11}};
    for (const Case &c : cases) {
        // Starts at -2, a value the function does not return, so an expected -1 proves that Start
        // was written.
        int start = -2;
        EXPECT_EQ(VrnDspScriptWordAt(text, c.Position, &start), c.Word) << c.Position;
        EXPECT_EQ(start, c.Start) << c.Position;
    }
}

TEST(ScriptWords, TransformStatementNeedsTheSameNameTimesSomething)
{
    // The first "a", at 4, is followed by "*" and not by "="; the statement itself starts behind
    // the 11 bytes of the first line.
    EXPECT_EQ(VrnDspScriptFindTransformStatement("b = a * 2;\na = a * tx( 1 );\n", "a"), 11);
    // The first line multiplies another name and the second adds, so neither is a transformation
    // of "a".
    EXPECT_EQ(VrnDspScriptFindTransformStatement("a = ab * 2;\na = a + 1;\n", "a"), -1);
    // Line breaks count as blanks, so a statement spread over two lines is found.
    EXPECT_EQ(VrnDspScriptFindTransformStatement("a=a\n*2;", "a"), 0);
}

TEST(ScriptCodeGen, ViewObjIsWrittenOnceAfterTheAssignment)
{
    // The text has no line break at its end, so one has to be added before the view line.
    VrnDspScriptStringBuffer script("box = con2(1, 2);");
    EXPECT_TRUE(VrnDspScriptAddViewObj(script, "box"));
    EXPECT_EQ(script.Text(), "box = con2(1, 2);\nviewobj(box);\n");
    EXPECT_FALSE(script.IsSaved());
    // The view line is there already: the second call reports false and the text stays the same.
    EXPECT_FALSE(VrnDspScriptAddViewObj(script, "box"));
    EXPECT_EQ(script.Text(), "box = con2(1, 2);\nviewobj(box);\n");

    // The view line goes directly behind the assignment of its name, not to the end of the text.
    VrnDspScriptStringBuffer middle("a = 1;\nb = 2;\n");
    EXPECT_TRUE(VrnDspScriptAddViewObj(middle, "a"));
    EXPECT_EQ(middle.Text(), "a = 1;\nviewobj(a);\nb = 2;\n");
    EXPECT_FALSE(VrnDspScriptAddViewObj(middle, "c")); // never assigned
}

TEST(ScriptCodeGen, AssignmentAppendsTheStatementAndItsViewLine)
{
    // The missing line break is supplied here too, and the new name gets its view line in the same
    // call.
    VrnDspScriptStringBuffer script("a = 1;");
    EXPECT_TRUE(VrnDspScriptAddAssignment(script, "a_copy", "a"));
    EXPECT_EQ(script.Text(), "a = 1;\na_copy = a;\nviewobj(a_copy);\n");
}

TEST(ScriptCodeGen, SecondTransformationReplacesTheFirst)
{
    VrnDspScriptStringBuffer script("box = con2(1, 2);\nviewobj(box);\n");
    VornHmgnMatType matrix;
    Translation(1, matrix);
    // -1 means that no earlier transformation was replaced, although the statement is written,
    // between the assignment and the view line.
    EXPECT_EQ(VrnDspScriptAddTransformation(script, "box", matrix), -1);
    EXPECT_EQ(script.Text(), "box = con2(1, 2);\nbox = box * tx( 1 );\nviewobj(box);\n");
    Translation(2, matrix);
    // 18 is the position of the replaced statement, right behind the 18 bytes of the first line.
    EXPECT_EQ(VrnDspScriptAddTransformation(script, "box", matrix), 18);
    EXPECT_EQ(script.Text(), "box = con2(1, 2);\nbox = box * tx( 2 );\nviewobj(box);\n");

    EXPECT_TRUE(VrnDspScriptRemoveTransformStatement(script, "box"));
    EXPECT_EQ(script.Text(), "box = con2(1, 2);\nviewobj(box);\n");
    // With nothing left to remove the result is false and the text is untouched.
    EXPECT_FALSE(VrnDspScriptRemoveTransformStatement(script, "box"));
    EXPECT_EQ(script.Text(), "box = con2(1, 2);\nviewobj(box);\n");
}

TEST(ScriptCodeGen, TransformationOfANameNeverAssignedWritesNothing)
{
    VrnDspScriptStringBuffer script("a = 1;\n");
    VornHmgnMatType matrix;
    Translation(1, matrix);
    // A first transformation that is written gives -1 as well, so the unchanged text and saved
    // mark are what show that nothing happened.
    EXPECT_EQ(VrnDspScriptAddTransformation(script, "b", matrix), -1);
    EXPECT_EQ(script.Text(), "a = 1;\n");
    EXPECT_TRUE(script.IsSaved());
}

TEST(ScriptCodeGen, RepeatedCallReplacesTheCallAndItsComment)
{
    VrnDspScriptStringBuffer script("a = 1;\n");
    EXPECT_TRUE(VrnDspScriptAddCommentedCode(script, "s", "s = Kelmo_Sphere( 1 )", "Sphere"));
    EXPECT_EQ(script.Text(), "a = 1;\n\n#Sphere\ns = Kelmo_Sphere( 1 );\n");
    EXPECT_TRUE(script.IsSaved()); // appending leaves the mark alone
    // The call is found by its result name "s" and replaced together with its "#Sphere" line, so
    // the heading does not pile up.
    EXPECT_TRUE(VrnDspScriptAddCommentedCode(script, "s", "s = Kelmo_Sphere( 2 )", "Sphere"));
    EXPECT_EQ(script.Text(), "a = 1;\n\n#Sphere\ns = Kelmo_Sphere( 2 );\n");
    // Replacing, unlike appending, clears the saved mark.
    EXPECT_FALSE(script.IsSaved());
    // A call that assigns nothing (a menu control) is appended.
    EXPECT_TRUE(VrnDspScriptAddCommentedCode(script, "", "Kelmo_Snap( 1 )", "Snap"));
    EXPECT_EQ(script.Text(), "a = 1;\n\n#Sphere\ns = Kelmo_Sphere( 2 );\n\n#Snap\nKelmo_Snap( 1 );\n");
}

TEST(ScriptCodeGen, ReplaceWordIsWholeWordAndEnds)
{
    // "x c1" holds the old name as a whole word again, so the search must go on behind the
    // inserted text or it would never end. In the first case "c10" keeps its name, which leaves 4
    // hits.
    struct Case {
        const char *Text, *Old, *New, *Expected;
        int Count;
    } cases[] = {
        {"c1 = circle(1);\nc1 = c1 * tx( 1 );\nc10 = c1;\n", "c1", "c2",
         "c2 = circle(1);\nc2 = c2 * tx( 1 );\nc10 = c2;\n", 4},
        {"c1 = 1;\nb = c1;", "c1", "x c1", "x c1 = 1;\nb = x c1;", 2},
        {"a = a + a;", "a", "aa", "aa = aa + aa;", 3},
        {"b = 1;", "a", "z", "b = 1;", 0},
    };
    for (const Case &c : cases) {
        VrnDspScriptStringBuffer script(c.Text);
        EXPECT_EQ(VrnDspScriptReplaceWord(script, c.Old, c.New), c.Count) << c.Text;
        EXPECT_EQ(script.Text(), c.Expected);
        // The saved mark is lost exactly when something was replaced.
        EXPECT_EQ(script.IsSaved(), c.Count == 0);
    }
}

TEST(ScriptCodeGen, NamesThatAreNoIdentifiersAreNeverWritten)
{
    VrnDspScriptStringBuffer script("a = 1;\n");
    VornHmgnMatType matrix;
    Translation(1, matrix);
    // The first name would smuggle a call into the generated statement; the others start with a
    // digit, are empty or hold a blank.
    for (const char *name : {"a;system(\"x\")", "1a", "", "a b"}) {
        EXPECT_FALSE(VrnDspScriptAddAssignment(script, name, "a")) << name;
        EXPECT_FALSE(VrnDspScriptAddViewObj(script, name)) << name;
        EXPECT_EQ(VrnDspScriptAddTransformation(script, name, matrix), -1) << name;
        if (*name != '\0') { // an empty name is a call that assigns nothing
            EXPECT_FALSE(VrnDspScriptAddCommentedCode(script, name, "x = 1", "F")) << name;
        }
    }
    EXPECT_EQ(script.Text(), "a = 1;\n");
}

TEST(ScriptCodeGen, AnotherInterpreterGetsOnlyItsCallLines)
{
    // The second argument gives the buffer another interpreter's kind, for which neither view
    // lines nor transformations are written.
    VrnDspScriptStringBuffer script("a = 1\n", 10);
    VornHmgnMatType matrix;
    Translation(1, matrix);
    EXPECT_FALSE(VrnDspScriptAddViewObj(script, "a"));
    EXPECT_EQ(VrnDspScriptAddTransformation(script, "a", matrix), -1);
    EXPECT_TRUE(VrnDspScriptAddCommentedCode(script, "s", "s = Sphere(1)", "Sphere"));
    // The recorded call ends without the ";" that the script's own language gets.
    EXPECT_EQ(script.Text(), "a = 1\n\n#Sphere\ns = Sphere(1)\n");
}
