/*
 * Keeps script windows as pages of a notebook, moves them to and from files, and writes calls made
 * elsewhere into the script of the active scene. Pages and scenes are tied by name: through the
 * scene name a window stores, or else through the page title without its "*" and extension. The
 * recording methods look up the active scene's page on each call and do nothing without one. A
 * page's interpreter is first chosen from its name and decides how recorded statements end.
 */
#include "VrnDspScriptPages.h"

#include <wx/aui/auibook.h>

#include "VornInterpEntry.h"
#include "VrnDB.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspDbMatrices.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspDropTargets.h"
#include "VrnDspLog.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgetsHost.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxTextEditWindow.h"

namespace
{

constexpr const char *kOwnExtension = ".vrn";

// Takes off one "*" at the end, so that "box.vrn*" compares equal to the name or path behind it.
std::string WithoutMark(std::string Title)
{
    if (!Title.empty() && Title.back() == '*')
        Title.pop_back();
    return Title;
}

// The title's part before its last "." (empty without one).
std::string WithoutExtension(const std::string &Title)
{
    const size_t dot = Title.rfind('.');
    return dot == std::string::npos ? std::string() : Title.substr(0, dot);
}

// The scene of a loaded script file: the file's name without its folders and
// without the part from its last ".".
std::string SceneNameOfFile(const std::string &Path)
{
    // With dot > 0 a name such as ".vrn" stays whole instead of becoming empty. "x/box.old.vrn"
    // gives "box.old".
    const size_t slash = Path.rfind('/');
    std::string name = slash == std::string::npos ? Path : Path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// Blocks until the dialog closes; any result other than OK counts as no.
bool Confirm(wxWindow *Parent, const std::string &Line1, const std::string &Line2)
{
    VrnDspWxDlgConfirmClass ask(Parent, VrnDspUtf8ToWx(Line1.c_str()), VrnDspUtf8ToWx(Line2.c_str()),
                                "", false);
    return ask.ShowModal() == kVrnDspDialogOk;
}

// Switches "Insert Objects to DB on Assignment" off while it lives.
class NoInsertOnAssign
{
  public:
    // Without a database Option stays null and the destructor has nothing to restore.
    NoInsertOnAssign()
    {
        if (VrnDBClass *db = VrnDspGetDB()) {
            // Points into the database's settings, so the database must outlive this object.
            Option = &db->ConfigPanelSettings.InterpInsertOnAssign;
            Saved = *Option;
            *Option = 0;
        }
    }
    // Puts the saved value back, so an option that was off before stays off.
    ~NoInsertOnAssign()
    {
        if (Option != nullptr)
            *Option = Saved;
    }
    // A copy would restore the option a second time, at a moment of its own.
    NoInsertOnAssign(const NoInsertOnAssign &) = delete;
    NoInsertOnAssign &operator=(const NoInsertOnAssign &) = delete;

  private:
    // Null while there is no setting to put back.
    unsigned char *Option = nullptr;
    unsigned char Saved = 0;
};

} // namespace

// Notebook is used as late as the destructor, so it must still be alive when this object goes.
VrnDspScriptPagesClass::VrnDspScriptPagesClass(wxAuiNotebook *Notebook, VrnDspScriptPagesHost &Host)
    : Book(Notebook), Frame(Host)
{
}

VrnDspScriptPagesClass::~VrnDspScriptPagesClass()
{
    // The windows got this object's address in NewScriptWindow and stay in the notebook after it
    // is gone, so they are told to drop it. Pages of other types are passed over.
    for (size_t page = 0; page < Book->GetPageCount(); ++page)
        if (auto *window = dynamic_cast<VrnDspWxTextEditWindowClass *>(Book->GetPage(page)))
            window->ForgetPages();
}

VrnDspWxTextEditWindowClass *VrnDspScriptPagesClass::NewScriptWindow(const std::string &Title, int Id)
{
    // The notebook is the window's parent and destroys it; nothing here deletes it.
    auto *window = new VrnDspWxTextEditWindowClass(Book, Id, Title, true, true, this);
    window->SetInterpreterKind(KindOfWindowName(Title));
    // A window owns its drop target and deletes it, so each script window needs a new one.
    if (VrnDspFileDropHost *drops = Frame.FileDrops())
        window->SetDropTarget(new VrnDspDragAndDropFileClass(Book->GetParent(), kVrnDspDropOnScriptWindow,
                                                             *drops));
    // Inserting at 0 shifts the other pages by one, so page numbers taken before this call are
    // stale.
    Book->InsertPage(0, window, VrnDspUtf8ToWx(Title.c_str()), false);
    Book->SetSelection(0);
    return window;
}

// The first page from index 0 that matches in one of three ways wins: its linked scene, its whole
// title, or its title without the extension. "box.vrn*" is found as "box.vrn" and as "box".
VrnDspWxTextEditWindowClass *VrnDspScriptPagesClass::FindNotebookPage(const std::string &Name) const
{
    for (size_t page = 0; page < Book->GetPageCount(); ++page) {
        auto *window = dynamic_cast<VrnDspWxTextEditWindowClass *>(Book->GetPage(page));
        if (window == nullptr)
            continue;
        const std::string title = WithoutMark(Book->GetPageText(page).utf8_string());
        // An empty scene name means that the window has no link and has to be matched by its
        // title.
        const bool linked = !window->SceneName().empty() && window->SceneName() == Name;
        if (linked || title == Name || WithoutExtension(title) == Name)
            return window;
    }
    return nullptr;
}

// Goes by the active scene and not by the page in front, so code lands in that scene's script even
// while another page is shown. Null without a database, an active scene or a page for it.
VrnDspWxTextEditWindowClass *VrnDspScriptPagesClass::GetActiveScriptWindow() const
{
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectSceneClass *scene = db != nullptr ? db->GetActiveScene() : nullptr;
    return scene != nullptr ? FindNotebookPage(scene->GetSceneName()) : nullptr;
}

// The page must be a script window and also sit in this notebook.
bool VrnDspScriptPagesClass::IsScriptPage(wxWindow *Page) const
{
    return dynamic_cast<VrnDspWxTextEditWindowClass *>(Page) != nullptr &&
           Book->GetPageIndex(Page) != wxNOT_FOUND;
}

void VrnDspScriptPagesClass::RenameNotebookPage(const std::string &OldName, const std::string &NewName)
{
    // The page is looked up by its old name, so the call must come while the page still carries
    // it. A scene without a page is no error.
    VrnDspWxTextEditWindowClass *window = FindNotebookPage(OldName);
    if (window == nullptr)
        return;
    // A loaded file's page keeps its path (its file) and follows its scene.
    if (!window->SceneName().empty() && window->SceneName() == OldName)
        window->SetSceneName(NewName);
    else
        window->SetTitle(NewName);
}

void VrnDspScriptPagesClass::CloseNotebookPage(VrnDspWxTextEditWindowClass *Window)
{
    // A null window and one that is not in this notebook end in the same message.
    const int page = Window != nullptr ? Book->GetPageIndex(Window) : wxNOT_FOUND;
    if (page == wxNOT_FOUND) {
        KelmoLogErrPrintf("Cannot find the window to close.\n");
        return;
    }
    // Deletes the window along with its page; Window must not be used afterwards.
    Book->DeletePage(static_cast<size_t>(page));
}

VrnDspDbObjectSceneClass *VrnDspScriptPagesClass::GetPageScene(VrnDspWxTextEditWindowClass *Window,
                                                               std::string *SceneName) const
{
    // Cleared first, so that each early return leaves it empty. SceneName itself must not be null.
    SceneName->clear();
    const int page = Window != nullptr ? Book->GetPageIndex(Window) : wxNOT_FOUND;
    VrnDBClass *db = VrnDspGetDB();
    if (page == wxNOT_FOUND || db == nullptr)
        return nullptr;
    // The stored link goes before the title, which for a loaded file is a path.
    std::string name = Window->SceneName();
    if (name.empty()) {
        name = WithoutMark(Book->GetPageText(static_cast<size_t>(page)).utf8_string());
        // Needed because WithoutExtension returns an empty string for a title without a ".", and
        // such a title is the scene name already.
        if (name.find('.') != std::string::npos)
            name = WithoutExtension(name);
    }
    VrnDspDbObjectSceneClass *scene = db->FindSceneByName(name.c_str());
    // The name is handed out just with a scene, so a null result goes with an empty name.
    if (scene != nullptr)
        *SceneName = name;
    return scene;
}

// Saves the page in front, whichever scene it belongs to; SaveScenePage goes by the scene instead.
bool VrnDspScriptPagesClass::SaveScriptPage(const std::string &Path)
{
    const int page = Book->GetSelection();
    // Tests for "no page" before the cast, which would turn -1 into a huge index.
    auto *window = page == wxNOT_FOUND
                       ? nullptr
                       : dynamic_cast<VrnDspWxTextEditWindowClass *>(Book->GetPage(static_cast<size_t>(page)));
    if (window == nullptr || !window->WriteScriptFile(Path)) {
        KelmoLogErrPrintf("Failed to save script file \"%s\".\n", Path.c_str());
        return false;
    }
    return true;
}

bool VrnDspScriptPagesClass::SaveScenePage(const std::string &SceneName, const std::string &Path)
{
    // The scene's page need not be in front.
    VrnDspWxTextEditWindowClass *window = FindNotebookPage(SceneName);
    if (window == nullptr || !window->WriteScriptFile(Path)) {
        KelmoLogErrPrintf("Failed to save script file \"%s\".\n", Path.c_str());
        return false;
    }
    return true;
}

bool VrnDspScriptPagesClass::LoadScriptFile(const std::string &Path, bool Run)
{
    // The path becomes the page's title; its extension picks the interpreter, and
    // SaveCurrentScriptFile later writes to it.
    VrnDspWxTextEditWindowClass *window = NewScriptWindow(Path, wxID_ANY);
    window->SetInterpreterKind(KindOfWindowName(Path));
    Frame.SetBusy(true);
    if (!window->LoadScriptText(Path)) {
        // The page was made before the file was read, so a failed load has to remove it again.
        CloseNotebookPage(window);
        KelmoLogErrPrintf("Failed to load script file \"%s\".\n", Path.c_str());
        Frame.SetBusy(false);
        return false;
    }
    KelmoLogInfoPrintf("Loaded script file \"%s\".\n", Path.c_str());
    // Without a new scene the page stays open, unlinked, and its text can still run. With one, the
    // link and the activation come before the run, so that GetActiveScriptWindow finds this page
    // while the script executes.
    if (VrnDspDbObjectSceneClass *scene = Frame.NewScene(SceneNameOfFile(Path))) {
        // The database may have made the name unique.
        window->SetSceneName(scene->GetSceneName());
        Frame.ActivateScene(scene);
        scene->ReadScriptProps(Path.c_str());
        scene->ApplyScriptProps(nullptr);
    }
    // 2 is kVrnDspRunWholeText: the whole script, whatever the caret or the selection.
    if (Run)
        window->ExecuteText(2);
    Frame.SetBusy(false);
    return true;
}

void VrnDspScriptPagesClass::LoadScriptFileDialog()
{
    // The files of the configured interpreter.
    const VrnDBClass *db = VrnDspGetDB();
    // Without a database the own language is assumed.
    const int configured = db != nullptr ? db->ConfigPanelSettings.InterpreterType : kVrnDspScriptOwnLanguage;
    std::string filter;
    if (configured == kVrnDspScriptOwnLanguage) {
        filter = "Vorn script files (*.vrn)|*.vrn|All files (*.*)|*.*";
    } else {
        for (const VrnDspScriptInterpreter &interpreter : Frame.Interpreters())
            if (interpreter.Kind == configured) {
                // Builds pairs of description and pattern: the name "Foo" with ".abc" gives "Foo
                // script files (*.abc)|*.abc", followed by the pair for all files.
                const std::string &extension = interpreter.Extension;
                filter = interpreter.Name + " script files (*" + extension + ")|*" + extension +
                         "|All files (*.*)|*.*";
                break;
            }
    }
    // wxFD_CHANGE_DIR also moves the working directory to the chosen folder, which changes what
    // relative paths mean afterwards.
    VrnDspWxDlgFileClass dialog(Book, "Please choose a script file name to load from", filter.c_str(),
                                wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR, "", "");
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::string path = dialog.GetPath().utf8_string();
    // Asked before loading, because LoadScriptFile does both steps in one go. A "no" here still
    // loads the file.
    const bool run = Confirm(Book, "Do you want to execute this script file after loading it?", "");
    LoadScriptFile(path, run);
}

bool VrnDspScriptPagesClass::SaveScriptFileAsDialog()
{
    const int page = Book->GetSelection();
    if (page == wxNOT_FOUND)
        return false;
    const std::string title = WithoutMark(Book->GetPageText(static_cast<size_t>(page)).utf8_string());
    // Proposes the present place: "a/b/s.vrn" gives the folder "a/b" and the file "s.vrn". A title
    // without "/" leaves the folder empty.
    const size_t slash = title.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : title.substr(0, slash);
    const std::string file = slash == std::string::npos ? title : title.substr(slash + 1);
    VrnDspWxDlgFileClass dialog(Book, "Please choose a file name to save script at",
                                "Vorn Script files (*.vrn)|*.vrn|All files (*.*)|*.*",
                                wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR, folder.c_str(),
                                file.c_str());
    // Cancelling gives false, the same result as a failed save.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    Frame.SetBusy(true);
    const bool saved = SaveScriptPage(dialog.GetPath().utf8_string());
    Frame.SetBusy(false);
    return saved;
}

void VrnDspScriptPagesClass::SaveCurrentScriptFile()
{
    const int page = Book->GetSelection();
    if (page == wxNOT_FOUND) {
        KelmoLogErrPrintf("Failed to save script file.\n");
        return;
    }
    const std::string title = WithoutMark(Book->GetPageText(static_cast<size_t>(page)).utf8_string());
    // A title without a "." is taken for a scene name and not for a file, so the user has to
    // choose a path first.
    if (title.find('.') == std::string::npos) {
        SaveScriptFileAsDialog();
        return;
    }
    if (!Confirm(Book, "Are you sure you want to overwrite the existing file:", title + " ?"))
        return;
    Frame.SetBusy(true);
    // Here the title without its "*" is the path written to.
    SaveScriptPage(title);
    Frame.SetBusy(false);
}

std::string VrnDspScriptPagesClass::ScriptExtension() const
{
    const VrnDspWxTextEditWindowClass *window = GetActiveScriptWindow();
    // With no active script window the own language's extension is the answer.
    const int kind = window != nullptr ? window->InterpreterKind() : kVrnDspScriptOwnLanguage;
    if (kind == kVrnDspScriptOwnLanguage)
        return kOwnExtension;
    for (const VrnDspScriptInterpreter &interpreter : Frame.Interpreters())
        if (interpreter.Kind == kind)
            return interpreter.Extension;
    // An interpreter kind that is not in the list has no extension.
    return std::string();
}

int VrnDspScriptPagesClass::KindOfWindowName(const std::string &Name) const
{
    // Tested first, so "Output" anywhere in the name wins over the extension.
    if (Name.find("Output") != std::string::npos)
        return kVrnDspScriptOutputKind;
    if (Name.find('.') == std::string::npos) {
        const VrnDBClass *db = VrnDspGetDB();
        // 0 stands for "nothing configured" and falls back to the own language, as a negative
        // setting does.
        const int configured = db != nullptr ? db->ConfigPanelSettings.InterpreterType : 0;
        return configured > 0 ? configured : kVrnDspScriptOwnLanguage;
    }
    for (const VrnDspScriptInterpreter &interpreter : Frame.Interpreters()) {
        const std::string &extension = interpreter.Extension;
        // An empty extension would match each name, and without the size test the subtraction
        // below would wrap around for short names. An extension that no interpreter claims means
        // the own language.
        if (!extension.empty() && Name.size() >= extension.size() &&
            Name.compare(Name.size() - extension.size(), extension.size(), extension) == 0)
            return interpreter.Kind;
    }
    return kVrnDspScriptOwnLanguage;
}

// The own language is answered without the list; an unknown kind gives an empty name.
std::string VrnDspScriptPagesClass::InterpreterName(int Kind) const
{
    if (Kind == kVrnDspScriptOwnLanguage)
        return "Vorn";
    for (const VrnDspScriptInterpreter &interpreter : Frame.Interpreters())
        if (interpreter.Kind == Kind)
            return interpreter.Name;
    return std::string();
}

void VrnDspScriptPagesClass::SetScriptInterpreterKind(int Kind, bool Warn)
{
    VrnDspWxTextEditWindowClass *window = GetActiveScriptWindow();
    // An unchanged kind returns here and so never warns.
    if (window == nullptr || window->InterpreterKind() == Kind)
        return;
    // Read before the change, since the warning names both kinds.
    const int old = window->InterpreterKind();
    window->SetInterpreterKind(Kind);
    // The kind is switched in any case. An empty window gets no warning, as it holds no text
    // written for the old interpreter.
    if (Warn && window->GetLength() > 0)
        KelmoLogWarnPrintf("\nActive Input Window interpreter type (\"%s\") is different from global "
                           "config type (\"%s\")!\n Code Generation May be Wrong!",
                           InterpreterName(old).c_str(), InterpreterName(Kind).c_str());
}

bool VrnDspScriptPagesClass::GeneratesScriptCode() const
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr && db->ConfigPanelSettings.InterpGenerateScript != 0;
}

// Writes the call into the active script, adds the object's matrix if it has one, and then runs
// the statement so that the script's variable exists in the interpreter too.
void VrnDspScriptPagesClass::RecordCall(const std::string &ResultName, const std::string &Code,
                                        const std::string &FunctionName)
{
    VrnDspWxTextEditWindowClass *window = GetActiveScriptWindow();
    if (window == nullptr || !GeneratesScriptCode() || Code.empty())
        return;
    // A refused result name ends the whole call: nothing is written and nothing is interpreted.
    if (!window->AddCommentedCode(ResultName, Code, FunctionName)) {
        KelmoLogWarnPrintf("The call of %s is not recorded: \"%s\" is no script name.\n",
                           FunctionName.c_str(), ResultName.c_str());
        return;
    }
    // Comes after the call is written, because a transformation is placed only for a name that the
    // script already assigns.
    if (VrnDspDbObjectClass *object = VrnDspFindSceneObjectByName(ResultName))
        if (object->KernelObj != nullptr && VrnDspDbKernelObjHasMatrix(object->KernelObj))
            RecordObjectMatrixInScript(object);
    // The script's variable is set; the scene has the object already.
    NoInsertOnAssign once;
    // Code arrives without its end: "s = Kelmo_Sphere( 1 )" gets a ";" for the own language and is
    // passed as it is to the others.
    const std::string statement = Code + (window->InterpreterKind() == kVrnDspScriptOwnLanguage ? ";" : "");
    // The guard above is still alive here and restores the option when the method returns.
    VornInterpretText(window->InterpreterKind(), statement.c_str());
}

void VrnDspScriptPagesClass::RecordObjectMatrixInScript(VrnDspDbObjectClass *Object)
{
    VrnDspWxTextEditWindowClass *window = GetActiveScriptWindow();
    // Tested again although RecordCall has done so, since the method can also be called by itself.
    if (window == nullptr || !GeneratesScriptCode() || Object == nullptr || Object->KernelObj == nullptr)
        return;
    window->AddTransformation(Object->GetName(), Object->Matrix);
}

void VrnDspScriptPagesClass::RemoveObjectTransformFromScript(const std::string &Name)
{
    // Looked up first, but with code generation off the script keeps its transform statement.
    VrnDspWxTextEditWindowClass *window = GetActiveScriptWindow();
    if (window != nullptr && GeneratesScriptCode())
        window->RemoveTransformStatement(Name);
}

void VrnDspScriptPagesClass::ReplaceInScript(const std::string &OldName, const std::string &NewName)
{
    // Does not ask GeneratesScriptCode: a rename reaches the existing text even while recording is
    // off.
    if (VrnDspWxTextEditWindowClass *window = GetActiveScriptWindow())
        window->ReplaceWord(OldName, NewName);
}

void VrnDspScriptPagesClass::ColourNameInScript(const std::string &Name, int Kind)
{
    // Also independent of code generation, as it colours words and is not asked to write a
    // statement.
    if (VrnDspWxTextEditWindowClass *window = GetActiveScriptWindow())
        window->ColourAllWords(Name, Kind);
}
