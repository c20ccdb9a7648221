// The real program with the shipped plug-ins: the "SandArt" page opens the
// Sand Art 3D panel with its twenty controls (screenshot kept), and Cancel
// closes it with the program still ending cleanly (the drop thread stopped).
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
const char *const kLabels[] = {"Name",        "Target edge",      "Initial",
                               "Transform Object", "Set Plane",   "Hide Plane",
                               "Mask",        "Operation",        "Max. Drops",
                               "Sand Art 3D", "Snapping",         "Add Texture",
                               "Set Mask/Hand Color", "Set Object Color", "Undo",
                               "Redo",        "Use",              "Show",
                               "Cursors'",    "Clear Input"};

} // namespace

TEST(SandArt3DJourney, PanelOpensFromItsPageWithItsControls)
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
        return Starting(Map, "tool", "Simulated Sand Art 3D") != nullptr;
    });
    const JourneyWidget *tool = Starting(map, "tool", "Simulated Sand Art 3D");
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Starting(Map, "window", "Clear Input") != nullptr && Starting(Map, "window", "Set Plane") != nullptr;
    });
    for (const char *label : kLabels)
        EXPECT_NE(Starting(map, "window", label), nullptr) << label << "\n" << map.Raw();
    journey.Shot("sandart3d_panel");

    if (const JourneyWidget *cancel = journey.Map().Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
