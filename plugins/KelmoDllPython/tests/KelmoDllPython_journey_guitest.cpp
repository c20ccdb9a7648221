// The Python console in the real program: a ".py" file named on the command
// line with "-e" opens as a script page of the interpreter "Python" and runs
// as a whole page; what it shows lands in the interpreter output
// (screenshot kept).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "JourneySupport.h"

TEST(PythonConsoleJourney, APyFileRunFromTheCommandLineShowsItsValueInTheInterpreterOutput)
{
    const std::filesystem::path page = std::filesystem::temp_directory_path() /
                                       ("kelmo_answer_" + std::to_string(getpid()) + ".py");
    std::ofstream(page) << "x = 6*7\nx\nprint('printed', x + 1)\n";
    JourneyOptions options;
    options.Plugins = {KELMO_PYTHON_PLUGIN};
    options.Arguments = {"-e", page.string()};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();

    // Output arrived while another page was in front, so the tab is marked;
    // the page shows its text once it is brought to the front.
    JourneyWidgetMap map = journey.WaitForSteadyWidget("tab", "Interpreter Output*");
    const JourneyWidget *tab = map.Find("tab", "Interpreter Output*");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("printed 43").empty();
    });
    EXPECT_NE(map.TextContaining("printed 43").find("42\nprinted 43\n"), std::string::npos)
        << map.Raw();
    // The page shows the file's text.
    EXPECT_FALSE(map.TextContaining("x = 6*7").empty()) << map.Raw();
    EXPECT_EQ(journey.Program().Err().find("Failed to start Python"), std::string::npos)
        << journey.Program().Err();
    journey.Shot("python_console_journey");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
    std::filesystem::remove(page);
}
