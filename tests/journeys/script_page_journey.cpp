// A statement typed into the script page and run with the run key puts its
// object into the scene: a tree item of the geometry folder and new pixels
// in the view; the outlines of a text made into geometry show there too.
#include <gtest/gtest.h>

#include "JourneySupport.h"

TEST(ScriptPageJourney, StatementTypedAndRunPutsItsObjectIntoTheTreeAndTheView)
{
    KelmoJourney journey;
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.Largest("wxStyledTextCtrl") != nullptr;
    });
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    const JourneyWidget *page = map.Largest("wxStyledTextCtrl");
    ASSERT_NE(view, nullptr) << map.Raw();
    ASSERT_NE(page, nullptr) << map.Raw();
    EXPECT_EQ(map.ItemStartingWith("S_@"), nullptr) << map.Raw();
    const wxImage before = journey.WaitForSteadyPixels(*view);

    journey.X().Click(page->CentreX(), page->CentreY());
    journey.X().Type("s = sphere(vector(0,0,0), 1);");
    journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("s = sphere(vector(0,0,0), 1);").empty();
    });
    journey.X().Key("F5");
    const JourneyWidgetMap after = journey.WaitForMap(
        [](const JourneyWidgetMap &Map) { return Map.ItemStartingWith("S_@") != nullptr; });
    const JourneyWidget *item = after.ItemStartingWith("S_@");
    ASSERT_NE(item, nullptr) << after.Raw();
    // The assignment hook writes the scene name into the script text.
    EXPECT_FALSE(after.TextContaining(item->Text + " = sphere(vector(0,0,0), 1);").empty())
        << after.Raw();
    EXPECT_NE(after.Find("item", "Geometry"), nullptr) << after.Raw();

    const wxImage shown = journey.WaitForSteadyPixels(*view);
    journey.Shot("journey_script_page_sphere");
    const long changed = JourneyChangedPixels(before, shown);
    EXPECT_GT(changed, static_cast<long>(view->Width) * view->Height / 50)
        << changed << " pixels changed";
    // The script now differs from its file: closing asks, "No" closes.
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
}

TEST(ScriptPageJourney, TextMadeIntoGeometryShowsItsOutlinesInTheView)
{
    KelmoJourney journey;
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.Largest("wxStyledTextCtrl") != nullptr;
    });
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    const JourneyWidget *page = map.Largest("wxStyledTextCtrl");
    ASSERT_NE(view, nullptr) << map.Raw();
    ASSERT_NE(page, nullptr) << map.Raw();
    const wxImage before = journey.WaitForSteadyPixels(*view);

    // Two letters of half a unit's em about the origin, in the default face.
    const std::string statement = "t = textgeom(\"HE\", vector(0, 0, 0), 0.5);";
    journey.X().Click(page->CentreX(), page->CentreY());
    journey.X().Type(statement);
    journey.WaitForMap([&](const JourneyWidgetMap &Map) { return !Map.TextContaining(statement).empty(); });
    journey.X().Key("F5");
    long changed = 0;
    // Each letter's outline is a closed curve a few hundred pixels long.
    EXPECT_TRUE(JourneyWaitUntil(
        [&]() {
            changed = JourneyChangedPixels(before, journey.Pixels(*view));
            return changed > 300;
        },
        KelmoJourney::kStepSeconds))
        << changed << " pixels changed";
    journey.WaitForSteadyPixels(*view);
    journey.Shot("journey_script_page_textgeom");
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
}
