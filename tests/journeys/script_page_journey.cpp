// A statement typed into the script page and run with the run key puts its
// object into the scene: a tree item of the geometry folder and new pixels
// in the view.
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
