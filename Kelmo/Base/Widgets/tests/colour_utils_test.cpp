// Colour helpers between toolkit colours and byte triples.
#include <vector>

#include <gtest/gtest.h>
#include <wx/colour.h>

#include "VrnDspAnimatable.h"
#include "VrnDspColourUtils.h"

// Pins down the colour helpers by exact values: the choice of a black or white swatch label, the
// ramp of sixteen custom colours, the conversion between toolkit colours and bytes, and the
// animatable colour's setter. The label cases include two neighbouring colours that fall on either
// side of the brightness limit.
TEST(ColourUtils, SwatchLabelIsWhiteOnDarkColours)
{
    struct Case {
        unsigned char Rgb[3];
        bool White;
    };
    // The last two cases differ by one step of green: 0.3 * 100 + 0.6 * 164 = 128.4 still gets a
    // white label, while 129 gets a black one.
    const std::vector<Case> cases = {{{0, 0, 255}, true},
                                     {{255, 255, 0}, false},
                                     {{0, 0, 0}, true},
                                     {{255, 255, 255}, false},
                                     // 0.3 * 100 + 0.6 * 165 = 129: black.
                                     {{100, 165, 0}, false},
                                     {{100, 164, 0}, true}};
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspSwatchLabelIsWhite(c.Rgb), c.White)
            << int(c.Rgb[0]) << "," << int(c.Rgb[1]) << "," << int(c.Rgb[2]);
}

TEST(ColourUtils, CustomColoursRampTowardsTheColour)
{
    const unsigned char black[3] = {0, 0, 0};
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(VrnDspColorDialogRampColour(black, i), wxColour(0, 0, 0));
    const unsigned char red[3] = {255, 0, 0};
    // For a full red each index adds 16: 8 * 16 = 128 and 15 * 16 = 240, so the last entry stays
    // short of 255.
    EXPECT_EQ(VrnDspColorDialogRampColour(red, 8), wxColour(128, 0, 0));
    EXPECT_EQ(VrnDspColorDialogRampColour(red, 15), wxColour(240, 0, 0));
    // Below the peak of 127 the ramp runs past 255 and wraps.
    const unsigned char dark[3] = {100, 50, 0};
    // The divisor is 127 although the largest component is 100. In integer arithmetic red is 19200
    // / 127 = 151 and green 9600 / 127 = 75.
    EXPECT_EQ(VrnDspColorDialogRampColour(dark, 12),
              wxColour((12 * 100 * 16 / 127) % 256, 12 * 50 * 16 / 127, 0));
}

TEST(ColourUtils, ToolkitColoursConvertToAndFromBytes)
{
    unsigned char bytes[4] = {};
    // The function returns the buffer it filled, so this compares pointers; the bytes are checked
    // below.
    EXPECT_EQ(VrnDspColorToRGBA(bytes, wxColour(1, 2, 3, 4)), bytes);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[3], 4);
    wxColour colour;
    const unsigned char rgb[3] = {10, 20, 30};
    VrnDspColourFromRGB(rgb, colour);
    // Three bytes carry no alpha, so the colour must come out opaque.
    EXPECT_EQ(colour, wxColour(10, 20, 30, 255));
}

TEST(Animatable, SetColourKeepsTheSetFlag)
{
    VrnDspAnimatableRGBAClass colour("WireClr", 0, 0, 0);
    // Cleared first, so that a setter which marks the colour as set would be noticed.
    colour.IsSet = 0;
    colour.SetColour(wxColour(1, 2, 3, 4));
    EXPECT_EQ(colour.Red, 1);
    EXPECT_EQ(colour.Alpha, 4);
    EXPECT_EQ(colour.IsSet, 0);
}
