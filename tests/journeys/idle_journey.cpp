// An idle program rests: with one sphere in the view (and, once it passes,
// with 2,000 objects) and the pointer on the sphere (the hover highlight
// showing), ten seconds left alone cost little of a core (the process's CPU
// time read from /proc).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "JourneyCpu.h"
#include "JourneySupport.h"

namespace
{

// Starts the program on Script, waits for its run to end, puts the pointer
// onto the sphere at the view's centre (it must highlight) and leaves it
// alone for ten seconds:
// the share of a core it used meanwhile, or a negative number on a failure
// already reported.
double IdleShareWithHover(const std::string &Script)
{
    TempFolder files;
    const std::string script = (std::filesystem::path(files.Path) / "scene.vrn").string();
    std::ofstream(script) << Script;
    JourneyOptions options;
    options.Arguments = {script, "-e"};
    KelmoJourney journey(options);
    EXPECT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap(
        [](const JourneyWidgetMap &Map) {
            return Map.Largest("wxSplashScreen") == nullptr &&
                   Map.Largest("wxGLCanvas") != nullptr && Map.ItemStartingWith("S_@") != nullptr;
        },
        2 * KelmoJourney::kStepSeconds);
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    EXPECT_NE(view, nullptr) << map.Raw();
    EXPECT_NE(map.ItemStartingWith("S_@"), nullptr) << map.Raw();
    if (view == nullptr || map.ItemStartingWith("S_@") == nullptr)
        return -1.0;
    EXPECT_TRUE(JourneyWaitUntilCalm(journey.Program().Id(), std::chrono::minutes(2),
                                     std::chrono::seconds(1), 0.3))
        << "the script still ran after two minutes";

    // The pointer, resting outside the program, onto the sphere at the
    // view's centre: the sphere shows in the highlight colour.
    const wxImage plain = journey.WaitForSteadyPixels(*view);
    journey.X().MoveTo(view->CentreX(), view->CentreY());
    const long noticeable = static_cast<long>(view->Width) * view->Height / 200;
    // A busy machine may take a while to answer the motion: the highlight
    // is waited for before the pixels are taken as steady.
    JourneyWaitUntil(
        [&] { return JourneyChangedPixels(plain, journey.Pixels(*view)) > noticeable; }, 10.0);
    const wxImage highlighted = journey.WaitForSteadyPixels(*view);
    EXPECT_GT(JourneyChangedPixels(plain, highlighted), noticeable) << "no hover highlight";

    // Left alone with the pointer on the sphere.
    const JourneyIdleUse idle = JourneyMeasureIdle(journey.Program().Id());
    EXPECT_GE(idle.CpuSeconds, 0.0);

    // The script page holds the scene's names now: closing asks.
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
    std::cout << idle.CpuSeconds << " CPU seconds in " << idle.Seconds << " s\n";
    return idle.Share();
}

} // namespace

TEST(IdleJourney, AnIdleProgramWithASphereRestsAndHoverStillHighlights)
{
    const double share = IdleShareWithHover("s = sphere(vector(0,0,0), 1);\n");
    ASSERT_GE(share, 0.0);
    // Under 1 % of a core (about 30 % while every idle pass made a pick).
    EXPECT_LT(share, 0.01);
}

// A script of 2,000 objects: its run draws the scene only now and then
// (each assignment drawing it made the run quadratic, minutes long, and kept
// the renderer busy long after the sphere showed), and then it rests.
TEST(IdleJourney, AnIdleProgramWithTwoThousandObjectsRests)
{
    // The sphere in front, then 1,999 small boxes in a grid behind it, each
    // its own scene object.
    std::ostringstream script;
    script << "s = sphere(vector(0,0,0), 1);\n";
    for (int i = 0; i < 1999; i++)
        script << "b" << i << " = box(vector(" << (i % 45) * 0.4 - 9.0 << ","
               << (i / 45) * 0.4 - 9.0 << ",-3), 0.1, 0.1, 0.1);\n";
    const double share = IdleShareWithHover(script.str());
    ASSERT_GE(share, 0.0);
    // The bound of one sphere: at rest the scene's size costs nothing.
    EXPECT_LT(share, 0.01);
}
