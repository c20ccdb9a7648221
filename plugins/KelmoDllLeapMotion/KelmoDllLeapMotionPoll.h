// What the poll thread makes of one frame: the payload of a spatial event
// (positions scaled to the working space, codes, confirmation), whether it
// goes out at all (one all-empty event after the last hand, then silence),
// and the repetition of the previous payload while the hands hold still.
// Everything here is the poll thread's own; the GUI thread sees only the
// payloads pushed.
#ifndef KELMO_DLL_LEAP_MOTION_POLL_H
#define KELMO_DLL_LEAP_MOTION_POLL_H

#include <atomic>

#include "KelmoDllLeapMotionFrame.h"

// The panel's values as the thread copied them.
struct LeapMotionPollParams {
    double Sensitivity = 1.0;
    double DeviceElevationCenter = 250.0; // mm above the sensor
    bool LeftHanded = false;
};

class LeapMotionPoller
{
  public:
    // A new start: the box size is taken again from the next frame.
    void Restart();
    // The kind to push (3, or 4 with a confirmed gesture) with Out filled,
    // or 0 when nothing goes out. UIState and Sender are written into the
    // payload (the constraint record and the sender's local data).
    int Poll(const LeapMotionFrameStruct &Frame, const LeapMotionPollParams &Params,
             const void *UIState, const void *Sender, VrnMdlrSpatialMMouseEventStruct &Out);
    // True once after the box size was taken (the idle callback reports it).
    bool TakeWindowMessage() { return WindowMsgPending.exchange(false); }
    const double *Window() const { return WindowSize; }

  private:
    bool WindowRegistered = false;
    std::atomic<bool> WindowMsgPending{false};
    double WindowSize[3] = {kLeapDefaultBox[0], kLeapDefaultBox[1], kLeapDefaultBox[2]};
    LeapMotionGestureState Gestures;
    VrnMdlrSpatialMMouseEventStruct Last{};
    bool Present = false;
};

// A world coordinate rounded to the grid step G (halves away from zero);
// unchanged when G is not above 0.
double LeapMotionSnap(double E, double G);

#endif
