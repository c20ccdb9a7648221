// The real program with the shipped plug-ins: the "SandArt" page opens the
// Sand Art 3D panel with its twenty controls (screenshot kept), and Cancel
// closes it with the program still ending cleanly (the drop thread stopped).
#include <gtest/gtest.h>

#include <optional>

#include "SandArtJourney.h"

namespace
{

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
    KelmoJourney journey(SandArtShipped());
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const std::optional<JourneyWidgetMap> opened =
        SandArtOpenPanel(journey, "Simulated Sand Art 3D", {"Clear Input", "Set Plane"});
    ASSERT_TRUE(opened.has_value()) << journey.Map().Raw();
    const JourneyWidgetMap &map = *opened;
    for (const char *label : kLabels)
        EXPECT_NE(SandArtStarting(map, "window", label), nullptr) << label << "\n" << map.Raw();
    journey.Shot("sandart3d_panel");

    EXPECT_EQ(SandArtCancelAndClose(journey), 0) << journey.Program().Err();
}
