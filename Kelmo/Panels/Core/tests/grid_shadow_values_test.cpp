/*
 * Checks the scale step of the grid and the means of three colours and of three plane positions
 * against numbers worked out by hand. The step is tested both directly and by raising it back to
 * the factor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VrnDspGridShadowValues.h"

TEST(GridShadowValues, ScaleStepGainsTheFactorAfterTheStepsAndIsZeroWhenUndefined)
{
    struct Case {
        double Factor;
        int Steps;
        double Expected;
    } cases[] = {
        {2.0, 10, 1.0717734625362931}, // the defaults
        {3.5, 1, 3.5},                 // one step is the factor itself
        {0.0, 10, 0.0},
        {-2.0, 10, 0.0},
        {2.0, 0, 0.0},
        {2.0, -3, 0.0},
    };
    for (const Case &c : cases) {
        const double step = VrnDspGridScaleStep(c.Factor, c.Steps);
        EXPECT_DOUBLE_EQ(step, c.Expected) << c.Factor << " in " << c.Steps;
        // A step of 0 stands for an undefined case and has no factor to get back.
        if (step > 0.0) {
            EXPECT_NEAR(std::pow(step, c.Steps), c.Factor, 1e-12);
        }
    }
}

TEST(GridShadowValues, MeansOfColoursAndPositions)
{
    // The alphas 7, 9 and 3 show that the result's 0 is set, not averaged. Red is 33 / 3 and green
    // 300 / 3.
    const VrnDspRGBColorStruct a{10, 200, 255, 7, 0}, b{11, 100, 255, 9, 0}, c{12, 0, 254, 3, 1};
    const VrnDspRGBColorStruct mean = VrnDspMeanColour(a, b, c);
    // Integer means (254.67 gives 254), alpha 0, defined.
    EXPECT_EQ(mean.Red, 11);
    EXPECT_EQ(mean.Green, 100);
    EXPECT_EQ(mean.Blue, 254);
    EXPECT_EQ(mean.Alpha, 0);
    EXPECT_EQ(mean.IsSet, 1);

    VrnDspGridShadowPropsStruct props{};
    // The mean is 9 / 3 = 3, which differs from the middle value 2.
    props.XYPlaneTranslation = 1.0;
    props.YZPlaneTranslation = 2.0;
    props.XZPlaneTranslation = 6.0;
    EXPECT_DOUBLE_EQ(VrnDspMeanPlanePosition(props), 3.0);
}
