// Parameter names split into label and option tags.
#include <gtest/gtest.h>

#include "VrnDspParamOptions.h"

TEST(ParamOptions, ControlPointTableTags)
{
    // The F of "XF" is the format tag too; nothing follows it, so the
    // format keeps its default.
    const VrnDspParamOptions o = VrnDspParseParamOptions("E4,M1,W220,XF");
    EXPECT_EQ(o.PointType, 1106);
    EXPECT_EQ(o.TableRows(), 1);
    EXPECT_EQ(o.Width, 220);
    EXPECT_TRUE(o.FixedGrid);
    EXPECT_EQ(o.Format, "%.6lg");
    EXPECT_FALSE(o.PairMode);
}

TEST(ParamOptions, TagsAndTheirDefaults)
{
    struct Case {
        const char *Options;
        int PointType, Fields, Width, TableRows, PerRow, RowLabelWidth;
        double Step;
    };
    const Case cases[] = {
        {"", 1104, 3, -1, 6, 2, 20, -1.0},
        {"P3", 1105, 3, -1, 6, 2, 20, -1.0},   // rational: 1099 + 2n
        {"E2", 1102, 3, -1, 6, 2, 20, -1.0},
        {"D2", 1104, 2, -1, 6, 2, 20, -1.0},
        {"D7", 1104, 3, -1, 6, 2, 20, -1.0},   // beyond the three field slots
        {"W-5,M0", 1104, 3, -1, 6, 2, 20, -1.0}, // negative width, no rows: defaults
        {"Wx", 1104, 3, -1, 6, 2, 20, -1.0},   // a value that does not parse
        {"C3,L40", 1104, 3, -1, 6, 3, 40, -1.0},
        {"C0", 1104, 3, -1, 6, 2, 20, -1.0},
        {"R0.5", 1104, 3, -1, 6, 2, 20, 0.5},
        {"R-1", 1104, 3, -1, 6, 2, 20, -1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Options);
        const VrnDspParamOptions o = VrnDspParseParamOptions(c.Options);
        EXPECT_EQ(o.PointType, c.PointType);
        EXPECT_EQ(o.Fields, c.Fields);
        EXPECT_EQ(o.Width, c.Width);
        EXPECT_EQ(o.TableRows(), c.TableRows);
        EXPECT_EQ(o.PerRow, c.PerRow);
        EXPECT_EQ(o.RowLabelWidth, c.RowLabelWidth);
        EXPECT_DOUBLE_EQ(o.Step, c.Step);
    }
}

TEST(ParamOptions, TextTagsAndLetterPairs)
{
    const VrnDspParamOptions o = VrnDspParseParamOptions("F%.3f,OA;B,A");
    EXPECT_EQ(o.Format, "%.3f");
    EXPECT_EQ(o.RowTitles, "A;B");
    EXPECT_TRUE(o.PairMode);
    // "S" must be followed by "T" for the symbol button.
    EXPECT_TRUE(VrnDspParseParamOptions("W100,ST").SymbolButton);
    EXPECT_FALSE(VrnDspParseParamOptions("S,T").SymbolButton);
    EXPECT_FALSE(VrnDspParseParamOptions("X,F").FixedGrid);
}

TEST(ParamOptions, NameSplitsAtTheLastBarAndCutsLongLabels)
{
    VrnDspParamNameParts parts = VrnDspSplitParamName("Points|a|E3,M4");
    EXPECT_EQ(parts.Label, "Points|a");
    EXPECT_EQ(parts.Options, "E3,M4");
    parts = VrnDspSplitParamName("Radius");
    EXPECT_EQ(parts.Label, "Radius");
    EXPECT_EQ(parts.Options, "");
    EXPECT_EQ(VrnDspSplitParamName(nullptr).Label, "");
    EXPECT_EQ(VrnDspSplitParamName(std::string(300, 'a').c_str()).Label.size(), 255u);
    EXPECT_FALSE(VrnDspLabelIsShown(" \t "));
    EXPECT_TRUE(VrnDspLabelIsShown(" x"));
}
