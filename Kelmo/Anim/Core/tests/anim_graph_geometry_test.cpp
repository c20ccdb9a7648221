// The graph window's arithmetic: rows, hits, drags, fitting and ticks.
#include <gtest/gtest.h>

#include <vector>

#include "VrnDspAnimGraphGeometry.h"

namespace
{

// The ends of the range must land on the edges of the time area; 3.3 is sent through both
// functions to show that one undoes the other.
TEST(AnimGraphGeometry, TimeAndXAreInverse)
{
    EXPECT_DOUBLE_EQ(VrnDspAnimGraphX(2.0, 2.0, 4.0), -0.6);
    EXPECT_DOUBLE_EQ(VrnDspAnimGraphX(4.0, 2.0, 4.0), 0.9);
    EXPECT_DOUBLE_EQ(VrnDspAnimGraphTime(VrnDspAnimGraphX(3.3, 2.0, 4.0), 2.0, 4.0), 3.3);
}

TEST(AnimGraphGeometry, SevenRowsOfOneFifthThenTheBandIsShared)
{
    // With twenty items, 160 div 15 gives 10 rows, First 15 is cut to 20 - 10 = 10 and the height
    // is 1.6 / 10 = 0.16. Three items in 30 pixels leave two rows, and First 1 is the furthest
    // scroll allowed.
    const struct {
        int Items, Height, First;
        int Visible, ExpectedFirst;
        double RowHeight;
    } cases[] = {
        {7, 160, 3, 7, 0, 0.2},    // all fit: scrolled back to the top
        {8, 160, 0, 8, 0, 0.2},    // 160 div 15 = 10 rows fit; eight share the band
        {20, 160, 15, 10, 10, 0.16},
        {3, 30, 1, 2, 1, 0.2},
        {0, 160, 0, 0, 0, 0.2},
    };
    for (const auto &row : cases) {
        const VrnDspAnimGraphRows rows = VrnDspAnimGraphLayout(row.Items, row.Height, row.First);
        EXPECT_EQ(rows.Visible, row.Visible) << row.Items;
        EXPECT_EQ(rows.First, row.ExpectedFirst) << row.Items;
        // The height of eight rows comes from dividing the band, so the expected value is computed
        // the same way and the table's 0.2 is not used for them.
        if (row.Items == 8)
            EXPECT_DOUBLE_EQ(rows.Height, 1.6 / 8);
        else
            EXPECT_DOUBLE_EQ(rows.Height, row.RowHeight) << row.Items;
    }
}

TEST(AnimGraphGeometry, HitTestFindsTheStripAndItsEnds)
{
    // Axis 0..1: x(t) = 1.5 t - 0.6. Strip 0 spans [0.2, 0.6] in row 0, strip
    // 1 spans [0, 1] in row 1.
    const std::vector<VrnDspAnimTimeRange> ranges = {{0.2, 0.6}, {0.0, 1.0}};
    const VrnDspAnimGraphRows rows = VrnDspAnimGraphLayout(2, 160, 0);
    const double x0 = VrnDspAnimGraphX(0.2, 0, 1), x1 = VrnDspAnimGraphX(0.6, 0, 1);
    // Two rows of 0.2 start at -0.8, so these are their middles: row 0 covers -0.8 to -0.6 and row
    // 1 covers -0.6 to -0.4.
    const double row0 = -0.7, row1 = -0.5;
    const struct {
        double X, Y;
        int Item, Mode;
    } cases[] = {
        {(x0 + x1) / 2, row0, 0, kVrnDspDragBody},
        {x0 + 0.009, row0, 0, kVrnDspDragStart},
        {x0 + 0.011, row0, 0, kVrnDspDragBody},
        {x1 - 0.009, row0, 0, kVrnDspDragEnd},
        {x1 - 0.011, row0, 0, kVrnDspDragBody},
        {x0 - 0.001, row0, -1, kVrnDspDragBody},
        {x1 + 0.001, row0, -1, kVrnDspDragBody},
        {0.0, row1, 1, kVrnDspDragBody},
        {0.0, 0.5, -1, kVrnDspDragBody},  // below the last row
        {0.0, -0.85, -1, kVrnDspDragBody}, // above the band
    };
    for (const auto &row : cases) {
        // No mode has the value -7, so the later check proves that the hit test sets the mode on a
        // miss too.
        int mode = -7;
        EXPECT_EQ(VrnDspAnimGraphHitTest(row.X, row.Y, ranges, rows, 0, 1, &mode), row.Item)
            << row.X << ", " << row.Y;
        EXPECT_EQ(mode, row.Mode) << row.X << ", " << row.Y;
    }
}

TEST(AnimGraphGeometry, DraggingMovesTheBodyOrOneEnd)
{
    const VrnDspAnimTimeRange now{1.0, 2.0}, atPress{1.0, 2.0};
    // The body moves by the mouse's travel from the strip's own place at the press.
    auto moved = VrnDspAnimDragInterval(kVrnDspDragBody, {1.5, 2.5}, atPress, 3.0, 3.25);
    ASSERT_TRUE(moved);
    // This is 1.0 + 0.25; adding the travel to the current start of 1.5 would give 1.75.
    EXPECT_DOUBLE_EQ(moved->Start, 1.25);
    EXPECT_DOUBLE_EQ(moved->End, 2.25);
    auto start = VrnDspAnimDragInterval(kVrnDspDragStart, now, atPress, 0, 1.5);
    ASSERT_TRUE(start);
    EXPECT_DOUBLE_EQ(start->Start, 1.5);
    EXPECT_DOUBLE_EQ(start->End, 2.0);
    // Only 0.005 would stay between the ends, less than 0.01; the next case drags the start past
    // the end.
    EXPECT_FALSE(VrnDspAnimDragInterval(kVrnDspDragStart, now, atPress, 0, 1.995));
    EXPECT_FALSE(VrnDspAnimDragInterval(kVrnDspDragStart, now, atPress, 0, 2.5));
    auto end = VrnDspAnimDragInterval(kVrnDspDragEnd, now, atPress, 0, 3.0);
    ASSERT_TRUE(end);
    EXPECT_DOUBLE_EQ(end->End, 3.0);
    EXPECT_FALSE(VrnDspAnimDragInterval(kVrnDspDragEnd, now, atPress, 0, 1.005));
}

TEST(AnimGraphGeometry, FittingSpansTheItemsAboutTheCurrentTime)
{
    const VrnDspAnimTimeRange empty = VrnDspAnimFitTimeRange({}, 0.0, 1.0);
    EXPECT_EQ(empty.Start, 0.0);
    EXPECT_EQ(empty.End, 1.0);
    // The earliest start and the latest end come from different items, so looking at the first or
    // last item alone would fail.
    const VrnDspAnimTimeRange items = VrnDspAnimFitTimeRange({{2, 3}, {1, 2.5}}, 0.0, 1.0);
    EXPECT_EQ(items.Start, 1.0);
    EXPECT_EQ(items.End, 3.0);
    const VrnDspAnimTimeRange zoomed = VrnDspAnimFitTimeRange({{0, 4}}, 2.0, 0.5);
    // The start is (0 - 2) * 0.5 + 2 = 1 and the end is (4 - 2) * 0.5 + 2 = 3.
    EXPECT_EQ(zoomed.Start, 1.0);
    EXPECT_EQ(zoomed.End, 3.0);
    const VrnDspAnimTimeRange point = VrnDspAnimFitTimeRange({{2, 2}}, 0.0, 1.0);
    EXPECT_EQ(point.Start, 1.0);
    EXPECT_EQ(point.End, 3.0);
}

TEST(AnimGraphGeometry, TicksStartAtTheRangeAndStayFew)
{
    EXPECT_EQ(VrnDspAnimGraphTicks(0.0, 1.0, 400), (std::vector<double>{0, 0.25, 0.5, 0.75, 1.0}));
    // A narrow window draws one step over the whole range, not an infinite one.
    EXPECT_EQ(VrnDspAnimGraphTicks(0.0, 2.0, 50), (std::vector<double>{0.0, 2.0}));
    // Far from 0 the ticks start at the range, not by counting up from 0.
    const std::vector<double> far = VrnDspAnimGraphTicks(1e12, 1e12 + 4, 400);
    ASSERT_EQ(far.size(), 5u);
    EXPECT_DOUBLE_EQ(far.front(), 1e12);
    // A million pixels ask for 10000 steps, so the cap on ticks ends the loop.
    EXPECT_LE(VrnDspAnimGraphTicks(0.0, 1.0, 1000000).size(), 1000u);
    // An empty range has a step of 0 and gives no ticks.
    EXPECT_TRUE(VrnDspAnimGraphTicks(1.0, 1.0, 400).empty());
}

} // namespace
