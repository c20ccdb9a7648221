#include "GlHeaders.h"

#include "VrnGuiApp.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "VornInterpStop.h"
#include "VrnDspFrame.h"
#include "VrnDspLog.h"
#include "VrnDspProcess.h"
#include "VrnDspStartupSteps.h"
#include "VrnDspTestMode.h"

namespace
{

constexpr const char *kRecoveryText =
    "Attempt to recover from an unexpected fatal error in Kelmo - please report it.";

void ShowCrashBox()
{
    constexpr const char *text = "Program has crashed and will terminate.";
    constexpr const char *caption = "Please report this error.";
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt(caption, text);
        return;
    }
    wxMessageBox(text, caption, wxOK | wxICON_ERROR);
}

} // namespace

int VrnGuiAppClass::OnExit()
{
    VrnDspPurgeTempDir(VrnDspFindTempDir());
    Unbind(wxEVT_IDLE, &VrnGuiAppClass::OnIdle, this);
    return wxApp::OnExit();
}

void VrnGuiAppClass::OnIdle(wxIdleEvent &Event)
{
    VrnDspFrameClass *frame = VrnDspGetMainFrame();
    double start = 0.0, end = 0.0;
    // A play draws its next step whenever the program is idle; with nothing
    // playing no further idle time is asked for, so an idle program sleeps
    // until the next event.
    if (frame != nullptr && frame->ViewFrame().AnimationPlaying(&start, &end)) {
        frame->RefreshAll();
        Event.RequestMore();
    }
}

void VrnGuiAppClass::OnFatalException()
{
    ShowCrashBox();
}

void VrnGuiAppClass::OnUnhandledException()
{
    ShowCrashBox();
}

bool VrnGuiAppClass::OnExceptionInMainLoop()
{
    KelmoLogErrPrintf("Fatal error occurred - please report this error.\n");
    return true;
}

void VrnGuiAppClass::HandleEvent(wxEvtHandler *Handler, wxEventFunction Function,
                                 wxEvent &Event) const
{
    CallHandlerGuarded(Handler, Function, Event);
}

void VrnGuiAppClass::CallHandlerGuarded(wxEvtHandler *Handler, wxEventFunction Function,
                                        wxEvent &Event)
{
    try {
        (Handler->*Function)(Event);
    } catch (...) {
        if (VrnDspFrameClass *frame = VrnDspGetMainFrame()) {
            frame->SetStatusMessage(kRecoveryText, 0);
            frame->SetCursor(wxCursor(wxCURSOR_ARROW));
        }
        KelmoLogErrPrintf("%s\n", kRecoveryText);
    }
}

int VrnGuiAppClass::FilterEvent(wxEvent &Event)
{
    HandleAbortKey(Event);
    return Event_Skip; // every event, this one too, is processed as usual
}

bool VrnGuiAppClass::HandleAbortKey(const wxEvent &Event)
{
    if (Event.GetEventType() != wxEVT_KEY_DOWN)
        return false;
    const auto &key = static_cast<const wxKeyEvent &>(Event);
    if (key.GetKeyCode() != WXK_F12 || !key.ShiftDown())
        return false;
    // One press reaches the filter once for each window that handles it:
    // acted on once, known by its time stamp.
    static long lastPress = 0;
    if (key.GetTimestamp() != 0 && key.GetTimestamp() == lastPress)
        return true;
    lastPress = key.GetTimestamp();
    KelmoLogErrPrintf("Abort button pressed.\n");
    // A running script is what the user wants to end: it stops at its next
    // statement or loop step, and the program stays.
    if (VornInterpRequestStop()) {
        if (VrnDspFrameClass *frame = VrnDspGetMainFrame())
            frame->ShowScriptStopping();
        return true;
    }
    if (VrnDspFrameClass *frame = VrnDspGetMainFrame())
        frame->Close(false);
    else
        VrnDspRequestProcessEnd(-1);
    return true;
}
