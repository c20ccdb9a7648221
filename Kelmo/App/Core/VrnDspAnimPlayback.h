// Playback of the frame's animation record, one render step at a time: the
// running flag the render loop asks about, and how a step moves the time
// (by Dt, or by the wall-clock time since the last step in real time; ten
// times as far when Fast; backward when Backward) and what happens at the
// end of a play (a loop starts again, two ways turns round, the repeat count
// plays it again; after the last play the record stops at the end). A play
// that starts at its far end begins from its own start.
#ifndef VRN_DSP_ANIM_PLAYBACK_H
#define VRN_DSP_ANIM_PLAYBACK_H

#include <functional>
#include <optional>

#include "VrnDspAnimControl.h"

// Moves State by one step of Seconds (Dt when not in real time); true when
// a play ended with no play left, State then stopped at the end it reached.
// A single-step record stops after the step.
bool VrnDspAdvanceAnimation(VrnDspAnimStateStruct &State, double Seconds);

class VrnDspAnimPlayback
{
  public:
    // 1 while playing; also set to show a new time once while stopped.
    int Running = 0;

    // The time the scene is to show after this step, or no value when
    // nothing plays. *Ended tells that the last play ended with this step.
    std::optional<double> Step(VrnDspAnimStateStruct *State, bool *Ended);

    // The clock of real-time steps, in seconds (a steady clock by default).
    void SetClock(std::function<double()> Clock);

  private:
    std::function<double()> Clock;
    std::optional<double> LastStep;
};

#endif
