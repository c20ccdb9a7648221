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
    JourneyWidgetMap map = journey.ShowTab("Surface Primitives");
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

// The "Surface Constructors" page shows its ten tools; the bilinear tool
// opens its panel and previews the saddle in the view. On "Surface
// Editing", Edit Surface opens its panel of the whole definition.
TEST(SurfacesMenuJourney, ConstructorsAndEditSurfaceOpenFromTheirPages)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Surface Constructors");
    const JourneyWidget *page = map.Find("tab", "Surface Constructors");
    ASSERT_NE(page, nullptr) << map.Raw();
    journey.X().Click(page->CentreX(), page->CentreY());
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

    map = journey.ShowTab("Surface Editing");
    page = map.Find("tab", "Surface Editing");
    ASSERT_NE(page, nullptr) << map.Raw();
    journey.X().Click(page->CentreX(), page->CentreY());
    // A tool's tip is its function's help, which runs on over many lines.
    const auto editTool = [](const JourneyWidgetMap &Map) -> const JourneyWidget * {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.rfind("Edits a surface through all of its defining data", 0) == 0)
                return &w;
        return nullptr;
    };
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) { return editTool(Map) != nullptr; });
    tool = editTool(map);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Surface\nto Edit", "wxStaticText") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Surface\nto Edit", "wxStaticText"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("window", "U Order", "wxStaticText"), nullptr) << map.Raw();
    journey.Shot("surfaces_edit_surface_panel");
    map = journey.WaitForSteadyWidget("window", "Cancel", "wxButton");
    if (const JourneyWidget *close = map.Find("window", "Cancel", "wxButton")) {
        journey.X().Click(close->CentreX(), close->CentreY());
        journey.WaitForMap([](const JourneyWidgetMap &Map) {
            return Map.Find("window", "Surface\nto Edit", "wxStaticText") == nullptr;
        });
    }
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}

// The "Surface Evaluation" and "Surface Symbolic" pages show their tools;
// the curvature tool opens its panel.
TEST(SurfacesMenuJourney, EvaluationAndSymbolicPagesShowTheirTools)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Surface Evaluation");
    const JourneyWidget *page = map.Find("tab", "Surface Evaluation");
    ASSERT_NE(page, nullptr) << map.Raw();
    journey.X().Click(page->CentreX(), page->CentreY());
    const auto tipStarting = [](const JourneyWidgetMap &Map, const char *Start) -> const JourneyWidget * {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.rfind(Start, 0) == 0)
                return &w;
        return nullptr;
    };
    const char *curvature = "Evaluate a surface's curvature information";
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) { return tipStarting(Map, curvature) != nullptr; });
    for (const char *tip : {"Evaluate a surface's parameter domain", "Evaluate the geometry's silhouettes",
                            "Visualize a scalar property surface", "Evaluate a blend (metamorphosis)"})
        EXPECT_NE(tipStarting(map, tip), nullptr) << tip << "\n" << map.Raw();
    journey.Shot("surfaces_evaluation_page");
    const JourneyWidget *tool = tipStarting(map, curvature);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "U Param.", "wxStaticText") != nullptr;
    });
    EXPECT_NE(map.Find("window", "U Param.", "wxStaticText"), nullptr) << map.Raw();
    journey.Shot("surfaces_curvature_panel");
    map = journey.WaitForSteadyWidget("window", "Cancel", "wxButton");
    if (const JourneyWidget *cancel = map.Find("window", "Cancel", "wxButton")) {
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
        journey.WaitForMap([](const JourneyWidgetMap &Map) {
            return Map.Find("window", "U Param.", "wxStaticText") == nullptr;
        });
    }

    map = journey.ShowTab("Surface Symbolic");
    page = map.Find("tab", "Surface Symbolic");
    ASSERT_NE(page, nullptr) << map.Raw();
    journey.X().Click(page->CentreX(), page->CentreY());
    const char *derive = "Computes the derivative (tangent) field";
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) { return tipStarting(Map, derive) != nullptr; });
    for (const char *tip : {derive, "Parabolic lines computation", "Computes the product of the given two vector"})
        EXPECT_NE(tipStarting(map, tip), nullptr) << tip << "\n" << map.Raw();
    journey.Shot("surfaces_symbolic_page");
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
