// An idle program rests: with one sphere in the view and the pointer on it
// (the hover highlight showing), ten seconds left alone cost little of a
// core (the process's CPU time read from /proc).
#include <chrono>
#include <filesystem>
#include <fstream>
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

} // namespace

TEST(IdleJourney, AnIdleProgramWithASphereRestsAndHoverStillHighlights)
{
    TempFolder files;
    const std::string script = (std::filesystem::path(files.Path) / "sphere.vrn").string();
    std::ofstream(script) << "s = sphere(vector(0,0,0), 1);\n";
    JourneyOptions options;
    options.Arguments = {script, "-e"};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.ItemStartingWith("S_@") != nullptr;
    });
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << map.Raw();
    ASSERT_NE(map.ItemStartingWith("S_@"), nullptr) << map.Raw();

    // The pointer, resting outside the program, onto the sphere at the
    // view's centre: the sphere shows in the highlight colour.
    const wxImage plain = journey.WaitForSteadyPixels(*view);
    journey.X().MoveTo(view->CentreX(), view->CentreY());
    const wxImage highlighted = journey.WaitForSteadyPixels(*view);
    const long noticeable = static_cast<long>(view->Width) * view->Height / 200;
    ASSERT_GT(JourneyChangedPixels(plain, highlighted), noticeable) << "no hover highlight";

    // Left alone with the pointer on the sphere.
    const pid_t pid = journey.Program().Id();
    const double start = CpuSeconds(pid);
    ASSERT_GE(start, 0.0);
    const auto began = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double used = CpuSeconds(pid) - start;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Under 5 % of a core (about 30 % while every idle pass made a pick).
    EXPECT_LT(used, 0.05 * seconds) << used << " CPU seconds in " << seconds << " s";

    // The script page holds the sphere's scene name now: closing asks.
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
}
