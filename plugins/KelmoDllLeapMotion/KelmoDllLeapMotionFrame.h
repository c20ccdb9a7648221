// One poll of the hands: the newest device frame read into fixed slots
// (right hands even, left hands odd), and the gesture codes and the
// Apply/Cancel/OK confirmation computed from it. Pure: only the poll
// thread runs it, on its own state.
#ifndef KELMO_DLL_LEAP_MOTION_FRAME_H
#define KELMO_DLL_LEAP_MOTION_FRAME_H

#include <memory>
#include <vector>

#include "Device/LeapDevice.h"
#include "VrnMdlrSpatialMMouseSlots.h"

inline constexpr double kLeapEmptyPosition = 10000.0;
inline constexpr double kLeapDefaultBox[3] = {235.0, 235.0, 147.0};
inline constexpr int kLeapOpenCountdown = 5;

// A gesture of the frame: a swipe with its direction, or a key tap.
struct LeapMotionGestureStruct {
    bool Swipe;
    double Dir[3];
};

struct LeapMotionFrameStruct {
    double BoxSize[3];                    // mm; the default box when none is valid
    double PalmPosition[10][3];           // kLeapEmptyPosition in every coordinate: no hand
    float IndexAngle[10];                 // radians, 0 to 2 pi
    int ExtendedFingers[10];
    int PalmDirection[10];                // 1 down, 2 inward, 3 outward, 0 none of them
    bool FingerExtended[10][5];           // thumb first
    std::vector<LeapMotionGestureStruct> Gestures;
};

// What the detectors keep from poll to poll (the poll thread's own).
struct LeapMotionGestureState {
    int PalmCountdown[10] = {};
    int CancelCount = 0, ApplyCount = 0, OkCount = 0;
    bool GestureConfirmed = false;
};

// 1 palm down, 2 turned inward, 3 outward, 0 when no test matches (a
// normal in the y-z plane that is not pointing down).
int LeapMotionPalmDirection(const Leap::Vector &Normal, bool Left);
// The pointing direction's angle from +x in radians, 0 to 2 pi, turning
// the other way round when the finger points toward the user (z > 0).
float LeapMotionIndexAngle(const Leap::Vector &Direction);
// The frame record of a device frame.
void LeapMotionFillFrame(const Leap::Frame &Frame, LeapMotionFrameStruct &Out);
// The newest frame of the controller as a new record; null when it cannot
// be allocated.
std::unique_ptr<LeapMotionFrameStruct> LeapMotionReadFrame(Leap::Controller &Controller);

// Writes EventCode and Angle of every payload slot (after the left-handed
// swap) and confirms slot 0's Apply, Cancel or OK in State; true when any
// slot holds a hand.
bool LeapMotionDetectGestures(const LeapMotionFrameStruct &Frame, bool LeftHanded,
                              LeapMotionGestureState &State,
                              VrnMdlrSpatialMMouseEventStruct &Payload);

#endif
