// The pages Select, Measure and Query of the program as shipped: each shows
// its functions by their tool tips (the rows' help), and a click on a tool
// opens the function's panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

// Shared tail of the four Query tips below, joined on at start-up so that its wording is kept in
// one place.
const std::string kDragHelp = "\n\nObject selection can also be done\nvia a drag-and-drop of "
                              "objects from the graphics\nwindows: Alt-right-mouse drag-and-drop "
                              "operation\n";

// One page to visit. Tab serves both to find the page and to name its screenshot. ToolTips must
// hold at least one entry, because the test calls back() on it to decide when the page is ready.
struct PageCase {
    std::string Tab;
    std::vector<std::string> ToolTips;
};

// The order matters: after the loop the test relies on Query being the last page opened and reads
// kPages[2].ToolTips[1] as the Area tool. A page added or moved, or a tip put before Area, needs
// that index changed too.
const std::vector<PageCase> kPages = {
    {"Select",
     {"Selects a set of polygons/objects:\n1. Ctrl-left-mouse-click-and-drag: Selects all "
      "entities inside a rectangular region on screen\n2. Shift-left-mouse-click-and-drag: "
      "Selects all entities inside a general sketched region on screen\n\nSelection of entry "
      "zone will deselect all selected geometry."}},
    {"Measure",
     {"Constructs a list of 3-D two-headed arrows from a list of arrow control points (the "
      "snap-to-grid option of the grid/shadow panel makes arrows align exactly).\nAbove each "
      "arrow, geometry shows the arrow's length or any other user information (the text or "
      "value of the table's last column).\nCtrl+Shift left-button drag moves arrows in the "
      "graphics window.\nThe last coordinate of a control point starts as the arrow's length and "
      "may be replaced by any number or text; when an arrow changes, it is set to the new length "
      "unless it holds a text, which is never changed. A number preceded by \"=\" is displayed "
      "as typed and not updated."}},
    {"Query",
     {"Query the length of a polyline or a curve." + kDragHelp,
      "Query the surface area of an object." + kDragHelp,
      "Query the volume of an object." + kDragHelp,
      "Query the bounding box of an object as (XMin, XMax, ...)." + kDragHelp}},
};

} // namespace

TEST(SelectMeasurePagesJourney, PagesShowTheirToolsAndAToolOpensItsPanel)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    // Declared outside the loop because the map left by the last pass, Query, is where the Area
    // tool is looked up afterwards.
    JourneyWidgetMap map("");
    for (const PageCase &page : kPages) {
        SCOPED_TRACE(page.Tab);
        map = journey.ShowTab(page.Tab);
        const JourneyWidget *tab = map.Find("tab", page.Tab);
        ASSERT_NE(tab, nullptr) << map.Raw();
        journey.X().Click(tab->CentreX(), tab->CentreY());
        // Waiting for the starred tab alone could return before the page's tools are laid out, so
        // the last tip has to be there as well.
        map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
            return Map.Find("tab*", page.Tab) != nullptr &&
                   Map.Find("tool", page.ToolTips.back()) != nullptr;
        });
        // EXPECT rather than ASSERT, so one run reports every missing tip of a page and still goes
        // on to the next page.
        for (const std::string &tip : page.ToolTips)
            EXPECT_NE(map.Find("tool", tip), nullptr) << tip << "\n" << map.Raw();
        journey.Shot("journey_page_" + page.Tab);
    }
    // The Query page is shown: Area opens its panel with its two parameters.
    const JourneyWidget *area = map.Find("tool", kPages[2].ToolTips[1]);
    ASSERT_NE(area, nullptr) << map.Raw();
    journey.X().Click(area->CentreX(), area->CentreY());
    // The wait hands back a map even when its condition was not met, so both lookups are repeated
    // below as the actual checks.
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Query Area") != nullptr &&
               Map.Find("window", "object", "wxStaticText") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Query Area"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("window", "object", "wxStaticText"), nullptr) << map.Raw();
    journey.Shot("journey_query_area_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
