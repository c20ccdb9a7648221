// The main frame: the program's one top-level window and the hub of its GUI.
// It embeds the scene database and owns the dock panes ("Opengl" with the
// view windows, "Explorer", "Input", "Output"), the status bar, the three
// output windows and the idle functions plug-ins register. Exactly one
// exists; it installs itself as the frame every lower part reaches through
// its interfaces, and destroying it ends the process (status 0).
#ifndef VRN_DSP_FRAME_H
#define VRN_DSP_FRAME_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "VrnDB.h"
#include "VrnDspStatusText.h"
#include "VrnDspViewFrame.h"
#include "VrnMdlrDefs.h"

class wxAuiManager;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxFont;
class wxPanel;
class wxStreamToTextRedirector;
class VrnDspFrameHostsClass;
class VrnDspOutputWindowClass;
class VrnDspStatusBarClass;
class wxKelmoGenericEventClass;

// Window ids of the output windows.
inline constexpr int kVrnDspGeneralOutputId = 8000;
inline constexpr int kVrnDspStatusOutputId = 8500;
inline constexpr int kVrnDspInterpreterOutputId = 9000;

// Start-up states of the frame.
inline constexpr int kVrnDspFrameConstructing = 0;
inline constexpr int kVrnDspFrameRegistered = 1;
inline constexpr int kVrnDspFrameStarted = 2;

// An idle function a plug-in registered, called on every loop turn.
struct VrnDspIdleCallbackStruct {
    void (*Callback)(void *UserData) = nullptr;
    void *UserData = nullptr;
};

class VrnDspFrameClass : public wxFrame, public VrnDspViewFrame
{
  public:
    VrnDspFrameClass();
    // Ends the process at once with ExitStatus (VrnDspEndProcess).
    ~VrnDspFrameClass() override;

    // ---- state other parts read and write
    int StartupState = kVrnDspFrameConstructing;
    VrnDBClass Db;
    VrnMdlrSystemPropsStruct SystemProps{};
    VrnDspPendingStatusClass PendingStatus;
    std::vector<VrnDspIdleCallbackStruct> IdleFunctions;
    std::vector<wxAuiNotebook *> Notebooks; // the explorer first, when it exists
    char MouseButtonIndicator = ' ';
    bool FullViewMode = false;
    int DeferredOutputPage = -1;
    double AnimationTime = 0.0;
    bool AnimationTimeSet = false;
    // The status the process ends with when the frame is destroyed (a failed
    // testing run ends with 1).
    int ExitStatus = 0;

    // ---- panes and windows
    wxPanel *MainPanel = nullptr;
    wxPanel *GraphicsPane = nullptr;
    wxPanel *OffscreenHolder = nullptr;
    wxAuiManager *MainManager = nullptr;
    wxAuiManager *GraphicsManager = nullptr;
    wxAuiNotebook *ExplorerNotebook = nullptr;
    wxAuiNotebook *ScriptNotebook = nullptr;
    wxAuiNotebook *OutputNotebook = nullptr;
    VrnDspOutputWindowClass *GeneralOutput = nullptr;
    VrnDspOutputWindowClass *StatusOutput = nullptr;
    VrnDspOutputWindowClass *InterpreterOutput = nullptr;
    VrnDspStatusBarClass *StatusBar = nullptr;
    const wxFont *GuiFont() const { return UserFont.get(); }

    // ---- output and status (VrnDspFrameOutput.cpp)
    // A log text into the output window of its level (0-2 General, 3-5
    // Interpreter, 6 Status); a status line equal to the start of the
    // previous one is dropped.
    void PrintToOutput(const char *Text, const wxColour &Colour, int Level);
    // A text in a status-bar field, logged as a status message. From a
    // thread of a parallel region (or any thread but the GUI thread) the text
    // is queued and shown, joined, before the next message of the GUI thread.
    void SetStatusMessage(const std::string &Text, int Field) override;
    void StatusPrintf(int Field, const char *Format, ...) __attribute__((format(printf, 3, 4)));
    void ShowInputState(bool Shift, bool Control, bool Alt, bool Tab, int ButtonCode) override;

    // ---- actions (VrnDspFrameActions.cpp)
    void ExecuteAction(int Id, int *Kind, VrnDspActionArgStruct *Arg);
    void ExecuteAction(int ActionId, int Kind, const char *Value) override;
    void RunMdlrFunction(int Id, int *Kind, VrnDspActionArgStruct *Arg);
    // Installs the frame's own command handlers and hands the table over.
    void InstallCommands();

    // ---- window commands and the about box (VrnDspFrameWindowCommands.cpp)
    void ShowToolBars(bool All);
    void HideToolBars(bool All);
    void ShowAbout();
    // The description line of the about box.
    static std::string AboutDescription();

    // ---- panes, views, closing
    void AddMenuTabPane(wxWindow *MenuTab);
    // Applies the stored GUI state: the frame gets its view window and is shown.
    void ApplyGuiConfig();
    // Adds a view window to the graphics pane.
    gr::OglWindow *AddViewWindow();
    void CloseFrame() override;
    void RefreshAll() override;
    // Selects an output page (0 general, 1 status, 2 interpreter).
    void SelectOutputPage(int Page);
    // Leaves full-view mode (bringing a deferred output page to the front).
    void LeaveFullView();
    // Called once after the first frame of the first view has been drawn.
    std::function<void()> OnFirstFrameDrawn;

    bool AnimationPlaying(double *Start, double *End) override;

  private:
    void BuildFont();
    void BuildPanes();
    void BuildOutputNotebook();
    void InstallHosts();
    void DockNotebook(wxAuiNotebook *Notebook, const char *Name, int Direction);
    void OnClose(wxCloseEvent &Event);
    void OnIdle(wxIdleEvent &Event);
    void OnSize(wxSizeEvent &Event);
    void OnPaint(wxPaintEvent &Event);
    void OnMouseEvent(wxMouseEvent &Event);
    void OnNotebookAllowDnD(wxAuiNotebookEvent &Event);
    void OnGenericEvent(wxKelmoGenericEventClass &Event);
    void OnFirstViewPaint(wxPaintEvent &Event);

    std::unique_ptr<wxFont> UserFont;
    std::unique_ptr<wxStreamToTextRedirector> StdoutRedirect;
    std::unique_ptr<wxStreamToTextRedirector> StderrRedirect;
    std::unique_ptr<VrnDspFrameHostsClass> Hosts;
    bool FirstFrameReported = false;
};

// The main frame, or null before it exists.
VrnDspFrameClass *VrnDspGetMainFrame();

#endif
