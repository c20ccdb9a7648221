// The kit's rows: the table row the program reads is made from the
// parameter rows at compile time, and a default that does not fit its
// parameter's type is named.
#include <string>

#include <gtest/gtest.h>

#include "VrnMdlrKitRows.h"

namespace
{

void Nothing(VrnMdlrFuncInfoStruct *) {}

constexpr VrnMdlrParam kParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "The name."},
    {VRN_MDLR_NUMERIC_EXPR, "Radius", "The radius.", 2.5},
    {VRN_MDLR_BOOLEAN_EXPR, "Closed", "Closed or not.", true},
};

constexpr VrnMdlrRowStyle kStyle{VRN_MDLR_FLAG_UPDATE, VRN_MDLR_CURVE_EXPR};

// clang-format off
constexpr VrnMdlrKitRow kRow = VrnMdlrRow(kStyle, "VRN_MDLR_ROW", "Row",
                                          "tip",
                                          nullptr, Nothing, "Made", kParams,
                                          "help");
// clang-format on

// The count and the parallel arrays come from the rows, in order; the
// group's style gives the flags and the result type, and each of the row's
// own words lands in its own field.
static_assert(kRow.Row.NumParams == 3);
static_assert(kRow.Row.ParamObjType[1] == VRN_MDLR_NUMERIC_EXPR);
static_assert(kRow.Row.ParamObjType[2] == VRN_MDLR_BOOLEAN_EXPR);
static_assert(kRow.Row.ParamObjType[3] == 0);
static_assert(kRow.Row.ParamName[2][0] == 'C');
static_assert(kRow.Row.ParamHelp[1][4] == 'r');
static_assert(kRow.Row.Flags == VRN_MDLR_FLAG_UPDATE &&
              kRow.Row.ResultObjType == VRN_MDLR_CURVE_EXPR);
static_assert(kRow.Row.StrId[9] == 'R' && kRow.Row.MenuLabel[0] == 'R' &&
              kRow.Row.ToolTip[0] == 't' && kRow.Row.Help[0] == 'h' &&
              kRow.Row.DefaultName[0] == 'M' && kRow.Row.ModelingFunc == Nothing);
static_assert(kRow.Params == kParams);

// A row without parameters has none and no parameter rows; an empty style
// gives no flags and no result.
constexpr VrnMdlrKitRow kBare =
    VrnMdlrRow({}, "VRN_MDLR_NONE", "None", "", nullptr, Nothing, nullptr, VrnMdlrNoParams, "");
static_assert(kBare.Row.NumParams == 0 && kBare.Params == nullptr);
static_assert(kBare.Row.Flags == 0 && kBare.Row.ResultObjType == VRN_MDLR_NO_EXPR &&
              kBare.Row.DefaultName == nullptr);

TEST(KitRowsTest, DefaultsThatDoNotFitTheirTypeAreNamed)
{
    struct Case {
        VrnMdlrParam Param;
        const char *Fault; // "" when it fits
    };
    const Case cases[] = {
        {{VRN_MDLR_NUMERIC_EXPR, "n", "", 1.5}, ""},
        {{VRN_MDLR_NUMERIC_EXPR, "n", "", 2}, "an integer default on a parameter that is not an integer"},
        {{VRN_MDLR_NUMERIC_EXPR, "n", "", "x"}, "a text default on a parameter that is not a text"},
        {{VRN_MDLR_INTEGER_EXPR, "i", "", 3}, ""},
        {{VRN_MDLR_SRF_DIR_EXPR, "d", "", 1}, ""},
        {{VRN_MDLR_INTEGER_EXPR, "i", "", 3.5}, "a number default on a parameter that is not a number"},
        {{VRN_MDLR_BOOLEAN_EXPR, "b", "", false}, ""},
        {{VRN_MDLR_BOOLEAN_EXPR, "b", "", 1}, "an integer default on a parameter that is not an integer"},
        {{VRN_MDLR_NUMERIC_EXPR, "n", "", true}, "a boolean default on a parameter that is not a check box"},
        {{VRN_MDLR_STRING_EXPR, "s", "", "text"}, ""},
        {{VRN_MDLR_UNICODE_STRING_EXPR, "u", "", "wide"}, ""},
        {{VRN_MDLR_FILENAME_EXPR | VRN_MDLR_STRING_EXPR, "f", "", "a.vtd"}, ""},
        {{VRN_MDLR_STRING_EXPR, "s", "", static_cast<const char *>(nullptr)}, "a null text default"},
        {{VRN_MDLR_SELECT_EXPR, "c", "", VrnMdlrChoices{"A;B;C", 2}}, ""},
        {{VRN_MDLR_SELECT_EXPR, "c", "", VrnMdlrChoices{"A;B;C", 3}}, "the chosen item is not one of the choices"},
        {{VRN_MDLR_SELECT_EXPR, "c", "", VrnMdlrChoices{"A;B;", 2}}, "the chosen item is not one of the choices"},
        {{VRN_MDLR_SELECT_EXPR, "c", "", VrnMdlrChoices{"A", -1}}, "the chosen item is not one of the choices"},
        {{VRN_MDLR_HIERARCHY_SELECT_EXPR, "h", "", VrnMdlrChoices{nullptr, 0}}, ""},
        {{VRN_MDLR_INTEGER_EXPR, "i", "", VrnMdlrChoices{"A;B", 0}}, "a choice default on a parameter that is not a choice"},
        {{VRN_MDLR_CURVE_EXPR, "o", ""}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(std::string(VrnMdlrDefaultFault(c.Param)), c.Fault) << c.Param.Name;
}

} // namespace
