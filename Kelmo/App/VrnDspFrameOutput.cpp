// The frame's output windows and status bar: where log texts and status
// messages land.
#include "GlHeaders.h"

#include <cstdarg>

#include <wx/aui/aui.h>

#include "VrnDB.h"
#include "VrnDspFormat.h"
#include "VrnDspFrame.h"
#include "VrnDspLog.h"
#include "VrnDspOutputRouting.h"
#include "VrnDspOutputWindow.h"
#include "VrnDspProcess.h"
#include "VrnDspStatusBar.h"
#include "VrnDspUtf8Wx.h"

// A route to no window, or to one that does not exist, ends the call before any page is selected.
// Status texts end it too, so only the general and interpreter routes can make the frame leave
// full view.
void VrnDspFrameClass::PrintToOutput(const char *Text, const wxColour &Colour, int Level)
{
    if (Text == nullptr)
        return;
    const bool updateWin = Db.ConfigPanelSettings.FullScreenUpdateWin != 0;
    const VrnDspOutputRoute route = VrnDspRouteOutput(Level, FullViewMode, updateWin);
    switch (route.Window) {
    case VrnDspOutputWindow::None:
        return;
    case VrnDspOutputWindow::Status:
        // The repeat test sees Text without the line break, which is added only afterwards.
        if (PaneSet.StatusOutput == nullptr || VrnDspStatusLineRepeats(PaneSet.StatusOutput->PreviousLine(), Text))
            return;
        PaneSet.StatusOutput->AppendColouredText(std::string(Text) + "\n", Colour);
        PaneSet.StatusOutput->Update();
        return;
    case VrnDspOutputWindow::General:
    case VrnDspOutputWindow::Interpreter: {
        VrnDspOutputWindowClass *window =
            route.Window == VrnDspOutputWindow::General ? PaneSet.GeneralOutput : PaneSet.InterpreterOutput;
        if (window == nullptr)
            return;
        window->AppendColouredText(Text, Colour);
        window->Update();
        break;
    }
    }
    // A page of 0 or more that is not shown at once is remembered in DeferredOutputPage; a
    // negative one leaves the earlier value alone.
    if (route.LeaveFullView) {
        LeaveFullView();
        SelectOutputPage(route.SelectPage);
    } else if (route.DeferPage >= 0) {
        DeferredOutputPage = route.DeferPage;
    }
}

void VrnDspFrameClass::SetStatusMessage(const std::string &Text, int Field)
{
    if (PaneSet.StatusBar == nullptr)
        return;
    if (VrnDspPendingStatusClass::CallerMustQueue()) {
        PendingStatus.Append(VrnDspPendingStatusClass::CallerThreadNumber(), Text);
        return;
    }
    // Queued texts are shown and logged before the new one, so the field ends up with Text. They
    // use this call's Field, because the queue was not told theirs.
    if (std::optional<std::string> pending = PendingStatus.Take()) {
        PaneSet.StatusBar->SetStatusText(VrnDspUtf8ToWx(pending->c_str()), Field);
        KelmoLogPrintMsg(pending->c_str(), kKelmoLogStatus);
    }
    PaneSet.StatusBar->SetStatusText(VrnDspUtf8ToWx(Text.c_str()), Field);
    KelmoLogPrintMsg(Text.c_str(), kKelmoLogStatus);
}

// Format is read printf-style, so a text that may contain a percent sign has to come as an
// argument to "%s", as WireInteraction passes it.
void VrnDspFrameClass::StatusPrintf(int Field, const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    const std::string text = VrnDspFormatTextV(Format, args);
    va_end(args);
    SetStatusMessage(text, Field);
}

void VrnDspFrameClass::ShowInputState(bool Shift, bool Control, bool Alt, bool Tab, int ButtonCode)
{
    if (PaneSet.StatusBar == nullptr)
        return;
    // Mouse handlers are counted from two places: 2 on the stack and 1 from MouseHandlerCount are
    // passed on as 3.
    const std::string text = VrnDspInputStateText(
        Shift, Control, Alt, Tab, ButtonCode, MouseButtonIndicator, AlternativeSensitivity(),
        Db.GridShadowSettings.SnapToGrid != 0,
        static_cast<int>(Interaction.Stacks().MouseStack().Count() + Interaction.MouseHandlerCount()),
        static_cast<int>(Interaction.Stacks().KeyboardStack().Count()));
    const wxString shown = VrnDspUtf8ToWx(text.c_str());
    PaneSet.StatusBar->FitFieldToText(shown, 3);
    PaneSet.StatusBar->SetStatusText(shown, 3);
}
