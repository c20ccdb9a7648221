// The Arrangement page of the program as shipped: its two tools by their
// tool tips, a click on Curves Arrangement opens its panel, and the program
// quits with the panel open.
#include <string>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

// This is defined ahead of kNet2TileTip because that string is built from it at start-up, and
// namespace-scope strings in one source file are initialised in the order they are written.
const std::string kListEditing = "Object List Editing:\n1. a)ppend an item.\n2. i)nsert an item.\n"
                                 "3. c)opy an item.\n4. d)elete an item.\n5. D)elete all items.\n"
                                 "6. Alt-Up/Down arrows to move a row up/down.\n"
                                 "7. Alt-, Shift- or Ctrl-Right-Click on a row to change it.\n"
                                 "8. Ctrl-Left-Click to select/deselect rows.\n"
                                 "9. Ctrl-Left-Click to pick items in the graphics window (enable "
                                 "Grid!).";
const std::string kArrangementTip = "Builds closed loops from a planar (XY plane) curves arrangement.\n"
                                    "Optionally rounds or chamfers the loops' corners,\n"
                                    "and parameterizes the closed regions by surfaces.";
// The adjacent literals merge into one before the + appends the shared list help; the newline
// ending the last literal puts that help on its own line.
const std::string kNet2TileTip =
    "Converts a network of intersecting curves into a tile: a univariate (curve),\n"
    "bivariate (surface) or extruded trivariate object, built from the curves and an offset.\n"
    "The curves must cross so that their offsets cross with the same topology.\n" +
    kListEditing;

} // namespace

TEST(ArrangementPageJourney, PageShowsBothToolsAndArrangementOpensItsPanel)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Arrangement");
    // The pointer refers into map, so the click has to use it before map is assigned again below.
    const JourneyWidget *tab = map.Find("tab", "Arrangement");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    // One and the same map must list the tab under the kind "tab*", no longer the plain "tab"
    // found before the click, and hold a tool of the page.
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "Arrangement") != nullptr && Map.Find("tool", kNet2TileTip) != nullptr;
    });
    // The wait can end unmet, so its result is tested again. This tool is only looked for, so its
    // absence lets the test go on; the next one is clicked, so a null pointer must stop it.
    EXPECT_NE(map.Find("tool", kNet2TileTip), nullptr) << map.Raw();
    const JourneyWidget *tool = map.Find("tool", kArrangementTip);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.Shot("journey_page_Arrangement");
    journey.X().Click(tool->CentreX(), tool->CentreY());
    // Both the panel's title and its "Extract Loops" window have to be in one map, so a panel
    // still being filled does not end the wait.
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Curves Arrangement") != nullptr &&
               Map.Find("window", "Extract Loops") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Curves Arrangement"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("window", "Extract Loops"), nullptr) << map.Raw();
    journey.Shot("journey_arrangement_panel");
    // Closing the frame with the panel open ends the program.
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
