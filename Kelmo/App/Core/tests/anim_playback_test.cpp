// How playback moves the animation record's time step by step.
#include <gtest/gtest.h>

#include <vector>

#include "VrnDspAnimFrameFiles.h"
#include "VrnDspAnimPlayback.h"

namespace
{

// Steps an animation record with VrnDspAdvanceAnimation or the player's Step and compares the
// times this leaves in T. Playing gives a running record with real time off, so a step depends on
// Dt alone, and Times collects steps until the play ends or a limit is reached. The real-time
// tests start from the same record, switch RealTime on and give the player a local variable as its
// clock, so they move time by assignment and never sleep. Frame file names are checked last and
// use none of this.
VrnDspAnimStateStruct Playing(double Dt)
{
    VrnDspAnimStateStruct state;
    VrnDspSetPlayDefaults(state);
    state.RealTime = 0;
    state.Dt = Dt;
    state.Stopped = 0;
    return state;
}

// The times of steps until the play ends (at most Limit steps).
std::vector<double> Times(VrnDspAnimStateStruct &State, int Limit)
{
    std::vector<double> times;
    for (int i = 0; i < Limit; i++) {
        const bool ended = VrnDspAdvanceAnimation(State, 0.0);
        // Stored before the break, so the position of the ending step is the last entry of the
        // list.
        times.push_back(State.T);
        if (ended)
            break;
    }
    return times;
}

TEST(AnimPlayback, StepsEndAtTheEndOfTheLastPlay)
{
    // In the "repeated" row the end of the first play shows as 0.0, the start of the second; 1.0
    // appears only when the last play ends.
    const struct {
        const char *Case;
        double Dt;
        uint8_t Fast, Backward, TwoWays;
        int Repeat;
        std::vector<double> Expected;
    } cases[] = {
        {"forward", 0.25, 0, 0, 0, 1, {0.25, 0.5, 0.75, 1.0}},
        {"fast: ten times the step", 0.025, 1, 0, 0, 1, {0.25, 0.5, 0.75, 1.0}},
        {"backward from the end", 0.5, 0, 1, 0, 1, {0.5, 0.0}},
        {"repeated", 0.5, 0, 0, 0, 2, {0.5, 0.0, 0.5, 1.0}},
        // One play of two ways is a run up and back down.
        {"two ways, one play", 0.5, 0, 0, 1, 1, {0.5, 1.0, 0.5, 0.0}},
        {"two ways, two plays", 0.5, 0, 0, 1, 2, {0.5, 1.0, 0.5, 0.0, 0.5, 1.0, 0.5, 0.0}},
    };
    for (const auto &row : cases) {
        VrnDspAnimStateStruct state = Playing(row.Dt);
        state.Fast = row.Fast;
        state.Backward = row.Backward;
        state.TwoWays = row.TwoWays;
        state.RepeatCount = row.Repeat;
        // The longest row has 8 steps, so a play that fails to end returns 20 times and fails the
        // size check instead of hanging.
        const std::vector<double> times = Times(state, 20);
        ASSERT_EQ(times.size(), row.Expected.size()) << row.Case;
        for (size_t i = 0; i < times.size(); i++)
            EXPECT_NEAR(times[i], row.Expected[i], 1e-12) << row.Case << " step " << i;
        EXPECT_EQ(state.Stopped, 1) << row.Case;
    }
}

TEST(AnimPlayback, LoopNeverEndsAndSingleStepStopsAtOnce)
{
    const struct {
        const char *Case;
        uint8_t Backward, TwoWays;
        std::vector<double> Expected;
    } loops[] = {
        {"forward wraps to the start", 0, 0, {0.5, 0.0, 0.5, 0.0, 0.5, 0.0}},
        {"backward wraps to the end", 1, 0, {0.5, 1.0, 0.5, 1.0, 0.5, 1.0}},
        {"two ways turns round for ever", 0, 1, {0.5, 1.0, 0.5, 0.0, 0.5, 1.0}},
    };
    for (const auto &row : loops) {
        VrnDspAnimStateStruct loop = Playing(0.5);
        loop.Loop = 1;
        loop.Backward = row.Backward;
        // A backward loop starts at the end here, so its first step is 1.0 - 0.5 = 0.5 and the
        // second wraps to 1.0 without showing 0.0.
        if (row.Backward != 0)
            loop.T = loop.TMax;
        loop.TwoWays = row.TwoWays;
        const std::vector<double> times = Times(loop, 6);
        ASSERT_EQ(times.size(), 6u) << row.Case;
        for (size_t i = 0; i < times.size(); i++)
            EXPECT_NEAR(times[i], row.Expected[i], 1e-12) << row.Case << " step " << i;
        EXPECT_EQ(loop.Stopped, 0) << row.Case;
    }

    VrnDspAnimStateStruct single = Playing(0.1);
    single.SingleStep = 1;
    // The result tells whether the play ended, not whether it stopped: a single step returns false
    // and still sets Stopped.
    EXPECT_FALSE(VrnDspAdvanceAnimation(single, 0.0));
    EXPECT_NEAR(single.T, 0.1, 1e-12);
    EXPECT_EQ(single.Stopped, 1);
}

TEST(AnimPlayback, RealTimeStepsFollowTheClockAndStoppedShowsOnce)
{
    VrnDspAnimStateStruct state = Playing(0.002);
    state.RealTime = 1;
    double now = 10.0;
    VrnDspAnimPlayback player;
    // The clock reads now by reference, so now is declared before the player that holds the
    // function.
    player.SetClock([&now] { return now; });
    bool ended = false;
    EXPECT_FALSE(player.Step(&state, &ended)) << "nothing plays before it runs";
    player.Running = 1;
    EXPECT_FALSE(player.Step(&state, &ended)) << "the first call starts the clock";
    now = 10.001;
    // Only 0.001 s have passed and Dt is 0.002, so no time is returned and T stays 0.
    EXPECT_FALSE(player.Step(&state, &ended)) << "a step not due yet waits for a later event";
    EXPECT_EQ(state.T, 0.0);
    now = 10.3;
    // The step covers 10.3 - 10.0 = 0.3, measured from the start of the clock; the call at 10.001
    // that was not due must not restart it.
    EXPECT_NEAR(*player.Step(&state, &ended), 0.3, 1e-9);
    now = 11.0;
    EXPECT_EQ(player.Step(&state, &ended), 1.0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(player.Running, 0);

    // A time set while stopped is shown by the next step only.
    state.T = 0.4;
    player.Running = 1;
    EXPECT_EQ(player.Step(&state, &ended), 0.4);
    // ended still held true from the finished play, so Step has to write false itself.
    EXPECT_FALSE(ended);
    EXPECT_FALSE(player.Step(&state, &ended));
}

// A real-time step is at least the normal step (ten times Dt when fast) and
// never longer than one second, however long the step waited or however
// large Dt is.
TEST(AnimPlayback, RealTimeStepIsBetweenTheNormalStepAndOneSecond)
{
    const struct {
        double Dt;
        uint8_t Fast;
        double Elapsed, Expected;
    } cases[] = {
        {0.01, 0, 0.3, 0.3},  {0.01, 0, 0.004, 0.01}, {0.01, 1, 0.02, 0.1},
        {0.01, 0, 5.0, 1.0},  {3.0, 0, 0.5, 1.0},     {0.5, 1, 0.0, 1.0},
    };
    for (const auto &row : cases) {
        VrnDspAnimStateStruct state = Playing(row.Dt);
        // Far beyond any step in the table, so no row ends the play.
        state.TMax = 100.0;
        state.RealTime = 1;
        state.Fast = row.Fast;
        EXPECT_FALSE(VrnDspAdvanceAnimation(state, row.Elapsed));
        EXPECT_NEAR(state.T, row.Expected, 1e-12) << row.Dt << " " << row.Elapsed;
        EXPECT_LE(VrnDspRealTimeWait(state), 1.0);
    }
    // A whole play with a huge step waits at most a second per step.
    VrnDspAnimStateStruct slow = Playing(10.0);
    slow.TMax = 3.0;
    slow.RealTime = 1;
    double now = 0.0;
    VrnDspAnimPlayback player;
    player.SetClock([&now] { return now; });
    player.Running = 1;
    bool ended = false;
    std::vector<double> shown;
    // The first tick only starts the clock. Dt is cut from 10 to 1, so a step is due at every
    // fourth tick of 0.25 s, and the play ends long before the limit of 100 ticks.
    for (int tick = 0; tick < 100 && !ended; tick++, now += 0.25)
        if (const std::optional<double> t = player.Step(&slow, &ended))
            shown.push_back(*t);
    EXPECT_EQ(shown, (std::vector<double>{1.0, 2.0, 3.0}));
}

TEST(AnimPlayback, FrameFileNamesNumberBeforeTheLastDot)
{
    // With a dot the number is padded to four digits, 7 giving 0007, while 12345 keeps all five.
    // Without a dot the bare number goes at the end.
    const struct {
        const char *Prefix;
        int Number;
        std::string Expected;
    } cases[] = {
        {"shot.png", 7, "shot0007.png"},
        {"out/frame.vtd", 12345, "out/frame12345.vtd"},
        {"out/frame", 2, "out/frame2"},
        {"a.d/frame", 1, "a0001.d/frame"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(VrnDspAnimFrameFileName(row.Prefix, row.Number), row.Expected) << row.Prefix;
    // Long prefixes are kept whole.
    const std::string longPrefix = std::string(600, 'p') + ".png";
    EXPECT_EQ(VrnDspAnimFrameFileName(longPrefix, 3), std::string(600, 'p') + "0003.png");
}

} // namespace
