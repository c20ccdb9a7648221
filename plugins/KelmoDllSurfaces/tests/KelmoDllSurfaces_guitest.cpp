// The real program with the shipped plug-ins: the "Surface Primitives" page
// of the menu tab shows the plug-in's tools, and the sphere's tool opens its
// panel with its parameters.
#include <gtest/gtest.h>

#include "JourneyMenuPage.h"

TEST(SurfacesMenuJourney, SpherePanelOpensFromTheSurfacePrimitivesPage)
{
    KelmoJourney journey(JourneyShippedOptions());
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map{std::string()};
    ASSERT_TRUE(JourneyOpenPage(journey, "Surface Primitives", map)) << map.Raw();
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
    JourneyCancelPanel(journey, map, [](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Sphere surface constructor", "wxTextCtrl") != nullptr;
    });
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}

// The "Surface Constructors" page shows its ten tools; the bilinear tool
// opens its panel and previews the saddle in the view. On "Surface
// Editing", Edit Surface opens its panel of the whole definition.
TEST(SurfacesMenuJourney, ConstructorsAndEditSurfaceOpenFromTheirPages)
{
    KelmoJourney journey(JourneyShippedOptions());
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map{std::string()};
    ASSERT_TRUE(JourneyOpenPage(journey, "Surface Constructors", map)) << map.Raw();
    const char *bilinearTip = "Constructs a bilinear surface, between four surface corner points in R^3";
    map = journey.WaitForSteadyWidget("tool", bilinearTip);
    const JourneyWidget *tool = map.Find("tool", bilinearTip);
    ASSERT_NE(tool, nullptr) << map.Raw();
    for (const char *label : {"Bilinear srf", "Extrude Srf", "Ruled Srf", "Srf of Rev", "Bool Sum",
                              "Bool One", "Srf from Crvs", "Sum/Prod/swung Alg surface",
                              "Sweep Srf", "Trim a Srf"})
        EXPECT_NE(map.Find("window", label, "wxStaticText"), nullptr) << label << "\n" << map.Raw();
    const wxImage before = journey.Shot("surfaces_constructors_page");
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Constructs a bilinear surface", "wxTextCtrl") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Point[1][1]", "wxStaticText"), nullptr) << map.Raw();
    // The panel, and the saddle's preview drawn in the view.
    const wxImage after = journey.Shot("surfaces_bilinear_preview");
    EXPECT_GT(JourneyChangedPixels(before, after), 1000);
    // Cancel closes the panel before the next one opens. A click that lands
    // while the busy program still lays the panel out is lost: click again.
    const auto bilinearOpen = [](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Constructs a bilinear surface", "wxTextCtrl") != nullptr;
    };
    for (int attempt = 0; attempt < 3 && bilinearOpen(map); attempt++) {
        map = journey.WaitForSteadyWidget("window", "Cancel", "wxButton");
        const JourneyWidget *cancel = map.Find("window", "Cancel", "wxButton");
        ASSERT_NE(cancel, nullptr) << map.Raw();
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
        map = journey.WaitForMap([&](const JourneyWidgetMap &Map) { return !bilinearOpen(Map); },
                                 KelmoJourney::kStepSeconds / 2);
    }
    ASSERT_EQ(map.Find("window", "Constructs a bilinear surface", "wxTextCtrl"), nullptr) << map.Raw();

    ASSERT_TRUE(JourneyOpenPage(journey, "Surface Editing", map)) << map.Raw();
    // A tool's tip is its function's help, which runs on over many lines.
    const char *edit = "Edits a surface through all of its defining data";
    map = journey.WaitForMap(
        [&](const JourneyWidgetMap &Map) { return JourneyToolStarting(Map, edit) != nullptr; });
    tool = JourneyToolStarting(map, edit);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Surface\nto Edit", "wxStaticText") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Surface\nto Edit", "wxStaticText"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("window", "U Order", "wxStaticText"), nullptr) << map.Raw();
    journey.Shot("surfaces_edit_surface_panel");
    map = journey.WaitForSteadyWidget("window", "Cancel", "wxButton");
    JourneyCancelPanel(journey, map, [](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Surface\nto Edit", "wxStaticText") != nullptr;
    });
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}

// The "Surface Evaluation" and "Surface Symbolic" pages show their tools;
// the curvature tool opens its panel.
TEST(SurfacesMenuJourney, EvaluationAndSymbolicPagesShowTheirTools)
{
    KelmoJourney journey(JourneyShippedOptions());
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map{std::string()};
    ASSERT_TRUE(JourneyOpenPage(journey, "Surface Evaluation", map)) << map.Raw();
    const char *curvature = "Evaluate a surface's curvature information";
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return JourneyToolStarting(Map, curvature) != nullptr;
    });
    for (const char *tip : {"Evaluate a surface's parameter domain", "Evaluate the geometry's silhouettes",
                            "Visualize a scalar property surface", "Evaluate a blend (metamorphosis)"})
        EXPECT_NE(JourneyToolStarting(map, tip), nullptr) << tip << "\n" << map.Raw();
    journey.Shot("surfaces_evaluation_page");
    const JourneyWidget *tool = JourneyToolStarting(map, curvature);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "U Param.", "wxStaticText") != nullptr;
    });
    EXPECT_NE(map.Find("window", "U Param.", "wxStaticText"), nullptr) << map.Raw();
    journey.Shot("surfaces_curvature_panel");
    map = journey.WaitForSteadyWidget("window", "Cancel", "wxButton");
    JourneyCancelPanel(journey, map, [](const JourneyWidgetMap &Map) {
        return Map.Find("window", "U Param.", "wxStaticText") != nullptr;
    });

    ASSERT_TRUE(JourneyOpenPage(journey, "Surface Symbolic", map)) << map.Raw();
    const char *derive = "Computes the derivative (tangent) field";
    map = journey.WaitForMap(
        [&](const JourneyWidgetMap &Map) { return JourneyToolStarting(Map, derive) != nullptr; });
    for (const char *tip : {derive, "Parabolic lines computation", "Computes the product of the given two vector"})
        EXPECT_NE(JourneyToolStarting(map, tip), nullptr) << tip << "\n" << map.Raw();
    journey.Shot("surfaces_symbolic_page");
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
