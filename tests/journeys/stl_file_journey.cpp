// An STL file named on the command line: its object is in the tree and can
// be seen in the view.
#include <fstream>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

// A closed cube of Size millimetres as an ASCII STL, two triangles a side.
void WriteCube(const std::string &Path, double Size)
{
    // Corners by their x, y, z bits (x 4, y 2, z 1); each side counter-clockwise
    // seen from outside.
    constexpr int kSides[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // Positions within a side, not corner numbers: both triangles start at the side's first
    // corner. Side {0, 2, 6, 4} gives 0, 2, 6 and 0, 6, 4, which keeps the side's winding.
    constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    std::ofstream out(Path);
    out << "solid cube\n";
    for (const auto &side : kSides)
        for (const auto &triangle : kTriangles) {
            // The normal is left at zero, so only the order of the vertices tells which way a
            // facet faces.
            out << " facet normal 0 0 0\n  outer loop\n";
            for (int corner : triangle) {
                // With Size 20, corner 6 has bits 4 and 2 set and is written as "vertex 20 20 0".
                const int bits = side[corner];
                out << "   vertex " << (bits & 4 ? Size : 0.0) << " " << (bits & 2 ? Size : 0.0)
                    << " " << (bits & 1 ? Size : 0.0) << "\n";
            }
            out << "  endloop\n endfacet\n";
        }
    out << "endsolid cube\n";
}

JourneyWidgetMap StartedWithTree(KelmoJourney &Journey)
{
    // If the wait runs out, the map comes back without these widgets, so the caller has to check
    // its view for null.
    return Journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.Find("item", "Geometry") != nullptr;
    });
}

} // namespace

TEST(StlFileJourney, CubeNamedOnTheCommandLineIsInTheTreeAndInTheView)
{
    // A first run without a file gives the picture of the empty view that the cube's picture is
    // compared with.
    KelmoJourney empty;
    ASSERT_TRUE(empty.Start()) << empty.Program().Err();
    const JourneyWidgetMap plain = StartedWithTree(empty);
    const JourneyWidget *plainView = plain.Largest("wxGLCanvas");
    ASSERT_NE(plainView, nullptr) << plain.Raw();
    const wxImage nothing = empty.WaitForSteadyPixels(*plainView);
    EXPECT_EQ(empty.Close(), 0) << empty.Program().Err();

    TempFolder files;
    const std::string cube = files.Path + "/cube.stl";
    WriteCube(cube, 20.0);
    JourneyOptions options;
    options.Arguments = {cube};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.ItemStartingWith("cube") != nullptr;
    });
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << map.Raw();
    EXPECT_NE(map.ItemStartingWith("cube"), nullptr) << map.Raw();
    // The two pictures can only be compared pixel by pixel when both runs gave the view the same
    // size, so a difference ends the test here.
    ASSERT_EQ(view->Width, plainView->Width);
    ASSERT_EQ(view->Height, plainView->Height);
    const wxImage shown = journey.WaitForSteadyPixels(*view);
    journey.Shot("journey_stl_cube");
    const long changed = JourneyChangedPixels(nothing, shown);
    // At least a hundredth of the view must differ: for a view of 800 by 600 that is more than
    // 4800 pixels.
    EXPECT_GT(changed, static_cast<long>(view->Width) * view->Height / 100)
        << changed << " pixels changed";
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
