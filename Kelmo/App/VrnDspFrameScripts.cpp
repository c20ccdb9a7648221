/*
 * Joins the script pages to the frame through three small adapter objects: one answers what the
 * pages ask of the frame, one passes database edits on to pages and panels, and one serves the
 * notebooks' tabs. The constructor builds them in order of dependence and registers them as plain
 * pointers; the destructor takes these registrations back before the objects go. InstallCommands
 * is a separate step that ties menu commands to the pages. Before an exit,
 * VrnDspAskAboutUnsavedWork settles the scene first and the scripts second without closing a page,
 * while CloseAllScripts does the closing. Finished modelling calls enter through
 * RecordMdlrFuncInScript, which hands their script text to the pages.
 */
#include "VrnDspFrameScripts.h"
#include "VrnDspANOglWindow.h"

#include <wx/aui/auibook.h>
#include <wx/utils.h>

#include "VrnDspCommandTable.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspDragAndDropNotebook.h"
#include "VrnDspFrame.h"
#include "VrnDspLog.h"
#include "VrnDspOutputWindow.h"
#include "VrnDspShellExtensions.h"
#include "VrnDspTreeHooks.h"
#include "VrnDspFileCommands.h"
#include "VrnDspFrameFileCommands.h"
#include "VrnDspUnsavedWork.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnMdlrMessages.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrScriptGen.h"
#include "misc.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

constexpr const char *kDefaultTestScripts = "Kelmo/Scripts/test.vrn";

// The name a recorded call assigns: the identifier before its " = ", empty
// for a call that assigns nothing (a menu control's call).
std::string AssignedName(const std::string &Code)
{
    // The first " = " decides, so "a = F(1)" gives "a". In F("x = y") the match lies inside the
    // argument, and the text before it, F("x, is turned down below because it holds a bracket.
    const size_t equals = Code.find(" = ");
    if (equals == std::string::npos)
        return std::string();
    const std::string name = Code.substr(0, equals);
    return name.find_first_of(" (") == std::string::npos ? name : std::string();
}

} // namespace

// The way from the script pages back into the frame: each request is passed straight on, so the
// pages need not know the frame class.
class VrnDspFrameScriptsClass::PagesHost : public VrnDspScriptPagesHost
{
  public:
    explicit PagesHost(VrnDspFrameClass &Owner) : Frame(Owner) {}
    VrnDspDbObjectSceneClass *NewScene(const std::string &Name) override
    {
        // The scene gets the default cameras and lights and goes to the first place of the list
        // (-1). The last false keeps CreateScene from opening a script page itself, as the request
        // already comes from the script pages.
        return Frame.CreateScene(true, Name.c_str(), -1, false);
    }
    void ActivateScene(VrnDspDbObjectSceneClass *Scene) override { Frame.SetActiveScene(Scene); }
    // Calls do not nest: the first SetBusy(false) brings the arrow back, however many
    // SetBusy(true) came before it.
    void SetBusy(bool Busy) override { Frame.SetCursor(wxCursor(Busy ? wxCURSOR_WAIT : wxCURSOR_ARROW)); }
    void RefreshAll() override { Frame.RefreshAll(); }
    void HighlightObject(VrnDspDbObjectClass *Object) override
    {
        Frame.HighlightInActiveWindow(Object, 1);
    }
    // The frame keeps ownership; the pages get a plain pointer that may be null.
    VrnDspFileDropHost *FileDrops() override { return Frame.FileDrops.get(); }
    // Plug-ins name extensions with or without their ".".
    std::vector<VrnDspScriptInterpreter> Interpreters() const override
    {
        std::vector<VrnDspScriptInterpreter> registered;
        for (const VrnDspInterpreterStruct &entry : VrnMdlrInterpreters()) {
            // Null texts become empty strings, since a std::string must not be built from null.
            // "py" turns into ".py", ".py" stays as it is, and an empty extension gets no dot.
            std::string extension = entry.Extension != nullptr ? entry.Extension : "";
            if (!extension.empty() && extension[0] != '.')
                extension.insert(0, ".");
            registered.push_back({entry.Id, entry.Name != nullptr ? entry.Name : "", extension});
        }
        return registered;
    }

  private:
    VrnDspFrameClass &Frame;
};

// The database's editing hooks: the tree windows' part, the script pages and
// the frame's panels and animation windows.
class VrnDspFrameScriptsClass::EditingHooks : public VrnDspTreeEditingHooks
{
  public:
    EditingHooks(VrnDspFrameClass &OwnerFrame, VrnDspScriptPagesClass &Owner)
        : Frame(OwnerFrame), Pages(Owner)
    {
    }
    // A frame going away takes its panes and panels with it.
    void CloseObjectPanels(const char *Name) override
    {
        if (Name != nullptr && !Frame.IsBeingDeleted())
            Frame.CloseObjectPanelsNamed(Name);
    }
    // The manager may show the object going away.
    void CloseAnimationManager() override
    {
        if (!Frame.IsBeingDeleted())
            Frame.Animation().CloseAnimManager();
    }
    void StopAnimation() override
    {
        if (!Frame.IsBeingDeleted())
            Frame.Animation().StopAnimation();
    }
    void CloseScript(const char *Title) override
    {
        // The title is the only link between a scene and its page, so a title without a page does
        // nothing.
        if (Title != nullptr)
            if (VrnDspWxTextEditWindowClass *window = Pages.FindNotebookPage(Title))
                Pages.CloseNotebookPage(window);
    }
    void RenameScriptPage(const char *OldTitle, const char *NewTitle) override
    {
        if (OldTitle != nullptr && NewTitle != nullptr)
            Pages.RenameNotebookPage(OldTitle, NewTitle);
    }
    void ReplaceInScript(const char *OldName, const char *NewName) override
    {
        if (OldName != nullptr && NewName != nullptr)
            Pages.ReplaceInScript(OldName, NewName);
    }
    void ColourNameInScript(const char *Name, int ColourKind) override
    {
        if (Name != nullptr)
            Pages.ColourNameInScript(Name, ColourKind);
    }
    void RemoveTransformFromScript(const char *Name) override
    {
        if (Name != nullptr)
            Pages.RemoveObjectTransformFromScript(Name);
    }

    // The Ant Nest's components follow the objects they made.
    void RemoveAntNestObject(const char *Name) override
    {
        // The canvas is asked for at each call and not kept, because it may not exist at the time
        // of an edit.
        if (VrnDspANOglWindowClass *canvas = VrnDspANGetCanvas(); canvas && Name && !Frame.IsBeingDeleted())
            canvas->RemoveObjectComponents(Name);
    }
    void RenameAntNestObject(const char *OldName, const char *NewName) override
    {
        if (VrnDspANOglWindowClass *canvas = VrnDspANGetCanvas(); canvas && OldName && NewName)
            canvas->RenameObject(OldName, NewName);
    }
    void ShiftAntNestIds(int64_t Offset) override
    {
        if (VrnDspANOglWindowClass *canvas = VrnDspANGetCanvas())
            canvas->OffsetInstanceNumbers(Offset);
    }

  private:
    VrnDspFrameClass &Frame;
    // Not owned. The owner declares its pages before these hooks, so the pages are destroyed after
    // them and the reference stays valid.
    VrnDspScriptPagesClass &Pages;
};

// Lets a notebook tell script pages from output pages and act on them without knowing either
// class; the script and the output notebook share one instance.
class VrnDspFrameScriptsClass::NotebookHost : public VrnDspNotebookHost
{
  public:
    NotebookHost(VrnDspFrameClass &Owner, VrnDspScriptPagesClass &ScriptPages)
        : Frame(Owner), Pages(ScriptPages)
    {
    }
    bool IsOutputPage(wxWindow *Page) override
    {
        // The cast also gives null for a null page, which then counts as no output page.
        return dynamic_cast<VrnDspOutputWindowClass *>(Page) != nullptr;
    }
    void MarkOutputSaved(wxWindow *Page) override
    {
        if (auto *output = dynamic_cast<VrnDspOutputWindowClass *>(Page))
            output->SetUnread(false);
    }
    bool IsScriptPage(wxWindow *Page) override { return Pages.IsScriptPage(Page); }
    void CloseScriptPage(wxWindow *Page) override
    {
        if (auto *window = dynamic_cast<VrnDspWxTextEditWindowClass *>(Page))
            window->CloseWindow();
    }
    void ActivateScene(VrnDspDbObjectSceneClass *Scene) override { Frame.SetActiveScene(Scene); }

  private:
    VrnDspFrameClass &Frame;
    VrnDspScriptPagesClass &Pages;
};

// The initialisers run in the order the header declares the members: the pages need Host, and the
// two later adapters need the pages. Reordering the members would hand out references to objects
// not yet built.
VrnDspFrameScriptsClass::VrnDspFrameScriptsClass(VrnDspFrameClass &Owner)
    : Frame(Owner), Host(std::make_unique<PagesHost>(Owner)),
      ScriptPages(std::make_unique<VrnDspScriptPagesClass>(Owner.Panes().ScriptNotebook, *Host)),
      Editing(std::make_unique<EditingHooks>(Owner, *ScriptPages)),
      Notebook(std::make_unique<NotebookHost>(Owner, *ScriptPages))
{
    // Read before the new hooks go in; afterwards the getter would return these hooks and the
    // earlier ones could not be put back.
    PreviousEditing = &VrnDspGetEditingHooks();
    VrnDspSetEditingHooks(Editing.get());
    // The output notebook shares the host: its pages lose their unread mark
    // when selected.
    for (wxAuiNotebook *notebook : {Owner.Panes().ScriptNotebook, Owner.Panes().OutputNotebook})
        if (auto *book = dynamic_cast<VrnDspDragAndDropNotebookClass *>(notebook))
            book->SetHost(Notebook.get());
    // The function holds this object's address, so the destructor has to clear it.
    VrnDspGetShellExtensions().LoadScriptFile = [this](const char *File, bool Run) {
        return File != nullptr && ScriptPages->LoadScriptFile(File, Run);
    };
}

// The registrations are undone here in the body because the members are still alive at this point
// and are destroyed only after it.
VrnDspFrameScriptsClass::~VrnDspFrameScriptsClass()
{
    VrnDspGetShellExtensions().LoadScriptFile = nullptr;
    for (wxAuiNotebook *notebook : {Frame.Panes().ScriptNotebook, Frame.Panes().OutputNotebook})
        if (auto *book = dynamic_cast<VrnDspDragAndDropNotebookClass *>(notebook))
            book->SetHost(nullptr);
    // Hooks that someone else has installed since then are left in place; the earlier ones return
    // only if these are still the current ones.
    if (&VrnDspGetEditingHooks() == Editing.get())
        VrnDspSetEditingHooks(PreviousEditing);
}

void VrnDspFrameScriptsClass::InstallCommands()
{
    VrnDspSetCommandHandler(kVrnDspCmdNewScript, [this] {
        ScriptPages->NewScriptWindow(kVrnDspNewScriptTitle, kVrnDspNewScriptWindowId);
    });
    VrnDspSetCommandHandler(kVrnDspCmdLoadScript, [this] { ScriptPages->LoadScriptFileDialog(); });
    VrnDspSetCommandHandler(kVrnDspCmdSaveScript, [this] { ScriptPages->SaveCurrentScriptFile(); });
    VrnDspSetCommandHandler(kVrnDspCmdSaveScriptAs, [this] { ScriptPages->SaveScriptFileAsDialog(); });
    // The editor's own commands, given from the menu tab, act on the script
    // page in front as its keys would.
    for (int id : {kVrnDspTextFindCommand, kVrnDspTextReplaceCommand, kVrnDspTextHelpCommand,
                   kVrnDspTextExecLineCommand, kVrnDspTextExecSelectionCommand,
                   kVrnDspTextExecStatementCommand})
        VrnDspSetCommandHandler(id, [this, id] {
            if (VrnDspWxTextEditWindowClass *window = ScriptPages->GetActiveScriptWindow())
                window->RunCommand(id);
        });
    VrnDspSetCommandHandler(kVrnDspCmdTestScripts, [this] {
        // Read when the command runs, so a setting changed after InstallCommands still counts. A
        // null or empty setting falls back to the default file.
        const char *configured = VrnDspConfigMain().KelmoTestScriptsFile;
        const std::string file = configured != nullptr && *configured != '\0' ? configured
                                                                             : kDefaultTestScripts;
        char found[1024];
        if (searchpath(file.c_str(), found) != nullptr)
            ScriptPages->LoadScriptFile(found, true);
        else
            KelmoLogErrPrintf("Failed to load script file \"%s\".\n", file.c_str());
    });
}

bool VrnDspFrameScriptsClass::CloseAllScripts()
{
    wxAuiNotebook *book = ScriptPages->Notebook();
    if (book == nullptr)
        return true;
    bool unsavedStays = false;
    // Backwards, so that closing a page does not shift the ones still to visit: with three pages
    // the order is 2, 1, 0.
    for (size_t page = book->GetPageCount(); page-- > 0;) {
        // The count is read again because closing one page may have taken others with it, leaving
        // this index past the end.
        if (page >= book->GetPageCount())
            continue;
        auto *window = dynamic_cast<VrnDspWxTextEditWindowClass *>(book->GetPage(page));
        if (window == nullptr)
            continue;
        book->SetSelection(page);
        window->CloseScript(true);
        // The page is gone unless its save was asked for and did not happen.
        if (book->GetPageIndex(window) != wxNOT_FOUND && !window->IsSaved())
            unsavedStays = true;
    }
    return !unsavedStays;
}

bool VrnDspFrameScriptsClass::AskAboutUnsavedScripts()
{
    wxAuiNotebook *book = ScriptPages->Notebook();
    if (book == nullptr)
        return true;
    // Pages answered "No", kept aside until every question has been answered.
    std::vector<VrnDspWxTextEditWindowClass *> dropped;
    for (size_t page = 0; page < book->GetPageCount(); page++) {
        auto *window = dynamic_cast<VrnDspWxTextEditWindowClass *>(book->GetPage(page));
        if (window == nullptr || window->IsSaved())
            continue;
        // Brings the page in question to the front; the save dialog below is given no page, so the
        // selection has to be right before it is called.
        book->SetSelection(page);
        VrnDspWxDlgSaveFirstClass ask(&Frame, VrnDspUtf8ToWx(("This script is not yet saved: \"" +
                                                               window->Title() + "\"")
                                                                  .c_str()),
                                      "Do you want to save script before closing it?");
        const int answer = ask.ShowModal();
        if (answer == kVrnDspDialogNo)
            dropped.push_back(window);
        else if (answer != kVrnDspDialogOk || !ScriptPages->SaveScriptFileAsDialog())
            return false;
    }
    // Only now: a later "Cancel" keeps every page as unsaved as it was.
    for (VrnDspWxTextEditWindowClass *window : dropped)
        window->SetSaved(true);
    return true;
}

// The scripts are asked about only once the scene question is settled, so a "Cancel" there ends
// the exit before any script page is touched. Scripts may be null, and then the scene alone
// decides.
bool VrnDspAskAboutUnsavedWork(wxWindow *Parent, VrnDspFrameScriptsClass *Scripts)
{
    if (VrnDspSceneChanged()) {
        VrnDspWxDlgSaveFirstClass ask(Parent, "The scene has changes that are not saved.",
                                      "Do you want to save them before exiting?");
        const int answer = ask.ShowModal();
        if (answer != kVrnDspDialogOk && answer != kVrnDspDialogNo)
            return false;
        if (answer == kVrnDspDialogOk) {
            // Success is judged by the scene's changed state afterwards, which covers a cancelled
            // dialog and a failed write alike.
            VrnDspSaveGeometryFileDialog(Parent, nullptr, kVrnDspSaveAllScenesQuestion);
            // A cancelled or failed save leaves the work unsaved: no exit.
            if (VrnDspSceneChanged())
                return false;
        }
    }
    // After "No" the scene still counts as changed, and the exit goes on regardless.
    return Scripts == nullptr || Scripts->AskAboutUnsavedScripts();
}

void VrnDspFrameScriptsClass::RecordMdlrFuncInScript(int FuncId, VrnMdlrFuncInfoStruct *FI,
                                                     int MenuWidgetKind)
{
    // Without a script page in front, or with code generation switched off, the call is dropped
    // before any text is made.
    if (ScriptPages->GetActiveScriptWindow() == nullptr || !ScriptPages->GeneratesScriptCode())
        return;
    const std::string code = VrnMdlrTakeScriptCall(FuncId, FI, MenuWidgetKind);
    if (code.empty())
        return;
    // A function id without a table row or default name is still recorded, with an empty function
    // name.
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    const std::string function = row != nullptr && row->DefaultName != nullptr ? row->DefaultName : "";
    // For a line such as "a = F(1)" the pages receive "a", the whole line and the function's table
    // name; a call that assigns nothing passes an empty first text.
    ScriptPages->RecordCall(AssignedName(code), code, function);
}

void VrnDspFrameClass::ColourObjectNameInScript(VrnDspDbObjectClass *Object, int ColourKind)
{
    // The object is found in the script by its name, so one without a kernel object is passed
    // over. The frame may also have no script pages at this time.
    if (Scripts && Object != nullptr && Object->KernelObj != nullptr)
        Scripts->Pages().ColourNameInScript(Object->GetName(), ColourKind);
}
