// The real program with the shipped plug-ins: the "Surface Primitives" page
// of the menu tab shows the plug-in's tools, and the sphere's tool opens its
// panel with its parameters.
#include <gtest/gtest.h>

#include "JourneySupport.h"

TEST(SurfacesMenuJourney, SpherePanelOpensFromTheSurfacePrimitivesPage)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.WaitForSteadyWidget("tab", "Surface Primitives");
    const JourneyWidget *page = map.Find("tab", "Surface Primitives");
    ASSERT_NE(page, nullptr) << map.Raw();
    journey.X().Click(page->CentreX(), page->CentreY());
    map = journey.WaitForSteadyWidget("tool", "Constructs a sphere surface, given its center location and radius");
    const JourneyWidget *tool = map.Find("tool", "Constructs a sphere surface, given its center location and radius");
    ASSERT_NE(tool, nullptr) << map.Raw();
    // Every function of the group has its tool, the dotted label too.
    for (const char *label : {"Plane Srf", "Sphere srf", "Torus Srf", "B-spline Srf", "Srf Interp."})
        EXPECT_NE(map.Find("window", label, "wxStaticText"), nullptr) << label << "\n" << map.Raw();
    const wxImage before = journey.Shot("surfaces_primitives_page");
    journey.X().Click(tool->CentreX(), tool->CentreY());
    // The panel: the function's tool tip at its head, the result name and
    // the parameters' labels.
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Sphere surface constructor", "wxTextCtrl") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Sphere surface constructor", "wxTextCtrl"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("window", "Sphere\nCenter", "wxStaticText"), nullptr) << map.Raw();
    EXPECT_NE(map.TextContaining("SSPhere"), "") << map.Raw();
    const wxImage after = journey.Shot("surfaces_sphere_panel");
    EXPECT_GT(JourneyChangedPixels(before, after), 1000);
    // Cancel closes the panel and takes the preview away; then the program.
    if (const JourneyWidget *cancel = map.Find("window", "Cancel", "wxButton")) {
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
        journey.WaitForMap([](const JourneyWidgetMap &Map) {
            return Map.Find("window", "Sphere surface constructor", "wxTextCtrl") == nullptr;
        });
    }
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
