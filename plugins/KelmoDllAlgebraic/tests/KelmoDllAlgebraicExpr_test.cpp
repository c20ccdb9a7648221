// The field language of "Set Axes" on its own: values, precedence, errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KelmoDllAlgebraicExpr.h"

namespace
{

// Checks the expression parser through tables of texts. A text goes to VrnMdlrExprParseText, which
// yields a tree and error 0, or null and an error code. VrnMdlrExprEval then computes the value
// from the tree and the global VrnMdlrExprVariables, and VrnMdlrExprFree releases the tree. The
// token test goes below the parser and calls VrnMdlrExprGetToken directly, after
// VrnMdlrExprResetState.
struct ValueCase {
    const char *Text;
    double Expected;
};

class ExprValueTest : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ExprValueTest, EvaluatesWithThePrecedenceAndAssociativityOfTheLanguage)
{
    // The variables are global and outlive a test, so they are cleared first; the "Q" row relies
    // on reading 0. The index is the letter's distance from 'A', so U is entry 20.
    for (double &v : VrnMdlrExprVariables)
        v = 0;
    VrnMdlrExprVariables['U' - 'A'] = 0.5;
    VrnMdlrExprVariables['X' - 'A'] = 3;
    // Starts at a value other than 0, so the check below shows that a successful parse writes the
    // 0 itself.
    int error = -1;
    VrnMdlrExprNodeStruct *tree = VrnMdlrExprParseText(GetParam().Text, &error);
    ASSERT_NE(tree, nullptr) << GetParam().Text << " error " << error;
    EXPECT_EQ(error, 0);
    EXPECT_NEAR(VrnMdlrExprEval(tree), GetParam().Expected, 1e-12) << GetParam().Text;
    VrnMdlrExprFree(tree);
}

// Expected values tell the groupings apart: "10-4-3" is (10-4)-3 = 3, where grouping to the right
// would give 9, and "8/2/2" is 2 rather than 8. "u*2" is 0.5 * 2 = 1, so a lower-case letter reads
// the same variable as its capital.
INSTANTIATE_TEST_SUITE_P(
    Table, ExprValueTest,
    ::testing::Values(ValueCase{"2^3^2", 64},              // "^" associates to the left
                      ValueCase{"-2^2", 4},                // negation binds tightest
                      ValueCase{"8/2/2", 2}, ValueCase{"1+2*3", 7}, ValueCase{"10-4-3", 3},
                      ValueCase{"(1+2)*3", 9}, ValueCase{"2*-3", -6}, ValueCase{"-(1-4)", 3},
                      ValueCase{"SIN(X)", std::sin(3.0)}, ValueCase{"sqrt(16)+sqr(3)", 13},
                      ValueCase{"ARC COS(1)", 0}, ValueCase{"arctan(1)*4", 4 * std::atan(1.0)},
                      ValueCase{"abs(-2.5)", 2.5}, ValueCase{"log(1000)", 3},
                      ValueCase{"ln(exp(2))", 2}, ValueCase{"COS(X)", std::cos(3.0)},
                      ValueCase{"arcsin(1)", 2 * std::atan(1.0)},
                      ValueCase{"tan(1)", std::sin(1.0) / std::cos(1.0)},
                      ValueCase{"u*2", 1}, ValueCase{"Q", 0}, ValueCase{" 1.5\t* 2 ", 3},
                      ValueCase{"1.2.3", 1.2}));

struct ErrorCase {
    std::string Text;
    int Error;
};

class ExprErrorTest : public ::testing::TestWithParam<ErrorCase>
{
};

// Every malformed text ends (no endless reduction) with its error and no tree.
TEST_P(ExprErrorTest, RefusesWithItsErrorCode)
{
    int error = 0;
    EXPECT_EQ(VrnMdlrExprParseText(GetParam().Text.c_str(), &error), nullptr);
    EXPECT_EQ(error, GetParam().Error) << GetParam().Text;
}

// Code 7 covers operands that touch without an operator, so "2X" is no product, and functions
// without parentheses. One unmatched parenthesis gives 2, but 120 nested ones give 6.
INSTANTIATE_TEST_SUITE_P(
    Table, ExprErrorTest,
    ::testing::Values(ErrorCase{"SIN X", 7}, ErrorCase{"2X", 7}, ErrorCase{"X(Y)+Z", 7},
                      ErrorCase{"(X", 2}, ErrorCase{")", 2}, ErrorCase{"X)", 2},
                      ErrorCase{"+", 9}, ErrorCase{"FOO", 1}, ErrorCase{"TE", 1},
                      ErrorCase{"ARCX", 1}, ErrorCase{"1 $ 2", 1}, ErrorCase{"", 5},
                      ErrorCase{"1+", 7}, ErrorCase{"COSX", 7}, ErrorCase{std::string(255, '1'), 1},
                      ErrorCase{std::string(120, '('), 6}));

TEST(ExprNumbers, TheLongestNumberThatFitsIsRead)
{
    // One digit fewer than the 255 refused above. The value is about 1.1e253, well inside the
    // range of a double.
    const std::string digits(254, '1');
    int error = -1;
    VrnMdlrExprNodeStruct *tree = VrnMdlrExprParseText(digits.c_str(), &error);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_GT(VrnMdlrExprEval(tree), 1e253);
    VrnMdlrExprFree(tree);
}

TEST(ExprNumbers, DomainErrorsGiveTheLibrarysInfinitiesAndNaNs)
{
    // These texts parse normally; the failure shows only in the evaluated value. Infinite selects
    // between infinity of either sign and NaN, and both checks run for each row.
    const struct {
        const char *Text;
        bool Infinite;
    } cases[] = {{"1/0", true}, {"-1/0", true}, {"sqrt(-1)", false}, {"ln(-1)", false}};
    for (const auto &c : cases) {
        VrnMdlrExprNodeStruct *tree = VrnMdlrExprParseText(c.Text);
        ASSERT_NE(tree, nullptr) << c.Text;
        const double v = VrnMdlrExprEval(tree);
        EXPECT_EQ(std::isinf(v), c.Infinite) << c.Text;
        EXPECT_EQ(std::isnan(v), !c.Infinite) << c.Text;
        VrnMdlrExprFree(tree);
    }
}

TEST(ExprTokens, MinusIsNegationOnlyWhereNoOperandPrecedes)
{
    const struct {
        const char *Text;
        int Tokens[4];
    } cases[] = {
        {"-1", {VRN_MDLR_EXPR_NEGATE, VRN_MDLR_EXPR_NUMBER, VRN_MDLR_EXPR_END}},
        {"X-1", {VRN_MDLR_EXPR_VARIABLE, VRN_MDLR_EXPR_MINUS, VRN_MDLR_EXPR_NUMBER}},
        {")-(", {VRN_MDLR_EXPR_CLOSE_PAREN, VRN_MDLR_EXPR_MINUS, VRN_MDLR_EXPR_OPEN_PAREN}},
        {"(-", {VRN_MDLR_EXPR_OPEN_PAREN, VRN_MDLR_EXPR_NEGATE, VRN_MDLR_EXPR_END}},
        {"*-", {VRN_MDLR_EXPR_MULT, VRN_MDLR_EXPR_NEGATE, VRN_MDLR_EXPR_END}},
        {"SQRTSQR", {VRN_MDLR_EXPR_SQRT, VRN_MDLR_EXPR_SQR, VRN_MDLR_EXPR_END}},
    };
    for (const auto &c : cases) {
        // State and position start afresh for each text, so no row depends on the one before. From
        // there pos carries the reading place from one call to the next.
        VrnMdlrExprResetState();
        int pos = 0;
        double value = 0;
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(VrnMdlrExprGetToken(c.Text, &pos, &value), c.Tokens[k])
                << c.Text << " token " << k;
    }
}

} // namespace
