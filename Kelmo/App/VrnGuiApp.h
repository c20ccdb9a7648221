// The program's toolkit application: builds the running system in a fixed
// order at start-up, catches what escapes the event handlers, watches every
// event for the abort key (Shift+F12), and empties the program's temporary
// folder when the main loop ends while the frame still exists.
#ifndef VRN_GUI_APP_H
#define VRN_GUI_APP_H

#include <string>
#include <vector>

#include <wx/app.h>

class VrnDspFrameClass;

class VrnGuiAppClass : public wxApp
{
  public:
    bool OnInit() override;
    int OnExit() override;
    void OnFatalException() override;
    void OnUnhandledException() override;
    bool OnExceptionInMainLoop() override;
    void HandleEvent(wxEvtHandler *Handler, wxEventFunction Function,
                     wxEvent &Event) const override;
    int FilterEvent(wxEvent &Event) override;

    // What HandleEvent does: calls the handler, and when something escapes
    // it, puts the recovery text in the status bar and the log and the
    // arrow cursor back.
    static void CallHandlerGuarded(wxEvtHandler *Handler, wxEventFunction Function, wxEvent &Event);
    // The abort key (Shift+F12, other modifiers ignored): logs, then stops a
    // running script, or else closes the main frame, which asks to save
    // unsaved scripts (without a frame the process ends with -1). True when
    // it was the abort key.
    static bool HandleAbortKey(const wxEvent &Event);

  private:
    void OnIdle(wxIdleEvent &Event);
    // Start-up steps (VrnGuiAppStartup.cpp).
    void MakeNarrowArguments();
    bool BuildConfiguration();
    void ShowSplash();
    void ReportMissingDataDirs(VrnDspFrameClass &Frame);
    void LoadPlugins();
    void ReadBindings();
    void FillSystemProps(VrnDspFrameClass &Frame);
    void OpenCommandLineFiles(VrnDspFrameClass &Frame);
    bool RunFlags(VrnDspFrameClass &Frame);
    bool RunSingleAction(VrnDspFrameClass &Frame);
    void ReportStartupTime();

    std::vector<std::string> NarrowArguments;
    std::vector<char *> NarrowArgv;
    // Test scripts named on the command line: how many played, and whether
    // every one ran to its end (the testing run's status reports them).
    int NamedTestScripts = 0;
    bool NamedTestScriptsPassed = true;
};

// The status with which start-up ended the program before its main loop
// (OnInit returned false); -1 while none.
int VrnGuiAppStartupStatus();

#endif
