// A script that never ends, named on the command line and run at once: the
// window comes up and answers while it runs, the abort key stops it, and the
// program then closes normally.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

// The interpreter output's tab; its title carries a "*" while it has news.
const JourneyWidget *OutputTab(const JourneyWidgetMap &Map)
{
    for (const char *title : {"Interpreter Output*", "Interpreter Output"})
        if (const JourneyWidget *tab = Map.Find("tab", title))
            return tab;
    return nullptr;
}

} // namespace

TEST(ScriptStopJourney, AbortKeyStopsAnEndlessLoopAndTheWindowAnswersAgain)
{
    TempFolder scripts;
    const std::string script = scripts.Path + "/endless.vrn";
    std::ofstream(script) << "n = 0;\nwhile (1, n = n + 1);\nafterwards = 1;\n";
    JourneyOptions options;
    options.Arguments = {script, "-e"};
    KelmoJourney journey(options);
    // The main window shows although the script is still running.
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const XDisplay::WindowId window = journey.MainWindow();
    ASSERT_NE(window, 0ul) << journey.Program().Err();
    const wxImage shot = journey.X().Grab(window);
    ASSERT_TRUE(shot.IsOk());

    // The key goes to the window only once the program answers its events
    // again, that is once it runs the script it opened (slow to start in a
    // sanitizer build, where an earlier press fell on a window not yet
    // taking keys).
    const JourneyWidgetMap running = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("endless.vrn").empty();
    });
    ASSERT_FALSE(running.TextContaining("endless.vrn").empty()) << running.Raw();
    journey.X().MoveTo(shot.GetWidth() / 2, shot.GetHeight() / 3);
    journey.X().Key("F12", "shift");
    // The key is acknowledged on the general output; the stop itself is
    // reported on the interpreter's output page: bring that up.
    const JourneyWidgetMap tabs = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("Abort button pressed.").empty() && OutputTab(Map) != nullptr;
    });
    ASSERT_FALSE(tabs.TextContaining("Abort button pressed.").empty()) << tabs.Raw();
    const JourneyWidget *tab = OutputTab(tabs);
    ASSERT_NE(tab, nullptr) << tabs.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("Script stopped by the user (Shift+F12).").empty();
    });
    const std::string output = map.TextContaining("Script stopped by the user (Shift+F12).");
    ASSERT_FALSE(output.empty()) << map.Raw();
    EXPECT_EQ(output.find("afterwards = 1"), std::string::npos) << output;
    journey.Shot("journey_script_stopped");
    // Still running, and a close request is answered.
    EXPECT_FALSE(journey.Program().WaitForExit(0.5).has_value());
    // Running the script gave its variable a scene name in the text, so
    // closing asks whether to save it; "No" closes without saving.
    std::string failure;
    std::optional<JourneyWidgetMap> ask;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure, &ask)) << failure;
    ASSERT_TRUE(ask.has_value());
    EXPECT_NE(ask->Find("window", "Do you want to save script before closing it?"), nullptr)
        << ask->Raw();
    std::ifstream file(script);
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, "n = 0;\nwhile (1, n = n + 1);\nafterwards = 1;\n");
}
