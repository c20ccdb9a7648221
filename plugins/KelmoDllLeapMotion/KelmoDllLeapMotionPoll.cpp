// The payload of one poll.
#include "KelmoDllLeapMotionPoll.h"

#include <cmath>
#include <cstring>

namespace
{

// Measured in payload units, after scaling: with a 235 mm box axis and sensitivity 1 it is 0.005 *
// 235 / 1.5, about 0.78 mm of palm travel.
constexpr double kStillTolerance = 0.005;

// Both slots of every pair still within the tolerance, codes unchanged.
bool HandsStill(const VrnMdlrSpatialMMouseEventStruct &A, const VrnMdlrSpatialMMouseEventStruct &B)
{
    for (int pair = 0; pair < VRN_MDLR_SPATIAL_MAX_ENTRIES; pair += 2) {
        for (int slot = pair; slot < pair + 2; slot++) {
            if (A.EventCode[slot] != B.EventCode[slot])
                return false;
            // The negated test makes a NaN difference count as movement.
            for (int k = 0; k < 3; k++)
                if (!(std::fabs(A.Pos[slot][k] - B.Pos[slot][k]) < kStillTolerance))
                    return false;
        }
    }
    return true;
}

} // namespace

// Call it only while the poll loop is not running, since Poll reads and writes this plain bool
// without a lock.
void LeapMotionPoller::Restart()
{
    WindowRegistered = false;
}

int LeapMotionPoller::Poll(const LeapMotionFrameStruct &Frame, const LeapMotionPollParams &Params,
                           const void *UIState, const void *Sender,
                           VrnMdlrSpatialMMouseEventStruct &Out)
{
    if (!WindowRegistered) {
        for (int k = 0; k < 3; k++)
            WindowSize[k] = Frame.BoxSize[k] > 0 ? Frame.BoxSize[k] : kLeapDefaultBox[k];
        WindowRegistered = true;
        WindowMsgPending = true;
    }
    VrnMdlrSpatialMMouseEventStruct p;
    // Slots without a hand keep position zero, so they compare equal in HandsStill.
    std::memset(&p, 0, sizeof(p));
    p.NumOfEvents = VRN_MDLR_SPATIAL_MAX_ENTRIES;
    VrnMdlrSpatialSetUIState(p, UIState);
    VrnMdlrSpatialSetSenderData(p, Sender);
    const double s = 1.5 * Params.Sensitivity;
    for (int i = 0; i < VRN_MDLR_SPATIAL_MAX_ENTRIES; i++) {
        if (Frame.PalmPosition[i][0] == kLeapEmptyPosition)
            continue;
        const int d = VrnMdlrSpatialPayloadSlot(i, Params.LeftHanded);
        // A palm 117.5 mm right of the centre gives 117.5 * 1.5 / 235 = 0.75 at sensitivity 1.
        p.Pos[d][0] = Frame.PalmPosition[i][0] * s / WindowSize[0];
        p.Pos[d][1] = (Frame.PalmPosition[i][1] - Params.DeviceElevationCenter) * s / WindowSize[1];
        p.Pos[d][2] = Frame.PalmPosition[i][2] * s / WindowSize[2];
    }
    p.LeftHanded = Params.LeftHanded ? 1 : 0;
    const bool any = LeapMotionDetectGestures(Frame, Params.LeftHanded, Gestures, p);
    if (any) {
        Present = true;
    } else if (Present) {
        Present = false; // one all-empty event tells the receivers the hands left
    } else {
        return 0;
    }
    // Last stays the reference while the hands are still, so slow drift adds up until it reaches
    // the tolerance. Angles are not compared; a turning finger alone sends the old angle again.
    if (HandsStill(p, Last)) {
        // The still hands keep the previous payload, but never its
        // addresses: the constraint record may have gone since.
        VrnMdlrSpatialSetUIState(Last, UIState);
        VrnMdlrSpatialSetSenderData(Last, Sender);
    } else {
        Last = p;
    }
    Out = Last;
    // The kind comes from this poll's gesture state, even when the payload is a repeat.
    return Gestures.GestureConfirmed ? VRN_MDLR_SPATIAL_KIND_CONFIRMED : VRN_MDLR_SPATIAL_KIND_POLL;
}

double LeapMotionSnap(double E, double G)
{
    if (!(G > 0))
        return E;
    // With G = 0.5, E = 0.76 gives trunc(2.02) = 2, so 1.0; the mirrored branch takes -0.76 to
    // -1.0.
    return E > 0 ? G * std::trunc(0.5 + E / G) : -G * std::trunc(0.5 - E / G);
}
