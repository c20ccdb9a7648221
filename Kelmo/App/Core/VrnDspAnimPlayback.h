// Playback of the frame's animation record, one render step at a time: the
// running flag the render loop asks about, and how a step moves the time
// (by Dt, ten times as far when Fast, backward when Backward; in real time
// by the wall-clock time since the last step but at least the normal step
// and at most 1 s) and what happens at the ends (a loop starts again, two
// ways turns round at the end and uses one play per run up and back down,
// the repeat count plays again; after the last play the record stops at the
// end it reached). A play that starts at its far end begins from its own
// start.
#ifndef VRN_DSP_ANIM_PLAYBACK_H
#define VRN_DSP_ANIM_PLAYBACK_H

#include <functional>
#include <optional>

#include "VrnDspAnimControl.h"

// Moves State by one step of Seconds (Dt when not in real time); true when
// a play ended with no play left, State then stopped at the end it reached.
// A single-step record stops after the step.
bool VrnDspAdvanceAnimation(VrnDspAnimStateStruct &State, double Seconds);
// How long a real-time step waits after the previous one: the normal step
// (ten times Dt when Fast), at most 1 s.
double VrnDspRealTimeWait(const VrnDspAnimStateStruct &State);

class VrnDspAnimPlayback
{
  public:
    // 1 while playing; also set to show a new time once while stopped.
    int Running = 0;

    // The time the scene is to show after this step, or no value when
    // nothing plays or a real-time step is not due yet. *Ended tells that
    // the last play ended with this step.
    std::optional<double> Step(VrnDspAnimStateStruct *State, bool *Ended);

    // The clock of real-time steps, in seconds (a steady clock by default).
    void SetClock(std::function<double()> Clock);

  private:
    std::function<double()> Clock;
    std::optional<double> LastStep;
};

#endif
