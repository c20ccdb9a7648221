// What the widget GUI suites share: the toolkit started for a suite (and
// ended after it), a shown frame to put widgets on, toolkit assertions turned
// into test failures (instead of a box that waits for a person), and test mode
// so that no popup menu or dialog waits either.
#ifndef KELMO_BASE_TESTS_WIDGETS_GUI_SUPPORT_H
#define KELMO_BASE_TESTS_WIDGETS_GUI_SUPPORT_H

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/string.h>

#include "BaseTestSupport.h"

class WidgetsGuiSuite : public ::testing::Test
{
  protected:
    static constexpr unsigned kWatchdogSeconds = 60;

    static void SetUpTestSuite()
    {
        static char name[] = "kelmo_base_guitests";
        static char *argv[] = {name, nullptr};
        static int argc = 1;
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxSetAssertHandler(&FailOnAssert);
    }
    static void TearDownTestSuite()
    {
        wxSetDefaultAssertHandler();
        if (wxTheApp != nullptr)
            wxTheApp->OnExit();
        wxEntryCleanup();
    }
    void SetUp() override
    {
        alarm(kWatchdogSeconds);
        Frame = new wxFrame(nullptr, wxID_ANY, "widgets", wxDefaultPosition, wxSize(500, 400));
        Frame->Show();
    }
    void TearDown() override
    {
        Frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        alarm(0);
    }

    // Lets queued events through.
    static void Flush()
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }

    wxFrame *Frame = nullptr;
    ScopedTestMode TestMode{true};

  private:
    static void FailOnAssert(const wxString &File, int Line, const wxString &Function,
                             const wxString &Condition, const wxString &Message)
    {
        ADD_FAILURE() << "toolkit assertion at " << File.utf8_string() << ":" << Line << " in "
                      << Function.utf8_string() << ": " << Condition.utf8_string() << " "
                      << Message.utf8_string();
    }
};

#endif
