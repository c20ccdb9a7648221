// The evaluator: order of evaluation, logic, comparisons, assignments and the
// built-ins LIST, CTLPT and COERCE.
#include "InterpTestFixture.h"

namespace
{

// Runs short scripts through the interpreter and checks what they leave behind: variables looked
// up by their upper-case names, and the text the host has recorded. AssignmentCalls is shared
// state that CountAssignment raises, so the test that installs it as a hook resets the count first
// and removes the hook afterwards. Tables of failing calls clear the host before each run, so that
// an earlier message cannot satisfy a later check.
int AssignmentCalls = 0;
void CountAssignment(VPObjectStruct *, int) { ++AssignmentCalls; }

TEST_F(InterpTest, RightOperandIsEvaluatedFirst)
{
    // The right operand sets a to 5 and yields 5, then the left a is read as 5, so c is 5 - 5 = 0.
    // Left to right it would be 1 - 5 = -4.
    Run("a = 1; c = a - (a = 5);");
    EXPECT_EQ(Number("C"), 0.0); // a = 5 happened before a was read
}

TEST_F(InterpTest, LogicAndComparisonResults)
{
    // Truth has a tolerance: 0.000001 counts as false, while 0.5 counts as true. The result is 0
    // or 1 and not an operand, so 2 || 0 gives 1.
    struct Case {
        const char *Expr;
        double Value;
    } cases[] = {
        {"1 && 0", 0},   {"0.000001 || 0", 0}, {"!0.5", 0},       {"!0", 1},
        {"2 || 0", 1},   {"\"abc\" < \"abd\"", 1}, {"3 >= 3", 1}, {"3 != 3", 0},
        {"point(1, 2, 3) == point(1, 2, 3)", 1},
        {"plane(1, 0, 0, 2) == plane(-1, 0, 0, -2)", 1}, // a plane equals its opposite
        {"list(1, \"a\") == list(1, \"a\")", 1},
        {"list(1, 2) == list(1)", 0},
    };
    for (const Case &c : cases) {
        Run(std::string("r = (") + c.Expr + ");");
        EXPECT_EQ(Number("R"), c.Value) << c.Expr << "\n" << Output();
    }
}

TEST_F(InterpTest, ComparisonErrors)
{
    Run("r = point(1, 2, 3) < point(1, 2, 3);");
    EXPECT_NE(Output().find("Eval Error: Only equality or non equality test is valid for these "
                            "objects\n"),
              std::string::npos)
        << Output();
    Host.Clear();
    // Equality is allowed for points, but a point and a number have no common type, which gives a
    // different message from the ordering above.
    Run("r = point(1, 2, 3) == 1;");
    EXPECT_NE(Output().find("Eval Error: Incomparable object types found\n"), std::string::npos)
        << Output();
}

TEST_F(InterpTest, StatementThatIsNotAnAssignmentPrintsItsValue)
{
    Run("a = 4;");
    EXPECT_TRUE(Output().empty()) << Output();
    Run("a;");
    EXPECT_FALSE(Output().empty());
    EXPECT_NE(Output().find("A"), std::string::npos) << Output();
}

TEST_F(InterpTest, SelfAssignmentCallsNoHook)
{
    AssignmentCalls = 0;
    InptEvalSetOnAssignmentHook(CountAssignment);
    Run("x = 1; x = x;");
    // The hook outlives the script run, so it must be removed here or it would go on counting in
    // later tests.
    InptEvalSetOnAssignmentHook(nullptr);
    EXPECT_EQ(AssignmentCalls, 1);
}

TEST_F(InterpTest, ListHoldingItsTargetIsRebuiltNotSelfContaining)
{
    Run("l = list(1); l = list(l, 2);");
    VPObjectStruct *l = VornDBFindObject("L");
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(VPListObjectLength(l), 2);
    VPObjectStruct *inner = VPListObjectGet(l, 0);
    // The old list must end up inside the new one as a separate object, giving ((1), 2). If the
    // target itself were stored, the list would contain itself and a walk through it would not
    // end.
    EXPECT_NE(inner, l);
    EXPECT_EQ(inner->ObjType, VP_OBJ_LIST_OBJ);
    EXPECT_EQ(VPListObjectLength(inner), 1);
}

TEST_F(InterpTest, ListBuiltin)
{
    Run("e = list(); n = 5; m = list(n, \"s\", n + 1);");
    EXPECT_EQ(VPListObjectLength(VornDBFindObject("E")), 0);
    VPObjectStruct *m = VornDBFindObject("M");
    ASSERT_EQ(VPListObjectLength(m), 3);
    EXPECT_EQ(VPListObjectGet(m, 2)->U.R, 6.0);
    Run("m = list(undefinedthing);");
    EXPECT_NE(Output().find("No such object defined"), std::string::npos) << Output();
}

TEST_F(InterpTest, CtlPtBuiltin)
{
    Run("p = ctlpt(E2, 1, 2); q = ctlpt(P2, 0.5, 1, 2);");
    VPObjectStruct *p = VornDBFindObject("P");
    ASSERT_EQ(p->ObjType, VP_OBJ_CTLPT);
    EXPECT_EQ(p->U.CtlPt.PtType, CAGD_PT_E2_TYPE);
    // Index 0 is kept for the weight, so the coordinates of an E type start at index 1. P2 takes
    // three numbers, the weight and two coordinates, which is why two are refused below.
    EXPECT_EQ(p->U.CtlPt.Coords[1], 1.0);
    EXPECT_EQ(p->U.CtlPt.Coords[2], 2.0);
    VPObjectStruct *q = VornDBFindObject("Q");
    EXPECT_EQ(q->U.CtlPt.Coords[0], 0.5); // the weight first
    struct Case {
        const char *Call, *Message;
    } cases[] = {
        {"r = ctlpt(P2, 1, 2);", "Number of func. param. mismatch - 3 expected in function \"ctlpt\""},
        {"r = ctlpt(1000, 1);", "Parameter type mismatch - E{1-9} or P{1-9} point type expected"},
        {"r = ctlpt(E1, \"a\");", "Parameter type mismatch - Numeric data expected"},
    };
    for (const Case &c : cases) {
        Host.Clear();
        Run(c.Call);
        EXPECT_NE(Output().find(c.Message), std::string::npos) << c.Call << "\n" << Output();
    }
}

TEST_F(InterpTest, CoerceMapsKnotVectorCodes)
{
    Run("c = coerce(point(1, 2, 3), E2);");
    VPObjectStruct *c = VornDBFindObject("C");
    ASSERT_NE(c, nullptr) << Output();
    EXPECT_EQ(c->ObjType, VP_OBJ_CTLPT);
    EXPECT_EQ(c->U.CtlPt.PtType, CAGD_PT_E2_TYPE);
}

TEST_F(InterpTest, NumericFunctionFaultIsFloatingPointError)
{
    Run("x = sqrt(-1);");
    // Only the prefix is compared; the wording after it is left open.
    EXPECT_NE(Output().find("Eval Error: Floating Point Error - "), std::string::npos) << Output();
}

} // namespace
