// How playback moves the animation record's time step by step.
#include <gtest/gtest.h>

#include <vector>

#include "VrnDspAnimPlayback.h"

namespace
{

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
        times.push_back(State.T);
        if (ended)
            break;
    }
    return times;
}

TEST(AnimPlayback, StepsEndAtTheEndOfTheLastPlay)
{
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
        {"two ways, three plays", 0.5, 0, 0, 1, 3, {0.5, 1.0, 0.5, 0.0, 0.5, 1.0}},
    };
    for (const auto &row : cases) {
        VrnDspAnimStateStruct state = Playing(row.Dt);
        state.Fast = row.Fast;
        state.Backward = row.Backward;
        state.TwoWays = row.TwoWays;
        state.RepeatCount = row.Repeat;
        const std::vector<double> times = Times(state, 20);
        ASSERT_EQ(times.size(), row.Expected.size()) << row.Case;
        for (size_t i = 0; i < times.size(); i++)
            EXPECT_NEAR(times[i], row.Expected[i], 1e-12) << row.Case << " step " << i;
        EXPECT_EQ(state.Stopped, 1) << row.Case;
    }
}

TEST(AnimPlayback, LoopNeverEndsAndSingleStepStopsAtOnce)
{
    VrnDspAnimStateStruct loop = Playing(0.5);
    loop.Loop = 1;
    EXPECT_EQ(Times(loop, 10).size(), 10u);
    EXPECT_EQ(loop.Stopped, 0);

    VrnDspAnimStateStruct single = Playing(0.1);
    single.SingleStep = 1;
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
    player.SetClock([&now] { return now; });
    bool ended = false;
    EXPECT_FALSE(player.Step(&state, &ended)) << "nothing plays before it runs";
    player.Running = 1;
    EXPECT_EQ(player.Step(&state, &ended), 0.0) << "the first step has no elapsed time";
    now = 10.3;
    EXPECT_NEAR(*player.Step(&state, &ended), 0.3, 1e-9);
    now = 11.0;
    EXPECT_EQ(player.Step(&state, &ended), 1.0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(player.Running, 0);

    // A time set while stopped is shown by the next step only.
    state.T = 0.4;
    player.Running = 1;
    EXPECT_EQ(player.Step(&state, &ended), 0.4);
    EXPECT_FALSE(ended);
    EXPECT_FALSE(player.Step(&state, &ended));
}

} // namespace
