// At the program's default 1200 x 950 size, with the shipped plug-ins:
// panels longer or wider than the Explorer pane keep Ok, Apply and Cancel in
// view, and their Ok makes the object; the sphere surface panel shows its
// labels whole.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

// Drives one running program through four menu pages and checks, by comparing widget rectangles,
// that each opened panel can be confirmed from where it appears. For each case the test opens the
// page, clicks its tool, waits for Ok, compares geometry, then clicks Ok and waits for the tree's
// item texts to change. The helpers return pointers to widgets of the map they were given, so such
// a pointer may be used only until that map is assigned again. The cases share one program, so
// each starts with whatever the earlier ones left.
bool Inside(const JourneyWidget &Inner, const JourneyWidget &Outer)
{
    // Shared edges count as inside: with Outer at X 0 and Width 300, an Inner at X 200 passes with
    // Width 100 (300 <= 300) and fails with 101.
    return Inner.X >= Outer.X && Inner.Y >= Outer.Y &&
           Inner.X + Inner.Width <= Outer.X + Outer.Width &&
           Inner.Y + Inner.Height <= Outer.Y + Outer.Height;
}

// The smallest panel window holding Widget's centre: the page a control
// shows on (the main window's own panel holds everything).
const JourneyWidget *PageOf(const JourneyWidgetMap &Map, const JourneyWidget &Widget)
{
    const JourneyWidget *best = nullptr;
    for (const JourneyWidget &window : Map.Widgets()) {
        const std::string &c = window.Class;
        // The length test must come first: size() is unsigned, so for a shorter class name size()
        // - 6 would wrap and compare would throw.
        if (window.Kind != "window" || c.size() < 6 || c.compare(c.size() - 6, 6, "/panel") != 0)
            continue;
        if (Widget.CentreX() < window.X || Widget.CentreX() >= window.X + window.Width ||
            Widget.CentreY() < window.Y || Widget.CentreY() >= window.Y + window.Height)
            continue;
        // Nested panels can all hold the centre, so the smallest area wins: 300 x 600 (180000)
        // beats 1200 x 950 (1140000). On equal areas the earlier one stays.
        if (best == nullptr ||
            static_cast<long>(window.Width) * window.Height <
                static_cast<long>(best->Width) * best->Height)
            best = &window;
    }
    return best;
}

// The first shown tool whose help starts with Start; null when none.
const JourneyWidget *ToolStartingWith(const JourneyWidgetMap &Map, const std::string &Start)
{
    // Searching backwards from position 0 can match only at the start, which makes rfind a prefix
    // test.
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind == "tool" && widget.Text.rfind(Start, 0) == 0)
            return &widget;
    return nullptr;
}

std::set<std::string> TreeItems(const JourneyWidgetMap &Map)
{
    // A set ignores order and repeats, so two snapshots differ only when some text appears or
    // disappears.
    std::set<std::string> items;
    for (const std::string &text : Map.Texts("item"))
        items.insert(text);
    return items;
}

// Clicks the page's tab and waits for its tool with that tool tip.
const JourneyWidget *OpenPage(KelmoJourney &Journey, JourneyWidgetMap &Map,
                              const std::string &Page, const std::string &Tip)
{
    Map = Journey.ShowTab(Page);
    const JourneyWidget *tab = Map.Find("tab", Page);
    if (tab == nullptr)
        return nullptr;
    Journey.X().Click(tab->CentreX(), tab->CentreY());
    Map = Journey.WaitForMap([&](const JourneyWidgetMap &M) {
        return M.Find("tab*", Page) != nullptr && ToolStartingWith(M, Tip) != nullptr;
    });
    // Looked up again because the wait replaced Map; the result is null if the tool still isn't
    // there.
    return ToolStartingWith(Map, Tip);
}

struct PanelCase {
    const char *Page;
    const char *Tip;
};

} // namespace

TEST(PanelsInReachJourney, EachPanelsOkIsInViewAndMakesItsObject)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap first = journey.WaitForMap(
        [](const JourneyWidgetMap &Map) { return Map.Largest("wxGLCanvas") != nullptr; });
    XDisplay::WindowId main = journey.MainWindow();
    ASSERT_NE(main, 0ul);

    const PanelCase cases[] = {
        {"Surface Primitives", "Constructs a sphere surface, given its center"},
        {"Parametric Forms", "Constructs a parametric polynomial/rational form"},
        {"Micro Tiles", "Constructs a 3D spring in Z tile"},
        {"Tiling", "Builds a basic periodic tile bounded by curves"},
    };
    for (const PanelCase &c : cases) {
        SCOPED_TRACE(c.Page);
        JourneyWidgetMap map = journey.Map();
        const JourneyWidget *tool = OpenPage(journey, map, c.Page, c.Tip);
        ASSERT_NE(tool, nullptr) << map.Raw();
        // Taken before the tool is clicked, so objects from earlier cases are already in it and
        // cannot pass for this one's.
        const std::set<std::string> before = TreeItems(map);
        journey.X().Click(tool->CentreX(), tool->CentreY());
        map = journey.WaitForSteadyWidget("window", "Ok", "wxButton");
        const JourneyWidget *ok = map.Find("window", "Ok", "wxButton");
        ASSERT_NE(ok, nullptr) << map.Raw();
        const JourneyWidget *page = PageOf(map, *ok);
        ASSERT_NE(page, nullptr) << map.Raw();
        EXPECT_TRUE(Inside(*ok, *page)) << "Ok at " << ok->X << "," << ok->Y << " "
                                        << ok->Width << "x" << ok->Height << ", page at "
                                        << page->X << "," << page->Y << " " << page->Width
                                        << "x" << page->Height;
        const JourneyWidget *top = map.Find("toplevel", "");
        // A top-level window at least 1000 wide replaces the lookup above, which keeps narrower
        // dialogs out; the last match wins.
        for (const JourneyWidget &window : map.Widgets())
            if (window.Kind == "toplevel" && window.Width >= 1000)
                top = &window;
        ASSERT_NE(top, nullptr) << map.Raw();
        EXPECT_TRUE(Inside(*page, *top)) << map.Raw();
        // Labels of the panel are shown whole across the pane.
        for (const JourneyWidget &label : map.Widgets()) {
            // Comparing pointers works because both widgets come from the same map.
            if (label.Kind == "window" && label.Class.find("wxStaticText") == 0 &&
                PageOf(map, label) == page && std::string(c.Page) == "Surface Primitives") {
                EXPECT_LE(label.X + label.Width, page->X + page->Width) << label.Text;
            }
        }
        journey.Shot(std::string("journey_panel_in_reach_") + c.Page);

        journey.X().Click(ok->CentreX(), ok->CentreY());
        // Ok disappearing shows only that the panel closed; the changed tree shows that it also
        // had an effect.
        map = journey.WaitForMap([&](const JourneyWidgetMap &M) {
            return M.Find("window", "Ok", "wxButton") == nullptr && TreeItems(M) != before;
        });
        EXPECT_EQ(map.Find("window", "Ok", "wxButton"), nullptr) << map.Raw();
        EXPECT_NE(TreeItems(map), before) << "no new object:\n" << map.Raw();
    }
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
