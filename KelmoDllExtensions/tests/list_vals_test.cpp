// The value holder of table parameters and the growable list.
#include <functional>

#include <gtest/gtest.h>

#include "KelmoDllExtensions.h"

namespace
{

// Checks the table holder by kind: string tables through insert, delete and reset, then number,
// point and control point tables through their typed accessors, and last the refusals. Strings
// turns a table into a vector so that a whole state compares at once, with "(null)" for an unset
// entry because a std::string cannot be built from null. The refusal test swaps the library's
// fatal error handler for Capture, which gathers the texts in gReported, and puts the former
// handler back at the end.
std::vector<std::string> Strings(const KelmoMdlrDllListValsClass &List)
{
    std::vector<std::string> texts;
    for (int i = 0; i < List.GetLength(); i++)
        texts.emplace_back(List.GetString(i) != nullptr ? List.GetString(i) : "(null)");
    return texts;
}

TEST(ListValsTest, StringTableInsertsDeletesAndResetsItsOwnCopies)
{
    KelmoMdlrDllListValsClass names(0x80040, 0);
    std::string text = "c1";
    EXPECT_TRUE(names.Insert(0, text.c_str()));
    text = "changed"; // the holder keeps its own copy
    EXPECT_TRUE(names.Insert(1, "c3"));
    EXPECT_TRUE(names.Insert(1, "c2"));
    // With three items the index 5 leaves a gap and is refused; the comparison below shows the
    // table unchanged.
    EXPECT_FALSE(names.Insert(5, "out of range"));
    EXPECT_EQ(Strings(names), (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_TRUE(names.Delete(0));
    // Two items remain after the first delete, so index 2 is already past the end.
    EXPECT_FALSE(names.Delete(2));
    EXPECT_TRUE(names.SetString(1, "c4"));
    EXPECT_EQ(Strings(names), (std::vector<std::string>{"c2", "c4"}));

    names.Reset(3, VRN_MDLR_NO_EXPR);
    // Resetting with VRN_MDLR_NO_EXPR changes the length and keeps the table's type.
    EXPECT_EQ(names.GetType(), 0x80040u);
    EXPECT_EQ(Strings(names), (std::vector<std::string>{"(null)", "(null)", "(null)"}));
    names.Reset(0, VRN_MDLR_NO_EXPR);
    EXPECT_EQ(names.GetLength(), 0);
}

TEST(ListValsTest, NumberPointAndControlPointTablesHoldTheirItems)
{
    KelmoMdlrDllListValsClass numbers(VRN_MDLR_NUMERIC_TABLE_EXPR, 2);
    // Items of a table created with a length start at zero.
    EXPECT_EQ(numbers.GetNumber(1), 0.0);
    numbers.SetNumber(1, 2.5);
    EXPECT_EQ(numbers.GetNumbers()[1], 2.5);
    EXPECT_FALSE(numbers.Insert(0, "not a number table"));

    KelmoMdlrDllListValsClass points(VRN_MDLR_PT_VEC_TABLE_EXPR, 0);
    points.Reset(2, VRN_MDLR_NO_EXPR);
    const double p[3] = {1, 2, 3};
    points.SetPtVec(1, p);
    // Points lie as flat triples of doubles: point 1 starts at 1 * 3, so index 5 is its third
    // coordinate, 3.
    EXPECT_EQ(points.GetPtVecs()[5], 3.0);
    EXPECT_EQ(points.ItemSize(), 3 * sizeof(double));

    KelmoMdlrDllListValsClass controls(VRN_MDLR_CTLPT_TABLE_EXPR, 0);
    CagdCtlPtStruct point{};
    point.PtType = CAGD_PT_E3_TYPE;
    point.Coords[1] = 4.0;
    EXPECT_TRUE(controls.Insert(0, &point));
    // Changing the same struct after the insert shows that the holder copied it: the first item
    // keeps 4 while the second, put in front of it, has 5.
    point.Coords[1] = 5.0;
    EXPECT_TRUE(controls.Insert(0, &point));
    EXPECT_EQ(controls.GetLength(), 2);
    EXPECT_EQ(controls.GetCtlPt(0)->Coords[1], 5.0);
    EXPECT_EQ(controls.GetCtlPt(1)->Coords[1], 4.0);
    EXPECT_EQ(controls.GetCtlPt(1)->PtType, CAGD_PT_E3_TYPE);
}

// Global because the handler is a plain function pointer and cannot capture a local.
std::vector<std::string> gReported;
void Capture(int, const char *Text)
{
    gReported.emplace_back(Text != nullptr ? Text : "");
}

// A bad index or a table of another kind is reported with the violated
// condition and gives null or changes nothing, whatever the build: without
// the checks these read and wrote past the items.
TEST(ListValsTest, PointAndStringAccessorsRefuseABadIndexOrKind)
{
    // These texts must match the reported conditions character for character, so rewording a
    // condition in the holder means changing it here too.
    const std::string ptIndex = "i >= 0 && i < Length && Type == VRN_MDLR_PT_VEC_TABLE_EXPR";
    const std::string ptType = "Type == VRN_MDLR_PT_VEC_TABLE_EXPR";
    const std::string strIndex = "i >= 0 && i < Length";
    const std::string generic =
        "(Type & VRN_MDLR_TABLE_EXPR) && (Type != VRN_MDLR_NUMERIC_TABLE_EXPR) && "
        "(Type != VRN_MDLR_PT_VEC_TABLE_EXPR) && (Type != VRN_MDLR_CTLPT_TABLE_EXPR) && "
        "(Type != VRN_MDLR_2D_TABLE_EXPR)";
    KelmoMdlrDllListValsClass points(VRN_MDLR_PT_VEC_TABLE_EXPR, 2);
    KelmoMdlrDllListValsClass names(0x80040, 0);
    ASSERT_TRUE(names.Insert(0, "C1"));
    KelmoMdlrDllListValsClass numbers(VRN_MDLR_NUMERIC_TABLE_EXPR, 2);
    KelmoMdlrDllListValsClass empty(VRN_MDLR_PT_VEC_TABLE_EXPR, 0);
    const double p[3] = {7, 8, 9};
    struct Case {
        const char *What;
        // Runs only when the loop calls it, by which time Capture is installed.
        std::function<bool()> GivesNothing; // the call's result is null / nothing changed
        std::string Reported;               // "" for a call that holds
    };
    const Case cases[] = {
        {"point past the end", [&] { return points.GetPtVec(2) == nullptr; }, ptIndex},
        {"point at -1", [&] { return points.GetPtVec(-1) == nullptr; }, ptIndex},
        {"point of a string table", [&] { return names.GetPtVec(0) == nullptr; }, ptIndex},
        {"set past the end",
         [&] {
             // Point 2 would fill doubles 6 to 8 of a table that has six; the last point, doubles
             // 3 to 5, must also stay zero.
             points.SetPtVec(2, p);
             return points.GetPtVecs()[3] == 0 && points.GetPtVecs()[5] == 0;
         },
         ptIndex},
        {"points of a string table", [&] { return names.GetPtVecs() == nullptr; }, ptType},
        {"string past the end", [&] { return names.GetString(1) == nullptr; }, strIndex},
        {"string of a number table", [&] { return numbers.GetString(0) == nullptr; }, generic},
        {"string of a point table", [&] { return points.GetString(1) == nullptr; }, generic},
        {"number table as strings", [&] { return numbers.CheckGenericTable() == nullptr; },
         generic},
        // Calls that hold report nothing.
        {"string in range",
         [&] { return names.GetString(0) != nullptr && std::string(names.GetString(0)) == "C1"; },
         ""},
        {"points of an empty point table",
         [&] {
             // Only the silence counts here; whether an empty table gives null is left open.
             empty.GetPtVecs();
             return true;
         },
         ""},
        {"last point", [&] { return points.GetPtVec(1) == points.GetPtVecs() + 3; }, ""},
    };
    // The ASSERT above comes before the swap, and the EXPECTs in the loop do not leave the test,
    // so the former handler is put back even when a case fails.
    VornMiscFatalErrorFuncType previous = VornMiscSetFatalErrorFunc(Capture);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts with no reports, so the comparison below demands exactly one text from
        // a refused call.
        gReported.clear();
        EXPECT_TRUE(c.GivesNothing());
        if (c.Reported.empty())
            EXPECT_TRUE(gReported.empty());
        else
            EXPECT_EQ(gReported, std::vector<std::string>{c.Reported});
    }
    VornMiscSetFatalErrorFunc(previous);
}

} // namespace
