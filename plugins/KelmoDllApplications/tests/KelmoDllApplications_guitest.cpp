// The applied-geometry page as shipped, on the real program: each function a
// tool with its own drawn icon and its help as tool tip; the belt's tool opens
// its panel, and a preview circle of the belt dragged with Ctrl+Shift moves
// its row and the belt with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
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

// ---- The belt's circles dragged in the view.

// The belt and its preview circles are drawn bright yellow over the darker
// grid: the previews three pixels wide, the belt one.
bool Bright(const wxImage &View, int X, int Y)
{
    return X >= 0 && Y >= 0 && X < View.GetWidth() && Y < View.GetHeight() && View.GetRed(X, Y) > 220 &&
           View.GetGreen(X, Y) > 220 && View.GetBlue(X, Y) < 140;
}

struct Stroke {
    int X0 = 1 << 30, Y0 = 1 << 30, X1 = -1, Y1 = -1;
    size_t Pixels = 0;
    int TopX = 0; // a pixel of the top row
    double CentreX() const { return (X0 + X1) / 2.0; }
    int Width() const { return X1 - X0; }
    int Height() const { return Y1 - Y0; }
};

// The wide strokes (the preview circles): bright pixels whose four
// neighbours are bright too, in 8-connected groups, the largest first. The
// view's frame is left out.
std::vector<Stroke> WideStrokes(const wxImage &View)
{
    constexpr int kFrame = 6;
    const int w = View.GetWidth(), h = View.GetHeight();
    std::vector<char> wide(static_cast<size_t>(w * h), 0);
    for (int y = kFrame; y < h - kFrame; y++)
        for (int x = kFrame; x < w - kFrame; x++)
            wide[static_cast<size_t>(y * w + x)] = Bright(View, x, y) && Bright(View, x - 1, y) &&
                                                   Bright(View, x + 1, y) && Bright(View, x, y - 1) &&
                                                   Bright(View, x, y + 1);
    std::vector<Stroke> strokes;
    std::vector<std::pair<int, int>> open;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (!wide[static_cast<size_t>(y * w + x)])
                continue;
            Stroke s;
            wide[static_cast<size_t>(y * w + x)] = 0;
            open.assign(1, {x, y});
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                s.Pixels++;
                if (py < s.Y0) {
                    s.Y0 = py;
                    s.TopX = px;
                }
                s.X0 = std::min(s.X0, px);
                s.X1 = std::max(s.X1, px);
                s.Y1 = std::max(s.Y1, py);
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && wide[static_cast<size_t>(ny * w + nx)]) {
                            wide[static_cast<size_t>(ny * w + nx)] = 0;
                            open.push_back({nx, ny});
                        }
                    }
            }
            strokes.push_back(s);
        }
    std::sort(strokes.begin(), strokes.end(), [](const Stroke &A, const Stroke &B) { return A.Pixels > B.Pixels; });
    return strokes;
}

// The number a cell of the panel's table shows; NaN when it is not shown.
double Cell(const JourneyWidgetMap &Map, int Row, int Col)
{
    const std::string name = "/cell " + std::to_string(Row) + "," + std::to_string(Col);
    for (const JourneyWidget &w : Map.Widgets())
        if (w.Kind == "cell" && w.Class.size() > name.size() &&
            w.Class.compare(w.Class.size() - name.size(), name.size(), name) == 0 && !w.Text.empty())
            return std::atof(w.Text.c_str());
    return NAN;
}

TEST(ApplicationsBeltJourney, ACircleDraggedWithCtrlShiftMovesItsRowAndTheBeltFollows)
{
    // Two pulleys of radius 0.3 and a belt without thickness; the script
    // leaves the panel open.
    TempFolder folder;
    const std::string script = folder.Path + "/belt.tst";
    std::ofstream(script) << "Action=\"VRN_MDLR_BELT_CURVE\"\n"
                          << "IWidgetMajor=2 Numeric=0\n"
                          << "IWidgetMajor=1 VectorList= Len=2, -0.5 0 0.3, 0.5 0 0.3\n";
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    options.Arguments = {script};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) { return Cell(Map, 1, 2) == 0.3; });
    ASSERT_EQ(Cell(map, 1, 0), 0.5) << map.Raw();
    const JourneyWidget *found = map.Largest("wxGLCanvas");
    ASSERT_NE(found, nullptr) << map.Raw();
    const JourneyWidget view = *found;
    JourneyWaitUntil([&] { return WideStrokes(journey.Pixels(view)).size() >= 2; }, KelmoJourney::kStepSeconds);
    const wxImage before = journey.WaitForSteadyPixels(view);
    journey.Shot("journey_applications_belt_before");
    std::vector<Stroke> strokes = WideStrokes(before);
    ASSERT_GE(strokes.size(), 2u);
    // The first row's circle is drawn to the right of the second's.
    Stroke second = strokes[0], first = strokes[1];
    if (first.CentreX() < second.CentreX())
        std::swap(first, second);
    ASSERT_GT(second.Width(), 40) << "the circles are drawn large enough to take";
    EXPECT_NEAR(first.Width(), second.Width(), 3);
    EXPECT_NEAR(first.Height(), second.Height(), 3);

    // The first circle taken at its top (the belt runs below it) and pulled
    // right and down, away from the other objects of the view, in steps sent
    // faster than the view draws.
    const int toX = view.Width * 5 / 6, toY = view.Height / 3;
    journey.X().Drag(view.X + first.TopX, view.Y + first.Y0 + 1, view.X + toX, view.Y + toY, 1, 20, "ctrl+shift");
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) { return Cell(Map, 0, 0) != -0.5; });
    const wxImage after = journey.WaitForSteadyPixels(view);
    journey.Shot("journey_applications_belt_dragged");
    // The table holds the dragged centre; its radius and the other row stay.
    EXPECT_GT(std::hypot(Cell(map, 0, 0) + 0.5, Cell(map, 0, 1)), 0.1) << map.Raw();
    EXPECT_EQ(Cell(map, 0, 2), 0.3);
    EXPECT_EQ(Cell(map, 1, 0), 0.5);
    EXPECT_EQ(Cell(map, 1, 1), 0.0);
    EXPECT_EQ(Cell(map, 1, 2), 0.3);
    // The dragged circle is no longer drawn where it was, the other one
    // stays; the belt around them is drawn anew.
    auto drawnAt = [](const std::vector<Stroke> &Strokes, const Stroke &Where) {
        for (const Stroke &s : Strokes)
            if (std::abs(s.X0 - Where.X0) <= 1 && std::abs(s.Y0 - Where.Y0) <= 1 &&
                std::abs(s.Width() - Where.Width()) <= 1 && std::abs(s.Height() - Where.Height()) <= 1)
                return true;
        return false;
    };
    const std::vector<Stroke> now = WideStrokes(after);
    EXPECT_FALSE(drawnAt(now, first));
    EXPECT_TRUE(drawnAt(now, second));
    // The dragged circle is drawn round the place it was let go: the last
    // moves of a drag faster than the view draws are not lost. Its wide
    // arcs near there (the other circle is far; specks of the grid are
    // left out) span it.
    Stroke around;
    for (const Stroke &s : now)
        if (s.Pixels >= 20 && std::abs(s.CentreX() - toX) < 0.75 * first.Width() &&
            std::abs((s.Y0 + s.Y1) / 2.0 - toY) < 0.75 * first.Height()) {
            around.X0 = std::min(around.X0, s.X0);
            around.X1 = std::max(around.X1, s.X1);
            around.Y0 = std::min(around.Y0, s.Y0);
            around.Y1 = std::max(around.Y1, s.Y1);
        }
    EXPECT_NEAR(around.CentreX(), toX, 4);
    EXPECT_NEAR((around.Y0 + around.Y1) / 2.0, toY, 4);
    EXPECT_GT(around.Width(), 40);

    if (const JourneyWidget *cancel = map.Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}

} // namespace
