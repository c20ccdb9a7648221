// Label cutting and the packing of parameters into shared rows.
#include <gtest/gtest.h>

#include "VrnDspPanelLayout.h"

TEST(PanelLayout, LabelsCutPerLine)
{
    EXPECT_EQ(VrnDspCutLabelLines("Sphere radius"), "Sphere radi");
    EXPECT_EQ(VrnDspCutLabelLines("First line here\nsecond line here"), "First line \nsecond lin");
    EXPECT_EQ(VrnDspCutLabelLines(""), "");
}

TEST(PanelLayout, SharedRows)
{
    // Three numbers, the first asking for three per row, then an integer that
    // opens a new row of two, a string of its own, and two more numbers.
    const std::vector<VrnDspRowRequest> params = {{true, 3},  {true, 0},  {true, 0},
                                                  {true, 0},  {false, 0}, {true, 0},
                                                  {true, 5}, {true, 0}};
    EXPECT_EQ(VrnDspPlanParamRows(params), (std::vector<int>{0, 0, 0, 1, 2, 3, 3, 4}));
    EXPECT_TRUE(VrnDspPlanParamRows({}).empty());
}
