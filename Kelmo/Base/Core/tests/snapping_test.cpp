/*
 * Checks two pieces of number handling with tables of cases: snapping a value to a multiple of a
 * step, and scaling a value by moving a jog thumb. Both are called as plain functions whose
 * results depend on the arguments alone.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "VrnDspSnapping.h"

// The quotient is rounded to a whole number and multiplied by the step: 7 / 2 = 3.5 goes to 4 and
// gives 8, while 6.9 / 2 = 3.45 goes to 3 and gives 6.
TEST(Snapping, RoundsToMultiplesWithHalvesAwayFromZero)
{
    struct Case {
        double Value, Step, Expected;
    };
    const std::vector<Case> cases = {{7.0, 2.0, 8.0},
                                     {-7.0, 2.0, -8.0},
                                     {5.0, 2.0, 6.0},
                                     {6.9, 2.0, 6.0},
                                     {0.29, 0.2, 0.2},
                                     {-0.29, 0.2, -0.2},
                                     {0.75, 0.5, 1.0},
                                     {-0.75, 0.5, -1.0},
                                     {14.0, 10.0, 10.0},
                                     // Quotients far beyond 32 bits still snap.
                                     {3.0e12, 0.5, 3.0e12},
                                     {-1.0e15, 4.0, -1.0e15}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(VrnDspSnapValue(c.Value, c.Step), c.Expected)
            << c.Value << " by " << c.Step;
}

TEST(Snapping, ZeroSnapsToNegativeZeroAndAZeroStepChangesNothing)
{
    const double zero = VrnDspSnapValue(0.0, 2.0);
    EXPECT_EQ(zero, 0.0);
    // Negative zero compares equal to 0.0, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(zero));
    EXPECT_EQ(VrnDspSnapValue(1.23, 0.0), 1.23);
    EXPECT_EQ(VrnDspSnapValue(-4.5, 0.0), -4.5);
    EXPECT_EQ(VrnDspSnapValue(1.23, std::numeric_limits<double>::quiet_NaN()), 1.23);
}

// The move from Last to Position picks the factor, 1.1 to the right or 0.9 to the left, and the
// distance from rest at 19 is the exponent. Going from 25 to 23 gives 0.9 to the power 4, not 2.
// The limits apply afterwards: 2 * 1.331 = 2.662 is held at 2.5.
TEST(JogScroll, PullingTheThumbScalesByItsDistanceFromRest)
{
    struct Case {
        const char *What;
        double Value;
        int Position, Last;
        double Minimum, Maximum, Expected;
    };
    const double big = 1e30;
    const std::vector<Case> cases = {
        {"right by 3", 2.0, 22, 19, 0.0, big, 2.0 * std::pow(1.1, 3)},
        {"left by 3", 2.0, 16, 19, 0.0, big, 2.0 * std::pow(0.9, 3)},
        {"left, held at the minimum", 2.0, 16, 19, 1.9, big, 1.9},
        {"right, held at the maximum", 2.0, 22, 19, 0.0, 2.5, 2.5},
        {"a value at the maximum stays there", 3.0, 19, 18, 0.0, 3.0, 3.0},
        {"negative values increase to the right", -2.0, 22, 19, -big, big, -2.0 * std::pow(0.9, 3)},
        {"thumb still", 2.0, 25, 25, 0.0, big, 2.0},
        // Back towards the rest position the factor still uses the distance from rest.
        {"left from 25 to 23", 2.0, 23, 25, 0.0, big, 2.0 * std::pow(0.9, 4)}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(
            VrnDspJogValue(c.Value, c.Position, c.Last, kVrnDspJogRange, 0.1, c.Minimum, c.Maximum),
            c.Expected)
            << c.What;
    EXPECT_EQ(kVrnDspJogRestPosition, 19);
}
