// The real program with the shipped plug-ins: the "SandArt" page opens the
// Sand Art panel with its sixteen controls (the chosen mask shows in the
// screenshot kept), and Cancel closes it with the program still ending
// cleanly (the drop thread stopped).
#include <gtest/gtest.h>

#include <string>

#include "JourneySupport.h"

namespace
{

// A shown widget whose text starts with Prefix, or a bitmap button of that
// name; null when none.
const JourneyWidget *Starting(const JourneyWidgetMap &Map, const std::string &Kind, const std::string &Prefix)
{
    for (const JourneyWidget &w : Map.Widgets())
        if (w.Kind.rfind(Kind, 0) == 0 &&
            (w.Text.rfind(Prefix, 0) == 0 || (w.Text.empty() && w.Class == "wxBitmapButton/" + Prefix)))
            return &w;
    return nullptr;
}

// The first line of every control's label (long ones are cut to the panel).
const char *const kLabels[] = {"Name",          "Grid Size",       "Grid",
                               "Mask",          "Operation",       "Max. Drops",
                               "Sand Art",      "Add Texture",     "Set Mask Color",
                               "Undo",          "Redo",            "Insert Top Model",
                               "Show",          "Cursors'",        "Delta",
                               "Clear Input"};

} // namespace

TEST(SandArtJourney, PanelOpensFromItsPageWithItsControls)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("SandArt");
    const JourneyWidget *page = map.Find("tab", "SandArt");
    ASSERT_NE(page, nullptr) << map.Raw();
    journey.X().Click(page->CentreX(), page->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Starting(Map, "tool", "Simulated Sand Art") != nullptr;
    });
    const JourneyWidget *tool = Starting(map, "tool", "Simulated Sand Art");
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Starting(Map, "window", "Clear Input") != nullptr;
    });
    for (const char *label : kLabels)
        EXPECT_NE(Starting(map, "window", label), nullptr) << label << "\n" << map.Raw();
    journey.Shot("sandart_panel");

    if (const JourneyWidget *cancel = journey.Map().Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
