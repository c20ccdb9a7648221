// The menu tab of the program as shipped, without any plug-in: its pages of
// built-in commands are there, and File > Open and File > Save As open their
// file dialogs when clicked.
#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

// Clicks the tool with ToolText on the menu tab and expects a further window
// of the program (the file dialog) to show; closes it again.
void ClickAndCloseDialog(KelmoJourney &Journey, const JourneyWidgetMap &Map,
                         const std::string &ToolText)
{
    SCOPED_TRACE(ToolText);
    const JourneyWidget *tool = Map.Find("tool", ToolText);
    ASSERT_NE(tool, nullptr) << Map.Raw();
    Journey.X().Click(tool->CentreX(), tool->CentreY());
    std::vector<XDisplay::TopWindow> dialogs;
    ASSERT_TRUE(JourneyWaitUntil(
        [&] {
            dialogs = Journey.OtherWindows();
            return !dialogs.empty();
        },
        KelmoJourney::kStepSeconds))
        << Journey.Program().Err();
    Journey.Shot("journey_menu_" + ToolText);
    Journey.X().RequestClose(dialogs.front().Id);
    EXPECT_TRUE(JourneyWaitUntil([&] { return Journey.OtherWindows().empty(); },
                                 KelmoJourney::kStepSeconds));
}

} // namespace

TEST(MenuTabJourney, PagesOfCommandsShowWithoutPluginsAndOpenAndSaveAsOpenTheirDialogs)
{
    KelmoJourney journey;
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Find("tab", "File") != nullptr;
    });
    journey.Shot("journey_menu_tab");
    for (const char *page : {"File", "View", "Objects", "Animation", "Scripts", "Help"})
        EXPECT_NE(map.Find("tab", page), nullptr) << page << "\n" << map.Raw();
    // The File page is in front with its labelled tools.
    EXPECT_NE(map.Find("tab*", "File"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("window", "Open", "wxStaticText"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("window", "Save As", "wxStaticText"), nullptr) << map.Raw();

    ClickAndCloseDialog(journey, map, "Load a Geometry File");
    ClickAndCloseDialog(journey, map, "Save the current scene as a Geometry File");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
