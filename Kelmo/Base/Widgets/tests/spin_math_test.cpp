// The spin control's arithmetic without a display: reading typed text,
// clamping and wrapping into range, wheel and drag steps.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "VrnDspSpinMath.h"

namespace
{

// Wrapping as a loop of whole ranges: the reference the fmod form must match.
double WrapByLoop(double Value, double Minimum, double Maximum)
{
    const double range = Maximum - Minimum;
    while (Minimum > Value)
        Value += range;
    while (Value > Maximum)
        Value -= range;
    return Value;
}

} // namespace

TEST(SpinMath, ParsesTextAsScanfDoesButRefusesNonFinite)
{
    const struct {
        const char *Text;
        std::optional<double> Expected;
    } cases[] = {
        {"2.5", 2.5},  {" -3", -3.0}, {"2.5x", 2.5},         {"1e-7", 1e-7},
        {"abc", {}},   {"", {}},      {"inf", {}},           {"-Infinity", {}},
        {"nan", {}},   {"x2", {}},    {"1e999", {}},
    };
    for (const auto &row : cases)
        EXPECT_EQ(VrnDspSpinParse(row.Text), row.Expected) << row.Text;
}

TEST(SpinMath, ClampsToTheRangeKeepingBounds)
{
    const struct {
        double Value, Minimum, Maximum, Expected;
    } cases[] = {
        {2, 5, 10, 5}, {12, 5, 10, 10}, {5, 5, 10, 5}, {10, 5, 10, 10}, {7, 5, 10, 7},
        {1e-7, 1e-6, 10, 1e-6},
        // An inverted range ends on the maximum, as the two comparisons in turn give.
        {7, 10, 5, 5},
    };
    for (const auto &row : cases)
        EXPECT_EQ(VrnDspSpinInRange(row.Value, row.Minimum, row.Maximum, false), row.Expected)
            << row.Value << " in [" << row.Minimum << ", " << row.Maximum << "]";
}

TEST(SpinMath, WrapsLikeAddingWholeRanges)
{
    const double values[] = {12, -3, -10, 20, 0, 10, 5, 33.25, -47.5, 1000.5, -999.75};
    for (double value : values) {
        const std::optional<double> wrapped = VrnDspSpinInRange(value, 0, 10, true);
        ASSERT_TRUE(wrapped) << value;
        EXPECT_DOUBLE_EQ(*wrapped, WrapByLoop(value, 0, 10)) << value;
    }
    // Also with a range that does not start at zero.
    for (double value : {-7.0, 2.0, 19.5, 100.0})
        EXPECT_DOUBLE_EQ(*VrnDspSpinInRange(value, -2, 3, true), WrapByLoop(value, -2, 3))
            << value;
}

TEST(SpinMath, WrapNeverLoopsOnHugeNonFiniteOrEmptyRanges)
{
    const std::optional<double> far = VrnDspSpinInRange(1e300, 0, 10, true);
    ASSERT_TRUE(far);
    EXPECT_GE(*far, 0.0);
    EXPECT_LE(*far, 10.0);
    // A range of zero width cannot wrap: the value goes to the bound.
    EXPECT_EQ(VrnDspSpinInRange(5, 3, 3, true), 3.0);
    EXPECT_EQ(VrnDspSpinInRange(1, 3, 3, true), 3.0);
    for (bool wrap : {false, true}) {
        EXPECT_FALSE(VrnDspSpinInRange(std::numeric_limits<double>::quiet_NaN(), 0, 10, wrap));
        EXPECT_FALSE(VrnDspSpinInRange(std::numeric_limits<double>::infinity(), 0, 10, wrap));
    }
}

TEST(SpinMath, WheelStepsByWholeNotchesWithModifiers)
{
    EXPECT_DOUBLE_EQ(VrnDspSpinWheelChange(120, 120, 0.1, false, false), 0.1);
    EXPECT_DOUBLE_EQ(VrnDspSpinWheelChange(120, 120, 0.1, true, false), 1.0);
    EXPECT_DOUBLE_EQ(VrnDspSpinWheelChange(120, 120, 0.1, false, true), 0.01);
    EXPECT_DOUBLE_EQ(VrnDspSpinWheelChange(-240, 120, 0.1, false, false), -0.2);
    // Less than a notch (smooth scrolling) is no step; no delta is no step.
    EXPECT_EQ(VrnDspSpinWheelChange(60, 120, 0.1, false, false), 0.0);
    EXPECT_EQ(VrnDspSpinWheelChange(120, 0, 0.1, false, false), 0.0);
}

TEST(SpinMath, DragUpAndRightIncreases)
{
    // 3 pixels up and 2 right with steps 0.01 (horizontal) and 0.1 (vertical).
    EXPECT_DOUBLE_EQ(VrnDspSpinDragChange(10, 10, 12, 7, 0.01, 0.1, false, false), 0.32);
    EXPECT_DOUBLE_EQ(VrnDspSpinDragChange(10, 10, 8, 13, 0.01, 0.1, false, false), -0.32);
    EXPECT_DOUBLE_EQ(VrnDspSpinDragChange(10, 10, 12, 7, 0.01, 0.1, true, false), 3.2);
    EXPECT_DOUBLE_EQ(VrnDspSpinDragChange(10, 10, 12, 7, 0.01, 0.1, false, true), 0.032);
}

TEST(SpinMath, ShowsValuesAsPercentG)
{
    EXPECT_EQ(VrnDspSpinFormat(1e-6), "1e-06");
    EXPECT_EQ(VrnDspSpinFormat(2.5), "2.5");
    EXPECT_EQ(VrnDspSpinFormat(0.123456789), "0.123457");
}
