// A defining point dragged in the view of the program as shipped: the
// "Conics" page's three-point circle, its top point taken with Ctrl+Shift
// and the left button and pulled up; the point and the circle follow the
// pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "JourneySupport.h"

namespace
{

// The defining points and the centre are drawn as red marks; the view's
// frame (red while it has the focus) is left out.
struct Mark {
    int X = 0, Y = 0;
};

// About the length of a cross's arm on the screen, in pixels.
constexpr int kArm = 30;

std::vector<Mark> RedPixels(const wxImage &View)
{
    constexpr int kFrame = 6;
    std::vector<Mark> reds;
    for (int y = kFrame; y < View.GetHeight() - kFrame; y++)
        for (int x = kFrame; x < View.GetWidth() - kFrame; x++)
            if (View.GetRed(x, y) > 180 && View.GetGreen(x, y) < 80 && View.GetBlue(x, y) < 80)
                reds.push_back({x, y});
    return reds;
}

bool IsRed(const wxImage &View, int X, int Y)
{
    return X >= 0 && Y >= 0 && X < View.GetWidth() && Y < View.GetHeight() &&
           View.GetRed(X, Y) > 180 && View.GetGreen(X, Y) < 80 && View.GetBlue(X, Y) < 80;
}

// A point's mark is a cross whose upper vertical arm is red (the lower one
// is orange): the centre of the cross among the red pixels within Radius of
// (X, Y) is the lower end of the vertical red run from the topmost of them;
// nothing when there is no red there.
std::optional<Mark> CrossCentre(const wxImage &View, int X, int Y, int Radius)
{
    std::optional<Mark> top;
    for (const Mark &red : RedPixels(View))
        if (std::abs(red.X - X) <= Radius && std::abs(red.Y - Y) <= Radius &&
            (!top || red.Y < top->Y))
            top = red;
    if (!top)
        return std::nullopt;
    Mark centre = *top;
    while (IsRed(View, centre.X, centre.Y + 1) || IsRed(View, centre.X - 1, centre.Y + 1) ||
           IsRed(View, centre.X + 1, centre.Y + 1))
        centre.Y++;
    return centre;
}

long RedsNear(const wxImage &View, int X, int Y, int Radius)
{
    long count = 0;
    for (const Mark &red : RedPixels(View))
        count += std::abs(red.X - X) <= Radius && std::abs(red.Y - Y) <= Radius;
    return count;
}

} // namespace

TEST(ConicsDragJourney, CtrlShiftDragOfAPointMovesItAndReshapesTheCircle)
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
    // A label is shown as written: its "&" is no mnemonic marker.
    EXPECT_NE(map.Find("window", "Circle Tan2Crvs & radius", "wxStaticText"), nullptr) << map.Raw();
    const JourneyWidget *found = map.Largest("wxGLCanvas");
    ASSERT_NE(found, nullptr) << map.Raw();
    const JourneyWidget view = *found;
    journey.X().Click(tool->CentreX(), tool->CentreY());
    ASSERT_TRUE(JourneyWaitUntil([&] { return RedPixels(journey.Pixels(view)).size() > 40; },
                                 KelmoJourney::kStepSeconds));
    const wxImage before = journey.WaitForSteadyPixels(view);
    journey.Shot("conics_drag_before");
    // The topmost mark: its cross's vertical arm starts at the topmost red
    // pixel.
    const std::vector<Mark> reds = RedPixels(before);
    ASSERT_FALSE(reds.empty());
    const Mark highest = *std::min_element(reds.begin(), reds.end(),
                                           [](const Mark &A, const Mark &B) { return A.Y < B.Y; });
    const std::optional<Mark> top = CrossCentre(before, highest.X, highest.Y, 2);
    ASSERT_TRUE(top.has_value());
    const long marked = RedsNear(before, top->X, top->Y, kArm);
    ASSERT_GT(marked, 20);

    // The point is pulled towards the view's centre: it stays on its plane
    // under the pointer, and the circle through it changes.
    const int dx = -view.Width / 8, dy = view.Height / 8;
    const int fromX = view.X + top->X, fromY = view.Y + top->Y;
    journey.X().Drag(fromX, fromY, fromX + dx, fromY + dy, 1, 20, "ctrl+shift");
    // A slow program draws the drag's frames one by one: the picture is read
    // until the mark has reached the pointer (or the wait ends).
    wxImage after;
    JourneyWaitUntil(
        [&] {
            after = journey.WaitForSteadyPixels(view);
            return CrossCentre(after, top->X + dx, top->Y + dy, kArm).has_value() &&
                   RedsNear(after, top->X, top->Y, 4) < 3;
        },
        KelmoJourney::kStepSeconds);
    journey.Shot("conics_drag_after");
    const std::optional<Mark> moved = CrossCentre(after, top->X + dx, top->Y + dy, kArm);
    ASSERT_TRUE(moved.has_value()) << "the point's mark is under the pointer";
    EXPECT_NEAR(moved->X, top->X + dx, 4);
    EXPECT_NEAR(moved->Y, top->Y + dy, 4);
    EXPECT_GT(RedsNear(after, top->X + dx, top->Y + dy, kArm), marked / 2);
    EXPECT_LT(RedsNear(after, top->X, top->Y, 4), 3) << "no mark is left where it was";
    // The circle through the moved point changes far more than the marks.
    EXPECT_GT(JourneyChangedPixels(before, after), 2000);

    // The map is kept: the widget found points into it.
    const JourneyWidgetMap shown = journey.Map();
    if (const JourneyWidget *cancel = shown.Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
