// Sliders: the thumb for a value, values from drags, widening, ranges kept
// under the thumb, precision, empty ranges; vectors and check boxes.
#include <cmath>

#include <gtest/gtest.h>

#include "AntNestTestSupport.h"
#include "VrnDspANNumeric.h"

// Checks the arithmetic that ties a slider's thumb to its value, in integer and real sliders and
// in the vector that stacks them. The thumb travels 110 units, the width of 120 less 10, and its
// share of that travel is the value's share of the range. Setting a value moves the thumb, while a
// drag or a new limit works the value out from the thumb. Text is expected to be 7 units wide per
// character, so each test makes its FixedWidthServices before any component.
TEST(AntNestSlider, ThumbAndDragCases)
{
    FixedWidthServices text;
    VrnDspANComptBaseIntSliderClass slider(0, -10, 10, 100, 50, kVrnDspANIntSliderCommand);
    EXPECT_EQ(slider.Width, 120);
    EXPECT_EQ(slider.ThumbX, 155); // Left + 55
    slider.DragBy(3);
    EXPECT_EQ(slider.ThumbX, 158);
    EXPECT_EQ(slider.Value, 1); // int(58 / 110 x 20 - 10 + 0.5)
    slider.DragBy(1000);        // the thumb stops at Right - 10
    EXPECT_EQ(slider.ThumbX, slider.Right - 10);
    EXPECT_EQ(slider.Value, 10);
    slider.DragBy(-1000);
    EXPECT_EQ(slider.ThumbX, slider.Left);
    // At the left end the drag formula gives 0 - 10 + 0.5 = -9.5. A plain cast to int would make
    // that -9, so the result has to go down to reach Min.
    EXPECT_EQ(slider.Value, -10);

    VrnDspANCompBaseRealSliderClass real(0.0, -50.0, 50.0, 0, 0, kVrnDspANRealSliderCommand, 4);
    const double before = real.ThumbX;
    // A real slider moves its thumb by a tenth of the drag: 30 becomes 3, worth 3 / 110 of the
    // range of 100, about 2.73.
    real.DragBy(30);
    EXPECT_DOUBLE_EQ(real.ThumbX, before + 3);
    EXPECT_NEAR(real.Value, 3.0 / 110.0 * 100.0, 1e-12);
}

TEST(AntNestSlider, ValuesAreLimitedOrWidenTheRange)
{
    FixedWidthServices text;
    struct Case {
        int Value;
        bool Widen;
        int Expected, Min, Max;
    };
    const Case cases[] = {
        {12, true, 12, -10, 22},
        {12, false, 10, -10, 10},
        {-15, true, -15, -25, 10},
        {-15, false, -10, -10, 10},
        {3, true, 3, -10, 10},
    };
    for (const Case &c : cases) {
        VrnDspANComptBaseIntSliderClass slider(0, -10, 10, 0, 0, kVrnDspANIntSliderCommand);
        // With widening, the limit that was passed lands 10 beyond the value (12 gives 22, -15
        // gives -25) and the other limit stays.
        slider.SetValue(c.Value, c.Widen);
        EXPECT_EQ(slider.Value, c.Expected) << c.Value << " " << c.Widen;
        EXPECT_EQ(slider.Min, c.Min);
        EXPECT_EQ(slider.Max, c.Max);
        EXPECT_DOUBLE_EQ(slider.ThumbX, VrnDspANThumbX(c.Expected, c.Min, c.Max, 0, 120));
    }
    // Made outside the range: the maximum first, then the minimum wins.
    VrnDspANCompBaseRealSliderClass above(7, 0, 1, 0, 0, kVrnDspANRealSliderCommand, 4);
    EXPECT_EQ(above.Value, 1);
    VrnDspANCompBaseRealSliderClass crossed(7, 2, 1, 0, 0, kVrnDspANRealSliderCommand, 4);
    EXPECT_EQ(crossed.Value, 2);
}

TEST(AntNestSlider, NewRangeKeepsTheThumbAndRecomputesTheValue)
{
    FixedWidthServices text;
    VrnDspANCompBaseRealSliderClass slider(5, 0, 10, 0, 0, kVrnDspANRealSliderCommand, 4);
    const double thumb = slider.ThumbX;
    slider.SetMax(20);
    EXPECT_EQ(slider.ThumbX, thumb);
    EXPECT_DOUBLE_EQ(slider.Value, 10);
    EXPECT_EQ(slider.Max, 20);
    slider.SetMin(10); // (thumb - L) / 110 x (20 - 10) + 10
    EXPECT_DOUBLE_EQ(slider.Value, 15);
}

TEST(AntNestSlider, EmptyRangeHoldsTheThumbAtTheLeftAndTheValueAtMin)
{
    FixedWidthServices text;
    VrnDspANCompBaseRealSliderClass slider(3, 3, 3, 20, 0, kVrnDspANRealSliderCommand, 4);
    EXPECT_EQ(slider.ThumbX, 20);
    EXPECT_EQ(slider.Value, 3);
    slider.DragBy(50);
    // Max - Min is 0 here, so the thumb's place must not come from a division by it.
    EXPECT_EQ(slider.Value, 3);
    EXPECT_FALSE(std::isnan(slider.ThumbX));
    VrnDspANComptBaseIntSliderClass integer(0, 0, 10, 0, 0, kVrnDspANIntSliderCommand);
    integer.SetMax(0);
    EXPECT_EQ(integer.Value, 0);
}

TEST(AntNestSlider, ValueTextFollowsValuesWithBoundedPrecision)
{
    FixedWidthServices text;
    VrnDspANCompBaseRealSliderClass slider(2.6, 0, 10, 0, 0, kVrnDspANRealSliderCommand, 0);
    EXPECT_EQ(VrnDspANComponentClass::BoxExtent(slider.ValueTextBox, 0), 7.0); // "3"
    slider.SetPrecision(2);
    EXPECT_EQ(VrnDspANComponentClass::BoxExtent(slider.ValueTextBox, 0), 7.0); // unchanged
    slider.SetValue(2.6, false);                                              // "2.60"
    EXPECT_EQ(VrnDspANComponentClass::BoxExtent(slider.ValueTextBox, 0), 28.0);
    slider.SetPrecision(40);
    EXPECT_EQ(slider.Precision, kVrnDspANMaxPrecision);
    slider.SetMax(1e40); // a long text is made whole, not cut
    // The 40 digits of 1e39 alone take exactly 280 units, so the strict comparison needs the
    // decimals in the text too.
    slider.SetValue(1e39, false);
    EXPECT_GT(VrnDspANComponentClass::BoxExtent(slider.ValueTextBox, 0), 7.0 * 40);
}

TEST(AntNestVector, SlidersStackAndFollowTheHoveredOneOrAll)
{
    FixedWidthServices text;
    const VrnDspANSliderInit values[3] = {{0, -10, 10}, {1, -10, 10}, {2, -10, 10}};
    VrnDspANComponentVecClass vector(values, 0, 0, kVrnDspANVectorCommand, 3);
    // Row step: text height 10 + slider 24 + 5 = 39.
    EXPECT_EQ(vector.Sliders[0]->Top, -10);
    // Each row goes down by 39 plus a gap of 10, so slider i has its top at -39 x i - 10 x (i +
    // 1). Three rows have four gaps, the 40 in the body height.
    EXPECT_EQ(vector.Sliders[1]->Top, -39 - 20);
    EXPECT_EQ(vector.Sliders[2]->Top, -78 - 30);
    EXPECT_EQ(vector.BodyHeight, 3 * 39 + 40);
    EXPECT_EQ(vector.Sliders[1]->Left, 5);

    // No hovered slider: drags and values for "the hovered one" do nothing.
    vector.DragBy(50);
    vector.SetValue(7, -1, false);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(vector.Sliders[static_cast<size_t>(i)]->Value, i);

    // Y grows upwards, so Top - 1 lies just inside slider 1. The hit stores the index that -1
    // stands for afterwards.
    vector.HitTest(50, vector.Sliders[1]->Top - 1, 15);
    EXPECT_EQ(vector.HoveredItem, 1);
    EXPECT_EQ(vector.RedrawNeeded, 1);
    vector.SetValue(7, -1, false);
    EXPECT_EQ(vector.Sliders[1]->Value, 7);
    EXPECT_EQ(vector.Sliders[0]->Value, 0);

    vector.Uniform = 1;
    vector.SetValue(-4, -1, false);
    for (size_t i = 0; i < 3; i++)
        EXPECT_EQ(vector.Sliders[i]->Value, -4);
    vector.Move(10, 0);
    EXPECT_EQ(vector.Sliders[2]->Left, 15);
}
