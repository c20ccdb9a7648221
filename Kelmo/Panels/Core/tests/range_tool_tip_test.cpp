// Range lines appended to a field's tool tip.
#include <gtest/gtest.h>

#include "VrnDspRangeToolTip.h"

// An existing range line is cut off before the new one is added, so repeated calls do not pile up.
// An open bound prints as "--", and an empty tip still gets the leading line break.
TEST(RangeToolTip, RealRangeLineIsReplacedNotRepeated)
{
    const std::string first = VrnDspRealRangeToolTip("Radius", 0.0, VRN_DSP_OPEN_REAL_BOUND);
    EXPECT_EQ(first, "Radius\nValid range [ 0 :: -- ]");
    EXPECT_EQ(VrnDspRealRangeToolTip(first, 1, 5), "Radius\nValid range [ 1 :: 5 ]");
    EXPECT_EQ(VrnDspRealRangeToolTip("", -VRN_DSP_OPEN_REAL_BOUND, 0.25),
              "\nValid range [ -- :: 0.25 ]");
}

// Integers have their own open bound constant.
TEST(RangeToolTip, IntegerRange)
{
    EXPECT_EQ(VrnDspIntRangeToolTip("Count", -VRN_DSP_OPEN_INT_BOUND, VRN_DSP_OPEN_INT_BOUND),
              "Count\nValid range [ -- :: -- ]");
    EXPECT_EQ(VrnDspIntRangeToolTip("Count\nValid range [ -- :: -- ]", 2, 9),
              "Count\nValid range [ 2 :: 9 ]");
}
