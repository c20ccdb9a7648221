// The applied-geometry page as shipped, on the real program: each function a
// tool with its own drawn icon and its help as tool tip; the belt's tool opens
// its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "JourneySupport.h"

namespace
{

struct PageTool {
    const char *Icon;
    const char *HelpStart; // the tool tip's first line
};

const PageTool kTools[] = {
    {"KelmoDllApplicationsIsoCoverageIcon.xpm", "Adaptive Iso-parametric curves' coverage of freeform surfaces."},
    {"KelmoDllApplicationsRayTrapsIcon.xpm", "Computes infinite-loop ray paths between the given freeform curves."},
    {"KelmoDllApplicationsCyclicPathIcon.xpm", "Computes cyclic paths of general length between a freeform to itself"},
    {"KelmoDllApplicationsPack3Icon.xpm", "Computes tight packing of 3 circles inside a given triangle"},
    {"KelmoDllApplicationsPack6Icon.xpm", "Computes tight packing of 6 circles inside a given triangle"},
    {"KelmoDllApplicationsStewartIcon.xpm", "Computes the solution for a Stewart Platform arrangement"},
    {"KelmoDllApplicationsCnvxHullIcon.xpm",
     "Computes the convex hull of a given freeform self-intersection-free curve."},
    {"KelmoDllApplicationsRuledIcon.xpm", "Approximate the given surface using a set of piecewise ruled surfaces."},
    {"KelmoDllApplicationsPrisaIcon.xpm", "A piecewise planar developable surface approximation of a"},
    {"KelmoDllApplicationsStatueIcon.xpm", "Constructs a 3D status of spatial objects mimicking two/three"},
    {"KelmoDllApplicationsPixelsIcon.xpm", "Constructs a 3D status of pixels mimicking two or three input"},
    {"KelmoDllApplicationsBeltIcon.xpm", "Constructs a belt curve around a set of CW or CCW circle."},
    {"KelmoDllApplicationsAntipodalIcon.xpm", "Computes the antipodal/tangential contact points of given two curves."},
    {"KelmoDllApplicationsDualityIcon.xpm", "Computes the dual curve/surface to a given curve/surface."},
    {"KelmoDllApplicationsDitherIcon.xpm", "Dither Images By Curves."},
};

constexpr int kIconSize = 16; // the page's default icon size
constexpr int kTolerance = 48;

// The tool whose tool tip begins with Start, or null.
const JourneyWidget *ToolStarting(const JourneyWidgetMap &Map, const std::string &Start)
{
    for (const JourneyWidget &w : Map.Widgets())
        if (w.Kind.rfind("tool", 0) == 0 && w.Text.rfind(Start, 0) == 0)
            return &w;
    return nullptr;
}

// The share of the icon's solid pixels (at the tool's size, where all four
// source pixels agree) the shown tool has at its best placement.
double IconMatch(const wxImage &Xpm, const wxImage &Shown)
{
    if (!Xpm.IsOk() || !Shown.IsOk() || Xpm.GetWidth() != 2 * kIconSize || Shown.GetWidth() < kIconSize ||
        Shown.GetHeight() < kIconSize)
        return 0.0;
    struct Solid {
        int X, Y;
        unsigned char R, G, B;
    };
    std::vector<Solid> solids;
    for (int y = 0; y < kIconSize; y++)
        for (int x = 0; x < kIconSize; x++) {
            bool same = true;
            for (int dy = 0; dy < 2; dy++)
                for (int dx = 0; dx < 2; dx++) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    same = same && !(Xpm.HasMask() && Xpm.IsTransparent(sx, sy)) &&
                           Xpm.GetRed(sx, sy) == Xpm.GetRed(2 * x, 2 * y) &&
                           Xpm.GetGreen(sx, sy) == Xpm.GetGreen(2 * x, 2 * y) &&
                           Xpm.GetBlue(sx, sy) == Xpm.GetBlue(2 * x, 2 * y);
                }
            if (same)
                solids.push_back({x, y, Xpm.GetRed(2 * x, 2 * y), Xpm.GetGreen(2 * x, 2 * y), Xpm.GetBlue(2 * x, 2 * y)});
        }
    if (solids.empty())
        return 0.0;
    size_t best = 0;
    for (int oy = 0; oy + kIconSize <= Shown.GetHeight(); oy++)
        for (int ox = 0; ox + kIconSize <= Shown.GetWidth(); ox++) {
            size_t matched = 0;
            for (const Solid &pixel : solids)
                if (std::abs(Shown.GetRed(ox + pixel.X, oy + pixel.Y) - pixel.R) <= kTolerance &&
                    std::abs(Shown.GetGreen(ox + pixel.X, oy + pixel.Y) - pixel.G) <= kTolerance &&
                    std::abs(Shown.GetBlue(ox + pixel.X, oy + pixel.Y) - pixel.B) <= kTolerance)
                    matched++;
            best = std::max(best, matched);
        }
    return static_cast<double>(best) / static_cast<double>(solids.size());
}

TEST(ApplicationsPageJourney, TheShippedPageShowsEveryFunctionWithItsIconAndOpensTheBeltPanel)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Applications");
    const JourneyWidget *tab = map.Find("tab", "Applications");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "Applications") != nullptr && ToolStarting(Map, std::end(kTools)[-1].HelpStart) != nullptr;
    });
    journey.Shot("journey_applications_page");
    for (const PageTool &expected : kTools) {
        SCOPED_TRACE(expected.Icon);
        const JourneyWidget *tool = ToolStarting(map, expected.HelpStart);
        ASSERT_NE(tool, nullptr) << map.Raw();
        const wxImage shown = journey.WaitForSteadyPixels(*tool);
        const wxImage icon(std::string(KELMO_APPS_SOURCE) + "/" + expected.Icon,
                           wxBITMAP_TYPE_XPM);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_GE(IconMatch(icon, shown), 0.9);
    }

    // The belt's tool opens its panel with the circles table and thickness.
    const JourneyWidget *belt = ToolStarting(map, "Constructs a belt curve around a set of CW or CCW circle.");
    ASSERT_NE(belt, nullptr);
    journey.X().Click(belt->CentreX(), belt->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Constructs a belt curve") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Constructs a belt curve"), nullptr) << map.Raw();
    journey.Shot("journey_applications_belt_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

} // namespace
