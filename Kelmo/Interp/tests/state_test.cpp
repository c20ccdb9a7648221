// VORNSTATE and VERIFYSTATE.
#include "InterpTestFixture.h"
#include "geom.h"

namespace
{

// Checks the script functions that set and verify interpreter state. A vornstate call stores a new
// value and returns the one before it, so a stored value is read by a second call that replaces
// it. Results come back through script variables, messages through the recorded output and status
// lines.
TEST_F(InterpTest, VornStateReturnsThePreviousValue)
{
    Run("a = vornstate(\"dependency\", 1); b = vornstate(\"DEPENDENCY\", 0);");
    EXPECT_EQ(Number("A"), 0.0);
    EXPECT_EQ(Number("B"), 1.0);
}

TEST_F(InterpTest, IntegerStatesRoundHalfAwayFromZero)
{
    struct Case {
        double Given, Stored;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4, 2}, {-0.4, 0}};
    for (const Case &c : cases) {
        // The value is stored here and read by the next call, which returns it while setting 0. So
        // -2.5 comes back as -3, and -0.4 as 0.
        SetState("DebugFunc", c.Given);
        Run("d = vornstate(\"DebugFunc\", 0);");
        EXPECT_EQ(Number("D"), c.Stored) << c.Given;
    }
}

TEST_F(InterpTest, GMEpsilonIsPassedRounded)
{
    // Sets a known starting value straight in the kernel, without rounding, and keeps the old one.
    double previous = GMBasicSetEps(1e-6);
    Run("e = vornstate(\"GMEpsilon\", 0.3); f = vornstate(\"GMEpsilon\", 1e-6);");
    EXPECT_EQ(Number("E"), 1e-6); // the previous value comes back unrounded
    EXPECT_EQ(Number("F"), 0.0);  // 0.3 reached the kernel as 0
    // Needed because the second vornstate call also rounds its 1e-6 to 0, which would leave the
    // kernel with a zero epsilon for later tests.
    GMBasicSetEps(previous);
}

TEST_F(InterpTest, WrongTypesAndNamesAreRefused)
{
    struct Case {
        const char *Call, *Message;
    } cases[] = {
        {"x = vornstate(\"FastPolys\", \"a\");", "Numeric state value expected\n"},
        {"x = vornstate(\"BoolFreeform\", 1);", "Vector state value expected\n"},
        {"x = vornstate(\"FloatFrmt\", 1);", "String state value expected\n"},
        {"x = vornstate(\"NoSuchState\", 1);", "Error: undefined VornState \"NoSuchState\" ignored\n"},
    };
    for (const Case &c : cases) {
        Host.Clear();
        Run(c.Call);
        EXPECT_NE(Output().find(c.Message), std::string::npos) << c.Call << "\n" << Output();
        // A refused call returns nothing to assign, so X never comes into being.
        EXPECT_EQ(VornDBFindObject("X"), nullptr) << c.Call;
    }
}

TEST_F(InterpTest, StateSnapshotHoldsTheQueryableVariables)
{
    VPObjectStruct *states = VornGetAllVornStates();
    // The count and the last index, 45, go together: a new queryable state has to be counted here.
    ASSERT_EQ(VPListObjectLength(states), 46);
    EXPECT_STREQ(VPGetObjectName(VPListObjectGet(states, 0)), "BBoxPrecise");
    EXPECT_STREQ(VPGetObjectName(VPListObjectGet(states, 45)), "VMdlSubdPrdc");
    VPFreeObject(states);
}

TEST_F(InterpTest, VerifyStateComparesPrintsAndRenews)
{
    Run("verifystate(9);");
    Run("verifystate(1); a = 1;");
    // Action 1 aborts the script on a mismatch, so the assignment after it on the same line proves
    // that none was found.
    EXPECT_EQ(Number("A"), 1.0); // nothing differs, nothing aborted
    SetState("CursorKeep", 4);
    Host.Clear();
    // Action 0 prints each difference with its default but does not abort.
    Run("verifystate(0);");
    EXPECT_NE(Output().find("Mismatch vorn state \"CursorKeep\":  4.000000 (default 0.000000)\n"),
              std::string::npos)
        << Output();
    Host.Clear();
    Run("verifystate(1);");
    EXPECT_NE(Host.Status.back().find("Vorn state is inconsistent. Scripting was aborted"),
              std::string::npos);
    // Back to the default, so that the full print of action 2 shows 0 for it.
    SetState("CursorKeep", 0);
    Host.Clear();
    Run("verifystate(2);");
    EXPECT_EQ(Output().rfind("Vorn state:\n", 0), 0u) << Output();
    EXPECT_NE(Output().find("\t\"CursorKeep\":  0.000000.\n"), std::string::npos);
    EXPECT_NE(Output().find("\t\"BoolFreeform\":  0.010000 0.000000 0.010000.\n"),
              std::string::npos);
    EXPECT_NE(Output().find("\t\"FloatFrmt\":  \"%-16.14lg\".\n"), std::string::npos);
    Run("verifystate(5);");
    EXPECT_NE(Host.Status.back().find("VerifyStae: unsupported action"), std::string::npos);
}

} // namespace
