// The main frame: the program's one top-level window and the hub of its GUI.
// It embeds the scene database and owns the dock panes ("Opengl" with the
// view windows, "Explorer", "Input", "Output"), the status bar, the three
// output windows and the idle functions plug-ins register. Exactly one
// exists; it installs itself as the frame every lower part reaches through
// its interfaces, and destroying it ends the process (status 0).
#ifndef VRN_DSP_FRAME_H
#define VRN_DSP_FRAME_H

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "VrnDB.h"
#include "VrnDspAnimPlayback.h"
#include "VrnDspBsList.h"
#include "VrnDspOglWindowProps.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspFpsCounter.h"
#include "VrnDspFrameAnimation.h"
#include "VrnDspFrameRecentIcons.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspStatusText.h"
#include "VrnDspViewFrame.h"
#include "VrnMdlrDefs.h"
#include "VrnDspInteraction.h"

class wxAuiManager;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxFont;
class wxPanel;
class wxStreamToTextRedirector;
class VrnDspFrameHostsClass;
class VrnDspFrameMenuTabHost;
class VrnDspMenuTabClass;
class VrnDspFrameViewHostsClass;
class VrnDspOutputWindowClass;
class VrnDspDbObjectSceneClass;
class wxGLContextAttrs;
class wxToolBar;
struct VrnDspCameraParamsStruct;
namespace gr
{
class OglOffscreenWindow;
}
class VrnDspStatusBarClass;
class VrnDspTreePanesClass;
class VrnDspPropertyPanelsClass;
class VrnDspPanelAnimationClass;
class VrnDspFrameAnimationClass;
class VrnDspFileDropHost;
class VrnDspFrameScriptsClass;
class VrnDspPanelMdlrFuncClass;
struct VrnMdlrPanelNestStruct;
class wxKelmoGenericEventClass;
struct VrnDspAviRecorderStruct;

// Window ids of the output windows.
inline constexpr int kVrnDspGeneralOutputId = 8000;
inline constexpr int kVrnDspStatusOutputId = 8500;
inline constexpr int kVrnDspInterpreterOutputId = 9000;

// The command that makes a new scene (the first one at start-up).
inline constexpr int kVrnDspNewSceneCommand = 101;

// Start-up states of the frame.
inline constexpr int kVrnDspFrameConstructing = 0;
inline constexpr int kVrnDspFrameRegistered = 1;
inline constexpr int kVrnDspFrameStarted = 2;

// The status text of a pick's position: the name, the point and what
// parameter values the pick has.
std::string VrnDspPickPositionText(const VrnDspPickRecordStruct &Pick, const std::string &Name);

// The tool ids of a tool bar, first to last.
std::vector<int> VrnDspToolIds(const wxToolBar &Bar);

// An idle function a plug-in registered, called on every loop turn.
struct VrnDspIdleCallbackStruct {
    void (*Callback)(void *UserData) = nullptr;
    void *UserData = nullptr;
};

// The frame's panes and windows as other parts see them (made and owned by
// the frame's windows; null when not made).
struct VrnDspFramePanes {
    wxPanel *MainPanel = nullptr;
    wxPanel *GraphicsPane = nullptr;
    wxAuiManager *MainManager = nullptr;
    wxAuiManager *GraphicsManager = nullptr;
    wxAuiNotebook *ExplorerNotebook = nullptr;
    wxAuiNotebook *ScriptNotebook = nullptr;
    wxAuiNotebook *OutputNotebook = nullptr;
    VrnDspOutputWindowClass *GeneralOutput = nullptr;
    VrnDspOutputWindowClass *StatusOutput = nullptr;
    VrnDspOutputWindowClass *InterpreterOutput = nullptr;
    VrnDspStatusBarClass *StatusBar = nullptr;
};

class VrnDspFrameClass : public wxFrame, public VrnDspViewFrame
{
    // The scene database, declared first so that it is made before and goes
    // after every other member; outside the frame it is reached through
    // Database().
    VrnDBClass Db;

  public:
    VrnDspFrameClass();
    // Ends the process at once with ExitStatus (VrnDspEndProcess).
    ~VrnDspFrameClass() override;

    // ---- state other parts read and write
    // The start-up state (kVrnDspFrameConstructing to kVrnDspFrameStarted).
    int GetStartupState() const { return StartupState; }
    void MarkStarted() { StartupState = kVrnDspFrameStarted; }
    VrnDBClass &Database() { return Db; }
    const VrnDBClass &Database() const { return Db; }
    // The folders and settings start-up fills in; plug-ins read them.
    VrnMdlrSystemPropsStruct &SystemProperties() { return SystemProps; }
    // Called on every loop turn until removed (by callback and data).
    void AddIdleFunction(void (*Callback)(void *UserData), void *UserData);
    void RemoveIdleFunction(void (*Callback)(void *UserData), void *UserData);
    // The extra notebooks, the Explorer first when it exists.
    const std::vector<wxAuiNotebook *> &GetNotebooks() const { return Notebooks; }
    // A view is shown full screen (SetFullScreenWindow).
    bool IsFullViewMode() const { return FullViewMode; }
    int GetDeferredOutputPage() const { return DeferredOutputPage; }
    // The status the process ends with when the frame is destroyed (a failed
    // testing run ends with 1).
    void SetExitStatus(int Status) { ExitStatus = Status; }
    // A modelling function's call lets the event loop run between these two
    // (CallHost::YieldIfNeeded); a close asked meanwhile waits for the call.
    void BeginCallYield() { CallYieldDepth++; }
    void EndCallYield() { CallYieldDepth--; }
    // The frame as the views and the lower parts see it.
    VrnDspViewFrame &ViewFrame() { return *this; }

    // ---- panes and windows
    VrnDspFramePanes Panes() const;
    // The Explorer's tree pages (none without the Explorer).
    VrnDspTreePanesClass *TreePanes() const { return Trees.get(); }
    // The script pages of the "Input" notebook (VrnDspFrameScripts.cpp).
    VrnDspFrameScriptsClass *ScriptsHost() const { return Scripts.get(); }
    // Playback, the animation panel and the animation manager pane.
    VrnDspFrameAnimationClass &Animation() { return *Anim; }
    // The user tool bars and the recently-used-icons bar.
    VrnDspUserToolBarsClass &ToolBars() { return *Bars; }

    // ---- output and status (VrnDspFrameOutput.cpp)
    // A log text into the output window of its level (0-2 General, 3-5
    // Interpreter, 6 Status); a status line equal to the start of the
    // previous one is dropped.
    void PrintToOutput(const char *Text, const wxColour &Colour, int Level);
    // A text in a status-bar field, logged as a status message. From a
    // thread of a parallel region (or any thread but the GUI thread) the text
    // is queued and shown, joined, before the next message of the GUI thread.
    void SetStatusMessage(const std::string &Text, int Field) override;
    // "Stopping the script..." in the status bar until the script has ended.
    void ShowScriptStopping();
    static constexpr const char *kScriptStoppingText = "Stopping the script...";
    void StatusPrintf(int Field, const char *Format, ...) __attribute__((format(printf, 3, 4)));

    // ---- actions (VrnDspFrameActions.cpp)
    void ExecuteAction(int Id, int *Kind, VrnDspActionArgStruct *Arg);
    void ExecuteAction(int ActionId, int Kind, const char *Value) override;
    void RunMdlrFunction(int Id, int *Kind, VrnDspActionArgStruct *Arg);
    // Installs the frame's own command handlers and hands the table over.
    void InstallCommands();

    // ---- window commands and the about box (VrnDspFrameWindowCommands.cpp)
    void ShowToolBars(bool All);
    // The description line of the about box.
    static std::string AboutDescription();

    // ---- the GUI state (VrnDspFrameGuiState.cpp)
    // Applies the stored GUI state once at start-up: tool bars in their
    // places, settings records, the first scene, view windows with their
    // display properties and cameras, docking layouts; the frame is shown.
    void ApplyGuiConfig();
    // "name row position " for every tool-bar pane in the docking order.
    std::string EncodeToolBarPositions() const;
    // Window i takes camera image i; without images the active scene's first
    // camera is shown.
    void DecodeCameraProps(const std::vector<std::string> *Images);

    // ---- the Ant Nest pane (VrnDspFrameAntNest.cpp): made hidden with the
    // menu tab, shown by kVrnDspCmdLaunchAntNest and the -T option; the component
    // commands (kVrnDspCmdAntNestRealSlider on) add to its canvas.
    void ShowAntNestPane();
    class VrnDspANPanelClass *GetAntNestPanel() const { return AntNestPanel; }

    // ---- closing and refreshing
    void CloseFrame() override;
    void RefreshAll() override;
    // Leaves full-view mode (bringing a deferred output page to the front).
    void LeaveFullView();
    // Callback is called once after the first frame of the first view has
    // been drawn.
    void SetFirstFrameCallback(std::function<void()> Callback)
    {
        OnFirstFrameDrawn = std::move(Callback);
    }

    // ---- graphics windows (VrnDspFrameViews.cpp)
    // Adds a view window to the graphics pane.
    gr::OglWindow *AddViewWindow();
    // Adds or removes windows until the arrangement's count (0, 1, 2, 2, 4
    // for codes 0 to 4) is reached, then lays the panes out.
    void SetWindowsArrangement(int Code);
    // One more view window (none beyond four); it becomes the active one.
    gr::OglWindow *AddOglWindow();
    // Moves the active window into a full-screen frame of its own, and back.
    void SetFullScreenWindow(bool On);
    // An offscreen window with a context of its own, or null (reported) when
    // its context cannot be made.
    gr::OglOffscreenWindow *CreateOffscreenWindow(const wxGLContextAttrs *ContextAttributes = nullptr);
    bool IsMouseOverOglWindow() const;
    const std::vector<gr::OglOffscreenWindow *> &GetOffscreenWindows() const { return OffscreenWindows; }
    // Destroys a window CreateOffscreenWindow made; false when it is not one.
    bool ReleaseOffscreenWindow(gr::OglOffscreenWindow *Window);
    const std::array<wxBitmap, 8> &GetModeCursorImages() const { return ModeCursorImages; }
    // The frame of the view shown full screen, or null.
    wxFrame *GetFullScreenFrame() const { return FullScreenFrame; }

    // ---- render loop (VrnDspFrameRender.cpp)
    // Draws every view once, steps the animation player and shows the
    // rendered polygons and frames per second in status field 2.
    void RenderAllWindows();
    VrnDspFpsCounterClass &FramesPerSecond() { return FpsCounter; }

    // ---- scenes (VrnDspFrameScenes.cpp)
    VrnDspDbObjectSceneClass *CreateScene(bool Fill, const char *NamePattern, int Index,
                                          bool OpenScript);
    void FillDefaultScene(VrnDspDbObjectSceneClass *Scene, bool LoadAxes);
    void SetActiveScene(VrnDspDbObjectSceneClass *Scene);

    // ---- views, cameras and objects (VrnDspFrameViewActions.cpp)
    // The active window keeps its target and eye distance and is seen from
    // Direction (a unit vector from the target towards the eye) with Up.
    void SetViewDirection(const double Direction[3], const double Up[3]);
    // Copies the active window's view into the scene's current camera, its
    // eye moved by Offset when one is given.
    void StoreViewInCurrentCamera(const double *Offset);
    void SetAllWindowsView(const VrnDspCameraParamsStruct &Params);
    void FitViewToObject(VrnDspDbObjectClass *Object);
    VrnDspDbObjectCameraClass *NewCamera();
    // The camera shown before the last switch of cameras ("" when none).
    const std::string &GetLastCameraName() const { return LastCameraName; }
    void SetLastCameraName(const std::string &Name) { LastCameraName = Name; }

    // ---- picking and pointer feedback (VrnDspFramePicking.cpp)
    // Highlights Object (Kind 1 to 3) in the active view; null switches it off.
    void HighlightInActiveWindow(VrnDspDbObjectClass *Object, int Kind);
    // Puts Object (null only with On false) into the interactive
    // transformation (ThreeD: the 3-D mode), opening the transform panel, or
    // ends the transformation (VrnDspFrameTransformPanel.cpp).
    void SetTransformObject(bool On, bool ThreeD, VrnDspDbObjectClass *Object) override;
    // The same; a transform panel it opens calls Notify (NotifyData, closing)
    // and comes to the front when Select.
    void SetTransformObject(bool On, bool ThreeD, VrnDspDbObjectClass *Object,
                            VrnDspTransformNotifyFunc Notify, void *NotifyData,
                            bool Select = true);

    // ---- input-handler stacks (the interaction object's; VrnDspFrameInput.cpp)
    VrnMdlrInputStacksClass &GetInputStacks() { return Interaction.Stacks(); }
    // True while a view's input is offered to the handlers.
    bool DispatchingInput() const { return Interaction.Dispatching(); }

    // ---- recent files and window setups (VrnDspFrameRecentLists.cpp)
    // kVrnDspCmdSaveWindowSetup: the main layout saved under a name the user gives.
    void SaveWindowSetup(wxWindow *Parent);
    // "Delete Item" (0), "Rename Item" (1), "Duplicate Item" (2) of the list
    // popup of combo ControlId, on the text of every such combo.
    void OnComboPopupEdit(int ControlId, int Operation);
    // The window setup last saved or applied; its name keeps the current
    // layout when the configuration is saved.
    const std::wstring &GetCurrentWindowSetup() const { return CurrentWindowSetup; }

    // ---- panel notebooks and pages (VrnDspFramePanels.cpp)
    // The notebook that has Window as a page: the script notebook, the
    // output notebook, then the extra notebooks in order; null when none.
    wxAuiNotebook *FindNotebookOf(const wxWindow *Window) const;
    // The notebook that holds the hierarchy window (the Explorer without one).
    wxAuiNotebook *PanelNotebook() const;
    void ShowPanel(wxWindow *Page, wxAuiNotebook *Notebook);
    // Deletes the page (the window is destroyed); the last page of an extra
    // notebook takes the notebook with it. False when the page is in no
    // notebook or is the last script or output window.
    bool ClosePanel(wxWindow *Page, wxAuiNotebook *Notebook);
    // The open modelling-function panels of the panel notebook, in page order.
    int GetOpenPanels(std::vector<VrnDspPanelMdlrFuncClass *> &List) const;
    // The panel notebook's selected page when it is a function panel.
    VrnDspPanelMdlrFuncClass *GetCurrentPanel() const;
    // Closes every panel page titled with the object's name.
    void CloseObjectPanels(VrnDspDbObjectClass *Object);
    void CloseObjectPanelsNamed(const std::string &Name);
    // Shows a function's parameter panel (FI taken over; made when null).
    // Null when full screen refuses panels or the function is unknown. A
    // nested panel (Nest not null) stays beside its parent without a slot.
    VrnDspPanelMdlrFuncClass *OpenMdlrFuncPanel(VrnMdlrFuncInfoStruct *FI, int FuncId,
                                                const wxBitmap *Icon,
                                                const VrnMdlrPanelNestStruct *Nest,
                                                const char *ResultName, bool Beside,
                                                bool NoButtons);
    // The same with the drop place given: Mouse in screen pixels, whether it
    // is over a window of the program and over a view. The new notebook (a
    // floating one unless over a view), or null when nothing was torn off.
    wxAuiNotebook *TearOffSelectedPage(wxAuiNotebook *Source, const wxPoint &Mouse,
                                       bool OverProgram, bool OverView);
    // Enables or disables a window and all its children.
    static void EnableWindowTree(wxWindow *Window, bool Enable);
    // The panel a plain function panel replaces (none when closed).
    VrnDspPanelMdlrFuncClass *GetCurrentFuncPanel() const { return CurrentFuncPanel; }
    VrnDspPanelMdlrFuncClass *GetSecondFuncPanel() const { return SecondFuncPanel; }
    // The modelling function last run or opened (-1 before any).
    int GetLastFunctionId() const { return LastFunctionId; }
    void SetLastFunctionId(int Id) { LastFunctionId = Id; }

    // ---- the menu tab (VrnDspFrameMenuTab.cpp)
    // Control values by action id, in the action value record (the menu
    // tab's SetControlValue, GetControlValue and SetComboItems).
    bool SetMenuControlValue(int Id, const VrnDspActionArgStruct &Value, int Kind);
    bool GetMenuControlValue(int Id, int Kind, VrnDspActionArgStruct &Value);
    void SetMenuComboItems(int Id, const std::vector<std::wstring> &Items);
    VrnDspMenuTabClass *GetMenuTab() const { return MenuTab; }
    bool IsMenuValueBeingSet() const { return MenuValueBeingSet; }
    // ---- the precise-transformation panel (VrnDspFrameTransformPanel.cpp)
    // Opens the panel (refused with a warning when one is open); in
    // animation mode it edits Object's key frames. The panel, or null.
    VrnDspPanelPreciseTransformClass *OpenTransformPanel(bool ThreeD, bool AnimationTransform,
                                                         VrnDspDbObjectClass *Object,
                                                         VrnDspTransformNotifyFunc Notify,
                                                         void *NotifyData, bool Select);
    // The open panel, or null.
    VrnDspPanelPreciseTransformClass *TransformPanel() const;
    bool TransformPanelInAnimationMode() const;
    // The panel's page went: the frame forgets it and its mode.
    void ForgetTransformPanel();
    // Playback is about to change: a panel editing key frames stores them first.
    void SyncTransformKeyFrames();

    // ---- the property panels by kind (VrnDspFramePropertyPanels.cpp)
    VrnDspPropertyPanelsClass &PropertyPanels();

  private:
    // ---- the view frame's services: the views and the lower parts reach them
    // through VrnDspViewFrame (ViewFrame())
    void ClearTreeSelection() override;
    void ColourObjectNameInScript(VrnDspDbObjectClass *Object, int ColourKind) override;
    void DrawAll() override;
    // An object's options or render-options panel, and saving it under a
    // new name, for the object commands and popups (VrnDspFramePropertyPanels.cpp).
    bool OpenObjectPanel(int Id, VrnDspDbObjectClass *Object) override;
    // A view's own request for its display-properties panel.
    void OpenOglWindowPanel(VrnDspOglWindowPropsClass *Props) override;
    void ReportHoverObject(VrnDspDbObjectClass *Object) override;
    void ReportPickPosition(const VrnDspPickRecordStruct *Pick) override;
    void SaveObjectAs(VrnDspDbObjectClass *Object) override;
    // An open graphics-window panel follows the active window.
    void SetActiveOglWindow(int WindowId) override;
    void SetAllWindowsView(VrnDspDbObjectCameraClass *Camera) override;
    void SetHierarchyItemColour(VrnDspDbObjectClass *Object, int Red, int Green, int Blue) override;
    void SetWindowCursor(int Mode, wxWindow *Window) override;
    void ShowInputState(bool Shift, bool Control, bool Alt, bool Tab, int ButtonCode) override;
    void ShowObjectPopupMenu(wxWindow *Window) override;
    void StoreViewInCamera(VrnDspDbObjectCameraClass *Camera) override;
    // An open mouse sensitivity panel shows the database's record again.
    void UpdateMouseSensePanel() override;
    bool AnimationPlaying(double *Start, double *End) override;

    // ---- the frame's own steps: its construction, its commands' handlers and
    // what they call
    void AddMenuTabPane(wxWindow *MenuTab);
    // The Ant Nest pane, made hidden with the menu tab.
    void BuildAntNestPane();
    // Builds the tab of the configured menus once and docks it.
    void BuildMenuTab();
    // A tab dragged out of Source and dropped outside the program or on a
    // view goes to a new notebook (VrnDspFrameTearOff.cpp).
    void DetachNotebookPage(wxAuiNotebook *Source);
    // One camera image per view window, in window order.
    std::vector<std::string> EncodeCameraProps() const;
    void HideToolBars(bool All);
    void InstallAntNestCommands();
    // Objects chosen from a popup fill the current panel (VrnMdlrPanelToFill).
    void InstallCurrentPanelSource();
    void InstallFileCommands();
    void InstallGuiStateCommands();
    // Animate, render options, the hierarchy around an object, the function
    // panel's help and the testing clear (VrnDspFrameObjectCommands.cpp).
    void InstallObjectCommands();
    // The default display, grid, axes and mouse panels' commands
    // (kVrnDspCmdDefaultDisplayPanel to kVrnDspCmdMousePanel).
    void InstallPropertyPanelCommands();
    void InstallRecentListCommands();
    void InstallTransformCommands();
    // The Explorer's tree pages and the command that opens the dependency page.
    void InstallTreePanes();
    // Commands of the views, cameras, scenes and objects (VrnDspFrameViewCommands.cpp).
    void InstallViewCommands();
    // Docks the windows as the arrangement says; afterwards no window is active.
    void LayoutOglWindows();
    // Loads every chosen file into the active scene (or each into a new one).
    void LoadGeometryFileDialog(bool NewScene);
    void LoadMatrixDialog();
    void LoadModeCursorImages();
    // kVrnDspCmdLoadTestingConfiguration: the fixed frame and camera that GUI test scripts expect.
    void LoadTestingConfiguration();
    // Value handlers of commands 123 and 132: a query gets the address of
    // the list (a std::vector<std::wstring>); a value loads that file or
    // applies that setup.
    void OnRecentFileValue(VrnDspActionArgStruct *Arg);
    void OnWindowSetupValue(VrnDspActionArgStruct *Arg);
    void PrintActiveWindow();
    // kVrnDspCmdSaveConfiguration: the frame's state into the GUI-state keys, then the file.
    void SaveConfiguration();
    void SaveMatrixDialog();
    // Writes the active window's view (and its projection in perspective) as
    // a matrix file; nothing without a window.
    void SaveViewMatrix(const char *FileName);
    void SaveWindowImageDialog();
    // Selects an output page (0 general, 1 status, 2 interpreter).
    void SelectOutputPage(int Page);
    void ShowAbout();
    // kVrnDspCmdTransform2D and kVrnDspCmdTransform3D: puts Object under
    // interactive transformation or takes it out (Off, no object, or an
    // object under transformation).
    void ToggleObjectTransform(VrnDspDbObjectClass *Object, bool ThreeD, bool Off);
    // Hands the interaction object what only the frame knows and installs it
    // for the views (VrnDspFrameInput.cpp).
    void WireInteraction();

    // The menu tab's host takes the flag of a value being set.
    friend class VrnDspFrameMenuTabHost;
    // The script pages' host hands out the file drops.
    friend class VrnDspFrameScriptsClass;
    // The transform panel's host, made at first use.
    VrnDspTransformPanelHost &TransformPanelHostOf();

    // ---- the frame's state: other parts reach it through the methods above.
    // Members are made in this order and go in reverse; keep it.
    int StartupState = kVrnDspFrameConstructing;
    VrnMdlrSystemPropsStruct SystemProps{};
    std::vector<VrnDspIdleCallbackStruct> IdleFunctions;
    std::vector<wxAuiNotebook *> Notebooks; // the explorer first, when it exists
    bool FullViewMode = false;
    int ExitStatus = 0;
    VrnDspFramePanes PaneSet; // the panes and windows the frame is built of
    std::unique_ptr<VrnDspTreePanesClass> Trees;
    // What files dropped on the frame do (VrnDspFrameDrops.cpp).
    std::unique_ptr<VrnDspFileDropHost> FileDrops;
    std::unique_ptr<VrnDspFrameScriptsClass> Scripts;
    class VrnDspANPanelClass *AntNestPanel = nullptr;
    std::function<void()> OnFirstFrameDrawn;
    wxFrame *FullScreenFrame = nullptr;
    VrnDspFpsCounterClass FpsCounter;
    // Draws while a script runs are spaced (see DrawAll); one skipped is owed
    // and made when the program next idles.
    bool DrawOwed = false;
    std::chrono::steady_clock::time_point NextScriptDraw{};
    // Picking, hover and the handler stacks; installed for the views.
    VrnDspInteractionClass Interaction{Db};
    // Playback and the animation manager (VrnDspFrameAnimation.cpp).
    std::unique_ptr<VrnDspFrameAnimationClass> Anim =
        std::make_unique<VrnDspFrameAnimationClass>(*this);
    // The user tool bars (VrnDspFrameRecentIcons.cpp).
    std::unique_ptr<VrnDspUserToolBarsClass> Bars =
        std::make_unique<VrnDspUserToolBarsClass>(*this);
    VrnDspPanelMdlrFuncClass *CurrentFuncPanel = nullptr;
    int LastFunctionId = -1;
    VrnDspMenuTabClass *MenuTab = nullptr;

    // ---- state only the frame's own files use
    int DeferredOutputPage = -1;
    std::vector<gr::OglOffscreenWindow *> OffscreenWindows;
    std::array<wxBitmap, 8> ModeCursorImages;
    std::string LastCameraName;
    std::wstring CurrentWindowSetup;
    VrnDspPanelMdlrFuncClass *SecondFuncPanel = nullptr;
    bool MenuValueBeingSet = false;
    wxWindow *FullScreenParent = nullptr;
    int FullScreenWidth = 0, FullScreenHeight = 0;
    std::unique_ptr<VrnDspFrameMenuTabHost> MenuTabHost;
    wxWeakRef<wxWindow> TransformPanelPage;
    bool TransformPanelAnimation = false;
    std::unique_ptr<VrnDspTransformPanelHost> TransformHost;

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
    void OnNotebookEndDrag(wxAuiNotebookEvent &Event);
    void OnGenericEvent(wxKelmoGenericEventClass &Event);
    void OnFirstViewPaint(wxPaintEvent &Event);

    // Status texts of other threads, shown before the GUI thread's next one.
    VrnDspPendingStatusClass PendingStatus;
    char MouseButtonIndicator = ' ';
    // A close asked while a script ran: the script was told to stop, and the
    // frame closes at the first idle time after it has ended.
    bool CloseAfterScript = false;
    bool ScriptStopping = false;
    // Above 0 while a modelling function's call lets the event loop run: a
    // close asked then waits for the first idle time after the call, whose
    // frames are still on the stack.
    int CallYieldDepth = 0;
    bool CloseAfterCall = false;
    // The hidden parent of offscreen views.
    wxPanel *OffscreenHolder = nullptr;
    std::unique_ptr<wxFont> UserFont;
    std::unique_ptr<wxStreamToTextRedirector> StdoutRedirect;
    std::unique_ptr<wxStreamToTextRedirector> StderrRedirect;
    std::unique_ptr<VrnDspFrameHostsClass> Hosts;
    std::unique_ptr<VrnDspFrameViewHostsClass> ViewHosts;
    bool FirstFrameReported = false;
    struct PropertyPanelsDeleter {
        void operator()(VrnDspPropertyPanelsClass *Panels) const;
    };
    std::unique_ptr<VrnDspPropertyPanelsClass, PropertyPanelsDeleter> PropertyPanelsOwner;
    struct AntNestServicesDeleter {
        void operator()(class VrnDspANServices *Services) const;
    };
    std::unique_ptr<VrnDspANServices, AntNestServicesDeleter> AntNestServices;
};

// The frame's Animation().CollectAnimatedWindowProps(); an empty list without a frame.
VrnDspBsList<VrnDspAnimatableObjectClass *> *VrnDspCollectAnimatedWindowProps(VrnDspFrameClass *Frame);

// The animation manager in its three view modes (command handlers, and what
// the animation views and dialogs call).
void VrnDspOpenAnimMngrOglProps(VrnDspFrameClass *Frame);
void VrnDspOpenAnimMngrAllObjects(VrnDspFrameClass *Frame);
void VrnDspOpenAnimMngrSingleObject(VrnDspFrameClass *Frame, VrnDspDbObjectClass *Object);

// The main frame, or null before it exists.
VrnDspFrameClass *VrnDspGetMainFrame();

#endif
