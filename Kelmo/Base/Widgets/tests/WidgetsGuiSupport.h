// WidgetsGuiSuite: the toolkit's GUI suite with a shown frame to put widgets on.
#ifndef KELMO_BASE_TESTS_WIDGETS_GUI_SUPPORT_H
#define KELMO_BASE_TESTS_WIDGETS_GUI_SUPPORT_H

#include <wx/frame.h>

#include "WxGuiSuite.h"

// Gives each test a shown 500 by 400 frame as parent for its widgets and destroys it before the
// base fixture's tear-down.
class WidgetsGuiSuite : public WxGuiSuite
{
  protected:
    void SetUp() override
    {
        WxGuiSuite::SetUp();
        // A skip in the base set-up returns only from that function; without this check a frame
        // would be made with no toolkit running.
        if (IsSkipped())
            return;
        Frame = new wxFrame(nullptr, wxID_ANY, "widgets", wxDefaultPosition, wxSize(500, 400));
        Frame->Show();
    }
    void TearDown() override
    {
        if (Frame != nullptr) {
            Frame->Destroy();
            // Destroy() only schedules a frame's deletion; this carries it out.
            wxTheApp->ProcessPendingEvents();
        }
        WxGuiSuite::TearDown();
    }

    wxFrame *Frame = nullptr;
};

#endif
