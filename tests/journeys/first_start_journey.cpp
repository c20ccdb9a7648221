// The first start on a new machine: a home folder the program has never seen,
// the shipped configuration and plug-ins (their pages are in the shipped
// menus), no test mode.
#include <filesystem>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

constexpr const char *kBanner = "Kelmo - GUI for Vorn";

std::string Titles(const std::vector<XDisplay::TopWindow> &Windows)
{
    std::string titles;
    for (const XDisplay::TopWindow &window : Windows)
        titles += "\"" + window.Title + "\" ";
    return titles;
}

// Waits until start-up is through: the main window is shown, the splash
// screen has closed itself and the General Output shows the banner.
JourneyWidgetMap Started(KelmoJourney &Journey)
{
    EXPECT_NE(Journey.MainWindow(), 0ul)
        << "windows: " << Titles(Journey.OtherWindows()) << "\n" << Journey.Program().Err();
    return Journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && !Map.TextContaining(kBanner).empty();
    });
}

} // namespace

TEST(FirstStartJourney, FreshHomeStartsWithoutABoxOrErrorsAndTheFirstSaveWritesTheGuiState)
{
    JourneyOptions options;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    // A box before the frame holds the start-up: the main window never shows.
    ASSERT_NE(journey.MainWindow(), 0ul)
        << "windows: " << Titles(journey.OtherWindows()) << "\n" << journey.Program().Err();
    const JourneyWidgetMap map = Started(journey);
    journey.Shot("journey_first_start");
    EXPECT_EQ(map.Texts("toplevel"), std::vector<std::string>{"Kelmo"}) << map.Raw();
    EXPECT_EQ(Titles(journey.OtherWindows()), "");

    // The General Output: the missing GUI state said as information, and
    // nothing a plain start should complain about.
    const std::string output = map.TextContaining(kBanner);
    const std::string gui = journey.HomeFolder() + "/home/.config/Kelmo/KelmoGui64.cfg";
    EXPECT_NE(output.find("Configuration: no GUI configuration \"" + gui + "\" yet"),
              std::string::npos)
        << output;
    for (const char *complaint : {"Cannot find", "does not exist", "Failed", "failed", "illegal",
                                  "invalid", "undefined", "not available", "Error", "error"})
        EXPECT_EQ(output.find(complaint), std::string::npos) << complaint << "\n" << output;

    // File > Save Settings writes the GUI state; the next start reads it.
    ASSERT_FALSE(std::filesystem::exists(gui));
    const JourneyWidget *save = map.Find("tool", "Save the Kelmo configuration");
    ASSERT_NE(save, nullptr) << map.Raw();
    journey.X().Click(save->CentreX(), save->CentreY());
    EXPECT_TRUE(JourneyWaitUntil([&] { return std::filesystem::exists(gui); },
                                 KelmoJourney::kStepSeconds));
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();

    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const std::string again = Started(journey).TextContaining(kBanner);
    EXPECT_NE(again.find("Configuration: Loaded Kelmo GUI configuration from \"" + gui + "\""),
              std::string::npos)
        << again;
    EXPECT_EQ(Titles(journey.OtherWindows()), "");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// Without plug-ins (an empty extensions folder): the shipped menus name
// their functions, yet nothing is an error; the pages they would fill are
// hidden and said once, as information.
TEST(FirstStartJourney, WithoutPluginsTheirPagesAreHiddenAndSaidOnceWithoutAnError)
{
    KelmoJourney journey;
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap map = Started(journey);
    const std::string output = map.TextContaining(kBanner);
    for (const char *complaint : {"illegal", "undefined", "No sub-entries", "Error", "error"})
        EXPECT_EQ(output.find(complaint), std::string::npos) << complaint << "\n" << output;
    const std::string hidden = "pages whose plug-ins are not installed are hidden: ";
    const std::size_t said = output.find(hidden);
    ASSERT_NE(said, std::string::npos) << output;
    EXPECT_EQ(output.find(hidden, said + 1), std::string::npos) << output;
    // A page of plug-in tools only is not among the tabs; one of commands is.
    const std::string named = output.substr(said, output.find('\n', said) - said);
    EXPECT_NE(named.find("Primitives"), std::string::npos) << named;
    EXPECT_EQ(map.Find("tab", "Primitives"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("tab", "File"), nullptr) << map.Raw();
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
