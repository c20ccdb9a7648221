// The "Primitives" page of the program as shipped: its three menu widgets
// and its tools are there, and the Box tool's panel shows a box in the view
// with its defaults.
#include <gtest/gtest.h>

#include <string>

#include "JourneySupport.h"

namespace
{

// The first tool whose tool tip starts with Start; null when none.
const JourneyWidget *ToolStartingWith(const JourneyWidgetMap &Map, const std::string &Start)
{
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind == "tool" && widget.Width > 0 && widget.Text.rfind(Start, 0) == 0)
            return &widget;
    return nullptr;
}

} // namespace

TEST(PrimitivesJourney, TheBoxPanelShowsABoxInTheView)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Primitives");
    const JourneyWidget *page = map.Find("tab", "Primitives");
    ASSERT_NE(page, nullptr) << map.Raw();
    journey.X().Click(page->CentreX(), page->CentreY());
    const std::string boxHelp = "Constructs an axis aligned box primitive";
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return ToolStartingWith(Map, boxHelp) != nullptr;
    });
    const JourneyWidget *tool = ToolStartingWith(map, boxHelp);
    ASSERT_NE(tool, nullptr) << map.Raw();
    for (const char *label : {"Primitive Type", "Rational", "Fineness", "Box", "Sphere", "Torus"})
        EXPECT_NE(map.Find("window", label, "wxStaticText"), nullptr) << label << "\n" << map.Raw();
    const JourneyWidget *found = map.Largest("wxGLCanvas");
    ASSERT_NE(found, nullptr) << map.Raw();
    const JourneyWidget view = *found;
    const wxImage empty = journey.WaitForSteadyPixels(view);

    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Box primitive", "wxTextCtrl") != nullptr ||
               Map.Find("window", "Box primitive", "wxStaticText") != nullptr;
    });
    JourneyWaitUntil([&] { return JourneyChangedPixels(empty, journey.Pixels(view)) > 1000; },
                     KelmoJourney::kStepSeconds);
    const wxImage box = journey.WaitForSteadyPixels(view);
    journey.Shot("primitives_box_panel");
    // The box's edges and faces in the view: far more than a cursor's worth.
    EXPECT_GT(JourneyChangedPixels(empty, box), 1000) << map.Raw();

    // The map is kept: the widget found points into it.
    const JourneyWidgetMap shown = journey.Map();
    if (const JourneyWidget *cancel = shown.Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
