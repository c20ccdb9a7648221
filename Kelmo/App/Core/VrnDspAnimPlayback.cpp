#include "VrnDspAnimPlayback.h"

#include <chrono>
#include <cmath>

namespace
{

constexpr double kFastFactor = 10.0;

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

bool VrnDspAdvanceAnimation(VrnDspAnimStateStruct &State, double Seconds)
{
    double step = State.RealTime != 0 ? Seconds : State.Dt;
    if (!std::isfinite(step) || step < 0.0)
        step = 0.0;
    if (State.Fast != 0)
        step *= kFastFactor;
    const bool backward = State.Backward != 0;
    // A play that starts at its far end (a finished one resumed, a backward
    // one prepared at the start) begins from its own start.
    if (backward ? State.T <= State.TMin : State.T >= State.TMax)
        State.T = backward ? State.TMax : State.TMin;
    State.T += backward ? -step : step;
    if (State.SingleStep != 0)
        State.Stopped = 1;
    const bool pastEnd = backward ? State.T <= State.TMin : State.T >= State.TMax;
    if (!pastEnd)
        return false;
    const double end = backward ? State.TMin : State.TMax;
    const double start = backward ? State.TMax : State.TMin;
    if (State.Loop == 0 && --State.RepeatCount <= 0) {
        State.RepeatCount = 0;
        State.T = end;
        State.Stopped = 1;
        return true;
    }
    if (State.TwoWays != 0) {
        // Turns round at the end it reached.
        State.T = end;
        State.Backward = backward ? 0 : 1;
    } else {
        State.T = start;
    }
    return false;
}

std::optional<double> VrnDspAnimPlayback::Step(VrnDspAnimStateStruct *State, bool *Ended)
{
    *Ended = false;
    if (Running == 0 || State == nullptr) {
        LastStep.reset();
        return std::nullopt;
    }
    const double now = Clock ? Clock() : SteadySeconds();
    if (State->Stopped != 0) {
        // Shows a time set while stopped once.
        Running = 0;
        LastStep.reset();
        return State->T;
    }
    const double elapsed = LastStep ? now - *LastStep : 0.0;
    LastStep = now;
    *Ended = VrnDspAdvanceAnimation(*State, elapsed);
    if (*Ended || State->Stopped != 0) {
        Running = 0;
        LastStep.reset();
    }
    return State->T;
}

void VrnDspAnimPlayback::SetClock(std::function<double()> NewClock)
{
    Clock = std::move(NewClock);
}
