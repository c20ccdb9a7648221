// The log's toolkit side without a display: the toolkit's log for texts
// logged before the frame exists, and the toolkit form of the colours.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "BaseTestSupport.h"
#include "VrnDspLogWx.h"

namespace
{

// A toolkit log target that keeps what it is given.
class RecordingLog : public wxLog
{
  public:
    std::vector<std::pair<wxLogLevel, std::string>> Records;

  protected:
    void DoLogRecord(wxLogLevel Level, const wxString &Message, const wxLogRecordInfo &) override
    {
        Records.emplace_back(Level, Message.utf8_string());
    }
};

// Makes the recording log the active target for one scope. The destructor puts the previous target
// back while Log still exists, so the toolkit is not left with a pointer to a dead object.
class ScopedToolkitLog
{
  public:
    ScopedToolkitLog() : Previous(wxLog::SetActiveTarget(&Log)) {}
    ~ScopedToolkitLog() { wxLog::SetActiveTarget(Previous); }
    RecordingLog Log;

  private:
    // Declared after Log because members are built in declaration order, and its initialiser hands
    // the toolkit the address of Log.
    wxLog *Previous;
};

// The toolkit's output installed for one scope.
class InstalledToolkitOutput
{
  public:
    InstalledToolkitOutput() { KelmoLogInstallToolkitOutput(); }
    ~InstalledToolkitOutput() { KelmoLogSetNoFrameOutput(nullptr); }
};

TEST(KelmoLog, PrintfWithoutFrameReachesTheToolkitLogUnchanged)
{
    ScopedEcho echo(0);
    ScopedTestMode testMode(false);
    InstalledToolkitOutput installed;
    ScopedToolkitLog toolkit;
    // The percent signs travel as an argument. If the finished text served as a format a second
    // time, "%d" would be consumed, so finding it whole shows a single pass of formatting.
    KelmoLogWarnPrintf("%s", "100% done, 5%d left\n");

    ASSERT_EQ(toolkit.Log.Records.size(), 1u);
    EXPECT_EQ(toolkit.Log.Records[0].first, wxLOG_Error);
    EXPECT_NE(toolkit.Log.Records[0].second.find("100% done, 5%d left"), std::string::npos);
}

TEST(KelmoLog, PrintfWithoutFrameInTestModeBypassesTheToolkitLog)
{
    ScopedEcho echo(0);
    ScopedTestMode testMode(true);
    InstalledToolkitOutput installed;
    ScopedToolkitLog toolkit;
    StderrCapture err;
    KelmoLogErrPrintf("no dialog for %s\n", "tests");

    EXPECT_EQ(err.Text(), "no dialog for tests\n");
    EXPECT_TRUE(toolkit.Log.Records.empty());
}

TEST(KelmoLog, PrintMsgWithoutDisplayGoesToStandardErrorEvenWithTheToolkitInstalled)
{
    ScopedEcho echo(0);
    // Test mode is off, so it is the missing display that has to send the text to standard error.
    ScopedTestMode testMode(false);
    InstalledToolkitOutput installed;
    StderrCapture err;
    KelmoLogPrintMsg("Configuration: headless.\n", kKelmoLogError);
    EXPECT_EQ(err.Text(), "Configuration: headless.\n");
}

TEST(KelmoLog, ColoursBecomeToolkitColoursAndTheUnsetOneStaysUnset)
{
    EXPECT_EQ(KelmoLogToWxColour(KelmoLogErrorColour()), wxColour(192, 0, 0, 255));
    EXPECT_EQ(KelmoLogToWxColour(KelmoLogColourOfLevel(kKelmoLogStatus)), wxColour(0, 0, 120, 255));
    // Level 7 has no colour, which comes out as an invalid wxColour and so stays distinct from
    // black.
    EXPECT_FALSE(KelmoLogToWxColour(KelmoLogColourOfLevel(7)).IsOk());
}

} // namespace
