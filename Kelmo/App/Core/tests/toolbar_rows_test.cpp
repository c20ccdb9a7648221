// Where the show-tool-bars commands place the bars they show.
#include <gtest/gtest.h>

#include "VrnDspToolBarRows.h"

namespace
{

TEST(ToolBarRowsTest, ShownBarsGoToNewRowsAfterTheOnesInUse)
{
    std::vector<VrnDspToolBarPlace> bars = {
        {true, false, 1, 0, 100},   // a user bar still shown, row 1
        {false, true, 0, 0, 300},   // modelling bars to show
        {false, false, 0, 0, 300},  // not selected: stays hidden
        {false, true, 0, 0, 400},
        {false, true, 0, 0, 500},
    };
    VrnDspPlaceToolBars(bars, 1000);
    EXPECT_TRUE(bars[1].Shown);
    EXPECT_FALSE(bars[2].Shown);
    EXPECT_EQ(bars[1].Row, 2);
    EXPECT_EQ(bars[1].Position, 0);
    EXPECT_EQ(bars[3].Row, 2);
    EXPECT_EQ(bars[3].Position, 300);
    EXPECT_EQ(bars[4].Row, 3); // 700 + 500 would pass the limit
    EXPECT_EQ(bars[4].Position, 0);
}

TEST(ToolBarRowsTest, WithNothingHiddenNothingMoves)
{
    std::vector<VrnDspToolBarPlace> bars = {{true, true, 0, 0, 100}, {true, true, 0, 100, 100}};
    const std::vector<VrnDspToolBarPlace> before = bars;
    VrnDspPlaceToolBars(bars, 1000);
    for (size_t i = 0; i < bars.size(); i++) {
        EXPECT_EQ(bars[i].Row, before[i].Row);
        EXPECT_EQ(bars[i].Position, before[i].Position);
    }
}

} // namespace
