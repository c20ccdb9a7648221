// The real program with the shipped plug-ins: the "Conics" page of the menu
// tab shows the plug-in's tools and opens the three-point circle's panel,
// whose circle and defining points show in the view.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "JourneySupport.h"


namespace
{

// The temporary points are drawn in red: their pixels in a view image.
struct RedPixels {
    std::vector<std::pair<int, int>> At;
    int X0 = 1 << 30, Y0 = 1 << 30, X1 = -1, Y1 = -1;
};

RedPixels Reds(const wxImage &View)
{
    RedPixels out;
    // The view's frame (red while it has the focus) is left out.
    constexpr int kFrame = 6;
    for (int y = kFrame; y < View.GetHeight() - kFrame; y++)
        for (int x = kFrame; x < View.GetWidth() - kFrame; x++)
            if (View.GetRed(x, y) > 180 && View.GetGreen(x, y) < 80 && View.GetBlue(x, y) < 80) {
                out.At.push_back({x, y});
                out.X0 = std::min(out.X0, x), out.Y0 = std::min(out.Y0, y);
                out.X1 = std::max(out.X1, x), out.Y1 = std::max(out.Y1, y);
            }
    return out;
}

} // namespace

TEST(ConicsJourney, ThreePointCirclePanelShowsTheCircleAndItsPoints)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Conics");
    const JourneyWidget *page = map.Find("tab", "Conics");
    ASSERT_NE(page, nullptr) << map.Raw();
    journey.X().Click(page->CentreX(), page->CentreY());
    const std::string help = "Creates the circle through three points in an XY-parallel plane. The "
                             "points can be moved in the view with Ctrl+Shift+left-click-and-drag.";
    map = journey.WaitForSteadyWidget("tool", help);
    const JourneyWidget *tool = map.Find("tool", help);
    ASSERT_NE(tool, nullptr) << map.Raw();
    for (const char *label : {"Circle 3Pts", "Arc 3 Pts", "Ellipse 4 Pts", "Rational quadratic curve"})
        EXPECT_NE(map.Find("window", label, "wxStaticText"), nullptr) << label << "\n" << map.Raw();
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << map.Raw();
    const JourneyWidget viewBox = *view;
    const wxImage empty = journey.WaitForSteadyPixels(viewBox);
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Circle through 3 points", "wxTextCtrl") != nullptr;
    });
    ASSERT_NE(map.Find("window", "Circle through 3 points", "wxTextCtrl"), nullptr) << map.Raw();
    // The circle and its three points and centre (red marks) in the view.
    JourneyWaitUntil([&] { return Reds(journey.Pixels(viewBox)).At.size() > 40; }, KelmoJourney::kStepSeconds);
    const wxImage circle = journey.WaitForSteadyPixels(viewBox);
    journey.Shot("conics_circle_panel");
    EXPECT_GT(JourneyChangedPixels(empty, circle), 1000);
    const RedPixels before = Reds(circle);
    ASSERT_GT(before.At.size(), 40u);
    // Four marks: the three points and the centre, apart from each other.
    EXPECT_GT(before.X1 - before.X0, 100);
    EXPECT_GT(before.Y1 - before.Y0, 100);
    // The pointer is into the map: it has to outlive the click.
    const JourneyWidgetMap closing = journey.Map();
    if (const JourneyWidget *cancel = closing.Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
