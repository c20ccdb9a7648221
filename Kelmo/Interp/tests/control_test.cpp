// IF, FOR, WHILE and user-defined functions and procedures.
#include <iterator>

#include "InterpTestFixture.h"

namespace
{

TEST_F(InterpTest, LoopsRunTheExpectedRounds)
{
    struct Case {
        const char *Loop;
        double Sum;
    } cases[] = {
        {"for(i = 1, 1, 3, s = s + i);", 6},
        {"for(i = 3, -1, 1, s = s + i);", 6},  // counts down
        {"for(i = 1, 1, 0, s = s + i);", 0},   // no round
        {"for(i = 0, 0.1, 0.3, s = s + 1);", 4}, // the last round within 1e-5 runs
        {"while(-1, s = s + 1);", 0},          // -1 + 0.5 truncates to 0
        {"n = 2; while(n, s = s + 1: n = n - 1);", 2},
    };
    for (const Case &c : cases) {
        Run("s = 0;");
        Run(c.Loop);
        EXPECT_EQ(Number("S"), c.Sum) << c.Loop << "\n" << Output();
    }
}

TEST_F(InterpTest, IfChoosesItsBranch)
{
    Run("a = 0; if(1 < 2, a = 1, a = 2); if(0.000001, a = a + 10);");
    EXPECT_EQ(Number("A"), 1.0);
    Run("if(1, 2, 3, 4);");
    EXPECT_NE(Output().find("Number of func. param. mismatch - IF clause (2 or 3 expected, found 4)"),
              std::string::npos)
        << Output();
}

TEST_F(InterpTest, LoopVariableFreedStopsTheLoop)
{
    Run("for(i = 1, 1, 3, i = \"x\");");
    EXPECT_NE(Output().find("Iteration var. type modified or freed - I"), std::string::npos)
        << Output();
}

TEST_F(InterpTest, FunctionWithLocalReturnsItsValue)
{
    Run("f = function(a, b): c: c = a + b: return = c; r = f(1, 2);");
    EXPECT_EQ(Number("R"), 3.0);
    EXPECT_EQ(VornDBFindObject("C"), nullptr); // a local, not a global
    Run("r = f(1);");
    EXPECT_NE(Output().find("Number of func. param. mismatch - 2 expected in function \"F\""),
              std::string::npos)
        << Output();
}

TEST_F(InterpTest, RepeatedCallsSeeOnlyTheirOwnArguments)
{
    // Calls reuse their parameter objects: each call's argument must replace
    // the previous one's value, kind and attributes entirely, even where the
    // body changed the parameter.
    Run("a = 1; attrib(a, \"k\", 7); b = 2; l = list(3, 4);");
    Run("f = function(x): y: y = x: x = 100: return = y;");
    Run("r1 = f(a); r2 = f(b); r3 = f(l); r4 = f(b); for(i = 1, 1, 3, r5 = f(i));");
    EXPECT_EQ(Number("R1"), 1.0);
    EXPECT_NE(AttrFindAttribute(VornDBFindObject("R1")->Attr, "k"), nullptr);
    EXPECT_EQ(Number("R2"), 2.0);
    EXPECT_EQ(AttrFindAttribute(VornDBFindObject("R2")->Attr, "k"), nullptr);
    ASSERT_NE(VornDBFindObject("R3"), nullptr);
    EXPECT_EQ(VornDBFindObject("R3")->ObjType, VP_OBJ_LIST_OBJ);
    EXPECT_EQ(VPListObjectLength(VornDBFindObject("R3")), 2);
    EXPECT_EQ(Number("R4"), 2.0);
    EXPECT_EQ(Number("R5"), 3.0);
    EXPECT_EQ(Number("A"), 1.0) << "the argument itself is untouched";
}

TEST_F(InterpTest, ProcedureAssignsAnOuterVariable)
{
    Run("y = 0; p = procedure(x): y = x; p(5);");
    EXPECT_EQ(Number("Y"), 5.0);
}

TEST_F(InterpTest, DefinitionAndCallErrors)
{
    struct Case {
        const char *Script;
        const char *Message;
    } cases[] = {
        {"g = function(x): y = x; z = g(1);",
         "User defined function \"G\" has no returned value"},
        {"g = function(a, a): return = a;", "Duplicated variable, Func \"G\", Variable \"A\""},
        {"g = function(a, b, c, d, e, f, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v): "
         "return = a;",
         "Too many parameters, Func \"G\", has 21 parameters (Max 20)"},
    };
    for (const Case &c : cases) {
        Host.Clear();
        Run(c.Script);
        EXPECT_NE(Output().find(c.Message), std::string::npos) << c.Script << "\n" << Output();
    }
    // A failed redefinition takes the earlier G with it.
    EXPECT_EQ(VornUserFuncList(), nullptr);
}

// A FOR loop whose step cannot reach the end (zero, or too small to change
// the variable's value) is refused with a message instead of running forever;
// a loop that ends on its own is untouched.
TEST_F(InterpTest, AForLoopThatCannotReachItsEndIsRefused)
{
    struct Case {
        const char *Script;
        const char *Message;
    } cases[] = {
        {"n = 0; for (k = 1, 1e-20, 2, n = n + 1);", "the step 1e-20 does not move the variable from 1"},
        {"n = 0; for (k = 1e17, 1, 2e17, n = n + 1);", "the step 1 does not move"},
        {"n = 0; for (k = 5, 0, 1, n = n + 1);", "the step 0 does not move the variable from 5"},
        {"n = 0; for (k = 5, 1, 1, n = n + 1);", nullptr},
        {"n = 0; for (k = 1, 0, 1, n = n + 1);", nullptr},
    };
    const double runs[] = {0, 0, 0, 0, 1};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Host.Clear();
        Run(cases[i].Script);
        // The report goes where the program's error reports go (the warning level).
        const std::string shown = Output() + Host.TextAt(1);
        if (cases[i].Message != nullptr)
            EXPECT_NE(shown.find(cases[i].Message), std::string::npos)
                << cases[i].Script << "\n" << shown;
        else
            EXPECT_EQ(shown.find("FOR loop"), std::string::npos) << shown;
        EXPECT_EQ(Number("N"), runs[i]) << cases[i].Script;
    }
}

TEST_F(InterpTest, DeepRecursionEndsWithAnError)
{
    // A function calls itself through a name that is already a function.
    Run("f = function(n): return = 0; f = function(n): return = f(n + 1); x = f(0);");
    EXPECT_NE(Output().find("Error: Stack of Object DB is full."), std::string::npos);
    EXPECT_NE(Output().find("nested deeper than 400 calls"), std::string::npos) << Output();
    EXPECT_EQ(VornObjDB().NumScopes, 1);
    EXPECT_EQ(VornUserCallDepth(), 0);
}

TEST_F(InterpTest, RecursionWithinTheLimitWorks)
{
    Run("fact = function(n): return = 1;");
    Run("fact = function(n): if(n <= 1, return = 1, return = n * fact(n - 1)); x = fact(10);");
    EXPECT_EQ(Number("X"), 3628800.0);
}

TEST_F(InterpTest, FnFreeIgnoresCaseAndEmptyFreesAll)
{
    Run("f = function(x): return = x; g = function(x): return = x;");
    Run("fnfree(\"f\");");
    ASSERT_NE(VornUserFuncList(), nullptr);
    EXPECT_STREQ(VornUserFuncList()->Name, "G");
    Run("fnfree(\"\");");
    EXPECT_EQ(VornUserFuncList(), nullptr);
    EXPECT_EQ(VPListObjectLength(VornDBFindObject("USR_FN_LIST")), 0);
}

} // namespace
