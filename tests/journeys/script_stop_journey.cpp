// A script that never ends, named on the command line and run at once: the
// window comes up and answers while it runs, the abort key stops it, and the
// program then closes normally.
#include <fstream>

#include <gtest/gtest.h>

#include "JourneySupport.h"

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

    journey.X().MoveTo(shot.GetWidth() / 2, shot.GetHeight() / 3);
    journey.X().Key("F12", "shift");
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("Script stopped by the user (Shift+F12).").empty();
    });
    const std::string output = map.TextContaining("Script stopped by the user (Shift+F12).");
    ASSERT_FALSE(output.empty()) << map.Raw();
    EXPECT_EQ(output.find("afterwards = 1"), std::string::npos) << output;
    journey.Shot("journey_script_stopped");
    // Still running, and a close request is answered.
    EXPECT_FALSE(journey.Program().WaitForExit(0.5).has_value());
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
