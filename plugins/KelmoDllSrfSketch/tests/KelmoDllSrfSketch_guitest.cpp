// The real program with the shipped plug-ins: the "Surface Sketch" page shows
// its three tools and "Crv Project" opens its panel.
#include <gtest/gtest.h>

#include "JourneyMenuPage.h"

// Drives the running program from the "Surface Sketch" page to the projection panel and out again,
// checking that the three tool labels are present on the way. The panel is recognised by its
// "Orthogonal\nProjection" caption and by the default result name CSrfProj, so renaming either in
// the registration breaks this test.
TEST(SrfSketchMenuJourney, ProjectPanelOpensFromTheSurfaceSketchPage)
{
    KelmoJourney journey(JourneyShippedOptions());
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map{std::string()};
    ASSERT_TRUE(JourneyOpenPage(journey, "Surface Sketch", map)) << map.Raw();
    // Each tool sits right above its label.
    map = journey.WaitForSteadyWidget("window", "Crv Project", "wxStaticText");
    const JourneyWidget *label = map.Find("window", "Crv Project", "wxStaticText");
    ASSERT_NE(label, nullptr) << map.Raw();
    for (const char *text : {"Crv Project", "Crv Trans On Srf", "Srf Trimming"})
        EXPECT_NE(map.Find("window", text, "wxStaticText"), nullptr) << text << "\n" << map.Raw();
    const wxImage before = journey.Shot("srfsketch_page");
    // The click lands 16 pixels above the label's top edge, on the tool itself. label came from
    // the current map, so it is used before map is assigned again.
    journey.X().Click(label->CentreX(), label->Y - 16);
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Orthogonal\nProjection", "wxStaticText") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Orthogonal\nProjection", "wxStaticText"), nullptr) << map.Raw();
    EXPECT_NE(map.TextContaining("CSrfProj"), "") << map.Raw();
    const wxImage after = journey.Shot("srfsketch_project_panel");
    EXPECT_GT(JourneyChangedPixels(before, after), 1000);
    JourneyCancelPanel(journey, map, [](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Orthogonal\nProjection", "wxStaticText") != nullptr;
    });

    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
