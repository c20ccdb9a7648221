// The grid lines of one plane: where they stand and which are major.
#include <gtest/gtest.h>

#include <set>

#include "GridLines.h"

namespace
{

// The x positions of the lines across the width (x0 == x1), from a list.
std::multiset<float> VerticalPositions(const std::vector<float> &Lines)
{
    std::multiset<float> positions;
    for (size_t i = 0; i + 3 < Lines.size(); i += 4)
        if (Lines[i] == Lines[i + 2])
            positions.insert(Lines[i]);
    return positions;
}

TEST(GridLines, LinesStandAtMultiplesOfTheSpacingWithPeriodicMajors)
{
    gr::GridLineSet lines;
    gr::ComputeGridLines(10.0f, 4.0f, 0.5f, 4, lines);
    const std::multiset<float> major = VerticalPositions(lines.Major);
    const std::multiset<float> minor = VerticalPositions(lines.Minor);
    EXPECT_EQ(major.size() + minor.size(), 21u) << "-5, -4.5 ... 5";
    EXPECT_EQ(major, (std::multiset<float>{-4, -2, 0, 2, 4}));
    EXPECT_EQ(minor.count(5.0f), 1u);
    EXPECT_EQ(minor.count(-4.5f), 1u);
    // Across the height (4): nine lines from -2 to 2, spanning the width.
    EXPECT_EQ((lines.Major.size() + lines.Minor.size()) / 4, 21u + 9u);
    EXPECT_EQ(lines.Major[lines.Major.size() - 4], -5.0f);
    EXPECT_EQ(lines.Major[lines.Major.size() - 2], 5.0f);

    // Without a period every line is minor.
    gr::ComputeGridLines(10.0f, 4.0f, 0.5f, 0, lines);
    EXPECT_TRUE(lines.Major.empty());
    EXPECT_EQ(lines.Minor.size() / 4, 30u);
}

TEST(GridLines, AHalfWidthJustShortOfAMultipleStillReachesIt)
{
    gr::GridLineSet lines;
    gr::ComputeGridLines(2.0f * 4.9995f, 0.0f, 0.5f, 0, lines);
    EXPECT_EQ(VerticalPositions(lines.Minor).count(5.0f), 1u);
    // A spacing that is not positive draws nothing (no division by zero).
    for (float spacing : {0.0f, -1.0f}) {
        gr::ComputeGridLines(10.0f, 10.0f, spacing, 4, lines);
        EXPECT_TRUE(lines.Minor.empty() && lines.Major.empty()) << spacing;
    }
}

} // namespace
