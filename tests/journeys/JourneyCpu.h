// The CPU time a journey's program uses, read from /proc: how journeys tell
// a program at work from one at rest.
#ifndef KELMO_TESTS_JOURNEY_CPU_H
#define KELMO_TESTS_JOURNEY_CPU_H

#include <chrono>

#include <sys/types.h>

// User and system CPU seconds of process Pid, all its threads; -1 when unread.
double JourneyCpuSeconds(pid_t Pid);

// Waits at most Limit until process Pid uses under MaxShare of a core over
// one Window: its work is over. False when it never calmed.
bool JourneyWaitUntilCalm(pid_t Pid, std::chrono::seconds Limit, std::chrono::seconds Window,
                          double MaxShare);

// What a process used while left alone.
struct JourneyIdleUse {
    double CpuSeconds = -1.0; // negative when /proc could not be read
    double Seconds = 0.0;     // the wall time measured
    double Share() const { return CpuSeconds < 0.0 ? -1.0 : CpuSeconds / Seconds; }
};

// Leaves process Pid alone for ten seconds and measures them. The ten
// seconds begin after a second in which it used no CPU time at all (the
// toolkit's tool tip and fading scroll bars run a moment after the pointer
// stops), or after ten seconds anyway, so a program that never rests is
// measured busy.
JourneyIdleUse JourneyMeasureIdle(pid_t Pid);

#endif
