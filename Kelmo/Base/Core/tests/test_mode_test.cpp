/*
 * Checks the test mode's queue of prepared answers and its on/off switch, both reached through
 * static calls.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "VrnDspTestMode.h"

TEST(TestMode, QueuedAnswersComeBackInOrderThenNone)
{
    VrnDspTestMode::ClearAnswers();
    VrnDspTestMode::QueueAnswer("OK");
    VrnDspTestMode::QueueAnswer("Cancel");
    EXPECT_EQ(VrnDspTestMode::TakeAnswer().value_or(""), "OK");
    EXPECT_EQ(VrnDspTestMode::TakeAnswer().value_or(""), "Cancel");
    EXPECT_FALSE(VrnDspTestMode::TakeAnswer().has_value());
}

TEST(TestMode, SwitchCanBeSetAndCleared)
{
    // The switch outlives this test, so its earlier state is put back at the end.
    bool was = VrnDspTestMode::IsOn();
    VrnDspTestMode::Set(true);
    EXPECT_TRUE(VrnDspTestMode::IsOn());
    VrnDspTestMode::Set(false);
    EXPECT_FALSE(VrnDspTestMode::IsOn());
    VrnDspTestMode::Set(was);
}
