// The real program with the shipped plug-ins: the three trivariate pages of
// the menu tab show their tools, and the extrusion's tool opens its panel.
#include <vector>

#include <gtest/gtest.h>

#include "JourneyMenuPage.h"

// Drives the program through its widgets, handing one widget map from step to step: each page is
// opened with the latest map, which is then replaced by the one that shows the new page. The
// constructors page must stay last in the table, because the tool is looked up in the map the loop
// leaves behind.
TEST(TrivarsMenuJourney, PagesShowTheirToolsAndExtrudeOpensItsPanel)
{
    KelmoJourney journey(JourneyShippedOptions());
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const struct {
        const char *Page;
        std::vector<const char *> Labels;
    } pages[] = {
        {"Trivariate Evaluation", {"Evaluate Trivar", "Evaluate Hessian", "Evaluate Domain"}},
        {"Trivariate Editing", {"Edit a Trivar", "Divide trivariate", "Trivariate reparam.",
                                "Trivar Zero Jacobian"}},
        {"Trivariate Constructors", {"Ruled Trivar", "Extruded Trivar", "Volume to Trivariate"}},
    };
    JourneyWidgetMap map = journey.ShowTab(pages[0].Page);
    for (const auto &p : pages) {
        ASSERT_TRUE(JourneyOpenPage(journey, p.Page, map)) << p.Page << "\n" << map.Raw();
        // Waiting for the first label to settle gives one map in which all labels of the page are
        // then looked up.
        map = journey.WaitForSteadyWidget("window", p.Labels.front(), "wxStaticText");
        for (const char *label : p.Labels)
            EXPECT_NE(map.Find("window", label, "wxStaticText"), nullptr) << label << "\n"
                                                                          << map.Raw();
    }
    const char *help = "Create extruded Trivariate(s) from given surface(s) and a direction vector.";
    const JourneyWidget *tool = map.Find("tool", help);
    ASSERT_NE(tool, nullptr) << map.Raw();
    // Taken before the click, so that the later pixel comparison measures what the panel added.
    const wxImage before = journey.Shot("trivars_constructors_page");
    journey.X().Click(tool->CentreX(), tool->CentreY());
    // The page already shows "Extruded Trivar" as static text, so only the text control of that
    // name proves that the panel is open.
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Extruded Trivar", "wxTextCtrl") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Extruded Trivar", "wxTextCtrl"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("window", "Vector", "wxStaticText"), nullptr) << map.Raw();
    EXPECT_NE(map.TextContaining("ExtrudeTV"), "") << map.Raw();
    const wxImage after = journey.Shot("trivars_extrude_panel");
    EXPECT_GT(JourneyChangedPixels(before, after), 1000);
    // The same text control identifies the panel to be cancelled before the program is closed.
    JourneyCancelPanel(journey, map, [](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Extruded Trivar", "wxTextCtrl") != nullptr;
    });
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
