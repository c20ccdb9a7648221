/*
 * Wraps the Linux process: executable folder, run time, ending and the identity of the GUI thread.
 * Ending goes through VrnDspRequestProcessEnd, which prefers an installed hook and may then
 * return, so callers must cope with going on. The hook and the thread id live in function-local
 * statics.
 */
#include "VrnDspProcess.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{

VrnDspProcessEndHook &EndHook()
{
    static VrnDspProcessEndHook hook;
    return hook;
}

std::thread::id &GuiThread()
{
    static std::thread::id id;
    return id;
}

} // namespace

std::string VrnDspExecutableDir()
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no terminator and cuts silently, so a completely filled buffer counts as a
    // failure.
    if (length <= 0 || static_cast<size_t>(length) >= path.size())
        return std::string();
    path.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void VrnDspEndProcess(int Status)
{
    // quick_exit does not flush C streams, so buffered output would be lost without this.
    std::fflush(nullptr);
    std::quick_exit(Status);
}

void VrnDspSetProcessEndHook(VrnDspProcessEndHook Hook)
{
    EndHook() = std::move(Hook);
}

bool VrnDspProcessEndIsHooked()
{
    return static_cast<bool>(EndHook());
}

void VrnDspRequestProcessEnd(int Status)
{
    if (EndHook()) {
        EndHook()(Status);
        return;
    }
    VrnDspEndProcess(Status);
}

double VrnDspProcessUptimeSeconds()
{
    // Field 22 of /proc/self/stat: the start time in clock ticks since boot.
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0.0;
    const size_t close = line.rfind(')'); // the command name may hold blanks
    if (close == std::string::npos)
        return 0.0;
    // Skips ") " to the state, which is field 3; hence the index starts at 3.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int index = 3; fields >> field; index++)
        if (index == 22) {
            startTicks = std::strtoull(field.c_str(), nullptr, 10);
            break;
        }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    // With 100 ticks per second, a start at tick 5000 and 80 s since boot gives 80 - 50 = 30 s.
    return now.tv_sec + now.tv_nsec * 1e-9 - static_cast<double>(startTicks) / ticksPerSecond;
}

void VrnDspInitErrorExit(const char *Text)
{
    std::fprintf(stderr, "Init Error: %s\nPress Enter to exit:", Text != nullptr ? Text : "");
    std::fflush(stderr);
    if (isatty(STDIN_FILENO))
        std::getchar();
    VrnDspRequestProcessEnd(1);
}

void VrnDspMarkGuiThread()
{
    GuiThread() = std::this_thread::get_id();
}

bool VrnDspOnGuiThread()
{
    // A default id means no thread has been marked yet; until then every caller counts as the GUI
    // thread.
    return GuiThread() == std::thread::id() || GuiThread() == std::this_thread::get_id();
}
