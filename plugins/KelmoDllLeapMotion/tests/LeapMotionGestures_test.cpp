// The device layer's recordings, the slots hands take, the gesture codes
// and their confirmation, and what a poll sends: all on recorded frames
// replayed through the controller, as the poll thread reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Device/LeapDevice.h"
#include "KelmoDllLeapMotionFrame.h"
#include "KelmoDllLeapMotionPoll.h"

namespace
{

struct Sent {
    int Kind;
    VrnMdlrSpatialMMouseEventStruct Payload;
};

Leap::Controller Replay(const std::string &Text)
{
    Leap::Recording rec;
    std::string error;
    EXPECT_TRUE(Leap::ParseRecording(Text, rec, error)) << error;
    Leap::Controller c(Leap::MakeReplayBackend(rec));
    c.enableGesture(Leap::Gesture::TYPE_SWIPE);
    c.enableGesture(Leap::Gesture::TYPE_KEY_TAP);
    return c;
}

// Every poll of the recording (Polls of them), what it sent.
std::vector<Sent> Play(const std::string &Text, int Polls, LeapMotionPollParams Params = {})
{
    Leap::Controller c = Replay(Text);
    LeapMotionPoller poller;
    std::vector<Sent> out;
    for (int i = 0; i < Polls; i++) {
        auto frame = LeapMotionReadFrame(c);
        Sent s{};
        s.Kind = poller.Poll(*frame, Params, nullptr, nullptr, s.Payload);
        out.push_back(s);
    }
    return out;
}

// The codes of each poll's slot.
std::vector<int> Codes(const std::vector<Sent> &S, int Slot)
{
    std::vector<int> codes;
    for (const Sent &s : S)
        codes.push_back(s.Kind == 0 ? -1 : s.Payload.EventCode[Slot]);
    return codes;
}

std::vector<int> Kinds(const std::vector<Sent> &S)
{
    std::vector<int> kinds;
    for (const Sent &s : S)
        kinds.push_back(s.Kind);
    return kinds;
}

// Hands of the recordings: open palm down, three fingers palm down (neither
// open nor closed), closed palm down, pointing along a direction.
const std::string kOpenDown = "right 0 250 0  0 -1 0  11111\n";
const std::string kThreeDown = "right 0 250 0  0 -1 0  11100\n";
const std::string kClosedDown = "right 0 250 0  0 -1 0  00000\n";

} // namespace

TEST(LeapMotionSlots, HandsTakeSlotsBySideInListOrder)
{
    const std::string rec = "frame\n"
                            "right 10 250 0 0 -1 0 00000\n"
                            "left  20 250 0 0 -1 0 00000\n"
                            "right 30 250 0 0 -1 0 00000\n"
                            "left  40 250 0 0 -1 0 00000\n"
                            "right 50 250 0 0 -1 0 00000\n";
    Leap::Controller c = Replay(rec);
    auto frame = LeapMotionReadFrame(c);
    ASSERT_NE(frame, nullptr);
    // The third right hand in slot 4, the second left hand in slot 3.
    const double x[10] = {10, 20, 30, 40, 50, kLeapEmptyPosition, kLeapEmptyPosition,
                          kLeapEmptyPosition, kLeapEmptyPosition, kLeapEmptyPosition};
    for (int slot = 0; slot < 10; slot++)
        EXPECT_EQ(frame->PalmPosition[slot][0], x[slot]) << "slot " << slot;

    // The same hands with a left-handed first user: slots 0 and 1 swap, so
    // the left hand is the dominant one; every empty slot has code 16.
    VrnMdlrSpatialMMouseEventStruct p{};
    LeapMotionGestureState state;
    ASSERT_TRUE(LeapMotionDetectGestures(*frame, true, state, p));
    const int codes[10] = {7, 7, 7, 7, 7, 16, 16, 16, 16, 16};
    for (int slot = 0; slot < 10; slot++)
        EXPECT_EQ(p.EventCode[slot], codes[slot]) << "slot " << slot;
    LeapMotionPoller poller;
    VrnMdlrSpatialMMouseEventStruct sent{};
    LeapMotionPollParams lefty;
    lefty.LeftHanded = true;
    ASSERT_EQ(poller.Poll(*frame, lefty, nullptr, nullptr, sent), 3);
    EXPECT_NEAR(sent.Pos[0][0], 20 * 1.5 / 235, 1e-12); // the left hand
    EXPECT_NEAR(sent.Pos[1][0], 10 * 1.5 / 235, 1e-12);
    EXPECT_EQ(sent.LeftHanded, 1);

    // No hand: ten codes 16, nothing present.
    Leap::Controller none = Replay("frame\n");
    auto empty = LeapMotionReadFrame(none);
    VrnMdlrSpatialMMouseEventStruct q{};
    EXPECT_FALSE(LeapMotionDetectGestures(*empty, false, state, q));
    for (int slot = 0; slot < 10; slot++)
        EXPECT_EQ(q.EventCode[slot], 16);
}

TEST(LeapMotionGestures, PointingAngleInDegrees)
{
    struct Case {
        const char *Dir;
        double Degrees;
    };
    // Toward the user is z > 0: the angle then runs the other way round.
    const double towardUser = 360.0 - std::atan2(0.05, 1.0) * 180.0 / M_PI;
    const Case cases[] = {{"1 0 0", 0.0}, {"-1 0 0", 180.0}, {"0 0 -1", 90.0}, {"1 0 0.05", towardUser}};
    for (const Case &c : cases) {
        const std::string rec = std::string("frame\nright 0 250 0  0 -1 0  01000  ") + c.Dir + "\n";
        const auto sent = Play(rec, 1);
        ASSERT_EQ(sent[0].Payload.EventCode[0], 3) << c.Dir;
        EXPECT_NEAR(VrnMdlrSpatialAngle(sent[0].Payload, 0), c.Degrees, 1e-3) << c.Dir;
    }
}

TEST(LeapMotionGestures, PalmDirectionTable)
{
    struct Case {
        float Nx, Ny;
        bool Left;
        int Direction;
    };
    const Case cases[] = {
        {0.0f, -0.8f, false, 1}, {0.5f, -0.8f, true, 1},  // down whatever the side
        {-0.9f, 0.0f, false, 2}, {0.9f, 0.0f, false, 3},  // a right palm turned in / out
        {0.9f, 0.0f, true, 2},   {-0.9f, 0.0f, true, 3},  // mirrored for a left palm
        {0.0f, -0.7f, false, 0}, {0.0f, 1.0f, true, 0}, // x exactly 0, not down: none
    };
    for (const Case &c : cases)
        EXPECT_EQ(LeapMotionPalmDirection(Leap::Vector(c.Nx, c.Ny, 0), c.Left), c.Direction)
            << c.Nx << " " << c.Ny << " " << c.Left;
}

TEST(LeapMotionGestures, ClosingAnOpenPalmWithinFivePollsSelects)
{
    // Open, four polls neither open nor closed, then closed: the closing
    // poll is the fifth after the open one, still inside the countdown.
    std::string rec = "frame\n" + kOpenDown;
    for (int i = 0; i < 4; i++)
        rec += "frame\n" + kThreeDown;
    rec += "frame\n" + kClosedDown;
    EXPECT_EQ(Codes(Play(rec, 6), 0), (std::vector<int>{2, 2, 2, 2, 2, 1}));

    // One poll more in between: the countdown ran out, the closed hand is 7.
    std::string late = "frame\n" + kOpenDown;
    for (int i = 0; i < 5; i++)
        late += "frame\n" + kThreeDown;
    late += "frame\n" + kClosedDown;
    EXPECT_EQ(Codes(Play(late, 7), 0), (std::vector<int>{2, 2, 2, 2, 2, 2, 7}));

    // Pointing (the palm not down) ends the countdown at once; pointing
    // with the palm down still counts as the open palm's countdown.
    const std::string point = "frame\n" + kOpenDown + "frame\nright 0 250 0 0 0 1 01000 1 0 0\nframe\n" +
                              kClosedDown;
    EXPECT_EQ(Codes(Play(point, 3), 0), (std::vector<int>{2, 3, 7}));
    const std::string pointDown = "frame\n" + kOpenDown + "frame\nright 0 250 0 0 -1 0 01000 1 0 0\nframe\n" +
                                  kClosedDown;
    EXPECT_EQ(Codes(Play(pointDown, 3), 0), (std::vector<int>{2, 2, 1}));
}

TEST(LeapMotionGestures, SwipesAndTapsAreConfirmedOverPolls)
{
    struct Case {
        const char *Name;
        const char *Gesture;
        bool LeftHanded;
        const char *Hand;
        int Code;
        std::vector<int> Kinds;
    };
    const std::vector<Case> cases = {
        // A right swipe cancels: kind 4 from the third poll on.
        {"cancel", "swipe 1 0.2 0", false, "right 0 250 0 0 -1 0 11111", 5, {3, 3, 4, 4}},
        // A left swipe applies: kind 4 from the second poll.
        {"apply", "swipe -1 0 0.3", false, "right 0 250 0 0 -1 0 11111", 4, {3, 4, 4, 4}},
        // A key tap is OK whatever the posture.
        {"ok", "keytap", false, "right 0 250 0 0 -1 0 01000 1 0 0", 6, {3, 3, 4, 4}},
        // A left-handed user's left hand swiping left cancels, in slot 0.
        {"left-handed cancel", "swipe -1 0 0", true, "left 0 250 0 0 -1 0 11111", 5, {3, 3, 4, 4}},
        // A mostly vertical swipe is no horizontal one.
        {"vertical", "swipe 0.5 1 0", false, "right 0 250 0 0 -1 0 11111", 2, {3, 3, 3, 3}},
    };
    for (const Case &c : cases) {
        LeapMotionPollParams params;
        params.LeftHanded = c.LeftHanded;
        // Still hands repeat their payload, so each poll moves the hand a
        // little: give each frame its own x.
        std::string moving;
        for (int i = 0; i < 4; i++) {
            std::string hand = c.Hand;
            hand.replace(hand.find(" 0 250"), 6, " " + std::to_string(10 * i) + " 250");
            moving += std::string("frame\n") + hand + "\n" + c.Gesture + "\n";
        }
        const auto sent = Play(moving, 4, params);
        EXPECT_EQ(Codes(sent, 0), std::vector<int>(4, c.Code)) << c.Name;
        EXPECT_EQ(Kinds(sent), c.Kinds) << c.Name;
    }
}

TEST(LeapMotionGestures, GesturesGoToEveryHandOfTheDominantSide)
{
    // Two right hands (one open, one not) and an open left hand; a swipe
    // and a tap in the same frame.
    const std::string rec = "frame\n"
                            "right 0 250 0 0 -1 0 11111\n"
                            "left 0 250 0 0 -1 0 11111\n"
                            "right 50 250 0 0 -1 0 11100\n"
                            "swipe 1 0 0\nkeytap\n";
    const auto sent = Play(rec, 1);
    EXPECT_EQ(sent[0].Payload.EventCode[0], 5); // open: the swipe
    EXPECT_EQ(sent[0].Payload.EventCode[2], 6); // not open: the tap
    EXPECT_EQ(sent[0].Payload.EventCode[1], 2); // the other side: its posture only
}

TEST(LeapMotionPoll, PositionsScaleByBoxAndSensitivity)
{
    struct Case {
        const char *Box;
        double Sensitivity;
        double X; // Pos x of a palm 117.5 mm right of the centre
    };
    const Case cases[] = {
        {"box 235 235 147", 1.0, 0.75},
        {"box 235 235 147", 2.0, 1.5},
        {"box 470 235 147", 1.0, 0.375},
        {"box none", 1.0, 0.75},       // no valid box: 235 x 235 x 147
        {"box 300 0 147", 1.0, 0.75},  // an axis not above 0: the same
    };
    for (const Case &c : cases) {
        const std::string rec = std::string(c.Box) + "\nframe\nright 117.5 250 -73.5 0 -1 0 00000\n";
        LeapMotionPollParams params;
        params.Sensitivity = c.Sensitivity;
        const auto sent = Play(rec, 1, params);
        ASSERT_EQ(sent[0].Kind, 3) << c.Box;
        EXPECT_NEAR(sent[0].Payload.Pos[0][0], c.X, 1e-12) << c.Box;
        EXPECT_NEAR(sent[0].Payload.Pos[0][1], 0.0, 1e-12) << c.Box; // at the elevation centre
        if (std::string(c.Box).find("147") != std::string::npos) {
            EXPECT_NEAR(sent[0].Payload.Pos[0][2], -0.75 * c.Sensitivity, 1e-12) << c.Box;
        }
        EXPECT_EQ(sent[0].Payload.NumOfEvents, 10);
    }
}

TEST(LeapMotionPoll, LastHandLeavingSendsOneEmptyEventThenNothing)
{
    const std::string rec = "frame\nright 0 250 0 0 -1 0 00000\n"
                            "frame\nright 30 250 0 0 -1 0 00000\n"
                            "frame\nframe\nframe\n"
                            "frame\nright 0 250 0 0 -1 0 00000\n";
    const auto sent = Play(rec, 6);
    EXPECT_EQ(Kinds(sent), (std::vector<int>{3, 3, 3, 0, 0, 3}));
    for (int slot = 0; slot < 10; slot++) {
        EXPECT_EQ(sent[2].Payload.EventCode[slot], 16);
        EXPECT_EQ(sent[2].Payload.Pos[slot][0], 0.0);
    }
    // Before any hand came nothing goes out either.
    EXPECT_EQ(Kinds(Play("frame\nframe\n", 2)), (std::vector<int>{0, 0}));
}

TEST(LeapMotionPoll, StillHandsRepeatThePreviousPayload)
{
    // The second frame moves the palm by 0.1 mm (Pos by under 0.005) and
    // turns the finger slightly: the first payload goes out again, its
    // angle included. The third moves by 10 mm and is sent as it is.
    const std::string rec = "frame\nright 0 250 0 0 -1 0 01000 1 0 0\n"
                            "frame\nright 0.1 250 0 0 -1 0 01000 1 0 -0.1\n"
                            "frame\nright 10 250 0 0 -1 0 01000 1 0 -0.1\n";
    const auto sent = Play(rec, 3);
    ASSERT_EQ(Kinds(sent), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(std::memcmp(&sent[0].Payload, &sent[1].Payload, sizeof(sent[0].Payload)), 0);
    EXPECT_EQ(VrnMdlrSpatialAngle(sent[1].Payload, 0), 0.0);
    EXPECT_NEAR(VrnMdlrSpatialAngle(sent[2].Payload, 0), std::atan(0.1) * 180 / M_PI, 1e-3);

    // A repeated payload carries the addresses of this poll, not the old ones.
    Leap::Controller c = Replay("frame\nright 0 250 0 0 -1 0 00000\nrepeat 1\n");
    LeapMotionPoller poller;
    VrnMdlrSpatialMMouseEventStruct a{}, b{};
    int stateA = 0, stateB = 0;
    poller.Poll(*LeapMotionReadFrame(c), {}, &stateA, nullptr, a);
    poller.Poll(*LeapMotionReadFrame(c), {}, &stateB, nullptr, b);
    EXPECT_EQ(VrnMdlrSpatialUIStateOf(b), reinterpret_cast<const uint8_t *>(&stateB));
}

TEST(LeapMotionPoll, GridSnapping)
{
    struct Case {
        double E, G, Snapped;
    };
    const Case cases[] = {{0.74, 0.5, 0.5}, {0.76, 0.5, 1.0}, {-0.76, 0.5, -1.0},
                          {-0.74, 0.5, -0.5}, {0.0, 0.5, 0.0}, {0.3, 0.0, 0.3}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(LeapMotionSnap(c.E, c.G), c.Snapped) << c.E << " step " << c.G;
}

TEST(LeapDeviceReplay, RecordingsAndTheirErrors)
{
    struct Bad {
        const char *Text;
        const char *Says;
    };
    const Bad bad[] = {
        {"right 0 0 0 0 -1 0 11111\n", "line 1: a hand outside a frame"},
        {"frame\nright 0 0 0 0 -1 0 1111\n", "line 2: the extended flags"},
        {"frame\nright 0 0 0 0 -1 0 11111 1 0\n", "line 2: give the index finger"},
        {"frame\nwave\n", "line 2: unknown word \"wave\""},
        {"repeat 2\n", "line 1: repeat before any frame"},
        {"box 1 2\nframe\n", "line 1: box takes"},
    };
    for (const Bad &b : bad) {
        Leap::Recording rec;
        std::string error;
        EXPECT_FALSE(Leap::ParseRecording(b.Text, rec, error)) << b.Text;
        EXPECT_EQ(error.rfind(b.Says, 0), 0u) << error;
    }

    // Frames one per call; without loop the recording ends in frames
    // without hands, with loop it starts again. Gestures reach the caller
    // only once enabled.
    const std::string two = "# two frames\nframe\nright 1 2 3 0 -1 0 11111\nswipe 1 0 0\nframe\nleft 4 5 6 0 -1 0 11111\n";
    Leap::Recording once;
    std::string error;
    ASSERT_TRUE(Leap::ParseRecording(two, once, error));
    Leap::Controller c(Leap::MakeReplayBackend(once));
    EXPECT_TRUE(c.isConnected());
    EXPECT_EQ(c.frame().gestures().count(), 0);
    EXPECT_EQ(c.frame().hands()[0].palmPosition().x, 4.0f);
    EXPECT_EQ(c.frame().hands().count(), 0);

    Leap::Recording looped;
    ASSERT_TRUE(Leap::ParseRecording("loop\n" + two, looped, error));
    Leap::Controller l(Leap::MakeReplayBackend(looped));
    l.enableGesture(Leap::Gesture::TYPE_SWIPE);
    l.frame();
    l.frame();
    const Leap::Frame again = l.frame();
    EXPECT_EQ(again.hands()[0].palmPosition().x, 1.0f);
    EXPECT_EQ(again.gestures().count(), 1);

    // No device: never connected.
    Leap::Controller none(Leap::MakeNoDeviceBackend());
    EXPECT_FALSE(none.isConnected());
}
