// An idle program rests: with one sphere in the view (and, once it passes,
// with 2,000 objects) and the pointer on the sphere (the hover highlight
// showing), ten seconds left alone cost little of a core (the process's CPU
// time read from /proc).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

// User and system CPU seconds of process Pid, all its threads; -1 when unread.
double CpuSeconds(pid_t Pid)
{
    std::ifstream in("/proc/" + std::to_string(Pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold blanks: fields are counted after it.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long user = 0, system = 0;
    // Fields 3 .. 13, then utime (14) and stime (15).
    for (int index = 3; index <= 15 && fields >> field; index++) {
        if (index == 14)
            user = std::stol(field);
        else if (index == 15)
            system = std::stol(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Waits (at most two minutes) until process Pid uses under a third of a core
// over a second: a long script's run is over. False when it never calmed.
bool WaitUntilCalm(pid_t Pid)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        const double before = CpuSeconds(Pid);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (before < 0.0 || CpuSeconds(Pid) - before < 0.3)
            return true;
    }
    return false;
}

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
    EXPECT_TRUE(WaitUntilCalm(journey.Program().Id())) << "the script still ran after two minutes";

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

    // Left alone with the pointer on the sphere, once the answer to the
    // motion is over (the toolkit's tool tip and fading scroll bars run for
    // a moment after the pointer stops): the ten seconds begin after a second
    // in which the program used no CPU time at all, or after ten seconds
    // anyway, so a program that never rests is measured busy.
    const pid_t pid = journey.Program().Id();
    const auto settleEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (double before = CpuSeconds(pid); std::chrono::steady_clock::now() < settleEnd;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double now = CpuSeconds(pid);
        if (now == before)
            break;
        before = now;
    }
    const double start = CpuSeconds(pid);
    EXPECT_GE(start, 0.0);
    const auto began = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double used = CpuSeconds(pid) - start;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    // The script page holds the scene's names now: closing asks.
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
    std::cout << used << " CPU seconds in " << seconds << " s\n";
    return start < 0.0 ? -1.0 : used / seconds;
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
        script << "b" << i << " = box(vector(" << (i % 45) * 0.4 - 9.0 << "," << (i / 45) * 0.4 - 9.0
               << ",-3), 0.1, 0.1, 0.1);\n";
    const double share = IdleShareWithHover(script.str());
    ASSERT_GE(share, 0.0);
    // The bound of one sphere: at rest the scene's size costs nothing.
    EXPECT_LT(share, 0.01);
}
