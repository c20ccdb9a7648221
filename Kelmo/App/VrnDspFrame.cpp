#include "GlHeaders.h"

#include "VrnDspFrame.h"
#include "VrnDspShellExtensions.h"

#include <iostream>

#include <wx/aui/aui.h>
#include <wx/dcclient.h>
#include <wx/html/htmprint.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "OglWindow.h"
#include "VornInterpStop.h"
#include "VrnDspAnimatable.h"
#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFrameDrops.h"
#include "VrnDspFrameHosts.h"
#include "VrnDspFrameMenuTab.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspFrameViewHosts.h"
#include "VrnDspDragAndDropNotebook.h"
#include "VrnDspTreePanes.h"
#include "VrnDspGenericEvent.h"
#include "VrnDspLog.h"
#include "VrnDspOutputWindow.h"
#include "VrnDspProcess.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspStatusBar.h"
#include "VrnDspUtf8Wx.h"
#include "VrnMdlrFunctionControl.h"
#include "VrnMdlrThreads.h"
#include "VrnDspDbSceneObject.h"
#include "misc.h"
#include "misc_record_pool.h"

namespace
{

VrnDspFrameClass *MainFrame = nullptr;

constexpr long kNotebookStyle = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE |
                                wxAUI_NB_TAB_EXTERNAL_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                wxAUI_NB_WINDOWLIST_BUTTON;
constexpr int kToolTipDelay = 2000;
constexpr int kToolTipAutoPop = 10000;
constexpr int kDefaultPaneHeight = 150;

// A pane the user cannot close, float, move or see a caption of.
wxAuiPaneInfo FixedPane(const char *Name)
{
    return wxAuiPaneInfo()
        .Name(Name)
        .CloseButton(false)
        .Floatable(false)
        .Gripper(false)
        .PaneBorder(false)
        .Movable(false)
        .CaptionVisible(false);
}

double FrameAnimationTime()
{
    return MainFrame != nullptr ? MainFrame->Animation().GetAnimationTime() : 0.0;
}

} // namespace

VrnDspFrameClass *VrnDspGetMainFrame()
{
    return MainFrame;
}

VrnDspFrameClass::VrnDspFrameClass()
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE, "frame")
{
    BuildFont();
    MainFrame = this;
    VrnDspSetViewFrame(this);
    VrnDspSetDB(&Db);
    VrnDspSetAnimationTimeSource(&FrameAnimationTime);
    StartupState = kVrnDspFrameRegistered;
    SetRedrawSuspended(false);
    Hosts = std::make_unique<VrnDspFrameHostsClass>(*this);
    ViewHosts = std::make_unique<VrnDspFrameViewHostsClass>(*this);
    WireInteraction();
    if (VrnDspGetConfig() == nullptr) {
        KelmoLogErrPrintf("Cannot load the application, configuration is NULL.\n");
        return;
    }
    const VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    SetSize(gui.AppWidth, gui.AppHeight);
    SetPosition(wxPoint(gui.AppPositionX, gui.AppPositionY));
    const char *name = VrnDspConfigMain().AppName;
    SetTitle(VrnDspUtf8ToWx(name != nullptr ? name : "Kelmo"));
    BuildPanes();
    FileDrops = VrnDspInstallFrameFileDrops(*this);
    Scripts = std::make_unique<VrnDspFrameScriptsClass>(*this);
    if (UserFont)
        KelmoLogInfoPrintf("Using user selected font \"%s\", size %d\n",
                           UserFont->GetFaceName().utf8_string().c_str(),
                           UserFont->GetPointSize());
    LoadModeCursorImages();
    wxToolTip::SetDelay(kToolTipDelay);
    wxToolTip::SetAutoPop(kToolTipAutoPop);

    Bind(wxEVT_SIZE, &VrnDspFrameClass::OnSize, this);
    Bind(wxEVT_PAINT, &VrnDspFrameClass::OnPaint, this);
    Bind(wxEVT_IDLE, &VrnDspFrameClass::OnIdle, this);
    Bind(wxEVT_CLOSE_WINDOW, &VrnDspFrameClass::OnClose, this);
    Bind(wxEVT_AUINOTEBOOK_ALLOW_DND, &VrnDspFrameClass::OnNotebookAllowDnD, this);
    Bind(wxEVT_AUINOTEBOOK_END_DRAG, &VrnDspFrameClass::OnNotebookEndDrag, this);
    Bind(wxEVT_KELMO_GENERIC, &VrnDspFrameClass::OnGenericEvent, this);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                             wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        Bind(wxEventTypeTag<wxMouseEvent>(type), &VrnDspFrameClass::OnMouseEvent, this);
}

VrnDspFrameClass::~VrnDspFrameClass()
{
    // Plug-in workers end before the scene they may read goes.
    VrnMdlrStopAllThreads();
    VrnDspGetShellExtensions().LoadGeometryFile = nullptr;
    // Panes first: the views' GL objects go while their context is current.
    ReleaseGraphics();
    if (PaneSet.MainManager != nullptr)
        PaneSet.MainManager->UnInit();
    if (PaneSet.GraphicsManager != nullptr)
        PaneSet.GraphicsManager->UnInit();
    StdoutRedirect.reset();
    StderrRedirect.reset();
    ViewHosts.reset();
    Scripts.reset();
    Trees.reset();
    Hosts.reset();
    SetInput(nullptr);
    VrnDspSetAnimationTimeSource(nullptr);
    // A frame is deleted later than it is closed: by then another frame may
    // have installed its own database, which stays.
    if (VrnDspGetDB() == &Db)
        VrnDspSetDB(nullptr);
    if (VrnDspGetViewFrame() == this)
        VrnDspSetViewFrame(nullptr);
    MainFrame = nullptr;
    VrnDspRequestProcessEnd(ExitStatus);
    delete PaneSet.MainManager;
    delete PaneSet.GraphicsManager;
}

void VrnDspFrameClass::BuildFont()
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    const char *face = VrnDspConfigMain().GUIFontName;
    const bool hasFace = face != nullptr && *face != '\0';
    const bool sizeDiffers = gui.GUIFontPointSize > 0 && gui.GUIFontPointSize != font.GetPointSize();
    if (!hasFace && !sizeDiffers)
        return;
    if (hasFace)
        font.SetFaceName(VrnDspUtf8ToWx(face));
    if (sizeDiffers)
        font.SetPointSize(gui.GUIFontPointSize);
    else
        gui.GUIFontPointSize = font.GetPointSize();
    SetFont(font);
    UserFont = std::make_unique<wxFont>(font);
}

void VrnDspFrameClass::BuildPanes()
{
    // The panel gets the frame's size now: the docks take their sizes from
    // the first layout, which would otherwise see a panel of no size.
    PaneSet.MainPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize(), wxTAB_TRAVERSAL,
                            "panel");
    PaneSet.MainManager = new wxAuiManager(PaneSet.MainPanel, wxAUI_MGR_DEFAULT | wxAUI_MGR_TRANSPARENT_DRAG);

    PaneSet.GraphicsPane = new wxPanel(PaneSet.MainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxNO_BORDER | wxTAB_TRAVERSAL);
    PaneSet.GraphicsManager = new wxAuiManager(PaneSet.GraphicsPane, wxAUI_MGR_DEFAULT);
    PaneSet.MainManager->AddPane(PaneSet.GraphicsPane, FixedPane("Opengl").CenterPane());

    // Never docked; a tiny corner under the panes, shown, because a canvas
    // on a hidden window has no drawable to make its context current on.
    OffscreenHolder = new wxPanel(PaneSet.MainPanel, wxID_ANY, wxPoint(0, 0), wxSize(4, 4),
                                  wxNO_BORDER | wxTAB_TRAVERSAL);
    OffscreenHolder->Lower();

    PaneSet.StatusBar = new VrnDspStatusBarClass(this);
    SetStatusBar(PaneSet.StatusBar);

    const VrnDspConfigMainSettings &main = VrnDspConfigMain();
    const VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    if (main.HierarchyActive) {
        PaneSet.ExplorerNotebook = new VrnDspDragAndDropNotebookClass(
            PaneSet.MainPanel, wxSize(main.TabWinWidth, gui.AppHeight), kNotebookStyle);
        PaneSet.MainManager->AddPane(PaneSet.ExplorerNotebook, wxAuiPaneInfo()
                                                   .Name("Explorer")
                                                   .Caption("Explorer")
                                                   .Right()
                                                   .PinButton(true)
                                                   .MinimizeButton(true)
                                                   .MaximizeButton(true)
                                                   .CloseButton(false)
                                                   .BestSize(main.TabWinWidth, gui.AppHeight)
                                                   .MinSize(main.TabWinWidth / 2, -1));
        Notebooks.push_back(PaneSet.ExplorerNotebook);
        InstallTreePanes();
    }
    PaneSet.ScriptNotebook = new VrnDspDragAndDropNotebookClass(
        PaneSet.MainPanel, wxSize(gui.AppWidth, main.InputWinHeight),
        kNotebookStyle | wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_CLOSE_ON_ALL_TABS);
    BuildOutputNotebook();
    DockNotebook(PaneSet.ScriptNotebook, "Input", wxAUI_DOCK_BOTTOM);
    DockNotebook(PaneSet.OutputNotebook, "Output", wxAUI_DOCK_BOTTOM);
    PaneSet.MainManager->Update();
}

void VrnDspFrameClass::BuildOutputNotebook()
{
    const VrnDspConfigMainSettings &main = VrnDspConfigMain();
    const VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    PaneSet.OutputNotebook = new VrnDspDragAndDropNotebookClass(
        PaneSet.MainPanel, wxSize(gui.AppWidth, main.InputWinHeight), kNotebookStyle);
    const wxSize size(gui.AppWidth, main.OutputWinHeight);
    PaneSet.GeneralOutput = new VrnDspOutputWindowClass(PaneSet.OutputNotebook, kVrnDspGeneralOutputId, size);
    PaneSet.StatusOutput = new VrnDspOutputWindowClass(PaneSet.OutputNotebook, kVrnDspStatusOutputId, size);
    PaneSet.InterpreterOutput = new VrnDspOutputWindowClass(PaneSet.OutputNotebook, kVrnDspInterpreterOutputId, size);
    PaneSet.OutputNotebook->AddPage(PaneSet.GeneralOutput, "General Output");
    PaneSet.OutputNotebook->AddPage(PaneSet.StatusOutput, "Status Output");
    PaneSet.OutputNotebook->AddPage(PaneSet.InterpreterOutput, "Interpreter Output");
    // What the program writes to the standard stream objects lands in the
    // General Output (the C file handles stay where they are).
    StdoutRedirect = std::make_unique<wxStreamToTextRedirector>(PaneSet.GeneralOutput, &std::cout);
    StderrRedirect = std::make_unique<wxStreamToTextRedirector>(PaneSet.GeneralOutput, &std::cerr);
}

void VrnDspFrameClass::DockNotebook(wxAuiNotebook *Notebook, const char *Name, int Direction)
{
    const int configured = Notebook == PaneSet.ScriptNotebook ? VrnDspConfigMain().InputWinHeight
                                                      : VrnDspConfigMain().OutputWinHeight;
    // A pane configured without a height would show its caption only.
    const int height = configured > 0 ? configured : kDefaultPaneHeight;
    PaneSet.MainManager->AddPane(Notebook, wxAuiPaneInfo()
                                       .Name(Name)
                                       .Caption(Name)
                                       .Direction(Direction)
                                       .CloseButton(false)
                                       .PinButton(true)
                                       .MinimizeButton(true)
                                       .MaximizeButton(true)
                                       .BestSize(-1, height));
    Notebook->Show();
}

void VrnDspFrameClass::AddMenuTabPane(wxWindow *MenuTab)
{
    if (MenuTab == nullptr || PaneSet.MainManager == nullptr)
        return;
    PaneSet.MainManager->AddPane(MenuTab, FixedPane("Menu").Caption("Menu").Top());
    MenuTab->Show();
    PaneSet.MainManager->Update();
    Refresh(true);
}

gr::OglWindow *VrnDspFrameClass::AddViewWindow()
{
    gr::OglWindow *view = AddOglWindow();
    if (view == nullptr)
        return nullptr;
    SetWindowSetup(std::min(static_cast<int>(Views().size()), 4));
    LayoutOglWindows();
    return view;
}

void VrnDspFrameClass::OnFirstViewPaint(wxPaintEvent &Event)
{
    Event.Skip(); // the view draws itself; this only learns when it did
    auto *view = dynamic_cast<wxWindow *>(Event.GetEventObject());
    if (view != nullptr)
        view->Unbind(wxEVT_PAINT, &VrnDspFrameClass::OnFirstViewPaint, this);
    if (FirstFrameReported)
        return;
    FirstFrameReported = true;
    CallAfter([this] {
        if (OnFirstFrameDrawn)
            OnFirstFrameDrawn();
    });
}

void VrnDspFrameClass::CloseFrame()
{
    Close(false);
}

void VrnDspFrameClass::SelectOutputPage(int Page)
{
    if (PaneSet.OutputNotebook != nullptr && Page >= 0 &&
        Page < static_cast<int>(PaneSet.OutputNotebook->GetPageCount()))
        PaneSet.OutputNotebook->SetSelection(static_cast<size_t>(Page));
}

VrnDspFramePanes VrnDspFrameClass::Panes() const
{
    return PaneSet;
}

void VrnDspFrameClass::LeaveFullView()
{
    if (FullViewMode)
        SetFullScreenWindow(false);
}

bool VrnDspFrameClass::AnimationPlaying(double *Start, double *End)
{
    return Anim->Playing(Start, End);
}

void VrnDspFrameClass::OnClose(wxCloseEvent &Event)
{
    // Asked while a function's call yields: closed once the call has ended.
    if (CallYieldDepth > 0 && Event.CanVeto()) {
        CloseAfterCall = true;
        Event.Veto();
        return;
    }
    // The running script's frames are on the stack below this handler: it is
    // stopped first and the frame closes once it has ended.
    if (VornScriptRunning()) {
        VornInterpRequestStop();
        CloseAfterScript = true;
        if (Event.CanVeto())
            Event.Veto();
        return;
    }
    // Unsaved scenes and scripts are asked about first; "Cancel" keeps the
    // program as it was.
    if (Event.CanVeto() && !VrnDspAskAboutUnsavedWork(this, Scripts.get())) {
        Event.Veto();
        return;
    }
    LeaveFullView();
    if (Anim->AnimationState() != nullptr)
        Anim->EndAnimation();
    // A script whose save the user asked for but did not finish (the file
    // dialog cancelled) keeps the program open when the close may be refused.
    if (Scripts && !Scripts->CloseAllScripts() && Event.CanVeto()) {
        Event.Veto();
        return;
    }
    // Skipped: the toolkit's default handling destroys the frame, which ends
    // the process.
    Event.Skip();
}

void VrnDspFrameClass::AddIdleFunction(void (*Callback)(void *UserData), void *UserData)
{
    IdleFunctions.push_back({Callback, UserData});
}

void VrnDspFrameClass::RemoveIdleFunction(void (*Callback)(void *UserData), void *UserData)
{
    std::erase_if(IdleFunctions, [&](const VrnDspIdleCallbackStruct &Entry) {
        return Entry.Callback == Callback && Entry.UserData == UserData;
    });
}

void VrnDspFrameClass::ShowScriptStopping()
{
    SetStatusMessage(kScriptStoppingText, 0);
    ScriptStopping = true;
}

void VrnDspFrameClass::OnIdle(wxIdleEvent &Event)
{
    // Work done outside a script (a file read, a menu's operation) may have
    // left records beyond the pool's bound: given back once the program
    // rests. Without such records this is one load.
    if (!VornScriptRunning())
        VornRecordPoolTrim();
    // The draw skipped while a script ran (its views show the end state).
    if (DrawOwed && !VornScriptRunning())
        DrawAll();
    // The stop asked for has happened: its note leaves the status bar.
    if (ScriptStopping && !VornScriptRunning()) {
        ScriptStopping = false;
        if (PaneSet.StatusBar != nullptr && PaneSet.StatusBar->GetStatusText(0) == kScriptStoppingText)
            SetStatusMessage("", 0);
    }
    if (CloseAfterScript && !VornScriptRunning()) {
        CloseAfterScript = false;
        Close(false);
        return;
    }
    if (CloseAfterCall && CallYieldDepth == 0) {
        CloseAfterCall = false;
        Close(false);
        return;
    }
    // A copy: a callback may register or remove idle functions.
    const std::vector<VrnDspIdleCallbackStruct> functions = IdleFunctions;
    for (const VrnDspIdleCallbackStruct &entry : functions)
        if (entry.Callback != nullptr)
            entry.Callback(entry.UserData);
    // Those plug-ins registered through the host.
    const bool pluginFunctions = VrnMdlrRunIdleFunctions();
    if (functions.empty() && !pluginFunctions)
        return;
    VornSleep(1);
    Event.RequestMore();
}

void VrnDspFrameClass::OnSize(wxSizeEvent &Event)
{
    LeaveFullView();
    if (PaneSet.StatusBar != nullptr && Event.GetSize().GetWidth() == VrnDspGuiConfig().AppWidth)
        PaneSet.StatusBar->ResetFieldWidths();
    Event.Skip();
}

void VrnDspFrameClass::OnPaint(wxPaintEvent &Event)
{
    Event.Skip();
}

void VrnDspFrameClass::OnMouseEvent(wxMouseEvent &Event)
{
    Event.Skip();
}

void VrnDspFrameClass::OnNotebookAllowDnD(wxAuiNotebookEvent &Event)
{
    auto *source = dynamic_cast<wxAuiNotebook *>(Event.GetEventObject());
    if (source == nullptr)
        return;
    const bool lastPage = source->GetPageCount() <= 1;
    if (lastPage && (source == PaneSet.ScriptNotebook || source == PaneSet.OutputNotebook)) {
        Event.Veto();
        return;
    }
    Event.Allow();
    if (lastPage && PaneSet.MainManager != nullptr) {
        PaneSet.MainManager->DetachPane(source);
        PaneSet.MainManager->Update();
        source->Hide();
    }
}

void VrnDspFrameClass::OnGenericEvent(wxKelmoGenericEventClass &Event)
{
    // Taken from the loop's queue: the active view dispatches it now.
    // Without a view it cannot be dispatched, and the record (the program's
    // since it was pushed) goes.
    if (gr::OglWindow *view = FindOglWindow(true))
        view->ProcessWindowEvent(Event);
    else
        delete static_cast<VrnMdlrGenericEventStruct *>(Event.Record());
}
