// Label lines and the packing of parameters into shared rows.
#include <gtest/gtest.h>

#include "VrnDspPanelLayout.h"

TEST(PanelLayout, LongLabelsBreakAtSpacesAndKeepEveryCharacter)
{
    const struct {
        const char *Label, *Shown;
    } cases[] = {
        {"Sphere radius", "Sphere\nradius"},
        {"Rational Sphere", "Rational\nSphere"},
        {"Cylinder\nbase center", "Cylinder\nbase center"}, // lines that fit stay
        {"First line here\nsecond line here", "First line\nhere\nsecond line\nhere"},
        {"Triangulation tolerance", "Triangulation\ntolerance"}, // a long word stays whole
        {"Number of  samples ", "Number of\nsamples"},
        {"Größe über", "Größe über"}, // characters, not bytes
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VrnDspWrapLabelLines(c.Label), c.Shown) << c.Label;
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
