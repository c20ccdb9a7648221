/*
 * Small stateless calculations, each working only on its arguments.
 */
#include "VrnDspGridShadowValues.h"

#include <cmath>

double VrnDspGridScaleStep(double Factor, int Steps)
{
    // Written as a negation so that a NaN factor is refused too.
    if (!(Factor > 0.0) || Steps < 1)
        return 0.0;
    return std::pow(Factor, 1.0 / Steps);
}

VrnDspRGBColorStruct VrnDspMeanColour(const VrnDspRGBColorStruct &A, const VrnDspRGBColorStruct &B,
                                    const VrnDspRGBColorStruct &C)
{
    // Sums as int, so 255 three times does not overflow; the division truncates, 10, 10 and 12
    // giving 10.
    auto mean = [](int X, int Y, int Z) { return static_cast<unsigned char>((X + Y + Z) / 3); };
    return {mean(A.Red, B.Red, C.Red), mean(A.Green, B.Green, C.Green),
            mean(A.Blue, B.Blue, C.Blue), 0, 1};
}

double VrnDspMeanPlanePosition(const VrnDspGridShadowPropsStruct &Props)
{
    return (Props.XYPlaneTranslation + Props.YZPlaneTranslation + Props.XZPlaneTranslation) / 3.0;
}
