// Error texts, the common error report and the kernel message handlers.
#include <new>
#include <stdexcept>

#include "InterpTestFixture.h"
#include "VornFuncTrampoline.h"
#include "VornInptEvalCall.h"

namespace
{

// Checks how errors become text and where that text goes: the message tables by code, the report
// that prints pending errors, the ERROR built-in, the kernel message handlers and the trampoline
// that turns exceptions into failure results. The fixture's Host records output, status lines and
// message boxes, and tests clear it between steps so that an expectation sees only the latest
// report. Tests that remove the non-fatal hook put it back after the run.
TEST(InterpErrors, EveryCodeHasItsText)
{
    // Indexed directly by code; parse codes start at 1, so slot 0 is only a filler. Codes 3 and 4
    // share one text.
    const char *parseTexts[] = {nullptr,
                                "Wrong syntax\n",
                                "Parameter Expected - T\n",
                                "Wrong # of operands - T\n",
                                "Wrong # of operands - T\n",
                                "Internal Stack OverFlow at - T\n",
                                "Parenthesis mismatch - T\n",
                                "Undefined token - T\n",
                                "Undefined function - T\n",
                                "Parameters expected in func T\n",
                                "No Parameters expected in func T\n",
                                "String too long - T\n"};
    for (int code = 1; code <= 11; ++code)
        EXPECT_EQ(VornParseErrorMessage(code, "T"), parseTexts[code]) << code;
    // Evaluation codes continue at 12, so the index is code - 12: division by zero, code 13, is
    // entry 1, and code 34 is entry 22, the last.
    const char *evalTexts[] = {"Fatal error - T\n",
                               "Division by zero - T\n",
                               "No such method for object - T\n",
                               "Parameter type mismatch - T\n",
                               "Lval is not a parameter - T\n",
                               "Mixed types in expression - T\n",
                               "No such object defined - T\n",
                               "Assignment was expected\n",
                               "Floating Point Error - T\n",
                               "Number of func. param. mismatch - T\n",
                               "Wrong range or not exists, operator - T\n",
                               "Free only geometric objects - T\n",
                               "Iteration var. type modified or freed - T\n",
                               "Geometric Boolean operation error - T\n",
                               "Out of range.\n",
                               "T",
                               "User defined function \"T\" has no returned value\n",
                               "Incomparable object types found",
                               "Only equality or non equality test is valid for these objects",
                               "Condition of if clause is illegal",
                               "Duplicated variable, T",
                               "Too many parameters, T",
                               "Undefined object reference in instance, T"};
    for (int code = 12; code <= 34; ++code)
        EXPECT_EQ(VornEvalErrorMessage(code, "T"), evalTexts[code - 12]) << code;
    // An unknown code yields its number instead of a table entry; only the evaluation variant ends
    // with a line break.
    EXPECT_EQ(VornParseErrorMessage(40, "T"), "Undefined error 40");
    EXPECT_EQ(VornEvalErrorMessage(40, "T"), "Undefined error 40\n");
    // A token text is never read as a format.
    EXPECT_EQ(VornEvalErrorMessage(27, "100% %s %d"), "100% %s %d");
}

TEST_F(InterpTest, ReportPrintsParseErrorFirstThenEvalError)
{
    InptPrsrSetParseError(4);
    // The token x is set only here, yet the parse report prints it too: both kinds of error share
    // the token.
    InptEvalSetError(13, "x");
    InptPrsrReportError();
    EXPECT_EQ(Output(), "Parsing Error: Wrong # of operands - x\n");
    Host.Clear();
    // The first report consumed only the parse error, so the second call finds the evaluation
    // error still pending.
    InptPrsrReportError();
    EXPECT_EQ(Output(), "Eval Error: Division by zero - x\n");
    Host.Clear();
    InptEvalSetError(29, "");
    InptPrsrReportError(); // no line break of its own: one is added
    EXPECT_EQ(Output(), "Eval Error: Incomparable object types found\n");
}

TEST_F(InterpTest, DivisionByZeroIsErrorThirteenWithTheExpression)
{
    Run("x = 1 / 0;");
    EXPECT_NE(Output().find("Eval Error: Division by zero - "), std::string::npos) << Output();
    // The expression is printed back without the blanks of the script.
    EXPECT_NE(Output().find("1/0"), std::string::npos) << Output();
    EXPECT_EQ(VornDBFindObject("X"), nullptr);
}

TEST_F(InterpTest, ErrorReportsItsTextUnchangedAndStopsTheScript)
{
    Run("error(\"100% done %s\"); a = 1;");
    ASSERT_FALSE(Host.Status.empty());
    // The percent signs must survive, which shows that the user's text is not used as a format
    // string.
    EXPECT_EQ(Host.Status.back(), "100% done %s");
    EXPECT_EQ(Host.TextAt(1), "100% done %s");
}

TEST_F(InterpTest, ErrorWithoutHookEndsTheRun)
{
    // The old hook is kept and restored right after the run. Without a hook the text arrives in
    // the ordinary output, with a line break added.
    VornNonFatalHookType hook = VornSetNonFatalHook(nullptr);
    Run("error(\"stop here\"); ");
    VornSetNonFatalHook(hook);
    EXPECT_EQ(Output(), "stop here\n");
}

// A stop raised inside a callback the kernel calls (a tessellation setting
// read while each surface of a list is converted) ends the statement at the
// built-in, not inside the kernel: the kernel reports no failure of its own,
// the rest of the walk is skipped, nothing is assigned and the next
// statement runs.
TEST_F(InterpTest, AStopInsideAKernelWalkEndsTheStatementWithoutAKernelFailure)
{
    VornNonFatalHookType hook = VornSetNonFatalHook(nullptr);
    // The string takes the place of a number the conversion looks up, which raises the stop. The
    // list holds the surface twice, so a walk that went on would hit the same stop again.
    Run("poly_merge_coplanar = \"x\";\n"
        "s = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 2, 0, 0)),"
        " list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 2, 1, 0))));\n"
        "p = gpolygon(list(s, s), 0);\n"
        "after = 1;\n");
    VornSetNonFatalHook(hook);
    const std::string missing = "No numeric object name POLY_MERGE_COPLANAR is defined\n";
    const std::string output = Output();
    ASSERT_NE(output.find(missing), std::string::npos) << output;
    // The first and last positions agree only if the message occurs exactly once.
    EXPECT_EQ(output.find(missing), output.rfind(missing)) << "the walk went on: " << output;
    for (const std::string &status : Host.Status)
        EXPECT_EQ(status.find("VPTraverseObjHierarchy"), std::string::npos) << status;
    EXPECT_EQ(VornDBFindObject("P"), nullptr);
    EXPECT_EQ(Number("AFTER"), 1.0);
}

TEST_F(InterpTest, KernelMessagesLoseTheirControlCharacters)
{
    // The line break and the tab are dropped, not replaced by blanks, so the two words join.
    VornInformationMsg("line\n\tnext");
    ASSERT_FALSE(Host.Status.empty());
    EXPECT_EQ(Host.Status.back(), "Vorn Info: linenext");
    VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(Host.Status.back().rfind("CAGD_LIB fatal error: ", 0), 0u);
    EXPECT_EQ(Host.TextAt(1), Host.Status.back());
    // Without a frame the warning goes to a message box, and its trailing line break is removed.
    Host.FrameExists = false;
    VornWarningMsg("no frame\n");
    ASSERT_FALSE(Host.MessageBoxes.empty());
    EXPECT_EQ(Host.MessageBoxes.back().first, "Kelmo Fatal Error");
    EXPECT_EQ(Host.MessageBoxes.back().second, "no frame");
}

// Handlers that fail by throwing, called as the tables call them.
VPObjectStruct *ThrowsBadAlloc(VPObjectStruct *) { throw std::bad_alloc(); }
VPObjectStruct *ThrowsRuntimeError(VPObjectStruct *) { throw std::runtime_error("odd"); }
// An int does not derive from std::exception, so there is no description to quote and the expected
// text has no parentheses.
VPObjectStruct *ThrowsInt(VPObjectStruct *) { throw 7; }
// A numeric result type, to cover the number handler, whose failure result is 0.0 instead of a
// null object.
double ThrowsForANumber(const double *) { throw std::bad_alloc(); }
void ThrowsLengthError(const char *) { throw std::length_error("long"); }
// This type signals a stopped run, not a failure, so the trampoline must let it through to whoever
// ends the statement.
VPObjectStruct *StopsTheRun(VPObjectStruct *) { throw VornInterpAbort{1}; }

// No exception leaves a built-in: each kind becomes the kernel's fatal
// report and the failure result; a stopped run still passes through.
TEST_F(InterpTest, ExceptionsOfABuiltInBecomeAFatalReportAndAFailureResult)
{
    const std::pair<VornFuncHandlerType, const char *> cases[] = {
        {&VornFuncTrampoline<&ThrowsBadAlloc>, "Out of memory"},
        {&VornFuncTrampoline<&ThrowsRuntimeError>, "Unexpected failure (odd)"},
        {&VornFuncTrampoline<&ThrowsInt>, "Unexpected failure:"},
    };
    // One slot, because each handler takes a single pointer; null is enough since they throw
    // without reading it.
    void *args[1] = {nullptr};
    for (const auto &[call, text] : cases) {
        Host.Clear();
        EXPECT_EQ(InptEvalCallObjHandler(call, args), nullptr);
        ASSERT_FALSE(Host.Status.empty()) << text;
        EXPECT_NE(Host.Status.back().find(text), std::string::npos) << Host.Status.back();
    }
    EXPECT_EQ(InptEvalCallNumHandler(&VornFuncTrampoline<&ThrowsForANumber>, args), 0.0);
    // Cleared so that the status checked below can come only from the handler without a result.
    Host.Clear();
    InptEvalCallGenHandler(&VornFuncTrampoline<&ThrowsLengthError>, args);
    ASSERT_FALSE(Host.Status.empty());
    EXPECT_NE(Host.Status.back().find("(long)"), std::string::npos);
    EXPECT_THROW(InptEvalCallObjHandler(&VornFuncTrampoline<&StopsTheRun>, args), VornInterpAbort);
}

TEST_F(InterpTest, PutStrAddsTheMissingLineBreak)
{
    // Had the break not been added, the next call would continue the same line as abc5%.
    VornInterpPutStr("abc");
    VornInterpPrintf("%d%%\n", 5);
    EXPECT_EQ(Output(), "abc\n5%\n");
}

} // namespace
