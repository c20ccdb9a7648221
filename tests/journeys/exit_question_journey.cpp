// The abort key with unsaved work: a box made by a script line and never
// saved, then Shift+F12 asks whether to save the scene with "Yes",
// "No" and "Cancel"; "Cancel" keeps the program and the box, and a close
// answered "No" ends it without a file.
#include <string>

#include <gtest/gtest.h>

#include "JourneySupport.h"

// Drives one running program by real clicks and keys, and after each input polls the widget map
// until its effect shows, so that no step runs ahead of the program. A wait hands back a map
// whether or not its condition came true, which is why checks on that map follow. Widget pointers
// point into the map they were found in, so each is used before that map is assigned anew.
TEST(ExitQuestionJourney, AbortKeyWithAnUnsavedBoxAsksAndCancelKeepsTheProgram)
{
    KelmoJourney journey;
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.Largest("wxStyledTextCtrl") != nullptr;
    });
    const JourneyWidget *script = map.Largest("wxStyledTextCtrl");
    ASSERT_NE(script, nullptr) << map.Raw();
    journey.X().Click(script->CentreX(), script->CentreY());
    journey.X().Type("b = box(vector(0, 0, 0), 1, 1, 1);");
    // F5 must not run a half-typed line, so the whole text has to show first.
    journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("b = box(vector(0, 0, 0), 1, 1, 1);").empty();
    });
    journey.X().Key("F5");
    // The tree item of b starts with its upper-case name, "B_@"; once it shows, the scene holds
    // unsaved work to ask about.
    map = journey.WaitForMap(
        [](const JourneyWidgetMap &Map) { return Map.ItemStartingWith("B_@") != nullptr; });
    ASSERT_NE(map.ItemStartingWith("B_@"), nullptr) << map.Raw();

    const JourneyWidget *view = map.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << map.Raw();
    journey.X().MoveTo(view->CentreX(), view->CentreY());
    journey.X().Key("F12", "shift");
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Cancel", "wxButton") != nullptr &&
               Map.Find("window", "The scene has changes that are not saved.") != nullptr;
    });
    ASSERT_NE(map.Find("window", "The scene has changes that are not saved."), nullptr)
        << map.Raw();
    for (const char *answer : {"Yes", "No"})
        EXPECT_NE(map.Find("window", answer, "wxButton"), nullptr) << answer << "\n" << map.Raw();
    journey.Shot("journey_exit_question");
    const JourneyWidget *cancel = map.Find("window", "Cancel", "wxButton");
    journey.X().Click(cancel->CentreX(), cancel->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "The scene has changes that are not saved.") == nullptr;
    });
    // The question would also vanish if the program had ended, so an empty result after one second
    // tells the two apart.
    EXPECT_FALSE(journey.Program().WaitForExit(1.0).has_value()) << "Cancel ended the program";
    EXPECT_NE(map.Largest("wxGLCanvas"), nullptr) << map.Raw();
    EXPECT_NE(map.ItemStartingWith("B_@"), nullptr) << map.Raw();

    std::string failure;
    std::optional<JourneyWidgetMap> asked;
    // Cancel saved nothing, so closing must ask again.
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure, &asked)) << failure;
    ASSERT_TRUE(asked.has_value());
    EXPECT_NE(asked->Find("window", "Do you want to save them before exiting?"), nullptr)
        << asked->Raw();
}
