// Choice-like values, the animation slider and check-group texts.
#include <gtest/gtest.h>

#include "VrnDspPanelValueMaps.h"

// End conditions are not in list order: value 0 is the last entry, and 1 to 3 map to entries 0 to
// 2. The other kinds count up from the value of their first entry, so 1504 - 1501 gives entry 3.
TEST(PanelValueMaps, ChoiceValuesRoundTrip)
{
    using K = VrnDspChoiceMapKind;
    struct Case {
        K Kind;
        int Value, Selection;
    };
    const Case cases[] = {
        {K::EndCondition, 0, 3}, {K::EndCondition, 1, 0}, {K::EndCondition, 2, 1},
        {K::EndCondition, 3, 2}, {K::RowCol, 1301, 0},    {K::RowCol, 1302, 1},
        {K::RowColDepth, 1303, 2}, {K::Parametrization, 1501, 0},
        {K::Parametrization, 1504, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(VrnDspChoiceSelectionOfValue(c.Kind, c.Value), c.Selection);
        EXPECT_EQ(VrnDspChoiceValueOfSelection(c.Kind, c.Selection), c.Value);
    }
    EXPECT_STREQ(VrnDspChoiceMapItems(K::EndCondition)[3], "General");
    EXPECT_STREQ(VrnDspChoiceMapItems(K::EndCondition)[0], "Open (Clamped)");
    // Unknown values select the first entry; a selection out of range reads as it.
    EXPECT_EQ(VrnDspChoiceSelectionOfValue(K::RowColDepth, 7), 0);
    EXPECT_EQ(VrnDspChoiceValueOfSelection(K::RowCol, 9), 1301);
}

// The top position 999 reads back as 0.999, so the slider does not return 1 itself. The middle is
// cut down, not rounded: 0.5 * 999 = 499.5 becomes 499. Negative input stops at 0.
TEST(PanelValueMaps, AnimationSlider)
{
    EXPECT_EQ(VrnDspAnimSliderPosition(1.0), 999);
    EXPECT_DOUBLE_EQ(VrnDspAnimSliderValue(VrnDspAnimSliderPosition(1.0)), 0.999);
    EXPECT_EQ(VrnDspAnimSliderPosition(0.5), 499);
    EXPECT_EQ(VrnDspAnimSliderPosition(-3.0), 0);
}

// Text with n semicolons gives n + 1 items, so a trailing one adds an empty item and null text
// reads as a single empty item.
TEST(PanelValueMaps, ChoiceItemsSplitAtEverySemicolon)
{
    EXPECT_EQ(VrnDspSplitChoiceItems("a;b;c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(VrnDspSplitChoiceItems(nullptr), (std::vector<std::string>{""}));
    EXPECT_EQ(VrnDspSplitChoiceItems("a;"), (std::vector<std::string>{"a", ""}));
}

// Semicolons separate rows and commas separate boxes. The states run through all rows in one list,
// so index 1 is Vector.
TEST(PanelValueMaps, CheckGroupRowsLabelsAndStates)
{
    const VrnDspCheckGroupLayout some = VrnDspParseCheckGroupNames(
        "Point:1,Vector:0,CtlPt:1;Plane:0,Poly:1,Curve:1;Surface:1,TrimSrf:1,TriSrf:0;"
        "Trivar:1,Multivar:1,String:0;Model:1, VModel:1");
    ASSERT_EQ(some.Rows.size(), 5u);
    // The space after the comma stays in the label.
    EXPECT_EQ(some.Rows[4], (std::vector<std::string>{"Model", " VModel"}));
    EXPECT_EQ(some.LongestRow(), 3);
    EXPECT_EQ(some.Count(), 14);
    EXPECT_EQ(some.States[1], 0);
    EXPECT_FALSE(some.AllChecked());
    const VrnDspCheckGroupLayout all = VrnDspParseCheckGroupNames("A:1,B:1;");
    // Unlike in choice items, a trailing semicolon adds no empty row.
    EXPECT_EQ(all.Rows.size(), 1u);
    EXPECT_TRUE(all.AllChecked());
    EXPECT_EQ(VrnDspParseCheckGroupNames(nullptr).Count(), 0);
}
