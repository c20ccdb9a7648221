// The real program with the shipped plug-ins: a flat plate seen face on
// (from the front) is edited with the Euclidean point mode (the plate chosen
// in the panel's picker, a Ctrl click at its middle, arrows and Space). In
// that view nothing changes outside the plate's outline; seen from above,
// edge on, the raised bump shows (screenshots kept).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "JourneySupport.h"

namespace
{

// A plate over [-0.25, 0.25]^2 in z = 0.3 (off the grid's plane) of N x N squares, two triangles
// each, so that a point edit has vertices to move near its middle.
std::string PlateFile()
{
    const std::string path = ::testing::TempDir() + "ImpossiblePlate.vtd";
    std::ofstream out(path);
    constexpr int N = 16;
    const double h = 0.5 / N;
    auto vertex = [&](int I, int J) {
        out << "        [" << -0.25 + I * h << " " << -0.25 + J * h << " 0.3]\n";
    };
    out << "[OBJECT Plate\n";
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            out << "    [POLYGON 3 [PLANE 0 0 1 -0.3]\n";
            vertex(i, j);
            vertex(i + 1, j);
            vertex(i + 1, j + 1);
            out << "    ]\n    [POLYGON 3 [PLANE 0 0 1 -0.3]\n";
            vertex(i, j);
            vertex(i + 1, j + 1);
            vertex(i, j + 1);
            out << "    ]\n";
        }
    out << "]\n";
    return path;
}

// The panel's object picker: a tool bar of its own.
const JourneyWidget *Picker(const JourneyWidgetMap &Map)
{
    for (const JourneyWidget &w : Map.Widgets())
        if (w.Kind == "window" && w.Class.rfind("wxToolBar/", 0) == 0)
            return &w;
    return nullptr;
}

const JourneyWidget *ToolWith(const JourneyWidgetMap &Map, const std::string &Phrase)
{
    for (const JourneyWidget &w : Map.Widgets())
        if (w.Kind == "tool" && w.Text.find(Phrase) != std::string::npos)
            return &w;
    return nullptr;
}

// Brings a page tab scrolled off the row's start back with the row's left
// scroll arrow (just before the first tab shown), one tab a press. Tabs
// scrolled off the start are all placed where the first shown one is.
void ScrollTabBack(KelmoJourney &Journey, const std::string &Tab)
{
    for (int press = 0; press < 80; press++) {
        const JourneyWidgetMap map = Journey.Map();
        const JourneyWidget *tab = map.Find("tab", Tab);
        if (tab == nullptr)
            return;
        int sharing = 0;
        for (const JourneyWidget &w : map.Widgets())
            sharing += w.Kind.rfind("tab", 0) == 0 && w.Class == tab->Class && w.X == tab->X &&
                       w.Y == tab->Y;
        if (sharing < 2)
            return;
        Journey.X().Click(tab->X - 10, tab->CentreY());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void ClickTool(KelmoJourney &Journey, const std::string &Tab, const std::string &Phrase)
{
    ScrollTabBack(Journey, Tab);
    JourneyWidgetMap map = Journey.ShowTab(Tab);
    const JourneyWidget *tab = map.Find("tab", Tab);
    ASSERT_NE(tab, nullptr) << map.Raw();
    Journey.X().Click(tab->CentreX(), tab->CentreY());
    map = Journey.WaitForMap(
        [&](const JourneyWidgetMap &Map) { return ToolWith(Map, Phrase) != nullptr; });
    const JourneyWidget *tool = ToolWith(map, Phrase);
    ASSERT_NE(tool, nullptr) << Phrase << "\n" << map.Raw();
    Journey.X().Click(tool->CentreX(), tool->CentreY());
}

// The view's frame (coloured while it has the focus) is left out.
constexpr int kFrame = 6;

// The pixels that differ between two pictures of a view: how many, and
// their bounding rectangle.
struct Change {
    long Count = 0;
    int MinX = 1 << 30, MinY = 1 << 30, MaxX = -1, MaxY = -1;
    long Outside = 0; // of them, outside Within (when given)
};

Change Compare(const wxImage &Before, const wxImage &After, const Change *Within = nullptr,
               int Margin = 0)
{
    Change c;
    for (int y = kFrame; y < Before.GetHeight() - kFrame; y++)
        for (int x = kFrame; x < Before.GetWidth() - kFrame; x++) {
            if (std::abs(Before.GetRed(x, y) - After.GetRed(x, y)) +
                    std::abs(Before.GetGreen(x, y) - After.GetGreen(x, y)) +
                    std::abs(Before.GetBlue(x, y) - After.GetBlue(x, y)) <=
                24)
                continue;
            c.Count++;
            c.MinX = std::min(c.MinX, x);
            c.MaxX = std::max(c.MaxX, x);
            c.MinY = std::min(c.MinY, y);
            c.MaxY = std::max(c.MaxY, y);
            if (Within != nullptr && (x < Within->MinX + Margin || x > Within->MaxX - Margin ||
                                      y < Within->MinY + Margin || y > Within->MaxY - Margin))
                c.Outside++;
        }
    return c;
}

} // namespace

TEST(ImpossibleJourney, APointEditKeepsTheEditingViewAndShowsFromTheSide)
{
    JourneyOptions options;
    // The object picker's menu is shown only outside test mode.
    options.ShippedExtensions = true;
    options.Arguments = {PlateFile()};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.ItemStartingWith("Plate") != nullptr;
    });
    const JourneyWidget *canvas = map.Largest("wxGLCanvas");
    ASSERT_NE(canvas, nullptr) << map.Raw();
    const JourneyWidget view = *canvas;

    // The plate selected and fitted to the view from the front (face on,
    // where it is edited) and to the side view from above (edge on).
    map = journey.Map();
    const JourneyWidget *item = map.ItemStartingWith("Plate");
    ASSERT_NE(item, nullptr) << map.Raw();
    const JourneyWidget plateItem = *item;
    journey.X().Click(plateItem.CentreX(), plateItem.CentreY());
    journey.WaitForMap([](const JourneyWidgetMap &Map) {
        const JourneyWidget *plate = Map.ItemStartingWith("Plate");
        return plate != nullptr && Map.Find("item*", plate->Text) != nullptr;
    });
    // Each view is fitted to the selected plate.
    auto fittedView = [&](const std::string &Direction) {
        const wxImage was = journey.WaitForSteadyPixels(view);
        ClickTool(journey, "View", Direction);
        ClickTool(journey, "Objects", "Recenter the selected objects");
        JourneyWaitUntil([&] { return JourneyChangedPixels(was, journey.Pixels(view)) > 1000; },
                         KelmoJourney::kStepSeconds);
        return journey.WaitForSteadyPixels(view);
    };
    const wxImage sideBefore = fittedView("View from above");
    journey.Shot("impossible_side_before");
    const wxImage frontSelected = fittedView("View from the front");
    journey.Shot("impossible_front_selected");
    // Where the plate is drawn: what its selection highlighted.
    journey.X().Drag(plateItem.CentreX(), plateItem.CentreY(), plateItem.CentreX(),
                     plateItem.CentreY(), 1, 1, "ctrl");
    JourneyWaitUntil(
        [&] { return JourneyChangedPixels(frontSelected, journey.Pixels(view)) > 200; },
        KelmoJourney::kStepSeconds);
    const Change plate = Compare(frontSelected, journey.WaitForSteadyPixels(view));
    journey.Shot("impossible_front");
    ASSERT_GT(plate.MaxX - plate.MinX, 100) << "the plate is drawn";
    ASSERT_GT(plate.MaxY - plate.MinY, 100) << "the plate is drawn";

    // The point mode's panel; the plate chosen in its model picker (the one
    // entry of the picker's menu, the scene's one object).
    ASSERT_NO_FATAL_FAILURE(ClickTool(journey, "Impossible", "either in Euclidean 3D space"));
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Ok", "wxButton") != nullptr && Picker(Map) != nullptr;
    });
    // The panel laid out: the picker at the same place in two maps in a row.
    std::string placed;
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        const JourneyWidget *at = Picker(Map);
        if (at == nullptr)
            return false;
        const std::string place = std::to_string(at->X) + "," + std::to_string(at->Y);
        const bool steady = place == placed;
        placed = place;
        if (!steady)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return steady;
    });
    const JourneyWidget *picker = Picker(map);
    ASSERT_NE(picker, nullptr) << map.Raw();
    const JourneyWidget pickerAt = *picker;
    const wxImage beforeMenu =
        journey.X().GrabScreen(pickerAt.X, pickerAt.Y, pickerAt.Width, pickerAt.Height + 40);
    journey.X().Click(pickerAt.X + 12, pickerAt.CentreY());
    // The menu opens just below the picker's top edge: its one entry is
    // clicked where it shows.
    JourneyWaitUntil(
        [&] {
            return JourneyChangedPixels(
                       beforeMenu, journey.X().GrabScreen(pickerAt.X, pickerAt.Y, pickerAt.Width,
                                                          pickerAt.Height + 40)) > 50;
        },
        KelmoJourney::kStepSeconds);
    journey.Shot("impossible_picker_menu");
    journey.X().Click(pickerAt.CentreX(), pickerAt.Y + pickerAt.Height + 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // Ctrl click at the plate's middle, the zone to 0.2 (the rim stays out
    // of it) and the impact to 0.6 with the arrows, and Space applies it.
    const int midX = view.X + (plate.MinX + plate.MaxX) / 2,
              midY = view.Y + (plate.MinY + plate.MaxY) / 2;
    journey.X().Drag(midX, midY, midX, midY, 1, 1, "ctrl");
    // The pointer rests off the plate and the axes (which light up under it).
    journey.X().MoveTo(view.X + 30, view.Y + 30);
    journey.X().Key("Up");
    for (int i = 0; i < 5; i++)
        journey.X().Key("Right");
    const wxImage marked = journey.WaitForSteadyPixels(view);
    journey.Shot("impossible_front_marked");
    journey.X().Key("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const wxImage edited = journey.WaitForSteadyPixels(view);
    journey.Shot("impossible_front_edited");
    // Seen from where it was edited nothing moved: no pixel changed outside
    // the plate's outline (its copy is drawn over it as before).
    const Change inFront = Compare(marked, edited, &plate, 3);
    EXPECT_EQ(inFront.Outside, 0) << "changed within rows " << inFront.MinY << "-" << inFront.MaxY
                                  << ", columns " << inFront.MinX << "-" << inFront.MaxX;

    map = journey.Map();
    const JourneyWidget *ok = map.Find("window", "Ok", "wxButton");
    ASSERT_NE(ok, nullptr) << map.Raw();
    journey.X().Click(ok->CentreX(), ok->CentreY());
    map = journey.WaitForMap(
        [](const JourneyWidgetMap &Map) { return Map.ItemStartingWith("IMPEUCPTEDT") != nullptr; });
    ASSERT_NE(map.ItemStartingWith("IMPEUCPTEDT"), nullptr) << "the edited copy is in the scene\n"
                                                            << map.Raw();

    // From above (the plate selected again, as it was seen before) the bump
    // stands out of the plate's edge.
    journey.X().Click(plateItem.CentreX(), plateItem.CentreY());
    const wxImage sideAfter = fittedView("View from above");
    journey.Shot("impossible_side_after");
    const Change side = Compare(sideBefore, sideAfter);
    EXPECT_GT(side.Count, 200) << "the edit shows from the side";
    EXPECT_GT(side.MaxY - side.MinY, 50) << "the bump rises out of the plate's edge";

    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure << journey.Program().Err();
}
