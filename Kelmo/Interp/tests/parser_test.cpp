// The parser: precedence and associativity seen through the printed tree,
// tree shapes, every parse error with its message, deep nesting, and the tree
// operations.
#include <gtest/gtest.h>

#include "FrontEndTestSupport.h"
#include "VornInptLexer.h"
#include "VornParamTypes.h"

namespace {

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class Parser : public FrontEndTest {};

} // namespace

// The printer writes parentheses only where the grouping needs them, so the text reveals the tree:
// "a - b - c" comes back bare because it groups to the left, and "a - (b - c)" keeps its pair.
// Names come back in upper case and blanks are dropped.
TEST_F(Parser, PrintBackShowsPrecedenceAndAssociativity)
{
    const struct {
        const char *Input;
        const char *Printed;
    } Cases[] = {
        {"a - b - c;", "A-B-C"},
        {"a - (b - c);", "A-(B-C)"},
        {"a ^ b ^ c;", "A^B^C"},
        {"a ^ (b ^ c);", "A^(B^C)"},
        {"x = 1 == 2;", "X=1==2"},
        {"(a == b) == c;", "(A==B)==C"},
        {"x = -a ^ 2;", "X=(-A)^2"},
        {"a ^ -2;", "A^(-2)"},
        {"x = -(a + b);", "X=(-(A+B))"},
        {"a + b * c;", "A+B*C"},
        {"(a + b) * c;", "(A+B)*C"},
        {"a / (b / c);", "A/(B/C)"},
        {"a * (b / c);", "A*(B/C)"},
        {"a = b = c;", "A=B=C"},
        {"a && b || c;", "A&&B||C"},
        {"(a < b) + 1;", "(A<B)+1"},
        {"!a;", "!A"},
        {"x = sin(y) + list(1, \"s\", 2.5);", "X=SIN(Y)+LIST(1,\"s\",2.5)"},
        {"nil();", "NIL()"},
        {"a = b: c = d;", "A=B:C=D"},
        {"((((a))));", "A"},
    };
    // Printed forms lack the closing ";", which is added before they are parsed again.
    for (const auto &Case : Cases) {
        TreePtr Tree = Parse(Case.Input);
        ASSERT_NE(Tree, nullptr) << Case.Input << " error " << InptPrsrGetParseError();
        EXPECT_EQ(InptPrsrPrintTree(Tree.get()), Case.Printed) << Case.Input;
        // The printed text means what the tree meant: it parses back to itself.
        TreePtr Again = Parse(std::string(Case.Printed) + ";");
        ASSERT_NE(Again, nullptr) << Case.Printed;
        EXPECT_EQ(InptPrsrPrintTree(Again.get()), Case.Printed);
    }
}

TEST_F(Parser, TreeShapes)
{
    TreePtr Assign = Parse("a = b = c;");
    ASSERT_NE(Assign, nullptr);
    EXPECT_EQ(Assign->Kind, VORN_TKN_EQUAL);
    EXPECT_EQ(Assign->RightArg->Kind, VORN_TKN_EQUAL); // c to b first, then b to a

    // The tree is a && (b || c), with the "||" node on the right. This is not the rule of C, where
    // "&&" binds tighter.
    TreePtr Logic = Parse("a && b || c;");
    ASSERT_NE(Logic, nullptr);
    EXPECT_EQ(Logic->Kind, VORN_TKN_BOOL_AND);
    EXPECT_EQ(Logic->RightArg->Kind, VORN_TKN_BOOL_OR);

    // The sign belongs to the base: with a = 3 the value is (-3)^2 = 9, not -9.
    TreePtr Power = Parse("x = -a ^ 2;");
    ASSERT_NE(Power, nullptr);
    EXPECT_EQ(Power->RightArg->Kind, VORN_TKN_POWER);
    EXPECT_EQ(Power->RightArg->LeftArg->Kind, VORN_TKN_UNARY_MINUS);

    // Arguments hang on RightArg as a chain leaning to the right: 1 and a comma node, which holds
    // 2 and 3. Three arguments therefore need two comma nodes, and the last one is no comma but
    // the argument itself.
    TreePtr Three = Parse("point(1, 2, 3);");
    ASSERT_NE(Three, nullptr);
    EXPECT_EQ(Three->Kind, VORN_TKN_POINT);
    EXPECT_EQ(InptPrsrCountArgs(Three.get()), 3);
    EXPECT_EQ(Three->RightArg->Kind, VORN_TKN_COMMA);
    EXPECT_EQ(Three->RightArg->RightArg->Kind, VORN_TKN_COMMA);
    EXPECT_EQ(Three->RightArg->RightArg->RightArg->Kind, VORN_TKN_NUMBER);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(InptPrsrGetArg(Three.get(), k, 3)->ValueObj->U.R, k + 1.0);

    // A single argument has no comma node, so code that walks arguments must accept a bare value
    // on RightArg.
    TreePtr One = Parse("sin(1);");
    ASSERT_NE(One, nullptr);
    EXPECT_EQ(One->RightArg->Kind, VORN_TKN_NUMBER);
    EXPECT_EQ(InptPrsrCountArgs(One.get()), 1);

    // A parenthesised comma list outside a call is a comma node (the type
    // check refuses it).
    TreePtr Pair = Parse("(1, 2);");
    ASSERT_NE(Pair, nullptr);
    EXPECT_EQ(Pair->Kind, VORN_TKN_COMMA);
}

TEST_F(Parser, EveryParseErrorWithItsMessage)
{
    const struct {
        const char *Input;
        int Code;
        const char *Message; // "" when the text carries the whole expression
    } Cases[] = {
        {";", 1, "Wrong syntax"},
        {"1 (2);", 1, "Wrong syntax"},
        {"a b;", 3, ""},
        {"*;", 2, ""},
        {"a = (+);", 2, ""},
        {"a +;", 3, ""},
        {"sin 3;", 3, ""},
        {"- a;", 3, ""},
        {"a !b;", 4, ""},
        {"(a b);", 3, ""}, // two operands meet before ")" is reached
        {"a);", 6, "Parenthesis mismatch"},
        {"(a;", 6, "Parenthesis mismatch"},
        {"();", 6, "Parenthesis mismatch"},
        {"a $ b;", 7, "Undefined token"},
        {"x(1);", 8, "Undefined function"},
        {"sin();", 9, "Parameters expected in func"},
        {"nil(1);", 10, "No Parameters expected in func"},
        {"exit(1);", 10, "No Parameters expected in func"},
        {"\"a\x01\";", 11, "String too long"},
    };
    // An empty Message is found in every text, so those rows check only the code.
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Input);
        TreePtr Tree = Parse(Case.Input);
        EXPECT_EQ(Tree, nullptr);
        EXPECT_EQ(InptPrsrGetParseError(), Case.Code);
        // Read before the errors are cleared, since the message is made from the code together
        // with the token text of this failure.
        const std::string Message = VornParseErrorMessage(Case.Code, VornInterpTokenText());
        EXPECT_NE(Message.find(Case.Message), std::string::npos) << Message;
        // Keeps the error of one row from reaching the next.
        InptPrsrClearErrors();
    }
}

TEST_F(Parser, ErrorTextsNameTheOffendingToken)
{
    EXPECT_EQ(Parse("x(1);"), nullptr);
    // An undefined function is reported by its name alone, in upper case, while the missing
    // parameters below also bring the whole expression.
    EXPECT_EQ(VornInterpTokenText(), "X");

    EXPECT_EQ(Parse("sin();"), nullptr);
    EXPECT_EQ(VornInterpTokenText(), "\"SIN\",\n\tExpression: SIN()");

    EXPECT_EQ(Parse("a !b;"), nullptr);
    // rfind with position 0 tests whether the text begins with the phrase; what follows it is left
    // open.
    EXPECT_EQ(VornInterpTokenText().rfind("Found Operator \"!\"", 0), 0u) << VornInterpTokenText();

    EXPECT_EQ(Parse("- a;"), nullptr);
    EXPECT_EQ(InptPrsrGetParseError(), 3);
    EXPECT_EQ(VornInterpTokenText().rfind("Found \"-\"", 0), 0u) << VornInterpTokenText();
}

TEST_F(Parser, NestingThousandsDeep)
{
    const int Depth = 5000;
    // Parentheses alone leave no nodes, so this loads only the parser's own stack and the tree
    // stays as small as that of "x = 1".
    TreePtr Plain = Parse("x = " + std::string(Depth, '(') + "1" + std::string(Depth, ')') + ";");
    ASSERT_NE(Plain, nullptr) << InptPrsrGetParseError();
    EXPECT_EQ(InptPrsrPrintTree(Plain.get()), "X=1");

    // Here each "1-(" adds a minus node on the right of the one before, so the tree itself is
    // thousands of levels deep. Copying and printing have to cope with that as well as parsing.
    std::string Sums;
    for (int i = 0; i < Depth; ++i)
        Sums += "1-(";
    TreePtr Deep = Parse("y = " + Sums + "1" + std::string(Depth, ')') + ";");
    ASSERT_NE(Deep, nullptr) << InptPrsrGetParseError();
    TreePtr Copy(InptPrsrCopyTree(Deep.get()));
    EXPECT_EQ(InptPrsrPrintTree(Copy.get(), 1000000), InptPrsrPrintTree(Deep.get(), 1000000));

    // Deeper than any walk may go: refused, not a stack overflow.
    TreePtr TooDeep = Parse("z = " + std::string(VORN_PRSR_MAX_TREE_HEIGHT + 10, '!') + "1;");
    // Each "!" adds one level of height, so this input passes the limit by at least ten.
    EXPECT_EQ(TooDeep, nullptr);
    EXPECT_EQ(InptPrsrGetParseError(), IP_ERR_STACK_OVERFLOW);
}

TEST_F(Parser, NamesShareTheDataBaseObject)
{
    TreePtr Tree = Parse("abc = abc + 1;");
    ASSERT_NE(Tree, nullptr);
    VPObjectStruct *Var = VornDBFindObject("ABC");
    ASSERT_NE(Var, nullptr);
    EXPECT_EQ(Tree->LeftArg->ValueObj, Var);
    EXPECT_EQ(Tree->RightArg->LeftArg->ValueObj, Var);
    EXPECT_EQ(Var->Count, 2); // the data base and two leaves
    // The count of 2 came from the two leaves: once the tree is gone it is 0, yet the object stays
    // alive in the data base, so Var can still be read.
    Tree.reset();
    EXPECT_EQ(Var->Count, 0);
}

TEST_F(Parser, CopyMarkAndRebind)
{
    TreePtr Tree = Parse("q = r + \"s\" * 2;");
    ASSERT_NE(Tree, nullptr);
    // The nodes are copied, the objects at the leaves are not: both trees point to the same R.
    TreePtr Copy(InptPrsrCopyTree(Tree.get()));
    EXPECT_EQ(InptPrsrPrintTree(Copy.get()), "Q=R+\"s\"*2");
    VPObjectStruct *R = VornDBFindObject("R");
    EXPECT_EQ(Copy->RightArg->LeftArg->ValueObj, R); // leaves share their objects
    // The root is an operator and holds no value object of its own.
    EXPECT_EQ(Copy->ValueObj, nullptr);

    // Marks the variables on both sides: R, which is only read, gets the tag as well as the target
    // Q.
    InptPrsrMarkToBeAssigned(Tree.get());
    EXPECT_NE(R->Tags & VORN_OBJ_TO_BE_ASSIGNED_TAG, 0);
    EXPECT_NE(VornDBFindObject("Q")->Tags & VORN_OBJ_TO_BE_ASSIGNED_TAG, 0);

    // Rebinding goes by name, so Fresh must be called R before the call. Its count becomes 1
    // because R occurs once in the copy.
    VPObjectStruct *Fresh = VPGenNUMValObject(7.0);
    VPSetObjectName(Fresh, "R");
    RebindVariable(Copy.get(), Fresh);
    EXPECT_EQ(Copy->RightArg->LeftArg->ValueObj, Fresh);
    EXPECT_EQ(Fresh->Count, 1);
    EXPECT_EQ(InptPrsrPrintTree(Copy.get()), "Q=R+\"s\"*2");
    // The copy has to go first, since its leaf still refers to Fresh. The count of 0 shows that
    // nothing holds the object when it is freed.
    Copy.reset();
    EXPECT_EQ(Fresh->Count, 0);
    VPFreeObject(Fresh);
}
