// Random numbers, CPU time, sleeping and the thread-count setting.
#include <chrono>
#include <ctime>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "misc.h"

namespace {

std::vector<double> Draw(long Seed, int Count, double Min, double Max)
{
    VornRandomInit(Seed);
    std::vector<double> values;
    for (int i = 0; i < Count; i++)
        values.push_back(VornRandom(Min, Max));
    return values;
}

} // namespace

TEST(VornRandom, SameSeedSameSequenceWithinRangeAndEvenlySpread)
{
    std::vector<double> first = Draw(301060, 10000, -2.0, 3.0);
    EXPECT_EQ(Draw(301060, 10000, -2.0, 3.0), first);
    EXPECT_NE(Draw(301061, 10000, -2.0, 3.0), first);

    int buckets[5] = {0, 0, 0, 0, 0};
    double sum = 0.0;
    for (double v : first) {
        ASSERT_GE(v, -2.0);
        ASSERT_LT(v, 3.0);
        buckets[static_cast<int>(std::floor(v + 2.0))]++;
        sum += v;
    }
    EXPECT_NEAR(sum / first.size(), 0.5, 0.05);
    for (int count : buckets)
        EXPECT_NEAR(count, 2000, 200); // 2000 expected per unit interval
}

TEST(VornCPUTime, CountsProcessTimeAndRestartsOnReset)
{
    VornCPUTime(TRUE);
    volatile double sink = 0.0;
    // Spin until the process has used 60 ms of processor time (measured independently),
    // so that a loaded machine cannot starve the loop of CPU.
    std::clock_t cpuStart = std::clock();
    auto start = std::chrono::steady_clock::now();
    while (std::clock() - cpuStart < CLOCKS_PER_SEC * 6 / 100 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        sink = sink + std::sqrt(sink + 1.0);
    double busy = VornCPUTime(TRUE);
    EXPECT_GT(busy, 0.03);
    EXPECT_LT(busy, 5.0);
    EXPECT_LT(VornCPUTime(FALSE), busy); // counting started again at the reset
}

TEST(VornSleep, WaitsAtLeastTheGivenTime)
{
    auto start = std::chrono::steady_clock::now();
    VornSleep(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    VornSleep(-5); // returns at once
}

TEST(VornSetVornParallelExec, ReturnsPreviousAndQueryChangesNothing)
{
    int original = VornSetVornParallelExec(VORN_QUERY_INT_VALUE);
    EXPECT_EQ(VornSetVornParallelExec(3), original);
    EXPECT_EQ(VornSetVornParallelExec(VORN_QUERY_INT_VALUE), 3);
    EXPECT_EQ(VornSetVornParallelExec(VORN_QUERY_INT_VALUE), 3);
    EXPECT_EQ(VornSetVornParallelExec(0), 3);
    EXPECT_EQ(VornSetVornParallelExec(original), 0);
}
