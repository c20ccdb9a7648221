/*
 * Gives the other layers of the program their access to the main frame. Each adapter implements a
 * host interface and forwards its calls to the frame or to the scene database, script pages and
 * panels reached through it. VrnDspFrameHostsClass keeps the adapters together in one heap block;
 * its constructor registers their addresses with the layers and its destructor sets these back to
 * null before the block is freed. The adapters hold plain references, so the frame has to outlive
 * them.
 */
#include "VrnDspFrameHosts.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "OglWindow.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspDialogsHost.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspFramePanelHosts.h"
#include "VrnDspFrameServices.h"
#include "VrnDspLogWx.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspTestMode.h"
#include "VrnDspTestScriptPlayer.h"
#include "VrnDspUtf8.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgetsHost.h"
#include "VrnDspWxDlgBindInfo.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnInterpHost.h"
#include "VrnDspMdlrDialogs.h"
#include "VrnMdlrEdit.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrMessages.h"
#include "VrnMdlrProgramHooks.h"
#include "VrnMdlrResults.h"
#include "VrnMdlrSceneQueries.h"
#include "VrnMdlrSpatialCursors.h"

namespace
{

// The log and the configuration's frame operations.
class FrameServices : public VrnDspFrameServices
{
  public:
    explicit FrameServices(VrnDspFrameClass &Owner) : Frame(Owner) {}

    void PrintToOutput(const char *Text, const KelmoLogColour &Colour, int Level) override
    {
        Frame.PrintToOutput(Text, KelmoLogToWxColour(Colour), Level);
    }
    void CloseFrame() override { Frame.CloseFrame(); }
    // Returns the layout in the form that LoadPerspective reads back, or empty text while there is
    // no main manager.
    std::string GetMainLayout() override
    {
        return Frame.Panes().MainManager != nullptr
                   ? Frame.Panes().MainManager->SavePerspective().utf8_string()
                   : std::string();
    }
    std::string GetCurrentWindowSetupName() override
    {
        return VrnDspWideToUtf8(Frame.GetCurrentWindowSetup());
    }

    // Changes the named colour in the database's default window properties and in the open views
    // alike, so the two do not drift apart. A member that is unknown or not a colour fails the
    // cast and is skipped. Alpha keeps its value. Red, Green and Blue are expected in 0 to 255;
    // the cast wraps others, so 256 becomes 0.
    void SetWindowDisplayColour(const char *Name, int Red, int Green, int Blue) override
    {
        const auto apply = [&](VrnDspOglWindowPropsClass &Props) {
            if (auto *colour = dynamic_cast<VrnDspAnimatableRGBAClass *>(Props.FindMember(Name)))
                colour->SetColour(static_cast<unsigned char>(Red), static_cast<unsigned char>(Green),
                                  static_cast<unsigned char>(Blue), colour->Alpha);
        };
        apply(Frame.Database().DefaultWindowProps);
        for (gr::OglWindow *view : Frame.Views())
            apply(view->Props());
    }
    // Works as SetWindowDisplayColour does, for real members. An integer member fails the cast and
    // stays unchanged, whereas SetObjectDefaultReal converts for it.
    void SetWindowDisplayReal(const char *Name, double Value) override
    {
        const auto apply = [&](VrnDspOglWindowPropsClass &Props) {
            if (auto *real = dynamic_cast<VrnDspAnimatableRealClass *>(Props.FindMember(Name)))
                real->Value = Value;
        };
        apply(Frame.Database().DefaultWindowProps);
        for (gr::OglWindow *view : Frame.Views())
            apply(view->Props());
    }
    // The object defaults live in the active scene's OglProps, so they exist exactly when a scene
    // is active.
    bool HasActiveSceneObjectDefaults() override
    {
        return Frame.Database().GetActiveScene() != nullptr;
    }
    // Edits the defaults of the active scene; without a scene the member stays null, both casts
    // fail and nothing happens.
    void SetObjectDefaultReal(const char *Name, double Value) override
    {
        VrnDspDbObjectSceneClass *scene = Frame.Database().GetActiveScene();
        VrnDspAnimatableObjectClass *member =
            scene != nullptr ? scene->OglProps.Edit().FindMember(Name) : nullptr;
        // One setter serves real and integer members. For an integer the fraction is cut off
        // towards zero: 2.9 is stored as 2 and -2.9 as -2.
        if (auto *real = dynamic_cast<VrnDspAnimatableRealClass *>(member))
            real->Value = Value;
        else if (auto *integer = dynamic_cast<VrnDspAnimatableIntegerBase *>(member))
            integer->Value = static_cast<int32_t>(Value);
    }
    void SetObjectDefaultBool(const char *Name, bool Value) override
    {
        VrnDspDbObjectSceneClass *scene = Frame.Database().GetActiveScene();
        if (scene == nullptr)
            return;
        // A name that is unknown or belongs to another type of member is ignored.
        if (auto *flag = dynamic_cast<VrnDspAnimatableBoolClass *>(scene->OglProps.Edit().FindMember(Name)))
            flag->Value = Value ? 1 : 0;
    }
    void SetGeometryPickMask(int Mask) override
    {
        Frame.Database().ConfigPanelSettings.SelectableGeometryKinds = Mask;
    }
    void SetAnimationTime(double Time) override { Frame.Animation().SetAnimationTime(Time); }

  private:
    VrnDspFrameClass &Frame;
};

// What the bindings, menus and help pages ask of the frame.
class BindingsFrame : public VrnDspBindingsFrame
{
  public:
    // Besides the frame it needs the hosts object, whose HelpWindows map outlasts a single
    // ShowHtmlPage call.
    BindingsFrame(VrnDspFrameClass &Owner, VrnDspFrameHostsClass &Hosts)
        : Frame(Owner), Windows(Hosts)
    {
    }

    void SetStatusText(const std::string &Text, int Field) override
    {
        Frame.SetStatusMessage(Text, Field);
    }
    void RestoreNormalCursor() override { Frame.SetCursor(wxCursor(wxCURSOR_ARROW)); }
    void AddRecentlyUsedIcon(int Id) override { Frame.ToolBars().AddRecentlyUsedIcon(Id); }
    void SetMenuComboItems(int Id, const std::vector<std::wstring> &Items) override
    {
        Frame.SetMenuComboItems(Id, Items);
    }
    void LoadPerspective(const std::string &Layout, bool Update) override
    {
        if (Frame.Panes().MainManager != nullptr)
            Frame.Panes().MainManager->LoadPerspective(VrnDspUtf8ToWx(Layout.c_str()), Update);
    }
    // With Reuse, one window is kept per Key: a second call with the same key puts the new text
    // into that window and raises it, while its Title, Width and Height are not applied. Without
    // Reuse a new window is made on each call and is not entered in the map.
    void ShowHtmlPage(const std::string &Key, const std::string &Title, const std::string &Html,
                      int Width, int Height, bool Reuse) override
    {
        VrnDspWxDlgBindInfoClass *window = nullptr;
        auto kept = Windows.HelpWindows.find(Key);
        if (Reuse && kept != Windows.HelpWindows.end())
            window = kept->second;
        // Reached with null when Reuse is off, the key is new, or the kept entry is itself null;
        // in the last case the new window replaces the entry.
        if (window == nullptr) {
            window = new VrnDspWxDlgBindInfoClass(Title.c_str(), Width, Height);
            if (Reuse)
                Windows.HelpWindows[Key] = window;
        }
        window->Page.SetText(Html);
        window->ShowPage();
        window->Show();
        window->Raise();
    }

  private:
    VrnDspFrameClass &Frame;
    VrnDspFrameHostsClass &Windows;
};

// Lets dialogs use the frame as their parent window and ask for a redraw without knowing the
// frame's class.
class DialogsHost : public VrnDspDialogsHost
{
  public:
    explicit DialogsHost(VrnDspFrameClass &Owner) : Frame(Owner) {}
    wxWindow *GetMainFrame() override { return &Frame; }
    void RefreshAll() override { Frame.RefreshAll(); }

  private:
    VrnDspFrameClass &Frame;
};

class WidgetsHost : public VrnDspWidgetsHost
{
  public:
    explicit WidgetsHost(VrnDspFrameClass &Owner) : Frame(Owner) {}
    wxWindow *GetCurrentPanel() override { return Frame.GetCurrentPanel(); }
    void ShowPanelHelp(const wxString &Title, const wxString &HelpText) override
    {
        VrnDspShowPanelHelp(Frame, Title, HelpText);
    }
    void OnComboPopupEdit(int PopupId, int MenuId) override
    {
        Frame.OnComboPopupEdit(PopupId, MenuId);
    }
    // Blocks until the user answers and returns the dialog's modal result unchanged, so the caller
    // compares it with the button ids.
    int ShowConfirmDialog(wxWindow *Parent, const wxString &Line1, const wxString &Line2,
                          const wxString &Line3, bool YesNo) override
    {
        VrnDspWxDlgConfirmClass dialog(Parent, Line1, Line2, Line3, YesNo);
        return dialog.ShowModal();
    }

  private:
    VrnDspFrameClass &Frame;
};

// Lets the scene database and its objects reach the views, status line and panels. Where the
// script host or the transform panel is absent, the call does nothing.
class SceneFrameHooks : public VrnDspSceneFrameHooks
{
  public:
    explicit SceneFrameHooks(VrnDspFrameClass &Owner) : Frame(Owner) {}
    void RefreshAllViews() override { Frame.RefreshAll(); }
    void SetAxesShown(bool Shown) override { Frame.PropertyPanels().AxesShown(Shown); }
    void StatusMessage(const char *Text) override
    {
        // Null becomes empty text here, so callers can clear the status line with it.
        Frame.SetStatusMessage(Text != nullptr ? Text : "", 0);
    }
    bool RedrawSuspended() override { return Frame.RedrawSuspended(); }
    void RecordObjectMatrix(VrnDspDbObjectClass *Object) override
    {
        if (Frame.ScriptsHost())
            Frame.ScriptsHost()->Pages().RecordObjectMatrixInScript(Object);
    }
    void SetRedrawSuspended(bool Suspended) override { Frame.SetRedrawSuspended(Suspended); }
    void RefreshTransformPanel() override
    {
        if (VrnDspPanelPreciseTransformClass *panel = Frame.TransformPanel())
            panel->UpdateFromObjects(nullptr);
    }
    // The switch of the active scene: the database's (which marks the tree)
    // and the views.
    void MakeActiveScene(VrnDspDbObjectClass *Scene) override
    {
        // Null or an object that is not a scene fails the cast, and then neither the database nor
        // the views change.
        if (auto *scene = dynamic_cast<VrnDspDbObjectSceneClass *>(Scene)) {
            Frame.Database().SetActiveScene(scene);
            Frame.RefreshAll();
        }
    }
    // Returns false without touching the outputs when no view is found. Props may be null if the
    // caller wants just the matrix; otherwise it receives a pointer to the view's own properties,
    // not a copy, so changes through it act on the view and it must not be kept beyond the view's
    // life.
    bool ActiveView(VornHmgnMatType ViewMatrix, VrnDspOglWindowPropsClass **Props) override
    {
        gr::OglWindow *view = Frame.FindOglWindow(true);
        if (view == nullptr)
            return false;
        double matrix[16];
        view->GetViewMatrixD(matrix);
        // Transposes the window's column-by-column array into the kernel's row and column
        // indexing. Element 1 goes to [1][0], and element 12, where GL keeps the x translation,
        // goes to [0][3].
        for (int i = 0; i < 16; i++)
            ViewMatrix[i % 4][i / 4] = matrix[i];
        if (Props != nullptr)
            *Props = &view->Props();
        return true;
    }

  private:
    VrnDspFrameClass &Frame;
};

// Serves modelling function calls: cursor, event handling, script recording and function panels
// while a call runs.
class CallHost : public VrnMdlrCallHost
{
  public:
    explicit CallHost(VrnDspFrameClass &Owner) : Frame(Owner) {}
    void SetBusyCursor(bool Busy) override
    {
        // Sets the frame's cursor directly and does not count calls: a single false brings back
        // the arrow, however many times true was passed before.
        Frame.SetCursor(wxCursor(Busy ? wxCURSOR_WAIT : wxCURSOR_ARROW));
    }
    // Paints, timers and the like run; user input waits in the toolkit's
    // queue until the call has returned. Not a safe yield: that disables
    // every window, and the toolkit drops for good a close request that
    // reaches the disabled frame (the program then did not quit).
    void YieldIfNeeded() override
    {
        wxEventLoopBase *loop = wxEventLoopBase::GetActive();
        // No yield takes place while the frame is dispatching input, when no event loop is
        // running, or inside another yield, so calls do not nest event handling.
        if (Frame.DispatchingInput() || loop == nullptr || loop->IsYielding())
            return;
        // The two calls bracket the yield, so the frame can tell events handled inside a running
        // call from ordinary ones.
        Frame.BeginCallYield();
        loop->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
        Frame.EndCallYield();
    }
    void RefreshAll() override { Frame.RefreshAll(); }
    void PrepareAnimationPlay(VrnDspDbObjectClass *Object) override
    {
        Frame.Animation().PrepareAnimationPlay(Object);
    }
    void RecordMdlrFuncInScript(int FuncId, VrnMdlrFuncInfoStruct *FI, int MenuWidgetKind) override
    {
        // Recording needs the script host; without one the function still runs and is just not
        // recorded.
        if (Frame.ScriptsHost())
            Frame.ScriptsHost()->RecordMdlrFuncInScript(FuncId, FI, MenuWidgetKind);
    }
    bool OpenFuncPanel(int FuncId, const VrnMdlrPanelNestStruct *Nest, const char *ResultName,
                       VrnMdlrFuncInfoStruct *FI, bool KeepOtherPanels, bool NoButtons) override
    {
        return VrnDspFrameOpenFuncPanel(Frame, FuncId, Nest, ResultName, FI,
                                        KeepOtherPanels, NoButtons);
    }
    void AddRecentlyUsedIcon(int FuncId) override { Frame.ToolBars().AddRecentlyUsedIcon(FuncId); }
    void SetLastFunction(int FuncId) override { Frame.SetLastFunctionId(FuncId); }

  private:
    VrnDspFrameClass &Frame;
};

// Serves the script interpreter: output, prompts, event handling while a script runs, and the
// names and objects that scripts share with the scene database.
class InterpHost : public VrnInterpHost
{
  public:
    explicit InterpHost(VrnDspFrameClass &Owner) : Frame(Owner) {}
    void Output(int Level, const std::string &Text) override
    {
        KelmoLogPrintMsg(Text.c_str(), Level);
    }
    bool HasFrame() const override { return true; }
    void StatusMessage(const std::string &Text) override { Frame.SetStatusMessage(Text, 0); }
    void ShowMessageBox(const std::string &Title, const std::string &Text) override
    {
        // A modal box would stop an unattended test until someone closed it, so the prompt goes to
        // the test log instead.
        if (VrnDspTestMode::IsOn()) {
            VrnDspTestMode::LogPrompt(Title, Text);
            return;
        }
        wxMessageBox(VrnDspUtf8ToWx(Text.c_str()), VrnDspUtf8ToWx(Title.c_str()),
                     wxOK | wxICON_ERROR, &Frame);
    }
    bool ConsoleEcho() const override { return KelmoLogGetEcho() != 0; }
    // Paints, the pointer and the stop key are served while a script runs;
    // the interpreter refuses scripts started meanwhile and the frame defers
    // its close.
    void KeepAnswering() override
    {
        // Unlike the yield of CallHost, this one lets user input through, which the stop key
        // depends on. The argument true makes a call from inside another yield return quietly
        // instead of raising an error.
        if (wxTheApp != nullptr)
            wxTheApp->Yield(true);
    }
    int StartupStage() const override { return Frame.GetStartupState(); }
    bool InsertObjsToDB() const override
    {
        return Frame.Database().ConfigPanelSettings.InterpInsertOnAssign != 0;
    }
    // Ids come from the scene database's counter, so a script variable's
    // object never collides with an object the GUI made.
    int NameId(const std::string &Name) const override
    {
        const int64_t id = VrnDspDbGetNameId(Name.c_str());
        // Narrows the 64-bit id without wrapping. Any negative id becomes -1, and one above
        // INT_MAX is held there: 3000000000 gives 2147483647, where a plain cast would give a
        // negative number that looks like a missing name.
        return id < 0 ? -1 : static_cast<int>(std::min<int64_t>(id, INT_MAX));
    }
    std::string MakeUniqueName(const std::string &Name) override
    {
        return VrnDspDbMakeUniqueName(Name.c_str(), -1, false);
    }
    void InsertResultObject(VPObjectStruct *Obj) override
    {
        // Decides who owns Obj afterwards. It is freed only if the insertion gave no database
        // object and none refers to it already; in the second case the insertion may return null
        // although the object is still in use, and freeing it would leave the database with a
        // dangling pointer.
        if (VrnMdlrInsertResultObject(Obj, kVrnMdlrScriptAssignmentId, false, nullptr) == nullptr &&
            VrnDspDbObjectOf(Obj) == nullptr)
            VPFreeObject(Obj);
    }
    void ReplaceInScript(const std::string &OldName, const std::string &NewName) override
    {
        // Without a script host there is no script text to change, and the renaming is skipped
        // here.
        if (Frame.ScriptsHost())
            Frame.ScriptsHost()->Pages().ReplaceInScript(OldName, NewName);
    }
    void UpdateObjParams(VPObjectStruct *Obj, const VPObjectStruct *List,
                         const std::string &FuncId) override
    {
        VrnMdlrUpdateObjParams(Obj, List, FuncId.c_str());
    }
    // Texts of a plug-in's interpreter go to the plug-in.
    const VrnInterpRegistryEntry *FindInterpreter(int Kind) const override
    {
        return VrnMdlrFindInterpreter(Kind);
    }

  private:
    VrnDspFrameClass &Frame;
};

} // namespace

// Holds the adapters by value, so one allocation creates them and one release ends them. Defined
// here, it keeps their types out of the header.
struct VrnDspFrameHostsClass::Adapters {
    // Hosts is still under construction at this point. BindingsFrame merely stores the reference
    // and reads HelpWindows later, and a new adapter must likewise not use Hosts in its
    // constructor.
    Adapters(VrnDspFrameClass &Frame, VrnDspFrameHostsClass &Hosts)
        : Services(Frame), Bindings(Frame, Hosts), Dialogs(Frame), Widgets(Frame), Scene(Frame),
          Calls(Frame), Interp(Frame), PluginDialogs(&Frame), Dispatch(Frame)
    {
    }
    FrameServices Services;
    BindingsFrame Bindings;
    DialogsHost Dialogs;
    WidgetsHost Widgets;
    SceneFrameHooks Scene;
    CallHost Calls;
    InterpHost Interp;
    VrnDspMdlrDialogs PluginDialogs;
    VrnMdlrSpatialCursorsClass SpatialCursors;
    VrnDspFrameDispatchHost Dispatch;
};

// The adapters are complete before the first address is registered, so a layer that calls back at
// once finds a working host. They stay at the same heap address until the destructor, which the
// registered pointers rely on.
VrnDspFrameHostsClass::VrnDspFrameHostsClass(VrnDspFrameClass &Frame)
    : Installed(std::make_unique<Adapters>(Frame, *this))
{
    VrnDspSetFrameServices(&Installed->Services);
    VrnDspSetBindingsFrame(&Installed->Bindings);
    VrnDspSetDialogsHost(&Installed->Dialogs);
    VrnDspSetWidgetsHost(&Installed->Widgets);
    VrnDspSetFrameHooks(&Installed->Scene);
    VrnMdlrSetCallHost(&Installed->Calls);
    VrnInterpSetHost(&Installed->Interp);
    // Re-evaluation of created objects and script calls of modelling
    // functions reach the host through these.
    VrnMdlrInstallProgramHooks();
    // This pointer leads into the frame itself and not into the adapters, so it too has to be
    // withdrawn while the frame is alive.
    VrnMdlrSetSystemProps(&Frame.SystemProperties());
    VrnMdlrSetDialogHost(&Installed->PluginDialogs);
    VrnMdlrSetSpatialCursorHost(&Installed->SpatialCursors);
    VrnDspSetDispatchHost(&Installed->Dispatch);
    VrnDspInstallTestScriptPlayer(Frame);
}

// Undoes the constructor, nearly in reverse order. The body runs before the Installed member is
// destroyed, so no layer is left with a pointer to a dead adapter. An adapter added to the
// constructor needs its matching reset here.
VrnDspFrameHostsClass::~VrnDspFrameHostsClass()
{
    VrnMdlrSetSpatialCursorHost(nullptr);
    VrnDspRemoveTestScriptPlayer();
    VrnDspSetDispatchHost(nullptr);
    VrnMdlrSetDialogHost(nullptr);
    VrnMdlrSetSystemProps(nullptr);
    // The hooks lead to the interpreter and call hosts, so they are removed before those two are
    // set to null.
    VrnMdlrRemoveProgramHooks();
    VrnInterpSetHost(nullptr);
    VrnMdlrSetCallHost(nullptr);
    VrnDspSetFrameHooks(nullptr);
    VrnDspSetWidgetsHost(nullptr);
    VrnDspSetDialogsHost(nullptr);
    VrnDspSetBindingsFrame(nullptr);
    // Withdrawn last, so output sent through PrintToOutput can still reach the frame while the
    // other hosts are taken down.
    VrnDspSetFrameServices(nullptr);
}
