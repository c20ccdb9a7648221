// A script that never ends, named on the command line and run at once: the
// window comes up and answers while it runs, the abort key stops it, and the
// program then closes normally. The same for Python, started with "-e" and
// typed into a page.
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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

namespace
{

// Presses the abort key, brings the interpreter output up and waits for the
// KeyboardInterrupt that ends the running Python code: the seconds from the
// press until it shows (past Limit when it never did).
double StopPython(KelmoJourney &Journey, double Limit, std::string &Shown)
{
    const JourneyWidgetMap before = Journey.Map();
    const JourneyWidget *main = before.Largest("wxGLCanvas");
    if (main != nullptr)
        Journey.X().MoveTo(main->CentreX(), main->CentreY());
    const auto start = std::chrono::steady_clock::now();
    Journey.X().Key("F12", "shift");
    const auto interrupted = [](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("KeyboardInterrupt").empty();
    };
    JourneyWidgetMap map = Journey.WaitForMap(
        [](const JourneyWidgetMap &Map) { return OutputTab(Map) != nullptr; }, Limit);
    if (const JourneyWidget *tab = OutputTab(map))
        Journey.X().Click(tab->CentreX(), tab->CentreY());
    map = Journey.WaitForMap(interrupted, Limit);
    Shown = map.TextContaining("KeyboardInterrupt");
    if (Shown.empty())
        return 2 * Limit;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Types Line at the end of the Python page and runs it with F5; the
// interpreter output once Expected shows in it (empty when it never did).
std::string RunLineAtEnd(KelmoJourney &Journey, const std::string &Line,
                         const std::string &Expected)
{
    const JourneyWidgetMap map = Journey.Map();
    const JourneyWidget *page = map.Largest("wxStyledTextCtrl");
    if (page == nullptr)
        return std::string();
    Journey.X().Click(page->CentreX(), page->CentreY());
    Journey.X().Key("End", "ctrl");
    Journey.X().Key("Return");
    Journey.X().Type(Line);
    Journey.WaitForMap([&](const JourneyWidgetMap &Map) { return !Map.TextContaining(Line).empty(); });
    Journey.X().Key("F5");
    // The output shows on the interpreter's page: brought to the front.
    const JourneyWidgetMap shown = Journey.WaitForMap(
        [](const JourneyWidgetMap &Map) { return OutputTab(Map) != nullptr; });
    if (const JourneyWidget *tab = OutputTab(shown))
        Journey.X().Click(tab->CentreX(), tab->CentreY());
    const JourneyWidgetMap after = Journey.WaitForMap(
        [&](const JourneyWidgetMap &Map) { return !Map.TextContaining(Expected).empty(); });
    return after.TextContaining(Expected);
}

} // namespace

// A start-up Python script that never ends: the window shows and answers,
// the abort key stops it with Python's own KeyboardInterrupt within two
// seconds, the rest of the script does not run, and what it made stays.
TEST(ScriptStopJourney, AbortKeyStopsAnEndlessPythonStartupScript)
{
    TempFolder scripts;
    const std::string script = scripts.Path + "/loop.py";
    std::ofstream(script) << "n = 0\nwhile True:\n    n += 1\nafter = 1\n";
    JourneyOptions options;
    options.Plugins = {KELMO_PYTHON_PLUGIN};
    options.Arguments = {"-e", script};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    // The window answers while the loop runs: it shows the page.
    const JourneyWidgetMap running = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("while True:").empty();
    });
    ASSERT_FALSE(running.TextContaining("while True:").empty()) << running.Raw();

    std::string shown;
    EXPECT_LT(StopPython(journey, 10.0, shown), 2.0 * TestTimeScale()) << shown;
    EXPECT_NE(shown.find("Traceback (most recent call last):"), std::string::npos) << shown;
    // The namespace is there, without what came after the loop.
    EXPECT_FALSE(RunLineAtEnd(journey, "print('after' in globals(), n > 0)", "False True").empty())
        << journey.Map().Raw();
    journey.Shot("journey_python_stopped");
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
}

// An endless loop typed into a Python page and run with F5: stopped by the
// abort key within two seconds, and the next line typed runs in the same
// namespace.
TEST(ScriptStopJourney, AbortKeyStopsAnEndlessPythonLoopTypedIntoAPage)
{
    TempFolder scripts;
    const std::string script = scripts.Path + "/typed.py";
    std::ofstream(script) << "# counting\n";
    JourneyOptions options;
    options.Plugins = {KELMO_PYTHON_PLUGIN};
    options.Arguments = {script};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && !Map.TextContaining("# counting").empty();
    });
    ASSERT_FALSE(map.TextContaining("# counting").empty()) << map.Raw();
    ASSERT_FALSE(RunLineAtEnd(journey, "n = 0; print('counting from', n)", "counting from 0").empty())
        << journey.Map().Raw();
    // The loop on one line, run as the line at the caret.
    const JourneyWidgetMap page = journey.Map();
    const JourneyWidget *text = page.Largest("wxStyledTextCtrl");
    ASSERT_NE(text, nullptr) << page.Raw();
    journey.X().Click(text->CentreX(), text->CentreY());
    journey.X().Key("End", "ctrl");
    journey.X().Key("Return");
    journey.X().Type("while True: n += 1");
    journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("while True: n += 1").empty();
    });
    journey.X().Key("F5");
    // Running: the program still answers (its map comes), and n grows.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(journey.Map().Raw().empty());

    std::string shown;
    EXPECT_LT(StopPython(journey, 10.0, shown), 2.0 * TestTimeScale()) << shown;
    EXPECT_FALSE(RunLineAtEnd(journey, "print('counted', n > 1000)", "counted True").empty())
        << journey.Map().Raw();
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
}
