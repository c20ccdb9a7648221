/*
 * Checks where a log message goes and how it is marked. With a frame installed it arrives there
 * with its level and colour; without one it falls back to standard error. The echo flag
 * additionally copies messages to standard error. Frame, echo flag and test mode are state shared
 * by the logging functions, so each test sets what it depends on through objects that last for a
 * scope.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDspLog.h"

namespace
{

// Holds the four channels without the IsSet flag, so that two colours compare with one defaulted
// operator.
struct Rgba {
    int Red, Green, Blue, Alpha;
    bool operator==(const Rgba &Other) const = default;
};

Rgba RgbaOf(const KelmoLogColour &Colour)
{
    // A colour that was not set fails the test here, before its channels are compared with
    // anything.
    EXPECT_TRUE(Colour.IsSet);
    return {Colour.Red, Colour.Green, Colour.Blue, Colour.Alpha};
}

constexpr Rgba kDarkGreen{0, 80, 0, 255};
constexpr Rgba kDarkBlue{0, 0, 120, 255};
constexpr Rgba kRed{192, 0, 0, 255};

TEST(KelmoLog, PrintMsgReachesTheFrameInTheColourOfItsLevel)
{
    // Indexed by level. Levels 3 to 5 repeat the colours of 0 to 2, and level 6 shares dark blue
    // with 1 and 4.
    const Rgba expected[] = {kDarkGreen, kDarkBlue, kRed, kDarkGreen, kDarkBlue, kRed, kDarkBlue};
    InstalledRecordingFrame installed;
    for (int level = 0; level <= 6; level++)
        KelmoLogPrintMsg(("level " + std::to_string(level)).c_str(), level);

    const auto &outputs = installed.Frame.Outputs;
    ASSERT_EQ(outputs.size(), 7u);
    for (int level = 0; level <= 6; level++) {
        SCOPED_TRACE(level);
        EXPECT_EQ(outputs[level].Level, level);
        EXPECT_EQ(outputs[level].Text, "level " + std::to_string(level));
        EXPECT_EQ(RgbaOf(outputs[level].Colour), expected[level]);
    }
}

TEST(KelmoLog, PrintfFunctionsFormatAtTheirOwnLevels)
{
    using PrintfFunction = void (*)(const char *, ...);
    const struct {
        PrintfFunction Function;
        int Level;
        Rgba Colour;
    } rows[] = {
        {KelmoLogInfoPrintf, 0, kDarkGreen},
        {KelmoLogWarnPrintf, 1, kDarkBlue},
        {KelmoLogErrPrintf, 2, kRed},
        {KelmoLogInterpInfoPrintf, 3, kDarkGreen},
        {KelmoLogInterpWarnPrintf, 4, kDarkBlue},
        {KelmoLogInterpErrPrintf, 5, kRed},
    };
    InstalledRecordingFrame installed;
    // The format is the same for every function, so the results can differ only in level and
    // colour.
    for (const auto &row : rows)
        row.Function("%d items in \"%s\"\n", 3, "Box");

    const auto &outputs = installed.Frame.Outputs;
    ASSERT_EQ(outputs.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outputs[i].Text, "3 items in \"Box\"\n");
        EXPECT_EQ(outputs[i].Level, rows[i].Level);
        EXPECT_EQ(RgbaOf(outputs[i].Colour), rows[i].Colour);
    }
}

TEST(KelmoLog, PrintfKeepsTextsOfAnyLength)
{
    // Long enough that formatting into a fixed buffer of, say, 4096 bytes would cut the text and
    // lose its ending.
    const std::string longName(20000, 'n');
    InstalledRecordingFrame installed;
    KelmoLogErrPrintf("Object \"%s\" not found.\n", longName.c_str());
    ASSERT_EQ(installed.Frame.Outputs.size(), 1u);
    EXPECT_EQ(installed.Frame.Outputs[0].Text, "Object \"" + longName + "\" not found.\n");
}

TEST(KelmoLog, LevelAboveSixHasNoColourButIsStillEchoed)
{
    // Level 7 is the first one past the coloured range of 0 to 6. The message still reaches the
    // frame, only with IsSet false.
    InstalledRecordingFrame installed;
    ScopedEcho echo(1);
    StderrCapture err;
    KelmoLogPrintMsg("beyond the status level\n", 7);

    EXPECT_EQ(err.Text(), "beyond the status level\n");
    ASSERT_EQ(installed.Frame.Outputs.size(), 1u);
    EXPECT_FALSE(installed.Frame.Outputs[0].Colour.IsSet);
}

TEST(KelmoLog, EmptyTextShowsAndEchoesNothing)
{
    // The echo is on, so silence proves that the empty text itself is dropped.
    ScopedEcho echo(1);
    {
        InstalledRecordingFrame installed;
        StderrCapture err;
        KelmoLogPrintMsg("", kKelmoLogError);
        EXPECT_TRUE(installed.Frame.Outputs.empty());
        EXPECT_EQ(err.Text(), "");
    }
    // The installed frame ended with the block above, so this call takes the path without a frame.
    ScopedTestMode testMode(true);
    StderrCapture err;
    KelmoLogPrintMsg("", kKelmoLogError);
    EXPECT_EQ(err.Text(), "") << "no substitute for the message box either";
}

TEST(KelmoLog, EchoWritesARepeatedPrintMsgTextOnceButEveryPrintfCall)
{
    InstalledRecordingFrame installed;
    ScopedEcho echo(1);
    StderrCapture err;
    // Only the PrintMsg text directly before counts as a repeat. The last "repeated warning" is
    // echoed again because "Ready" came between. The five PrintMsg calls thus give three echoes
    // and the two printf calls give two more.
    KelmoLogPrintMsg("repeated warning\n", kKelmoLogWarning);
    KelmoLogPrintMsg("repeated warning\n", kKelmoLogWarning);
    KelmoLogPrintMsg("Ready", kKelmoLogStatus);
    KelmoLogPrintMsg("Ready", kKelmoLogStatus);
    KelmoLogPrintMsg("repeated warning\n", kKelmoLogWarning);
    KelmoLogInfoPrintf("every call %d\n", 1);
    KelmoLogInfoPrintf("every call %d\n", 1);

    EXPECT_EQ(err.Text(),
              "repeated warning\nReady\nrepeated warning\nevery call 1\nevery call 1\n");
    EXPECT_EQ(installed.Frame.Outputs.size(), 7u) << "the windows get every message";
}

TEST(KelmoLog, NothingIsEchoedWithoutTheFlag)
{
    InstalledRecordingFrame installed;
    ScopedEcho echo(0);
    StderrCapture err;
    KelmoLogPrintMsg("quiet\n", kKelmoLogInfo);
    KelmoLogErrPrintf("quiet %s\n", "too");
    EXPECT_EQ(err.Text(), "");
}

TEST(KelmoLog, PrintMsgWithoutFrameGoesToStandardErrorWhenNoBoxMayOpen)
{
    // With the echo off, whatever appears on standard error comes from the fallback alone.
    ScopedEcho echo(0);
    {
        // Test mode: the box's text is logged, nothing waits.
        ScopedTestMode testMode(true);
        StderrCapture err;
        KelmoLogPrintMsg("Configuration: something failed.\n", kKelmoLogError);
        std::string text = err.Text();
        // In test mode the box title is written along with the message, so the two are searched
        // for separately instead of comparing the whole output.
        EXPECT_NE(text.find(kKelmoLogNoFrameTitle), std::string::npos) << text;
        EXPECT_NE(text.find("Configuration: something failed."), std::string::npos) << text;
    }
    // No application object (no display): the plain text.
    ScopedTestMode testMode(false);
    StderrCapture err;
    KelmoLogPrintMsg("Configuration: headless.\n", kKelmoLogError);
    EXPECT_EQ(err.Text(), "Configuration: headless.\n");
}

TEST(KelmoLog, PrintfWithoutFrameOrToolkitGoesToStandardError)
{
    ScopedEcho echo(0);
    ScopedTestMode testMode(false);
    StderrCapture err;
    // The percent signs arrive through an argument. If the finished text were used as a format
    // again, its "%d" would be read as a conversion without a value.
    KelmoLogWarnPrintf("%s", "100% done, 5%d left\n");
    EXPECT_EQ(err.Text(), "100% done, 5%d left\n");
}

TEST(KelmoLog, EchoDoesNotRepeatWhatTheNoFrameFallbackWroteToStandardError)
{
    ScopedEcho echo(1);
    // Both fallbacks write to standard error themselves, with and without test mode, so the echo
    // has to hold back in each case.
    for (bool testMode : {true, false}) {
        SCOPED_TRACE(testMode);
        ScopedTestMode mode(testMode);
        StderrCapture err;
        KelmoLogWarnPrintf("printed once %d\n", 1);
        KelmoLogPrintMsg("shown once\n", kKelmoLogError);
        const std::string text = err.Text();
        for (const char *line : {"printed once 1\n", "shown once\n"}) {
            // One hit has to exist, and a search starting one character later must find no second
            // one: together that means exactly once.
            const size_t first = text.find(line);
            EXPECT_NE(first, std::string::npos) << text;
            EXPECT_EQ(text.find(line, first + 1), std::string::npos) << text;
        }
    }
}

TEST(KelmoLog, KernelPrintCallbackLogsAtLevelZero)
{
    InstalledRecordingFrame installed;
    // The callback is given no level, so level 0 has to be supplied behind it.
    KelmoLogPrintFunc("[OBJECT Box\n");
    ASSERT_EQ(installed.Frame.Outputs.size(), 1u);
    EXPECT_EQ(installed.Frame.Outputs[0].Level, kKelmoLogInfo);
    EXPECT_EQ(installed.Frame.Outputs[0].Text, "[OBJECT Box\n");
}

} // namespace
