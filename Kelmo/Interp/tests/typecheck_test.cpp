// The static type check: what passes, and each error with its code and text.
#include <gtest/gtest.h>

#include "FrontEndTestSupport.h"
#include "VornInptTypeCheck.h"

namespace {

// Only the mask leaves Check(); the error code and token text are read afterwards from the
// interpreter's shared state. The table-driven tests therefore clear the errors before each input,
// or a code left by one row could be taken for the next row's.
class TypeCheck : public FrontEndTest {
  protected:
    // Parses and checks one statement; the pending evaluation error and token
    // text stay for the test to read.
    static VornParamTypeMask Check(const std::string &Text)
    {
        TreePtr Tree = Parse(Text);
        // EXPECT rather than ASSERT, because a gtest ASSERT returns void and cannot stand in a
        // function with a result. The null test below ends the check by hand, and the failure is
        // already recorded whatever mask is compared later.
        EXPECT_NE(Tree, nullptr) << Text << " parse error " << InptPrsrGetParseError();
        if (Tree == nullptr)
            return 0;
        return InptPrsrTypeCheck(Tree.get(), VORN_CHECK_STATEMENT);
    }
};

} // namespace

// A lone assignment has the mask of its right side, so "x = 5;" is numeric, while statements
// joined by ":" give TYPE_MASK_NONE even where both parts have values. Procedure calls and
// function definitions give TYPE_MASK_NONE too.
TEST_F(TypeCheck, StatementsThatPass)
{
    const struct {
        const char *Input;
        VornParamTypeMask Mask;
    } Cases[] = {
        {"x = 5;", TYPE_MASK_NUMERIC},
        {"x = 5: y = x + 1;", TYPE_MASK_NONE}, // x is marked before y reads it
        {"s = \"a\";", TYPE_MASK_STRING},
        {"sin(1) + 2;", TYPE_MASK_NUMERIC},
        {"p = point(1, 2, 3);", TYPE_MASK_POINT},
        {"1 < 2;", TYPE_MASK_NUMERIC},
        {"!(1 && 0 || 1);", TYPE_MASK_NUMERIC},
        {"save(\"a\", 1);", TYPE_MASK_NONE},
        {"save(\"a\", 1): save(\"b\", 2);", TYPE_MASK_NONE},
        {"if(1, save(\"a\", 1), save(\"b\", 2));", TYPE_MASK_NONE},
        {"for(i = 1, 1, 3, save(\"a\", i));", TYPE_MASK_NONE},
        {"l = list(1, \"a\", nil());", TYPE_MASK_LIST},
        {"f = function(a): return = a;", TYPE_MASK_NONE},
        {"nil();", TYPE_MASK_LIST},
    };
    for (const auto &Case : Cases) {
        InptPrsrClearErrors();
        EXPECT_EQ(Check(Case.Input), Case.Mask) << Case.Input;
        EXPECT_EQ(InptEvalGetEvalError(), 0) << Case.Input << ": " << VornInterpTokenText();
    }
    // The variables assigned above passed because they were marked.
    EXPECT_NE(VornDBFindObject("X")->Tags & VORN_OBJ_TO_BE_ASSIGNED_TAG, 0);
}

// A wrong argument count names the declared count first: "sin(1, 2);" gives code 21 and "1
// expected ..., 2 found".
TEST_F(TypeCheck, ErrorsWithTheirCodesAndTexts)
{
    // TextStart is only the beginning of the token text, so a row need not spell out the rest,
    // such as further digits after "const: 3.14159".
    const struct {
        const char *Input;
        int Code;
        const char *TextStart;
    } Cases[] = {
        {"y = z + 1;", 18, "Object = Z, Type 0"},
        {"sin(1, 2);", 21, "1 expected in function \"SIN\", 2 found"},
        {"sparabolc(1, 2, 3, 4, 5, 6);", 21, "5 expected in function \"SPARABOLC\", 6 found"},
        {"sin(\"a\");", 15, "Func SIN, parameter 1"},
        {"point(1, \"a\", 3);", 15, "Func POINT, parameter 2"},
        {"sin(w);", 18, "Object = W, Type 0"},
        {"x = save(\"a\", 1);", 15, "Procedure \"SAVE\",\n\tExpression: SAVE(\"a\",1)"},
        {"while(1, save(\"a\", 1));", 15, "Procedure \"SAVE\""},
        {"pi = 3;", 16, "const: 3.14159"},
        {"sin(1) = 3;", 16, "SIN(1)"},
        {"(1, 2);", 12, "Token \",\""},
        {"\"a\" ^ point(1, 2, 3);", 15, "Operator \"^\""},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Input);
        InptPrsrClearErrors();
        EXPECT_EQ(Check(Case.Input), TYPE_MASK_ERROR);
        EXPECT_EQ(InptEvalGetEvalError(), Case.Code);
        // rfind with position 0 can match only at the start, so this is a "begins with" test; any
        // other text gives npos.
        EXPECT_EQ(VornInterpTokenText().rfind(Case.TextStart, 0), 0u) << VornInterpTokenText();
        const std::string Message = VornEvalErrorMessage(Case.Code, VornInterpTokenText());
        EXPECT_NE(Message.find(VornInterpTokenText()), std::string::npos) << Message;
    }
}

// These inputs give the error mask but leave the code at 0, so a caller must test the mask: the
// code alone would look like success.
TEST_F(TypeCheck, LogicalOperatorsAndDefinitionsFailSilently)
{
    for (const char *Input : {"1 && \"s\";", "!\"s\";", "\"s\" || 0;",
                              "1 = function(a): 3;"}) {
        InptPrsrClearErrors();
        EXPECT_EQ(Check(Input), TYPE_MASK_ERROR) << Input;
        EXPECT_EQ(InptEvalGetEvalError(), 0) << Input;
    }
}

// GOOD passes as an argument of sin because its target is a number. BAD can be made and linked
// although MISSING does not exist; the check is what reports it, with code 34 and the instance's
// own name, not the target's.
TEST_F(TypeCheck, InstancesAreFollowedToTheirObject)
{
    VornHmgnMatType Unit = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    VPObjectStruct *Target = VPGenNUMValObject(1.0);
    VPSetObjectName(Target, "TARGET");
    VornDBLinkObject(Target);
    VPFreeObject(Target); // the data base keeps it
    VPObjectStruct *Good = VPGenINSTNCObject("TARGET", Unit);
    VPSetObjectName(Good, "GOOD");
    VornDBLinkObject(Good);
    VPFreeObject(Good);
    VPObjectStruct *Bad = VPGenINSTNCObject("MISSING", Unit);
    VPSetObjectName(Bad, "BAD");
    VornDBLinkObject(Bad);
    VPFreeObject(Bad);

    EXPECT_EQ(Check("sin(good);"), TYPE_MASK_NUMERIC);
    EXPECT_EQ(Check("x = bad;"), TYPE_MASK_ERROR);
    EXPECT_EQ(InptEvalGetEvalError(), 34);
    EXPECT_EQ(VornInterpTokenText(), "BAD");
}
