// MVEXPLICIT: the polynomial text becomes power-basis coefficients.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingInterpHost.h"
#include "VornInterpErrors.h"
#include "VornMVExplicit.h"
#include "mvar.h"

namespace {

// Turns polynomial text into multivariates and checks either the coefficients or the message of a
// refusal. Make hands the result to an Obj, which frees it at the end of its scope; a refused text
// gives null and one message. SetUp installs a hook that gathers messages in Reported, and
// TearDown puts the previous hook back.
struct ObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using Obj = std::unique_ptr<VPObjectStruct, ObjFree>;

// Kept outside the fixture because the hook is a plain function that gets only the message and so
// cannot reach a test object.
std::vector<std::string> Reported;
void RecordNonFatal(const char *Message) { Reported.push_back(Message); }

class VornMVExplicit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Reported.clear();
        previous_ = VornSetNonFatalHook(RecordNonFatal);
    }
    void TearDown() override { VornSetNonFatalHook(previous_); }

    Obj Make(double Dim, const char *Text) { return Obj(InptEvalMVExplicit(&Dim, Text)); }

    // Degrees lists one exponent for each variable, A first. Each is multiplied by that variable's
    // step through the coefficients: with steps 1 and 3, {1, 1} reads index 1 + 3 = 4. An exponent
    // must stay below its variable's order, or the index lands on another coefficient or past the
    // end. Points[1] holds the values because an E1 type has no weight.
    static double Coef(const VPObjectStruct *O, std::initializer_list<int> Degrees)
    {
        const MvarMVStruct *mv = O->U.MultiVars;
        int index = 0, d = 0;
        for (int degree : Degrees)
            index += degree * mv->SubSpaces[d++];
        return mv->Points[1][index];
    }

    RecordingInterpHost host;
    VornNonFatalHookType previous_ = nullptr;
};

TEST_F(VornMVExplicit, CoefficientsOfASumOfMonomials)
{
    Obj mv = Make(2, "A^2 + 3*A*B - 1");
    ASSERT_NE(mv, nullptr);
    ASSERT_EQ(mv->ObjType, VP_OBJ_MULTIVAR);
    const MvarMVStruct *m = mv->U.MultiVars;
    EXPECT_EQ(m->GType, MVAR_POWER_TYPE);
    EXPECT_EQ(m->PType, CAGD_PT_E1_TYPE);
    // An order is the highest degree plus one: A^2 gives 3, and B gives 2.
    EXPECT_EQ(m->Orders[0], 3);
    EXPECT_EQ(m->Orders[1], 2);
    EXPECT_EQ(m->Lengths[0], 3);
    EXPECT_DOUBLE_EQ(Coef(mv.get(), {2, 0}), 1);
    EXPECT_DOUBLE_EQ(Coef(mv.get(), {1, 1}), 3);
    EXPECT_DOUBLE_EQ(Coef(mv.get(), {0, 0}), -1);
    EXPECT_DOUBLE_EQ(Coef(mv.get(), {1, 0}), 0);

    Obj nested = Make(2, "A - (B - 1)");
    ASSERT_NE(nested, nullptr);
    // The minus reaches into the parentheses: A - (B - 1) is A - B + 1.
    EXPECT_DOUBLE_EQ(Coef(nested.get(), {0, 1}), -1);
    EXPECT_DOUBLE_EQ(Coef(nested.get(), {0, 0}), 1);
    EXPECT_DOUBLE_EQ(Coef(nested.get(), {1, 0}), 1);

    // Lower case, long names by their first letter, constant denominators.
    Obj lower = Make(2, "ab*b/4 + -a*2;");
    ASSERT_NE(lower, nullptr) << (Reported.empty() ? "" : Reported[0]);
    EXPECT_DOUBLE_EQ(Coef(lower.get(), {1, 1}), 0.25);
    EXPECT_DOUBLE_EQ(Coef(lower.get(), {1, 0}), -2);
}

TEST_F(VornMVExplicit, DimensionRoundsHalfAwayFromZero)
{
    Obj three = Make(2.5, "C");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->U.MultiVars->Dim, 3);
    EXPECT_EQ(Make(2.4, "C"), nullptr);
    // One message in total also shows that the accepted call with 2.5 reported nothing.
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(Reported[0], "MVExplicit: Found variable larger than dimension");
}

TEST_F(VornMVExplicit, RefusedExpressions)
{
    // Products of sums are not expanded, so A*(B + 1) is refused although the nested sum A - (B -
    // 1) is accepted. A minus at the very start is refused too, while the one after + in the sum
    // test passes.
    struct Case {
        double Dim;
        const char *Text;
        const char *Message;
    } cases[] = {
        {1, "A*B", "MVExplicit: Found variable larger than dimension"},
        {1, "A^100", "Explicit: Invalid power expression"},
        {2, "A/B", "Explicit: Division by constants only"},
        {2, "A*(B + 1)", "Explicit: Unsupported expression type detected"},
        {2, "-A", "Explicit: Unsupported expression type detected"},
        {26, "SIN(A)", "Explicit: Unsupported expression type detected"},
        {2, "A == 1", "Explicit: Unsupported expression type detected"},
        {2, "A/0", "Explicit: Division by zero"},
        {2, "A + ", "MVExplicit: Wrong syntax in expression"},
        // Nothing after the first ";" may run later.
        {26, "A + 1; SYSTEM(\"touch x\")", "MVExplicit: Text after the expression's \";\" is not allowed"},
    };
    for (const Case &c : cases) {
        Reported.clear();
        EXPECT_EQ(Make(c.Dim, c.Text), nullptr) << c.Text;
        // This must stop the test on failure, since the next line reads the first element.
        ASSERT_EQ(Reported.size(), 1u) << c.Text;
        EXPECT_EQ(Reported[0], c.Message) << c.Text;
    }
}

TEST_F(VornMVExplicit, DeepNestingIsRefusedNotACrash)
{
    // A parser that recursed at each parenthesis without a limit could exhaust the stack here.
    std::string deep = std::string(100000, '(') + "A" + std::string(100000, ')');
    EXPECT_EQ(Make(1, deep.c_str()), nullptr);
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(Reported[0], "MVExplicit: Expression nested too deeply");
}

} // namespace
