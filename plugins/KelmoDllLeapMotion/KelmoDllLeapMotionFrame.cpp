// Reading a device frame into slots and detecting the gestures of a poll.
#include "KelmoDllLeapMotionFrame.h"

#include <cmath>
#include <new>

namespace
{

// Turns device frames into per-slot hand records and then into one event code per hand for the
// spatial event payload. LeapMotionReadFrame fetches a frame and sorts its hands into slots, right
// hands in even and left hands in odd ones, and LeapMotionDetectGestures derives the codes from
// that record. The gesture state carries palm countdowns and confirmation counters from poll to
// poll, so the same object has to be passed on every poll. A slot without a hand is marked by
// kLeapEmptyPosition in its palm position.
constexpr float kTwoPi = 6.2831855f;
constexpr float kRadToDeg = 57.295776f;
// For a normal of length 1 this is a palm within about 45 degrees of facing straight down.
constexpr double kPalmDownY = -0.707;

bool IsOpen(const LeapMotionFrameStruct &F, int I)
{
    return F.ExtendedFingers[I] == 5;
}

// No finger, or one that is not the index finger.
bool IsClosed(const LeapMotionFrameStruct &F, int I)
{
    // A single extended finger still counts as closed unless it is the index finger, for example a
    // thumb sticking out of a fist.
    if (F.ExtendedFingers[I] == 0)
        return true;
    return F.ExtendedFingers[I] == 1 && !F.FingerExtended[I][1];
}

bool IsPointing(const LeapMotionFrameStruct &F, int I)
{
    return F.ExtendedFingers[I] == 1 && F.FingerExtended[I][1];
}

// The side of the first user's dominant hand and of every other user's
// hands of the gesture-making side.
bool IsDominantSide(int I, bool LeftHanded)
{
    return LeftHanded ? I != 0 : I % 2 == 0;
}

// A horizontal swipe of the frame whose x has the asked sign.
bool HasSwipe(const LeapMotionFrameStruct &F, bool Positive)
{
    for (const LeapMotionGestureStruct &g : F.Gestures) {
        if (!g.Swipe)
            continue;
        const double ax = std::fabs(g.Dir[0]);
        // The x part must be at least as large as the other two: (0.8, 0.3, 0.1) is horizontal,
        // (0.3, 0.8, 0) is not. A direction of all zeros gets past this test but has neither sign,
        // so it never matches.
        if (ax < std::fabs(g.Dir[1]) || ax < std::fabs(g.Dir[2]))
            continue;
        if (Positive ? g.Dir[0] > 0 : g.Dir[0] < 0)
            return true;
    }
    return false;
}

bool HasKeyTap(const LeapMotionFrameStruct &F)
{
    // Records hold only swipes and key taps, so whatever is not a swipe is a tap.
    for (const LeapMotionGestureStruct &g : F.Gestures)
        if (!g.Swipe)
            return true;
    return false;
}

// The code of a present hand in frame slot I (payload slot D).
int32_t DetectHand(const LeapMotionFrameStruct &F, int I, int D, bool LeftHanded,
                   LeapMotionGestureState &S, double &Angle)
{
    // Tests run from highest to lowest priority: swipes, key tap, palm-down states, pointing,
    // tilts. Gestures belong to the frame and not to a hand, so one swipe gives its code to every
    // open hand on the dominant side.
    const bool dominant = IsDominantSide(I, LeftHanded);
    // A left-handed user's swipes are mirrored for the hand in frame slot 1.
    const bool mirrored = LeftHanded && I == 1;
    // Normally a swipe towards positive x cancels and one towards negative x applies; for the
    // mirrored hand the two change places. If a frame holds both, Cancel wins because it is tested
    // first.
    if (dominant && IsOpen(F, I) && HasSwipe(F, !mirrored))
        return VRN_MDLR_SPATIAL_CODE_CANCEL;
    if (dominant && IsOpen(F, I) && HasSwipe(F, mirrored))
        return VRN_MDLR_SPATIAL_CODE_APPLY;
    if (dominant && HasKeyTap(F))
        return VRN_MDLR_SPATIAL_CODE_OK;
    if (F.PalmDirection[I] == 1) {
        int32_t code = VRN_MDLR_SPATIAL_CODE_NONE;
        // The countdown is the time left to close the hand after it was open. Closing while it is
        // above 0 selects, and zeroing it makes the next closed poll report CLOSED, so one grab
        // selects once. A half-closed hand keeps reporting PRESELECT and uses up one count per
        // poll.
        if (S.PalmCountdown[D] > 0) {
            code = VRN_MDLR_SPATIAL_CODE_PRESELECT;
            if (IsClosed(F, I)) {
                code = VRN_MDLR_SPATIAL_CODE_SELECT;
                S.PalmCountdown[D] = 0;
            } else {
                S.PalmCountdown[D]--;
            }
        }
        // Comes after the countdown step so that an open hand ends the poll with the full count
        // again, whatever was just subtracted.
        if (IsOpen(F, I)) {
            code = VRN_MDLR_SPATIAL_CODE_PRESELECT;
            S.PalmCountdown[D] = kLeapOpenCountdown;
        }
        if (code != VRN_MDLR_SPATIAL_CODE_NONE)
            return code;
        if (IsClosed(F, I))
            return VRN_MDLR_SPATIAL_CODE_CLOSED;
    }
    if (IsPointing(F, I)) {
        // Pointing gives up a pending selection, so a fist made afterwards is CLOSED and not
        // SELECT.
        S.PalmCountdown[D] = 0;
        Angle = static_cast<double>(F.IndexAngle[I] * kRadToDeg);
        return VRN_MDLR_SPATIAL_CODE_POINT;
    }
    if (IsOpen(F, I) && F.PalmDirection[I] == 3)
        return VRN_MDLR_SPATIAL_CODE_TILT_OUT;
    if (IsOpen(F, I) && F.PalmDirection[I] == 2)
        return VRN_MDLR_SPATIAL_CODE_TILT_IN;
    return VRN_MDLR_SPATIAL_CODE_NONE;
}

// Cancel and OK count on the third consecutive poll, Apply on the second;
// only slot 0 ever gets there, since a slot 0 without such a code resets
// the counters.
void Confirm(const VrnMdlrSpatialMMouseEventStruct &P, LeapMotionGestureState &S)
{
    // Goes through the even payload slots in order; the first one with Cancel, Apply or OK settles
    // the poll and the rest are not looked at.
    for (int slot = 0; slot < VRN_MDLR_SPATIAL_MAX_ENTRIES; slot += 2) {
        const int32_t code = P.EventCode[slot];
        if (code == VRN_MDLR_SPATIAL_CODE_CANCEL) {
            // Polls one and two raise the count to 1 and 2, and the third confirms. While the code
            // holds, later polls stay confirmed.
            if (S.CancelCount < 2) {
                S.CancelCount++;
                S.GestureConfirmed = false;
            } else {
                S.GestureConfirmed = true;
            }
            return;
        }
        S.CancelCount = 0;
        // Confirmation has to be earned on each poll: it is cleared here and set again below only
        // if the count is already full.
        S.GestureConfirmed = false;
        if (code == VRN_MDLR_SPATIAL_CODE_APPLY) {
            if (S.ApplyCount < 1)
                S.ApplyCount++;
            else
                S.GestureConfirmed = true;
            return;
        }
        S.ApplyCount = 0;
        if (code == VRN_MDLR_SPATIAL_CODE_OK) {
            if (S.OkCount < 2)
                S.OkCount++;
            else
                S.GestureConfirmed = true;
            return;
        }
        S.OkCount = 0;
    }
}

} // namespace

// Returns 1 for palm down, 2 for inward, 3 for outward and 0 for no sideways lean. Down is tested
// first, so (0.5, -0.8, 0) is 1 for either hand, while (0.9, 0, 0) is 2 for a left hand and 3 for
// a right one.
int LeapMotionPalmDirection(const Leap::Vector &N, bool Left)
{
    if (N.y < kPalmDownY)
        return 1;
    if (N.x == 0.0f)
        return 0;
    const bool inward = Left ? N.x > 0 : N.x < 0;
    return inward ? 2 : 3;
}

float LeapMotionIndexAngle(const Leap::Vector &Direction)
{
    float angle = Direction.angleTo(Leap::Vector::xAxis());
    // angleTo only covers 0 to pi, so the sign of z picks the half of the circle. Direction (0, 0,
    // -1) gives 90 degrees and (0, 0, 1) gives 360 - 90 = 270.
    if (Direction.z > 0)
        angle = kTwoPi - angle;
    return angle;
}

// Overwrites the whole record, so one that was used before can be filled again. Hands keep the
// device's order within their side: right, left, right go to slots 0, 1, 2, while two left hands
// go to 1 and 3 and leave 0 empty.
void LeapMotionFillFrame(const Leap::Frame &Frame, LeapMotionFrameStruct &Out)
{
    for (int i = 0; i < VRN_MDLR_SPATIAL_MAX_ENTRIES; i++) {
        for (double &c : Out.PalmPosition[i])
            c = kLeapEmptyPosition;
        Out.IndexAngle[i] = 0;
        Out.ExtendedFingers[i] = 0;
        Out.PalmDirection[i] = 0;
        for (bool &e : Out.FingerExtended[i])
            e = false;
    }
    const Leap::HandList hands = Frame.hands();
    int rightNext = 0, leftNext = 1;
    const int count = hands.count() < VRN_MDLR_SPATIAL_MAX_ENTRIES ? hands.count()
                                                                  : VRN_MDLR_SPATIAL_MAX_ENTRIES;
    for (int h = 0; h < count; h++) {
        const Leap::Hand hand = hands[h];
        if (!hand.isLeft() && !hand.isRight())
            continue;
        int &next = hand.isLeft() ? leftNext : rightNext;
        if (next >= VRN_MDLR_SPATIAL_MAX_ENTRIES)
            continue; // a sixth hand of one side has no slot
        const int slot = next;
        next += 2;
        const Leap::Vector palm = hand.palmPosition();
        Out.PalmPosition[slot][0] = palm.x;
        Out.PalmPosition[slot][1] = palm.y;
        Out.PalmPosition[slot][2] = palm.z;
        Out.PalmDirection[slot] = LeapMotionPalmDirection(hand.palmNormal(), hand.isLeft());
        const Leap::FingerList fingers = hand.fingers();
        // A missing finger reads as a default one, not extended and pointing along -z, which gives
        // 90 degrees here.
        Out.IndexAngle[slot] = LeapMotionIndexAngle(fingers[1].direction());
        int extended = 0;
        for (int f = 0; f < 5; f++) {
            Out.FingerExtended[slot][f] = fingers[f].isExtended();
            extended += Out.FingerExtended[slot][f] ? 1 : 0;
        }
        Out.ExtendedFingers[slot] = extended;
    }
    const Leap::InteractionBox box = Frame.interactionBox();
    // A box with an axis not above 0 would scale positions by infinity.
    if (box.isValid() && box.width() > 0 && box.height() > 0 && box.depth() > 0) {
        Out.BoxSize[0] = box.width();
        Out.BoxSize[1] = box.height();
        Out.BoxSize[2] = box.depth();
    } else {
        // One unusable axis replaces all three sizes, so a box of 235 x 0 x 147 becomes the
        // default box and not a mix of both.
        for (int k = 0; k < 3; k++)
            Out.BoxSize[k] = kLeapDefaultBox[k];
    }
    Out.Gestures.clear();
    const Leap::GestureList gestures = Frame.gestures();
    for (int g = 0; g < gestures.count(); g++) {
        const Leap::Gesture gesture = gestures[g];
        if (gesture.type() == Leap::Gesture::TYPE_SWIPE) {
            const Leap::Vector d = Leap::SwipeGesture(gesture).direction();
            Out.Gestures.push_back({true, {d.x, d.y, d.z}});
        } else if (gesture.type() == Leap::Gesture::TYPE_KEY_TAP) {
            Out.Gestures.push_back({false, {0, 0, 0}});
        }
    }
}

// The caller owns the record. Null means memory ran out, either for the record itself or for the
// lists copied while filling it.
std::unique_ptr<LeapMotionFrameStruct> LeapMotionReadFrame(Leap::Controller &Controller)
{
    std::unique_ptr<LeapMotionFrameStruct> record(new (std::nothrow) LeapMotionFrameStruct());
    if (!record)
        return nullptr;
    try {
        LeapMotionFillFrame(Controller.frame(0), *record);
    } catch (const std::bad_alloc &) {
        return nullptr; // the poll is skipped
    }
    return record;
}

// Writes a code for each frame slot into its payload slot and returns whether any hand was
// present. Countdowns are kept by payload slot, and a slot without a hand leaves its countdown as
// it was.
bool LeapMotionDetectGestures(const LeapMotionFrameStruct &Frame, bool LeftHanded,
                              LeapMotionGestureState &State,
                              VrnMdlrSpatialMMouseEventStruct &Payload)
{
    bool any = false;
    for (int i = 0; i < VRN_MDLR_SPATIAL_MAX_ENTRIES; i++) {
        const int d = VrnMdlrSpatialPayloadSlot(i, LeftHanded);
        if (Frame.PalmPosition[i][0] == kLeapEmptyPosition) {
            Payload.EventCode[d] = VRN_MDLR_SPATIAL_CODE_EMPTY;
            continue;
        }
        any = true;
        double angle = 0;
        Payload.EventCode[d] = DetectHand(Frame, i, d, LeftHanded, State, angle);
        // DetectHand sets the angle, in degrees, only together with this code.
        if (Payload.EventCode[d] == VRN_MDLR_SPATIAL_CODE_POINT)
            VrnMdlrSpatialSetAngle(Payload, d, angle);
    }
    // Runs after the loop because it compares the codes of several slots. It also runs when no
    // hand is present, which resets the counters.
    Confirm(Payload, State);
    return any;
}
