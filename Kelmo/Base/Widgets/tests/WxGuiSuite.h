// The one fixture of the toolkit's GUI suites: the toolkit started for a
// suite (and ended after it), toolkit assertions turned into test failures
// (instead of a box that waits for a person), a watchdog that turns a hang
// into a failure, and test mode so that no popup menu or dialog waits either.
// Without a display the suite's tests are skipped with a message saying so,
// unless KELMO_REQUIRE_DISPLAY=1 (set by CI): then they fail, so a run
// that could not start the toolkit never passes by checking nothing.
#ifndef KELMO_BASE_TESTS_WX_GUI_SUITE_H
#define KELMO_BASE_TESTS_WX_GUI_SUITE_H

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/string.h>

#include "BaseTestSupport.h"

// Fixture is the test fixture it extends (::testing::Test, or a fixture of
// another folder's tests).
template <typename Fixture>
class WxGuiSuiteOn : public Fixture
{
  protected:
    static constexpr unsigned kWatchdogSeconds = 60;

    static void SetUpTestSuite()
    {
        Started() = StartToolkit();
        if (Started()) {
            wxSetAssertHandler(&FailOnAssert);
        } else if (DisplayRequired()) {
            // Ended here, whole: a fixture's own set-up would go on to make
            // windows after a failed test's set-up, and the toolkit would
            // end the process by a signal.
            std::fputs("no display: the toolkit cannot start, and KELMO_REQUIRE_DISPLAY=1 "
                       "forbids skipping GUI tests\n",
                       stderr);
            std::exit(1);
        }
    }
    static void TearDownTestSuite()
    {
        if (!Started())
            return;
        wxSetDefaultAssertHandler();
        if (wxTheApp != nullptr)
            wxTheApp->OnExit();
        wxEntryCleanup();
        Started() = false;
    }
    void SetUp() override
    {
        Fixture::SetUp();
        if (!Started()) {
            if (DisplayRequired())
                GTEST_FAIL() << "no display: the toolkit cannot start, and "
                                "KELMO_REQUIRE_DISPLAY=1 forbids skipping GUI tests";
            GTEST_SKIP() << "no display: the toolkit cannot start (run GUI tests under "
                            "tools/xvfb-run-tests)";
        }
        alarm(static_cast<unsigned>(kWatchdogSeconds * TestTimeScale()));
    }
    void TearDown() override
    {
        alarm(0);
        Fixture::TearDown();
    }

    // Whether a test that finds no usable display fails instead of skipping.
    static bool DisplayRequired()
    {
        const char *require = std::getenv("KELMO_REQUIRE_DISPLAY");
        return require != nullptr && std::string(require) == "1";
    }

    // Lets queued events through; nothing without a started toolkit (a
    // fixture's tear-down runs after a skipped or failed set-up too).
    static void Flush()
    {
        if (!Started() || wxTheApp == nullptr)
            return;
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }

    ScopedTestMode TestMode{true};

  private:
    static bool &Started()
    {
        static bool started = false;
        return started;
    }

    static bool HasDisplayName()
    {
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char *value = std::getenv(name);
            if (value != nullptr && *value != '\0')
                return true;
        }
        return false;
    }

    // Without a display the toolkit would stop the process (a GTK error traps)
    // as soon as a window is made, so it is not started at all.
    static bool StartToolkit()
    {
        if (!HasDisplayName())
            return false;
        static char name[] = "kelmo_base_guitests";
        static char *argv[] = {name, nullptr};
        static int argc = 1;
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv))
            return false;
        if (!wxTheApp->CallOnInit()) {
            wxEntryCleanup();
            return false;
        }
        return true;
    }

    static void FailOnAssert(const wxString &File, int Line, const wxString &Function,
                             const wxString &Condition, const wxString &Message)
    {
        ADD_FAILURE() << "toolkit assertion at " << File.utf8_string() << ":" << Line << " in "
                      << Function.utf8_string() << ": " << Condition.utf8_string() << " "
                      << Message.utf8_string();
    }
};

using WxGuiSuite = WxGuiSuiteOn<::testing::Test>;

#endif
