// A scene of 100,000 small objects as a user brings it: a scene file of
// 100,000 two-point curves named on the command line loads and shows; a
// left drag over them, sent as real pointer events (press, moves, release),
// turns the view; and with the pointer resting on a curve the idle program
// costs under 1 % of a core (its CPU time read from /proc).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <gtest/gtest.h>

#include "JourneyCpu.h"
#include "JourneySupport.h"

namespace
{

constexpr int kCurves = 100000, kColumns = 400;

// Curve I: a segment in cell (I % 400, I / 400) of a grid over
// [-1.5, 1.5] x [-0.94, 0.94], tilted so that a turn about any axis moves it.
void WriteScene(const std::string &Path)
{
    std::ofstream out(Path);
    out << "[OBJECT\n [IsActiveScene 1]\n [SCENE_NAME \"Curves\"]\n KELMO_SCENE\n [OBJECT "
           "GEOMETRY\n";
    const double cell = 3.0 / kColumns;
    for (int i = 0; i < kCurves; i++) {
        const double x = -1.5 + cell * (i % kColumns), y = -0.94 + cell * (i / kColumns);
        out << "  [OBJECT Crv_@" << i + 1 << " [CURVE BSPLINE 2 2 E3 [KV 0 0 1 1] [" << x << " "
            << y << " 0] [" << x + 0.6 * cell << " " << y + 0.3 * cell << " " << 0.4 * cell
            << "]]]\n";
    }
    out << " ]\n]\n";
}

double SecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

} // namespace

TEST(LargeSceneJourney, ADragOverAHundredThousandCurvesTurnsTheViewAndTheIdleProgramRests)
{
    TempFolder files;
    const std::string scene = (std::filesystem::path(files.Path) / "curves.ktd").string();
    WriteScene(scene);
    JourneyOptions options;
    options.Arguments = {scene};
    KelmoJourney journey(options);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap(
        [](const JourneyWidgetMap &Map) {
            return Map.Largest("wxSplashScreen") == nullptr &&
                   Map.Largest("wxGLCanvas") != nullptr && Map.ItemStartingWith("Crv_@") != nullptr;
        },
        240.0);
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << map.Raw();
    ASSERT_NE(map.ItemStartingWith("Crv_@"), nullptr) << "the scene never loaded\n" << map.Raw();
    // The curves drawn: a picture that stays, with a good share of the view
    // in the curves' colour rather than the background's.
    const wxImage shown = journey.WaitForSteadyPixels(*view, 120.0);
    const double loaded = SecondsSince(started);
    const long area = static_cast<long>(view->Width) * view->Height;
    long background = 0;
    const unsigned char *rgb = shown.GetData();
    const unsigned char *corner = rgb; // the view's corner lies outside the grid
    for (long i = 0; i < area; i++)
        background +=
            rgb[3 * i] == corner[0] && rgb[3 * i + 1] == corner[1] && rgb[3 * i + 2] == corner[2];
    EXPECT_GT(area - background, area / 10) << "the curves do not show";
    const pid_t pid = journey.Program().Id();
    EXPECT_TRUE(JourneyWaitUntilCalm(pid, std::chrono::minutes(3), std::chrono::seconds(2), 0.1))
        << "the program kept working three minutes after the load";
    const double calm = SecondsSince(started);

    // A left drag from the view's centre by a fifth of its width and an
    // eighth of its height, in twelve moves 50 ms apart (a rotation of the
    // scene in the shipped bindings).
    journey.X().MoveTo(view->CentreX(), view->CentreY());
    const wxImage before = journey.WaitForSteadyPixels(*view, 60.0);
    const auto pressed = std::chrono::steady_clock::now();
    journey.X().Flick(view->CentreX() + view->Width / 5, view->CentreY() + view->Height / 8, 12,
                      50);
    const double sent = SecondsSince(pressed);
    // Turned: most of the view shows other pixels. The turn is waited for
    // before the pixels are taken as steady (a late answer would pass).
    const long noticeable = area / 20;
    EXPECT_TRUE(JourneyWaitUntil(
        [&] { return JourneyChangedPixels(before, journey.Pixels(*view)) > noticeable; }, 30.0))
        << "the drag left the view unturned";
    const double turned = SecondsSince(pressed);
    const wxImage after = journey.WaitForSteadyPixels(*view, 60.0);
    const double settled = SecondsSince(pressed);
    const long changed = JourneyChangedPixels(before, after);
    EXPECT_GT(changed, noticeable) << "the view did not stay turned";

    // The pointer rests on the turned curves (a hover highlight may show);
    // once the answer to the last motion is over, ten seconds alone.
    journey.X().MoveTo(view->CentreX() + view->Width / 5 + 3,
                       view->CentreY() + view->Height / 8 + 3);
    journey.WaitForSteadyPixels(*view, 60.0);
    const JourneyIdleUse idle = JourneyMeasureIdle(pid);
    ASSERT_GE(idle.CpuSeconds, 0.0);

    // Nothing was changed: the window closes without a question.
    EXPECT_EQ(journey.Close(120.0), 0) << journey.Program().Err();
    std::cout << "loaded and drawn in " << loaded << " s, calm at " << calm << " s; drag sent in "
              << sent << " s, view turned " << turned << " s and steady " << settled
              << " s after the press (" << changed << " of " << area << " pixels changed); idle "
              << idle.CpuSeconds << " CPU seconds in " << idle.Seconds << " s\n";
    EXPECT_LT(idle.Share(), 0.01) << "the idle program kept working";
}
