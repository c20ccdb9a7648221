// The mouse-gesture recorder: point sequences to stroke letters and the
// bound action.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "VrnDspMouseGesture.h"

namespace
{

struct GestureCase {
    const char *Name;
    // Absolute positions, not steps, with y growing downwards: going from (10, 0) to (10, 10)
    // reads as D.
    std::vector<std::pair<int, int>> Points; // after Begin(0, 0)
    const char *Strokes;
};

TEST(MouseGesture, PointSequencesBecomeStrokeLetters)
{
    // The first row shows that distance is measured from the last point that counted: (2, 0) is
    // too short, yet (4, 0) gives R although it lies just 2 further on.
    const GestureCase cases[] = {
        {"small moves add up", {{2, 0}, {4, 0}}, "R"},
        {"below the step nothing", {{2, 2}, {1, -2}}, ""},
        {"zig-zag", {{10, 0}, {10, 10}, {20, 10}}, "RDR"},
        {"a stroke continues", {{10, 0}, {20, 1}, {20, 12}}, "RD"},
        {"a diagonal counts as vertical", {{5, -5}}, "U"},
        {"left and up", {{-10, 0}, {-10, -10}}, "LU"},
    };
    for (const GestureCase &c : cases) {
        VrnDspMouseGesture gesture;
        gesture.Begin(0, 0);
        for (const auto &[x, y] : c.Points)
            gesture.AddPoint(x, y);
        EXPECT_EQ(gesture.ToString(), c.Strokes) << c.Name;
    }
    VrnDspMouseGesture idle;
    idle.AddPoint(50, 0);
    EXPECT_EQ(idle.ToString(), "") << "nothing is recorded before Begin";
}

TEST(MouseGesture, EndLooksUpTheBindingAndOverflowRunsNothing)
{
    // Has to outlive the End calls below, because its destructor drops the configuration and the
    // command table behind the binding.
    ViewConfigScope config({"RDR", "VRN_DSP_SAVE"});
    VrnDspMouseGesture gesture;
    gesture.Begin(0, 0);
    for (const auto &[x, y] : {std::pair{10, 0}, {10, 10}, {20, 10}})
        gesture.AddPoint(x, y);
    EXPECT_EQ(gesture.End(), ViewConfigScope::kSaveCommand);
    EXPECT_FALSE(gesture.IsActive());
    EXPECT_EQ(gesture.ToString(), "") << "End resets the recorder";

    gesture.Begin(0, 0);
    gesture.AddPoint(10, 0);
    EXPECT_EQ(gesture.End(), -1) << "a gesture without a binding";

    // Six direction changes: more than five strokes.
    gesture.Begin(0, 0);
    int x = 0, y = 0;
    // Even passes add 10 to x and odd ones to y, so the path runs R, D, R, D, R, D; the text keeps
    // the first five letters.
    for (int i = 0; i < 6; i++) {
        (i % 2 ? y : x) += 10;
        gesture.AddPoint(x, y);
    }
    EXPECT_EQ(gesture.ToString(), "RDRDR");
    EXPECT_EQ(gesture.End(), -1);
}

} // namespace
