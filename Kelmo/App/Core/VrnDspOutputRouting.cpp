/*
 * Maps a log level to a window and, when a view fills the screen, to an immediate or deferred page
 * change.
 */
#include "VrnDspOutputRouting.h"

VrnDspOutputRoute VrnDspRouteOutput(int Level, bool FullView, bool UpdateWin)
{
    VrnDspOutputRoute route;
    if (Level < 0 || Level > 6)
        return route;
    if (Level == 6) {
        route.Window = VrnDspOutputWindow::Status;
        return route;
    }
    const bool general = Level <= 2;
    route.Window = general ? VrnDspOutputWindow::General : VrnDspOutputWindow::Interpreter;
    if (!FullView)
        return route;
    // With UpdateWin true, level 1 leaves full view for page 0, while level 4 defers page 2.
    const int page = general ? kVrnDspGeneralOutputPage : kVrnDspInterpreterOutputPage;
    // The two windows take the option the opposite ways round.
    const bool leaveNow = general ? UpdateWin : !UpdateWin;
    if (leaveNow) {
        route.LeaveFullView = true;
        route.SelectPage = page;
    } else {
        route.DeferPage = page;
    }
    return route;
}
