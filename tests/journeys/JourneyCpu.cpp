/*
 * Reads the CPU time a process has used so far and judges from it whether the process is at work.
 * Both waiting functions compare the running total before and after a sleep.
 */
#include "JourneyCpu.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

double JourneyCpuSeconds(pid_t Pid)
{
    std::ifstream in("/proc/" + std::to_string(Pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold blanks: fields are counted after it.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    // Skips the parenthesis and the blank, so "7 (a b) S 1" leaves "S 1" and the first word is
    // field 3.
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
    // The kernel counts in clock ticks: 250 ticks at 100 a second are 2.5 seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool JourneyWaitUntilCalm(pid_t Pid, std::chrono::seconds Limit, std::chrono::seconds Window,
                          double MaxShare)
{
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    while (std::chrono::steady_clock::now() < deadline) {
        const double before = JourneyCpuSeconds(Pid);
        std::this_thread::sleep_for(Window);
        // An unreadable process counts as calm, as after its end. With a 2 second Window and a
        // MaxShare of 0.1, less than 0.2 CPU seconds is calm.
        if (before < 0.0 ||
            JourneyCpuSeconds(Pid) - before < MaxShare * static_cast<double>(Window.count()))
            return true;
    }
    return false;
}

JourneyIdleUse JourneyMeasureIdle(pid_t Pid)
{
    const auto settleEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (double before = JourneyCpuSeconds(Pid); std::chrono::steady_clock::now() < settleEnd;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double now = JourneyCpuSeconds(Pid);
        // Two failed readings are equal too (-1), so a vanished process ends the settling early.
        if (now == before)
            break;
        before = now;
    }
    JourneyIdleUse use;
    const double start = JourneyCpuSeconds(Pid);
    const auto began = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double end = JourneyCpuSeconds(Pid);
    use.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (start >= 0.0 && end >= 0.0)
        use.CpuSeconds = end - start;
    return use;
}
