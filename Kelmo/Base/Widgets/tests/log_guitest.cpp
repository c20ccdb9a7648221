// The log's path before the main frame exists, with a real application
// object on a display (run under Xvfb).
#include <csignal>
#include <iterator>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "VrnDspLogWx.h"
#include "WidgetsGuiSupport.h"

namespace
{

// A box that nobody closes would hang the run: the fixture's watchdog turns
// that into a failure.
class LogWithDisplay : public WxGuiSuite
{
  protected:
    static void SetUpTestSuite()
    {
        WxGuiSuite::SetUpTestSuite();
        KelmoLogInstallToolkitOutput();
    }
    static void TearDownTestSuite()
    {
        KelmoLogSetNoFrameOutput(nullptr);
        WxGuiSuite::TearDownTestSuite();
    }

    ScopedEcho Echo{0};
};

TEST_F(LogWithDisplay, TestModeLogsTheTextInsteadOfOpeningTheBox)
{
    ScopedTestMode testMode(true);
    StderrCapture err;
    KelmoLogPrintMsg("Configuration: Failed to load \"Kelmo.cfg\" for \"x.cfg\".\n",
                     kKelmoLogError);
    const std::string text = err.Text();
    EXPECT_NE(text.find(std::string(kKelmoLogNoFrameTitle) + ": Configuration: Failed to load"),
              std::string::npos)
        << text;
}

// Presses Return with the pointer over places where the box may be: without
// a window manager the key goes to the window under the pointer, and the box
// sits at the top left or in the middle of the screen.
class BoxCloser : public wxTimer
{
  public:
    void Notify() override
    {
        int width = 0;
        int height = 0;
        wxDisplaySize(&width, &height);
        const wxPoint places[] = {{50, 50}, {width / 2, height / 2}, {120, 40}};
        const wxPoint &place = places[Attempts % std::size(places)];
        Attempts++;
        wxUIActionSimulator simulator;
        simulator.MouseMove(place);
        simulator.Char(WXK_RETURN);
    }
    int Attempts = 0;
};

TEST_F(LogWithDisplay, WithoutTestModeTheFatalErrorBoxIsShownAndWaits)
{
    ScopedTestMode testMode(false);
    BoxCloser closer;
    closer.Start(500);
    StderrCapture err;
    KelmoLogPrintMsg("A message before the frame exists.\n", kKelmoLogError);
    closer.Stop();

    EXPECT_GE(closer.Attempts, 1) << "the call returned before anyone could close a box";
    // (The toolkit may write warnings of its own to standard error.)
    EXPECT_EQ(err.Text().find("A message before the frame exists."), std::string::npos)
        << "the text went to the box, not to standard error";
}

} // namespace
