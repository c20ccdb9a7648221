// The stop request of a running script and the time slices in which the host
// answers its windows.
#include "VornInterpStop.h"

#include <chrono>
#include <ctime>

#include "VornInptQueue.h"
#include "VornInterpErrors.h"
#include "VrnInterpHost.h"
#include "misc_record_pool.h"

namespace
{

// The system's coarse monotonic clock (a tick of a few milliseconds): read at
// every loop step, it costs a fraction of the precise one, and the interval
// below is ten ticks or more.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock>;
    static time_point now() noexcept
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
        return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
    }
};

// Short enough that the window follows the pointer, long enough that the
// host's event processing costs a script nothing measurable.
constexpr auto kAnswerInterval = std::chrono::milliseconds(40);

int SpanDepth = 0;
bool StopRequested = false;
bool StopReported = false;
bool HostAnswering = false;
bool RefusalReported = false;
Clock::time_point LastAnswer;

} // namespace

VornScriptSpan::VornScriptSpan()
{
    if (SpanDepth++ == 0) {
        StopRequested = StopReported = RefusalReported = false;
        LastAnswer = Clock::now();
    }
}

VornScriptSpan::~VornScriptSpan()
{
    if (--SpanDepth == 0) {
        StopRequested = StopReported = false;
        // The records a large step freed stay for the next step of the run;
        // the run is over, so they go back to the system.
        VornRecordPoolTrim();
    }
}

bool VornScriptRunning()
{
    return SpanDepth > 0;
}

bool VornInterpRequestStop()
{
    if (SpanDepth == 0)
        return false;
    StopRequested = true;
    return true;
}

bool VornInterpStopRequested()
{
    return StopRequested;
}

namespace
{

// Lets the host answer its windows when it has not for long enough.
void AnswerIfDue()
{
    if (StopRequested || HostAnswering)
        return;
    const Clock::time_point now = Clock::now();
    if (now - LastAnswer < kAnswerInterval)
        return;
    struct Answering {
        Answering() { HostAnswering = true; }
        ~Answering() { HostAnswering = false; }
    } answering;
    VrnInterpGetHost().KeepAnswering();
    LastAnswer = Clock::now();
}

} // namespace

void VornInterpCheckStop()
{
    AnswerIfDue();
    if (!StopRequested)
        return;
    if (!StopReported) {
        StopReported = true;
        VornInterpPutStr("Script stopped by the user (Shift+F12).");
    }
    InptPrsrDropAllInput();
    VornInterpReturnToRun(kVornAbortError);
}

bool VornInterpAnswerHost()
{
    AnswerIfDue();
    return StopRequested;
}

bool VornInterpMayStartScript()
{
    if (!HostAnswering)
        return true;
    if (!RefusalReported) {
        RefusalReported = true;
        VornInterpPutStr("A script is running: it must end, or be stopped with Shift+F12, first.");
    }
    return false;
}
