// The Deformations and Aggregation pages of the program as shipped: their
// tools by their help texts, and the bend-and-twist tool opens its panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

const JourneyWidget *ToolStartingWith(const JourneyWidgetMap &Map, const std::string &Start)
{
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind == "tool" && widget.Width > 0 && widget.Text.rfind(Start, 0) == 0)
            return &widget;
    return nullptr;
}

// Brings the page Name into view, clicks it and waits for the tools whose
// help texts begin with Starts; the map then.
JourneyWidgetMap OpenPage(KelmoJourney &Journey, const std::string &Name,
                          const std::vector<std::string> &Starts)
{
    JourneyWidgetMap map = Journey.ShowTab(Name);
    const JourneyWidget *tab = map.Find("tab", Name);
    EXPECT_NE(tab, nullptr) << map.Raw();
    if (tab == nullptr)
        return map;
    Journey.X().Click(tab->CentreX(), tab->CentreY());
    map = Journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const std::string &start : Starts)
            if (ToolStartingWith(Map, start) == nullptr)
                return false;
        return true;
    });
    for (const std::string &start : Starts)
        EXPECT_NE(ToolStartingWith(map, start), nullptr) << start << "\n" << map.Raw();
    return map;
}

} // namespace

TEST(DeformAggregateJourney, PagesShowTheirToolsAndBendAndTwistOpensItsPanel)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();

    OpenPage(journey, "Aggregation",
             {"Aggregate a selected object along a 1D", "Aggregate a selected object along a curve",
              "Aggregate a selected object as tiles (U * V) times",
              "Aggregate a selected object as tiles (U * V * W) times"});
    journey.Shot("journey_page_Aggregation");

    const std::string bendHelp = "Bend and Twist 3D Geometry deformations:";
    JourneyWidgetMap map =
        OpenPage(journey, "Deformations", {"Planar Geometry deformation that treats", bendHelp});
    journey.Shot("journey_page_Deformations");
    const JourneyWidget *tool = ToolStartingWith(map, bendHelp);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Reset handles position") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Reset handles position"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("window", "Reset handles and object positions"), nullptr) << map.Raw();
    journey.Shot("journey_bend_twist_panel");
    // The map is kept: the widget found points into it.
    const JourneyWidgetMap shown = journey.Map();
    if (const JourneyWidget *cancel = shown.Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
