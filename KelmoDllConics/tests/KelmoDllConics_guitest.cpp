// The real program with the shipped plug-ins: the "Conics" page of the menu
// tab opens the three-point circle's panel, whose circle shows in the view,
// and a Ctrl+Shift drag of one of its points in the view moves the circle.
#include <gtest/gtest.h>

#include "JourneySupport.h"

// After the test headers: Xlib's macros (None, Bool ...) clash with them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{

// The box of the pixels that differ between two views, or false.
bool ChangedBox(const wxImage &Before, const wxImage &After, int &X0, int &Y0, int &X1, int &Y1)
{
    X0 = Y0 = 1 << 30;
    X1 = Y1 = -1;
    for (int y = 0; y < Before.GetHeight() && y < After.GetHeight(); y++)
        for (int x = 0; x < Before.GetWidth() && x < After.GetWidth(); x++)
            if (Before.GetRed(x, y) != After.GetRed(x, y) ||
                Before.GetGreen(x, y) != After.GetGreen(x, y) ||
                Before.GetBlue(x, y) != After.GetBlue(x, y)) {
                X0 = std::min(X0, x), Y0 = std::min(Y0, y);
                X1 = std::max(X1, x), Y1 = std::max(Y1, y);
            }
    return X1 >= 0;
}

// Ctrl and Shift held (through the server, as a person holds them).
void HoldCtrlShift(bool Down)
{
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (KeySym key : {XK_Control_L, XK_Shift_L})
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), Down, CurrentTime);
    XFlush(display);
    XCloseDisplay(display);
}

} // namespace

TEST(ConicsJourney, ThreePointCircleShowsAndFollowsACtrlShiftDragOfItsPoint)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.WaitForSteadyWidget("tab", "Conics");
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
    journey.Shot("conics_circle_panel");
    const wxImage circle = journey.WaitForSteadyPixels(viewBox);
    int x0, y0, x1, y1;
    // The unit circle about the origin (with its points) is what changed.
    ASSERT_TRUE(ChangedBox(empty, circle, x0, y0, x1, y1));
    ASSERT_GT(x1 - x0, 20);
    const int cx = viewBox.X + (x0 + x1) / 2, cy = viewBox.Y + (y0 + y1) / 2;
    const int r = (x1 - x0) / 2;
    // The first point (1, 0, 0) dragged to (2, 0, 0): the circle through
    // (2, 0), (0, 1), (-1, 0) reaches farther right.
    HoldCtrlShift(true);
    journey.X().Drag(cx + r, cy, cx + 2 * r, cy);
    HoldCtrlShift(false);
    const wxImage moved = journey.WaitForSteadyPixels(viewBox);
    journey.Shot("conics_circle_dragged");
    int mx0, my0, mx1, my1;
    ASSERT_TRUE(ChangedBox(empty, moved, mx0, my0, mx1, my1));
    EXPECT_GT(mx1 - mx0, (x1 - x0) + r / 2) << "the circle did not grow";
    EXPECT_GT(JourneyChangedPixels(circle, moved), 200);
    if (const JourneyWidget *cancel = journey.Map().Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
