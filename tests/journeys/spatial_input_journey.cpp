// Tracked hands working the program, no device: the hand tracker replays
// the shipped recording (KELMO_HAND_REPLAY) while the spatial user
// interface is open. An open hand over the box icon closes and the Box
// panel opens; two pointing hands span the box and a key tap says OK; the
// box stays in the scene. The icons show along the view's top edge, the
// resting hand's cursor shows until the hand leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "JourneySupport.h"

namespace
{

const JourneyWidget *ToolStartingWith(const JourneyWidgetMap &Map, const std::string &Start)
{
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind == "tool" && widget.Width > 0 && widget.Text.rfind(Start, 0) == 0)
            return &widget;
    return nullptr;
}

// The pixels that differ between two images of the same size within the
// rows From to To (fractions of the height).
long ChangedInRows(const wxImage &Before, const wxImage &After, double From, double To)
{
    const int h = Before.GetHeight();
    const int top = static_cast<int>(From * h), bottom = static_cast<int>(To * h);
    const wxImage a = Before.GetSubImage(wxRect(0, top, Before.GetWidth(), bottom - top));
    const wxImage b = After.GetSubImage(wxRect(0, top, After.GetWidth(), bottom - top));
    return JourneyChangedPixels(a, b);
}

} // namespace

TEST(SpatialInputJourney, RecordedHandsPickTheBoxIconSpanABoxAndSayOk)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    options.Environment = {std::string("KELMO_HAND_REPLAY=") + KELMO_DATA_DIR +
                           "/Auxiliary/SpatialUI/Recordings/PlaceBox.rec"};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Spatial");
    const JourneyWidget *tab = map.Find("tab", "Spatial");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    const std::string trackerHelp = "Get input from Leap Motion";
    const std::string uiHelp = "Operate Kelmo by hand gestures";
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return ToolStartingWith(Map, trackerHelp) != nullptr && ToolStartingWith(Map, uiHelp) != nullptr;
    });
    const JourneyWidget *found = map.Largest("wxGLCanvas");
    ASSERT_NE(found, nullptr) << map.Raw();
    const JourneyWidget view = *found;
    const wxImage empty = journey.WaitForSteadyPixels(view);

    // The spatial user interface: its icons along the top of the view.
    const JourneyWidget *ui = ToolStartingWith(map, uiHelp);
    ASSERT_NE(ui, nullptr) << map.Raw();
    journey.X().Click(ui->CentreX(), ui->CentreY());
    JourneyWaitUntil([&] { return ChangedInRows(empty, journey.Pixels(view), 0.0, 0.2) > 500; },
                     KelmoJourney::kStepSeconds);
    const wxImage icons = journey.WaitForSteadyPixels(view);
    EXPECT_GT(ChangedInRows(empty, icons, 0.0, 0.2), 500);
    journey.Shot("spatial_input_icons");

    // The tracker, started: the recording plays at its pace (0.1 s a frame).
    map = journey.Map();
    const JourneyWidget *tracker = ToolStartingWith(map, trackerHelp);
    ASSERT_NE(tracker, nullptr) << map.Raw();
    journey.X().Click(tracker->CentreX(), tracker->CentreY());
    // Its button says "Stop" once the tracker runs; a click that came
    // while the new panel was still being laid out is given again.
    bool running = false;
    journey.WaitForSteadyWidget("window", "Start Leap Motion", "wxButton");
    for (int attempt = 0; attempt < 3 && !running; attempt++) {
        map = journey.Map();
        if (map.Find("window", "Stop Leap Motion", "wxButton") != nullptr) {
            running = true;
            break;
        }
        const JourneyWidget *start = map.Find("window", "Start Leap Motion", "wxButton");
        ASSERT_NE(start, nullptr) << map.Raw();
        journey.X().Click(start->CentreX(), start->CentreY());
        running = JourneyWaitUntil(
            [&] { return journey.Map().Find("window", "Stop Leap Motion", "wxButton") != nullptr; }, 8.0);
    }
    ASSERT_TRUE(running) << journey.Map().Raw();

    // The view follows the hands until the recording ends (the lingering
    // hand sways, so its cursor moves to the last frame) and then stands
    // still: five seconds (times TestTimeScale(), as a slower program may
    // pause that long between frames) without a change. The last change
    // took the cursor away.
    wxImage before = journey.Pixels(view), last = before;
    int changes = 0;
    auto lastChange = std::chrono::steady_clock::now();
    const auto still = std::chrono::duration<double>(5.0 * TestTimeScale());
    const bool settled = JourneyWaitUntil(
        [&] {
            wxImage now = journey.Pixels(view);
            if (JourneyChangedPixels(last, now) > 0) {
                before = last;
                last = now;
                changes++;
                lastChange = std::chrono::steady_clock::now();
            }
            return changes > 10 && std::chrono::steady_clock::now() - lastChange > still;
        },
        6 * KelmoJourney::kStepSeconds);
    ASSERT_TRUE(settled) << changes << " changes";
    const long cursor = JourneyChangedPixels(before, last);
    EXPECT_GT(cursor, 20);
    EXPECT_LT(cursor, 3000); // a cursor's worth, not the box
    const wxImage handGone = last;
    before.SaveFile(std::string(KELMO_SCREENSHOT_DIR) + "/spatial_input_hand.png", wxBITMAP_TYPE_PNG);
    // The box stays where the view was empty; the icons are still there.
    EXPECT_GT(ChangedInRows(icons, handGone, 0.25, 1.0), 1000);
    EXPECT_LT(ChangedInRows(icons, handGone, 0.0, 0.1), 50);

    // The scene's tree holds the box.
    map = journey.Map();
    const JourneyWidget *tree = map.Find("tab", "Hierarchy");
    ASSERT_NE(tree, nullptr) << map.Raw();
    journey.X().Click(tree->CentreX(), tree->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) { return Map.ItemStartingWith("BOX") != nullptr; });
    EXPECT_NE(map.ItemStartingWith("BOX"), nullptr) << map.Raw();
    journey.Shot("spatial_input_box");

    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
