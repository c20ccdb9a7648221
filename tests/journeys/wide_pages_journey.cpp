// At the program's default 1200 x 950 size, with the shipped plug-ins: pages
// wider than the window scroll sideways, so the Trivariate Editing page's
// last tool and the File page's Exit are reached (a wheel tilted right over
// the page) and run.
#include <string>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

bool Inside(const JourneyWidget &Inner, const JourneyWidget &Outer)
{
    return Inner.X >= Outer.X && Inner.Y >= Outer.Y &&
           Inner.X + Inner.Width <= Outer.X + Outer.Width &&
           Inner.Y + Inner.Height <= Outer.Y + Outer.Height;
}

// The first shown tool whose help starts with Start; null when none.
const JourneyWidget *ToolStartingWith(const JourneyWidgetMap &Map, const std::string &Start)
{
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind == "tool" && widget.Text.rfind(Start, 0) == 0)
            return &widget;
    return nullptr;
}

// Clicks the page's tab and waits for its tool with that tool tip.
const JourneyWidget *OpenPage(KelmoJourney &Journey, JourneyWidgetMap &Map,
                              const std::string &Page, const std::string &Tip)
{
    Map = Journey.ShowTab(Page);
    const JourneyWidget *tab = Map.Find("tab", Page);
    if (tab == nullptr)
        return nullptr;
    Journey.X().Click(tab->CentreX(), tab->CentreY());
    Map = Journey.WaitForMap([&](const JourneyWidgetMap &M) {
        return M.Find("tab*", Page) != nullptr && ToolStartingWith(M, Tip) != nullptr;
    });
    return ToolStartingWith(Map, Tip);
}

// Scrolls the page under the tool sideways, as a wheel tilted right does
// with the pointer over the page, until the tool lies whole inside its page.
bool BringToolIntoView(KelmoJourney &Journey, JourneyWidgetMap &Map, const std::string &Tip)
{
    for (int step = 0; step < 100; step++) {
        const JourneyWidget *tool = ToolStartingWith(Map, Tip);
        if (tool == nullptr)
            return false;
        // The page: the panel holding the row of tools at the tool's height.
        const JourneyWidget *page = nullptr;
        for (const JourneyWidget &window : Map.Widgets())
            if (window.Kind == "window" && window.Class.find("/panel") != std::string::npos &&
                window.Y <= tool->CentreY() && tool->CentreY() < window.Y + window.Height &&
                window.Height < 400 && (page == nullptr || window.Width < page->Width))
                page = &window;
        if (page == nullptr)
            return false;
        if (Inside(*tool, *page))
            return true;
        const int x = page->X + page->Width / 2, y = tool->CentreY();
        Journey.X().MoveTo(x, y);
        for (int turn = 0; turn < 5; turn++)
            Journey.X().Click(x, y, 7);
        const std::string text = tool->Text;
        Map = Journey.WaitForSteadyWidget("tool", text);
    }
    return false;
}

} // namespace

TEST(WidePagesJourney, TheLastToolsOfPagesWiderThanTheWindowAreReachedAndRun)
{
    JourneyOptions options;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();

    const std::string zeroJacobian = "Computes an approximation to the zero of the Jacobian";
    JourneyWidgetMap map{std::string()};
    ASSERT_NE(OpenPage(journey, map, "Trivariate Editing", zeroJacobian), nullptr) << map.Raw();
    ASSERT_TRUE(BringToolIntoView(journey, map, zeroJacobian)) << map.Raw();
    const JourneyWidget *tool = ToolStartingWith(map, zeroJacobian);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.Shot("journey_trivariate_editing_scrolled");
    journey.X().Click(tool->CentreX(), tool->CentreY());
    // Its panel opens, titled with the tool's tip.
    const std::string title = "Approximates zeros of trivariate's Jacobian";
    map = journey.WaitForMap([&](const JourneyWidgetMap &M) {
        return M.Find("window", title, "wxTextCtrl") != nullptr;
    });
    ASSERT_NE(map.Find("window", title, "wxTextCtrl"), nullptr) << map.Raw();
    if (const JourneyWidget *cancel = map.Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    ASSERT_EQ(journey.Close(), 0) << journey.Program().Err();

    // Started again, on its first page: File > Exit, far right on the File
    // page; it asks "Leaving Kelmo?".
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(OpenPage(journey, map, "File", "Exit Kelmo"), nullptr) << map.Raw();
    ASSERT_TRUE(BringToolIntoView(journey, map, "Exit Kelmo")) << map.Raw();
    tool = ToolStartingWith(map, "Exit Kelmo");
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap(
        [](const JourneyWidgetMap &M) { return M.Find("window", "Leaving Kelmo?") != nullptr; });
    const JourneyWidget *ok = map.Find("window", "Ok", "wxButton");
    ASSERT_NE(ok, nullptr) << map.Raw();
    journey.X().Click(ok->CentreX(), ok->CentreY());
    EXPECT_EQ(journey.Program().WaitForExit(KelmoJourney::kStepSeconds), 0)
        << journey.Program().Err();
}
