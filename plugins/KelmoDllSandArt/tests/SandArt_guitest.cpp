// The real program with the shipped plug-ins: the "SandArt" page opens the
// Sand Art panel with its sixteen controls (the chosen mask shows in the
// screenshot kept), and Cancel closes it with the program still ending
// cleanly (the drop thread stopped); sand poured with Ctrl and the left
// button rises under the pointer and stops with the button.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "SandArtJourney.h"

namespace
{

// The first line of every control's label (long ones are cut to the panel).
const char *const kLabels[] = {"Name",          "Grid Size",       "Grid",
                               "Mask",          "Operation",       "Max. Drops",
                               "Sand Art",      "Add Texture",     "Set Mask Color",
                               "Undo",          "Redo",            "Insert Top Model",
                               "Show",          "Cursors'",        "Delta",
                               "Clear Input"};

// Opens the Sand Art panel from its page; the map with the panel shown, or
// nothing.
std::optional<JourneyWidgetMap> OpenPanel(KelmoJourney &Journey)
{
    return SandArtOpenPanel(Journey, "Simulated Sand Art", {"Clear Input"});
}

// Pixels of Image that differ from Before (beyond the journeys' tolerance)
// inside, or with Inside false outside, the square of half side Half about
// (X, Y); the view's frame (red while it has the focus) is left out.
long ChangedAround(const wxImage &Before, const wxImage &Image, int X, int Y, int Half, bool Inside)
{
    constexpr int kFrame = 6;
    long changed = 0;
    for (int y = kFrame; y < Image.GetHeight() - kFrame; y++)
        for (int x = kFrame; x < Image.GetWidth() - kFrame; x++) {
            if ((std::abs(x - X) <= Half && std::abs(y - Y) <= Half) != Inside)
                continue;
            for (int c = 0; c < 3; c++)
                if (std::abs(Before.GetData()[3 * (y * Image.GetWidth() + x) + c] -
                             Image.GetData()[3 * (y * Image.GetWidth() + x) + c]) > 8) {
                    changed++;
                    break;
                }
        }
    return changed;
}

// The share of the middle quarter of the view drawn in the lines' yellow.
double YellowShare(const wxImage &View)
{
    long yellow = 0, all = 0;
    for (int y = View.GetHeight() / 4; y < 3 * View.GetHeight() / 4; y++)
        for (int x = View.GetWidth() / 4; x < 3 * View.GetWidth() / 4; x++, all++)
            yellow += View.GetRed(x, y) > 150 && View.GetGreen(x, y) > 150 && View.GetBlue(x, y) < 100;
    return all > 0 ? static_cast<double>(yellow) / static_cast<double>(all) : 0.0;
}

// The view's pixels once they have stayed the same for Quiet seconds (the
// program may draw a second or more behind the input on a busy machine);
// nothing when they kept changing for Seconds.
std::optional<wxImage> WaitUntilStill(KelmoJourney &Journey, const JourneyWidget &View, double Quiet,
                                      double Seconds = KelmoJourney::kStepSeconds)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(Seconds);
    wxImage last = Journey.Pixels(View);
    auto since = Clock::now();
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        wxImage now = Journey.Pixels(View);
        if (JourneyChangedPixels(last, now) != 0) {
            last = now;
            since = Clock::now();
        } else if (Clock::now() - since >= std::chrono::duration<double>(Quiet)) {
            return last;
        }
    }
    return std::nullopt;
}

} // namespace

TEST(SandArtJourney, PanelOpensFromItsPageWithItsControls)
{
    KelmoJourney journey(SandArtShipped());
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const std::optional<JourneyWidgetMap> opened = OpenPanel(journey);
    ASSERT_TRUE(opened.has_value()) << journey.Map().Raw();
    const JourneyWidgetMap &map = *opened;
    for (const char *label : kLabels)
        EXPECT_NE(SandArtStarting(map, "window", label), nullptr) << label << "\n" << map.Raw();
    // Shot once the panel and the tray are drawn.
    if (const JourneyWidget *view = map.Largest("wxGLCanvas"))
        WaitUntilStill(journey, *view, 1.0);
    journey.Shot("sandart_panel");

    EXPECT_EQ(SandArtCancelAndClose(journey), 0) << journey.Program().Err();
}

// Ctrl and the left button held in the view pour sand under the pointer: the
// tray rises there and nowhere far from it, and nothing more falls once the
// button is up, after a held press and after quick clicks alike; the
// program then ends as usual.
TEST(SandArtJourney, ACtrlDragInTheViewRaisesSandUnderThePointer)
{
    KelmoJourney journey(SandArtShipped());
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const std::optional<JourneyWidgetMap> opened = OpenPanel(journey);
    ASSERT_TRUE(opened.has_value()) << journey.Map().Raw();
    const JourneyWidget *found = opened->Largest("wxGLCanvas");
    ASSERT_NE(found, nullptr) << opened->Raw();
    const JourneyWidget view = *found;
    // The tray's dense lines fill the middle of the view once it is drawn.
    EXPECT_TRUE(
        JourneyWaitUntil([&] { return YellowShare(journey.Pixels(view)) > 0.15; }, 3 * KelmoJourney::kStepSeconds))
        << "the tray is drawn";
    const std::optional<wxImage> before = WaitUntilStill(journey, view, 1.0);
    ASSERT_TRUE(before.has_value()) << "the tray is drawn";
    journey.Shot("sandart_tray");

    // The tray lies about the origin, in the middle of the view: the button
    // held for three seconds below its middle (off the axes, which light up
    // under the pointer), moving a little; then the pointer leaves the view.
    const int x = view.Width / 2, y = view.Height / 2 + view.Height / 6, reach = view.Width / 8;
    journey.X().Drag(view.X + x - 2, view.Y + y, view.X + x + 2, view.Y + y, 1, 200, "ctrl");
    journey.X().MoveTo(KelmoJourney::kRestX, KelmoJourney::kRestY);
    EXPECT_TRUE(JourneyWaitUntil(
        [&] { return ChangedAround(*before, journey.Pixels(view), x, y, reach, true) > 400; },
        KelmoJourney::kStepSeconds))
        << "the sand shows under the pointer";
    // Still for two seconds: at ten drops a second the pour would show.
    const std::optional<wxImage> poured = WaitUntilStill(journey, view, 2.0);
    ASSERT_TRUE(poured.has_value()) << "sand kept falling after the release";
    journey.Shot("sandart_poured");
    const long near = ChangedAround(*before, *poured, x, y, reach, true);
    const long far = ChangedAround(*before, *poured, x, y, 2 * reach, false);
    EXPECT_GT(near, 400);
    EXPECT_LT(far, near / 20) << "sand far from the pointer";

    // Quick Ctrl clicks beside the heap: each ends with its release.
    for (int k = 0; k < 4; k++)
        journey.X().Drag(view.X + x + reach, view.Y + y, view.X + x + reach, view.Y + y, 1, 0, "ctrl");
    journey.X().MoveTo(KelmoJourney::kRestX, KelmoJourney::kRestY);
    EXPECT_TRUE(JourneyWaitUntil([&] { return JourneyChangedPixels(*poured, journey.Pixels(view)) > 0; },
                                 KelmoJourney::kStepSeconds))
        << "the clicks poured";
    EXPECT_TRUE(WaitUntilStill(journey, view, 2.0).has_value()) << "sand kept falling after the last click";

    EXPECT_EQ(SandArtCancelAndClose(journey), 0) << journey.Program().Err();
}
