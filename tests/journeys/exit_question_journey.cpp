// The abort key with unsaved work: a box made from the Primitives page and
// never saved, then Shift+F12 asks whether to save the scene with "Yes",
// "No" and "Cancel"; "Cancel" keeps the program and the box, and a close
// answered "No" ends it without a file.
#include <string>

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

} // namespace

TEST(ExitQuestionJourney, AbortKeyWithAnUnsavedBoxAsksAndCancelKeepsTheProgram)
{
    JourneyOptions options;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Primitives");
    const JourneyWidget *page = map.Find("tab", "Primitives");
    ASSERT_NE(page, nullptr) << map.Raw();
    journey.X().Click(page->CentreX(), page->CentreY());
    const std::string boxHelp = "Constructs an axis aligned box primitive";
    map = journey.WaitForMap(
        [&](const JourneyWidgetMap &Map) { return ToolStartingWith(Map, boxHelp) != nullptr; });
    const JourneyWidget *tool = ToolStartingWith(map, boxHelp);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForSteadyWidget("window", "Ok", "wxButton");
    const JourneyWidget *ok = map.Find("window", "Ok", "wxButton");
    ASSERT_NE(ok, nullptr) << map.Raw();
    journey.X().Click(ok->CentreX(), ok->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.ItemStartingWith("BOX") != nullptr || Map.ItemStartingWith("Box") != nullptr;
    });
    ASSERT_TRUE(map.ItemStartingWith("BOX") != nullptr || map.ItemStartingWith("Box") != nullptr)
        << map.Raw();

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
    EXPECT_FALSE(journey.Program().WaitForExit(1.0).has_value()) << "Cancel ended the program";
    EXPECT_NE(map.Largest("wxGLCanvas"), nullptr) << map.Raw();
    EXPECT_TRUE(map.ItemStartingWith("BOX") != nullptr || map.ItemStartingWith("Box") != nullptr)
        << map.Raw();

    std::string failure;
    std::optional<JourneyWidgetMap> asked;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure, &asked)) << failure;
    ASSERT_TRUE(asked.has_value());
    EXPECT_NE(asked->Find("window", "Do you want to save them before exiting?"), nullptr)
        << asked->Raw();
}
