// The render loop's frames-per-second count driven by a test clock.
#include <gtest/gtest.h>

#include "VrnDspFpsCounter.h"

namespace
{

TEST(FpsCounter, CountsFramesOverWindowsOfJustOver125Milliseconds)
{
    int64_t now = 1000;
    VrnDspFpsCounterClass counter([&now] { return now; });
    EXPECT_EQ(counter.FrameDrawn(), 0) << "the first frame starts the count";
    // Three frames in 150 ms: (int)(3 / 0.15 + 0.5) = 20, and the stop
    // watch goes on at ((150 - 126) mod 125) + 1 = 25 ms.
    for (int64_t at : {1050, 1100}) {
        now = at;
        EXPECT_EQ(counter.FrameDrawn(), 0) << "no value before 125 ms";
    }
    now = 1150;
    EXPECT_EQ(counter.FrameDrawn(), 20);
    EXPECT_EQ(counter.Elapsed(), 25);
    // The value stays until the next window ends: 100 ms more make 125 ms,
    // not over 125; one frame later (126 ms, 2 frames) gives 16.
    now = 1250;
    EXPECT_EQ(counter.FrameDrawn(), 20);
    now = 1251;
    EXPECT_EQ(counter.FrameDrawn(), 16);
    EXPECT_EQ(counter.Elapsed(), 1);
    // A long stall keeps only the overshoot beyond whole windows:
    // ((500 - 126) mod 125) + 1 = 125.
    now = 1750; // 500 ms after the last restart
    EXPECT_EQ(counter.FrameDrawn(), 2); // (int)(1 / 0.5 + 0.5)
    EXPECT_EQ(counter.Elapsed(), 125);
    counter.RequestRestart();
    now += 1000;
    EXPECT_EQ(counter.FrameDrawn(), 2) << "a restart counts nothing and keeps the value";
    EXPECT_EQ(counter.Elapsed(), 0);
}

} // namespace
