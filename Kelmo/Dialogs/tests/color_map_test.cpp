// Colour maps: evaluation, growth, thinning, the colour bar as polygons and
// the editor's sampling steps.
#include <map>

#include <gtest/gtest.h>

#include "RecordingFrameServices.h"
#include "VrnDspColorMap.h"
#include "attr.h"
#include "vp.h"

namespace
{

// Checks a colour map through its public calls: evaluation at a position from 0 to 1, growth of
// its storage, thinning, sampling of pixels and conversion into coloured polygons. Maps are built
// by appending colours in list order, and sample numbers are kept in the red channel so that the
// survivors of a removal can be read back. Where messages matter, a recording frame is installed
// first and the texts it collects at level 2 are compared afterwards.
VrnDspColorMapStruct MapOf(std::initializer_list<VrnDspRGBColorStruct> Colors)
{
    VrnDspColorMapStruct map;
    for (const VrnDspRGBColorStruct &colour : Colors)
        map.Append(colour);
    return map;
}

// The sample numbers (counted from 1) whose red channel the map holds.
std::vector<int> Numbers(const VrnDspColorMapStruct &Map)
{
    std::vector<int> numbers;
    // The loop runs to Count, not Capacity, so reserved but unused slots do not show up as zeros.
    for (uint32_t i = 0; i < Map.Count(); i++)
        numbers.push_back(Map[i].Red);
    return numbers;
}

TEST(ColorMap, EvaluatesBetweenNeighboursWithTruncation)
{
    InstalledRecordingFrame log;
    // With one colour there are no neighbours to blend, so any position in range gives that
    // colour.
    const VrnDspColorMapStruct single = MapOf({{10, 20, 30}});
    for (double t : {0.0, 0.3, 1.0})
        EXPECT_EQ(single.Eval(t), (VrnDspRGB{10, 20, 30})) << t;

    const VrnDspColorMapStruct grey = MapOf({{0, 0, 0}, {255, 255, 255}});
    struct Case {
        double T;
        std::optional<VrnDspRGB> Expected;
    };
    // At 0.5 the blend is 127.5, which is cut to 127 and not rounded to 128. A little slack above
    // 1 is accepted as the end colour, but 1.00002 is already out of range.
    const Case cases[] = {
        {0.0, VrnDspRGB{0, 0, 0}},         {0.5, VrnDspRGB{127, 127, 127}},
        {1.0, VrnDspRGB{255, 255, 255}},   {1.00001, VrnDspRGB{255, 255, 255}},
        {1.00002, std::nullopt},            {-0.001, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(grey.Eval(c.T), c.Expected) << c.T;
    // Three colours make two spans: 0.75 * 2 = 1.5, halfway from the second colour to the third,
    // so red is 150 and green 25.
    const VrnDspColorMapStruct three = MapOf({{0, 0, 0}, {100, 0, 0}, {200, 50, 0}});
    EXPECT_EQ(three.Eval(0.75), (VrnDspRGB{150, 25, 0}));

    EXPECT_EQ(VrnDspColorMapStruct().Eval(0.5), std::nullopt);
    // Two texts come from the out-of-range positions and one from the empty map. Comparing the
    // whole list also shows that the valid positions reported nothing at this level.
    EXPECT_EQ(log.Frame.TextsAt(2),
              (std::vector<std::string>{"Value is wrong, expected between 0 and 1.\n",
                                        "Value is wrong, expected between 0 and 1.\n",
                                        "Color Map is empty. Please select colors first.\n"}));
}

TEST(ColorMap, GrowsByDoublingAndKeepsItsColours)
{
    VrnDspColorMapStruct map;
    EXPECT_EQ(map.Capacity(), 5u);
    EXPECT_EQ(map.Count(), 0u);
    // A slot below the capacity but past the count can be read and holds a default colour.
    EXPECT_EQ(map[4], VrnDspRGBColorStruct());
    // Six colours are one more than the initial five slots, so the last append forces the step to
    // ten.
    for (unsigned char i = 1; i <= 6; i++)
        map.Append({i, 0, 0});
    EXPECT_EQ(map.Capacity(), 10u);
    EXPECT_EQ(Numbers(map), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(map[6], VrnDspRGBColorStruct());
    EXPECT_EQ(map[0].Alpha, 0);
    EXPECT_EQ(map[0].IsSet, 1);
}

TEST(ColorMap, RemovesEveryNthSampleAndUncheckingRestoresThem)
{
    VrnDspColorMapPairStruct pair;
    // Carries the previously sampled colour from call to call; it starts empty so that the first
    // sample has nothing to match.
    std::optional<VrnDspRGBColorStruct> last;
    for (unsigned char i = 1; i <= 10; i++)
        VrnDspColorMapSample(pair, {i, 0, 0}, last);
    VrnDspColorMapApplySkip(pair, true, 4);
    // Numbers 4 and 8 go, counted in the full list of ten, and the rest close up. The slot after
    // the eight survivors must read as a default colour, not as a leftover sample.
    EXPECT_EQ(Numbers(pair.Map), (std::vector<int>{1, 2, 3, 5, 6, 7, 9, 10}));
    EXPECT_EQ(pair.Map[8], VrnDspRGBColorStruct());
    // Thinning must not lose samples: with the flag off the map has ten again, although the step
    // passed is still 4.
    VrnDspColorMapApplySkip(pair, false, 4);
    EXPECT_EQ(Numbers(pair.Map).size(), 10u);

    VrnDspColorMapStruct three = MapOf({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // A step larger than the count reaches no sample, and a step of 0 must leave the map alone.
    three.RemoveEveryNth(4);
    EXPECT_EQ(Numbers(three), (std::vector<int>{1, 2, 3}));
    three.RemoveEveryNth(0);
    EXPECT_EQ(three.Count(), 3u);
}

TEST(ColorMap, SamplingTheSameColourAgainAppendsNothing)
{
    VrnDspColorMapPairStruct pair;
    std::optional<VrnDspRGBColorStruct> last;
    EXPECT_TRUE(VrnDspColorMapSample(pair, {9, 9, 9}, last));
    EXPECT_FALSE(VrnDspColorMapSample(pair, {9, 9, 9}, last));
    // A difference of one in a single channel is enough to count as a new colour.
    EXPECT_TRUE(VrnDspColorMapSample(pair, {9, 9, 8}, last));
    EXPECT_EQ(pair.Samples.Count(), 2u);
    EXPECT_EQ(pair.Map.Count(), 2u);
}

TEST(ColorMap, FindsTheFirstPixelOfAColourRowByRow)
{
    // 3 x 2 pixels; the colour (5, 5, 5) at (2, 0) and (0, 1).
    const unsigned char image[] = {1, 1, 1, 2, 2, 2, 5, 5, 5, 5, 5, 5, 7, 7, 7, 8, 8, 8};
    // The result is (column, row). Scanning by columns would meet the colour at (0, 1) first, so
    // (2, 0) proves the row order.
    EXPECT_EQ(VrnDspFindFirstPixel(image, 3, 2, {5, 5, 5}), std::make_pair(2, 0));
    EXPECT_EQ(VrnDspFindFirstPixel(image, 3, 2, {8, 8, 8}), std::make_pair(2, 1));
    EXPECT_EQ(VrnDspFindFirstPixel(image, 3, 2, {9, 9, 9}), std::nullopt);
}

TEST(ColorMap, ColorBarIsQuadsColouredByTheMap)
{
    InstalledRecordingFrame log;
    const VrnDspColorMapStruct map = MapOf({{255, 0, 0}, {0, 0, 255}});
    VPObjectStruct *bar = map.ColorBarAsPolys(3);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->ObjType, VP_OBJ_POLY);
    int quads = 0;
    std::map<double, std::array<int, 3>> colourAtX;
    for (const VPPolygonStruct *quad = bar->U.Pl; quad != nullptr; quad = quad->Pnext) {
        quads++;
        const VPVertexStruct *vertex = quad->PVertex;
        // Four corners are counted off instead of testing for the end of the list, so the walk
        // does not depend on how the vertex list ends.
        for (int corner = 0; corner < 4; corner++, vertex = vertex->Pnext) {
            int r = -1, g = -1, b = -1;
            ASSERT_TRUE(AttrIDGetRGBColor(vertex->Attr, &r, &g, &b));
            // A corner's X is also its position in the map, so the expected colour is evaluated
            // right there.
            const std::optional<VrnDspRGB> expected = map.Eval(vertex->Coord[0]);
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ((std::array<int, 3>{r, g, b}),
                      (std::array<int, 3>{(*expected)[0], (*expected)[1], (*expected)[2]}));
            EXPECT_TRUE(vertex->Coord[1] == 0.0 || vertex->Coord[1] == 1.0);
            // The map is sorted by X, so its first and last entries are the two ends of the bar;
            // corners shared by neighbouring quads overwrite each other.
            colourAtX[vertex->Coord[0]] = {r, g, b};
        }
    }
    EXPECT_EQ(quads, 3);
    EXPECT_EQ(colourAtX.begin()->first, 0.0);
    EXPECT_EQ(colourAtX.begin()->second, (std::array<int, 3>{255, 0, 0}));
    // The last X may differ from 1 by rounding, hence a tolerance here and an exact comparison at
    // 0.
    EXPECT_NEAR(colourAtX.rbegin()->first, 1.0, 1e-12);
    EXPECT_EQ(colourAtX.rbegin()->second, (std::array<int, 3>{0, 0, 255}));
    VPFreeObject(bar);

    EXPECT_EQ(VrnDspColorMapStruct().ColorBarAsPolys(3), nullptr);
    EXPECT_EQ(map.ColorBarAsPolys(0), nullptr);
    // One text for the empty map and one for zero quads; the evaluations in the loop added none.
    EXPECT_EQ(log.Frame.TextsAt(2).size(), 2u);
}

} // namespace
