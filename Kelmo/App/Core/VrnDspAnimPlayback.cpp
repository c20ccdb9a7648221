#include "VrnDspAnimPlayback.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{

constexpr double kFastFactor = 10.0;
// A real-time step never moves the time further than this, nor waits longer.
constexpr double kLongestRealTimeStep = 1.0;

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double NormalStep(const VrnDspAnimStateStruct &State)
{
    const double step = State.Dt * (State.Fast != 0 ? kFastFactor : 1.0);
    return std::isfinite(step) && step > 0.0 ? step : 0.0;
}

// Uses one play; true when it was the last (the count then reads 0).
bool UseOnePlay(VrnDspAnimStateStruct &State)
{
    if (State.RepeatCount-- > 1)
        return false;
    State.RepeatCount = 0;
    return true;
}

} // namespace

double VrnDspRealTimeWait(const VrnDspAnimStateStruct &State)
{
    return std::min(NormalStep(State), kLongestRealTimeStep);
}

bool VrnDspAdvanceAnimation(VrnDspAnimStateStruct &State, double Seconds)
{
    double step = NormalStep(State);
    if (State.RealTime != 0) {
        if (!std::isfinite(Seconds) || Seconds < 0.0)
            Seconds = 0.0;
        step = std::min(std::max(step, Seconds), kLongestRealTimeStep);
    }
    bool backward = State.Backward != 0;
    // A play that starts at its far end (a finished one resumed, a backward
    // one prepared at the start) begins from its own start.
    if (backward ? State.T <= State.TMin : State.T >= State.TMax)
        State.T = backward ? State.TMax : State.TMin;
    State.T += backward ? -step : step;
    if (State.SingleStep != 0)
        State.Stopped = 1;

    bool finished = false;
    if (State.T >= State.TMax && !backward) {
        State.T = State.TMax;
        if (State.TwoWays != 0)
            State.Backward = 1; // back down; the run down belongs to the same play
        else if (State.Loop != 0)
            State.T = State.TMin;
        else if (!UseOnePlay(State))
            State.T = State.TMin;
        else
            finished = true;
    } else if (State.T <= State.TMin && backward) {
        State.T = State.TMin;
        if (State.TwoWays != 0) {
            if (State.Loop != 0 || !UseOnePlay(State))
                State.Backward = 0;
            else
                finished = true;
        } else if (State.Loop != 0) {
            State.T = State.TMax;
        } else if (!UseOnePlay(State)) {
            State.T = State.TMax;
        } else {
            finished = true;
        }
    }
    if (finished)
        State.Stopped = 1;
    return finished;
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
    if (State->RealTime != 0) {
        // The clock starts with the first step; a step whose time has not
        // come is left to a later idle event, so the event loop never waits.
        if (!LastStep) {
            LastStep = now;
            return std::nullopt;
        }
        if (now - *LastStep < VrnDspRealTimeWait(*State))
            return std::nullopt;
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
