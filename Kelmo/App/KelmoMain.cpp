// The program entry: the toolkit's entry with the program's application
// object. Toolkit assertions stay quiet in the released program.
#include <wx/app.h>
#include <wx/log.h>

#include "VrnGuiApp.h"

int main(int argc, char **argv)
{
#ifdef NDEBUG
    wxDISABLE_ASSERTS_IN_RELEASE_BUILD();
    wxLog::SetLogLevel(wxLOG_Info);
#endif
    auto *app = new VrnGuiAppClass;
    wxApp::SetInstance(app);
    const int status = wxEntry(argc, argv);
    // Start-up that ended before the main loop leaves its status behind.
    return VrnGuiAppStartupStatus() >= 0 ? VrnGuiAppStartupStatus() : status;
}
