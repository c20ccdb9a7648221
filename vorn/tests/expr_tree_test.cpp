// Expressions parsed into trees: precedence, functions, variables, and the
// errors of texts that are no expression.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "misc_expr.h"

namespace
{

struct ParserOwner {
    VornE2TParserStruct *P = VornE2TExpr2TreeInit();
    ~ParserOwner() { VornE2TExpr2TreeFree(P); }
};

TEST(VornE2T, ValuesFollowPrecedenceAndTheVariables)
{
    ParserOwner p;
    ASSERT_NE(p.P, nullptr);
    VornE2TSetParamValue(p.P, 2.0, 23); // x
    VornE2TSetParamValue(p.P, -3.0, 24); // y
    VornE2TSetParamValue(p.P, 0.5, 25); // z
    const struct {
        const char *Text;
        double Value;
    } cases[] = {
        {"1 + 2 * 3", 7.0},
        {"(1 + 2) * 3", 9.0},
        {"8 / 4 / 2", 1.0},          // left to right
        {"10 - 4 - 3", 3.0},
        {"2 ^ 3 ^ 2", 512.0},        // right to left
        {"-2 ^ 2", -4.0},            // the sign binds looser
        {"2 ^ -1", 0.5},
        {"x * y + z", -5.5},
        {"X*Y", -6.0},               // any case
        {"sqrt(x * 8)", 4.0},
        {"abs(y) + sign(y)", 2.0},
        {"sin(pi / 2) + cos(0)", 2.0},
        {"ln(exp(3))", 3.0},
        {"log(1000)", 3.0},
        {"floor(-z) + ceil(z)", 0.0},
        {"atan(1) * 4", M_PI},
        {"1.5e1 + .5", 15.5},
        {"--x", 2.0},
        {"a", 0.0},                  // variables start at 0
    };
    for (const auto &c : cases) {
        VornE2TExprNodeStruct *t = VornE2TExpr2Tree(p.P, c.Text);
        ASSERT_NE(t, nullptr) << c.Text << " error " << VornE2TParseError(p.P);
        EXPECT_EQ(VornE2TParseError(p.P), VORN_E2T_NO_ERROR);
        EXPECT_NEAR(VornE2TEvalTree(p.P, t), c.Value, 1e-12) << c.Text;
        VornE2TFreeTree(t);
    }
    // A tree reads the variables when it is evaluated.
    VornE2TExprNodeStruct *t = VornE2TExpr2Tree(p.P, "x + 1");
    VornE2TSetParamValue(p.P, 10.0, 23);
    EXPECT_EQ(VornE2TEvalTree(p.P, t), 11.0);
    VornE2TFreeTree(t);
    EXPECT_FALSE(VornE2TSetParamValue(p.P, 1.0, 26));
    t = VornE2TExpr2Tree(p.P, "1/0");
    EXPECT_TRUE(std::isinf(VornE2TEvalTree(p.P, t)));
    VornE2TFreeTree(t);
}

TEST(VornE2T, TextsThatAreNoExpressionSayWhy)
{
    ParserOwner p;
    const struct {
        std::string Text;
        int Error;
    } cases[] = {
        {"(1 + 2", VORN_E2T_ERR_PARENTHESIS},
        {"1 + 2)", VORN_E2T_ERR_PARENTHESIS},
        {"foo(1)", VORN_E2T_ERR_UNKNOWN_NAME},
        {"xy", VORN_E2T_ERR_UNKNOWN_NAME},     // names are one letter
        {"1 + $", VORN_E2T_ERR_BAD_CHARACTER},
        {"1 +", VORN_E2T_ERR_MISSING_OPERAND},
        {"* 2", VORN_E2T_ERR_MISSING_OPERAND},
        {"sin 2", VORN_E2T_ERR_MISSING_OPERAND},
        {"2 3", VORN_E2T_ERR_TRAILING},
        {"", VORN_E2T_ERR_EMPTY},
        {"   ", VORN_E2T_ERR_EMPTY},
        {std::string(300, '(') + "1" + std::string(300, ')'), VORN_E2T_ERR_TOO_DEEP},
        {std::string(300, '-') + "1", VORN_E2T_ERR_TOO_DEEP},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VornE2TExpr2Tree(p.P, c.Text.c_str()), nullptr) << c.Text;
        EXPECT_EQ(VornE2TParseError(p.P), c.Error) << c.Text;
    }
    // A long chain is refused rather than recursed through.
    std::string chain = "1";
    for (int i = 0; i < 20000; ++i)
        chain += "+1";
    EXPECT_EQ(VornE2TExpr2Tree(p.P, chain.c_str()), nullptr);
    EXPECT_EQ(VornE2TParseError(p.P), VORN_E2T_ERR_TOO_DEEP);
    // A good parse clears the error; a null text or parser is handled.
    VornE2TExprNodeStruct *t = VornE2TExpr2Tree(p.P, "1");
    EXPECT_EQ(VornE2TParseError(p.P), VORN_E2T_NO_ERROR);
    VornE2TFreeTree(t);
    EXPECT_EQ(VornE2TExpr2Tree(p.P, nullptr), nullptr);
    EXPECT_EQ(VornE2TParseError(p.P), VORN_E2T_ERR_EMPTY);
    EXPECT_EQ(VornE2TExpr2Tree(nullptr, "1"), nullptr);
    EXPECT_EQ(VornE2TEvalTree(nullptr, nullptr), 0.0);
}

} // namespace
