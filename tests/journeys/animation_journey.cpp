// Key-frame animation played in the program: a file whose cube carries two
// key frames (x = 0 at t = 0, x = 1 at t = 1) named on the command line, the
// cube picked in the tree, the animation manager opened from the Animation
// page, its "Test Animation" button opening the animation panel, and the
// panel's fast-forward button playing it: the manager draws the cube's strip,
// and at the end the cube is drawn one edge's length away from where it was
// at the start.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

// The centre of the pixels close to Red, Green, Blue; (-1, -1) when none.
wxRealPoint CentreOfColour(const wxImage &Image, int Red, int Green, int Blue)
{
    const unsigned char *data = Image.GetData();
    double x = 0.0, y = 0.0;
    long count = 0;
    for (int row = 0; row < Image.GetHeight(); row++)
        for (int column = 0; column < Image.GetWidth(); column++) {
            const unsigned char *p =
                data + 3 * (static_cast<long>(row) * Image.GetWidth() + column);
            if (std::abs(p[0] - Red) < 40 && std::abs(p[1] - Green) < 40 &&
                std::abs(p[2] - Blue) < 40) {
                x += column;
                y += row;
                count++;
            }
        }
    return count > 0 ? wxRealPoint(x / count, y / count) : wxRealPoint(-1.0, -1.0);
}

// How far the picked cube's outline (drawn in the selection's yellow; the
// grid's lines are darker) lies from where it was, in pixels.
double OutlineMoved(const wxRealPoint &From, const wxImage &Now)
{
    const wxRealPoint at = CentreOfColour(Now, 255, 255, 62);
    return std::hypot(at.x - From.x, at.y - From.y);
}

// Pixels of the image close to Red, Green, Blue.
long PixelsNear(const wxImage &Image, int Red, int Green, int Blue)
{
    const unsigned char *data = Image.GetData();
    const long pixels = static_cast<long>(Image.GetWidth()) * Image.GetHeight();
    long count = 0;
    for (long i = 0; i < pixels; i++)
        count += std::abs(data[3 * i] - Red) < 40 && std::abs(data[3 * i + 1] - Green) < 40 &&
                 std::abs(data[3 * i + 2] - Blue) < 40;
    return count;
}

// Clicks the shown widget once the layout has settled.
void ClickWidget(KelmoJourney &Journey, const std::string &Kind, const std::string &Text,
                 const std::string &ClassPart = "")
{
    const JourneyWidgetMap map = Journey.WaitForSteadyWidget(Kind, Text, ClassPart);
    const JourneyWidget *widget = map.Find(Kind, Text, ClassPart);
    ASSERT_NE(widget, nullptr) << Text << "\n" << map.Raw();
    Journey.X().Click(widget->CentreX(), widget->CentreY());
}

} // namespace

TEST(AnimationJourney, KeyFramesPlayedFromTheManagersTestButtonMoveTheObjectInTheView)
{
    JourneyOptions options;
    options.Arguments = {KELMO_KEYFRAMED_CUBE};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap started = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.ItemStartingWith("Cube") != nullptr;
    });
    const JourneyWidget *item = started.ItemStartingWith("Cube");
    ASSERT_NE(item, nullptr) << started.Raw();
    const std::string name = item->Text;
    journey.X().Click(item->CentreX(), item->CentreY());
    journey.WaitForMap(
        [&name](const JourneyWidgetMap &Map) { return Map.Find("item*", name) != nullptr; });

    // The manager, from the Animation page of the menu tab.
    ClickWidget(journey, "tab", "Animation");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(
        journey, "tool", "Show the animation of the selected object in the animation manager"));
    JourneyWidgetMap manager = journey.WaitForSteadyWidget("window", "Test Animation", "wxButton");
    const JourneyWidget *graph = manager.Find("window", "", "Animations Graph Window");
    ASSERT_NE(graph, nullptr) << manager.Raw();
    const JourneyWidget graphPlace = *graph;
    // The cube's one strip ("Transform", its key frames' span) is shaded
    // from yellow at its start.
    const wxImage strips = journey.WaitForSteadyPixels(graphPlace);
    EXPECT_GT(PixelsNear(strips, 255, 255, 0), 100) << "no yellow strip in the graph window";

    // The view before playing: the cube at its first key frame.
    const JourneyWidget *view = manager.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << manager.Raw();
    const JourneyWidget viewPlace = *view;
    const wxImage first = journey.WaitForSteadyPixels(viewPlace);
    journey.Shot("journey_animation_manager");
    const wxRealPoint firstOutline = CentreOfColour(first, 255, 255, 62);
    ASSERT_GT(firstOutline.x, 0.0) << "the picked cube is not drawn";

    // "Test Animation" opens the animation panel; its label follows.
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "Test Animation", "wxButton"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "", "wxBitmapButton/FastForward"));
    manager = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Stop Animation") != nullptr;
    });
    EXPECT_NE(manager.Find("window", "Stop Animation", "wxButton"), nullptr) << manager.Raw();

    // Played to its end, the cube stands one unit (an edge's length) along x
    // from where it was: its outline has moved by a good part of the view.
    const bool moved = JourneyWaitUntil(
        [&] { return OutlineMoved(firstOutline, journey.Pixels(viewPlace)) > 100.0; },
        KelmoJourney::kStepSeconds);
    const wxImage last = journey.WaitForSteadyPixels(viewPlace);
    journey.Shot("journey_animation_played");
    ASSERT_TRUE(moved) << journey.Program().Err();
    EXPECT_GT(OutlineMoved(firstOutline, last), 100.0);
    EXPECT_GT(JourneyChangedPixels(first, last), 100);
    // The graph window's current-time line (red, half transparent) is drawn.
    EXPECT_GT(PixelsNear(journey.WaitForSteadyPixels(graphPlace), 128, 0, 128), 20);

    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The panel's steps saved as numbered images, chosen as a person chooses
// them: the step typed into its field, "Images" picked in "Save Animation"
// and a path typed into the file dialog, then the play button. Every step
// saves the view: four images for a step of 0.25, the cube further right in
// the last than in the first.
TEST(AnimationJourney, PlayedStepsAreSavedAsNumberedImagesOfTheMovingObject)
{
    JourneyOptions options;
    options.Arguments = {KELMO_KEYFRAMED_CUBE};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.ItemStartingWith("Cube") != nullptr;
    });
    ClickWidget(journey, "tab", "Animation");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(
        journey, "tool", "Show the animations of all objects in the animation manager"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "Test Animation", "wxButton"));

    // The step: the field's text selected whole and typed over, then Enter.
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "0.001", "/AnimStep"));
    journey.X().Key("a", "ctrl");
    journey.X().Type("0.25\n");
    JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "0.25", "/AnimStep") != nullptr;
    });
    ASSERT_NE(map.Find("window", "0.25", "/AnimStep"), nullptr) << map.Raw();

    // "Images", the second choice of "Save Animation" (two rows, filled
    // column by column): the panel scrolled down with the wheel to bring its
    // lower rows into the pane first.
    // The wheel turned over the pane's scroll bar, at the main window's
    // right edge: over the panel's fields it would change their values.
    const JourneyWidget *stepField = map.Find("window", "0.25", "/AnimStep");
    const JourneyWidget *frame = map.Find("toplevel", "Kelmo");
    ASSERT_NE(frame, nullptr) << map.Raw();
    const int scrollX = frame->X + frame->Width - 5, scrollY = stepField->CentreY();
    const JourneyWidget *title = map.Find("window", "Animation Control", "/title");
    ASSERT_NE(title, nullptr) << map.Raw();
    const int titleY = title->Y;
    for (int turn = 0; turn < 10; turn++)
        journey.X().Click(scrollX, scrollY, 5);
    map = journey.WaitForSteadyWidget("window", "Save Animation", "/AnimSaveTarget");
    const JourneyWidget *save = map.Find("window", "Save Animation", "/AnimSaveTarget");
    ASSERT_NE(save, nullptr) << map.Raw();
    journey.X().Click(save->X + 45, save->Y + save->Height - 14);
    const XDisplay::WindowId dialog = journey.WaitForWindow("Choose an image file name");
    ASSERT_NE(dialog, 0u) << journey.Program().Err();
    const std::filesystem::path folder = std::filesystem::path(journey.HomeFolder()) / "shots";
    std::filesystem::create_directories(folder);
    const std::string prefix = (folder / "shot.png").string();
    EXPECT_TRUE(JourneyWaitForSteadyWindow(journey, dialog));
    journey.X().Type(prefix);
    EXPECT_TRUE(JourneyWaitForSteadyWindow(journey, dialog));
    journey.X().Key("Return");
    map = journey.WaitForMap([&prefix](const JourneyWidgetMap &Map) {
        return Map.Find("window", prefix, "/AnimFileName") != nullptr;
    });
    ASSERT_NE(map.Find("window", prefix, "/AnimFileName"), nullptr) << map.Raw();

    // Back up to the play buttons.
    for (int turn = 0; turn < 10; turn++)
        journey.X().Click(scrollX, scrollY, 4);
    map = journey.WaitForMap([titleY](const JourneyWidgetMap &Map) {
        const JourneyWidget *top = Map.Find("window", "Animation Control", "/title");
        return top != nullptr && top->Y == titleY;
    });
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "", "wxBitmapButton/PlayForward"));
    const auto shot = [&folder](int Number) {
        return (folder / ("shot000" + std::to_string(Number) + ".png")).string();
    };
    ASSERT_TRUE(JourneyWaitUntil([&] { return std::filesystem::exists(shot(4)); },
                                 KelmoJourney::kStepSeconds))
        << journey.Program().Err();
    journey.Shot("journey_animation_images_played");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
    for (int number = 1; number <= 4; number++)
        EXPECT_TRUE(std::filesystem::exists(shot(number))) << shot(number);
    int saved = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        saved += entry.path().extension() == ".png";
    EXPECT_EQ(saved, 4) << "four steps of 0.25 from 0 to 1";
    const wxImage first(shot(1)), last(shot(4));
    ASSERT_TRUE(first.IsOk() && last.IsOk());
    first.SaveFile(KELMO_SCREENSHOT_DIR "/journey_animation_image_first.png");
    last.SaveFile(KELMO_SCREENSHOT_DIR "/journey_animation_image_last.png");
    // The cube's outline (bright yellow; the grid's lines are darker) is
    // drawn elsewhere in the last image than in the first.
    const wxRealPoint from = CentreOfColour(first, 255, 255, 62);
    ASSERT_GT(from.x, 0.0) << "the cube is not in the first image";
    EXPECT_GT(OutlineMoved(from, last), 20.0);
    EXPECT_GT(JourneyChangedPixels(first, last), 100);
}
