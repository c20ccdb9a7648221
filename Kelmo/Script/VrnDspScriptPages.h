// The frame's script windows: one page of the script notebook per scene
// (titled with the scene's name), pages of loaded script files (titled with
// their path) and new scripts ("New Input"). Making, finding, renaming,
// closing, saving and loading pages, the script file dialogs, and the
// recording of GUI actions into the active scene's script while "Generate
// Script Code" is on. What only the frame can do comes through
// VrnDspScriptPagesHost.
#ifndef VRN_DSP_SCRIPT_PAGES_H
#define VRN_DSP_SCRIPT_PAGES_H

#include <string>
#include <vector>

class wxAuiNotebook;
class wxWindow;
class VrnDspDbObjectClass;
class VrnDspDbObjectSceneClass;
class VrnDspFileDropHost;
class VrnDspWxTextEditWindowClass;

// A script interpreter a plug-in registered: its kind, its name and the
// extension of its script files (with its ".").
struct VrnDspScriptInterpreter {
    int Kind = 0;
    std::string Name;
    std::string Extension;
};

class VrnDspScriptPagesHost
{
  public:
    // The interpreters plug-ins registered, in registration order.
    virtual std::vector<VrnDspScriptInterpreter> Interpreters() const { return {}; }
    virtual ~VrnDspScriptPagesHost() = default;
    // A new scene named Name (made unique) with its default objects, shown
    // in the hierarchy; null when none could be made.
    virtual VrnDspDbObjectSceneClass *NewScene(const std::string &Name)
    {
        (void)Name;
        return nullptr;
    }
    virtual void ActivateScene(VrnDspDbObjectSceneClass *Scene) { (void)Scene; }
    virtual void SetBusy(bool Busy) { (void)Busy; }
    // Panels and views show the scene as it is now.
    virtual void RefreshAll() {}
    // Highlights Object in the active view (null switches it off).
    virtual void HighlightObject(VrnDspDbObjectClass *Object) { (void)Object; }
    // Where dropped script files go (null: no drop target).
    virtual VrnDspFileDropHost *FileDrops() { return nullptr; }
};

class VrnDspScriptPagesClass
{
  public:
    // Notebook and Host must outlive the pages object.
    VrnDspScriptPagesClass(wxAuiNotebook *Notebook, VrnDspScriptPagesHost &Host);
    // The windows of the notebook forget the pages object.
    ~VrnDspScriptPagesClass();
    VrnDspScriptPagesClass(const VrnDspScriptPagesClass &) = delete;
    VrnDspScriptPagesClass &operator=(const VrnDspScriptPagesClass &) = delete;

    wxAuiNotebook *Notebook() const { return Book; }
    VrnDspScriptPagesHost &Host() const { return Frame; }

    // A new script window as the first page, selected.
    VrnDspWxTextEditWindowClass *NewScriptWindow(const std::string &Title, int Id);
    // The first page whose title (without "*") is Name, or whose title's
    // part before its last "." is Name; null when none.
    VrnDspWxTextEditWindowClass *FindNotebookPage(const std::string &Name) const;
    // The active scene's page, or null.
    VrnDspWxTextEditWindowClass *GetActiveScriptWindow() const;
    bool IsScriptPage(wxWindow *Page) const;
    void RenameNotebookPage(const std::string &OldName, const std::string &NewName);
    // Deletes the page of Window (and the window).
    void CloseNotebookPage(VrnDspWxTextEditWindowClass *Window);
    // The scene the page is the script of (its title without "*" and
    // without an extension), with its name; null when none.
    VrnDspDbObjectSceneClass *GetPageScene(VrnDspWxTextEditWindowClass *Window,
                                           std::string *SceneName) const;
    // The selected page written to Path; false (logged) when it fails.
    bool SaveScriptPage(const std::string &Path);
    // A page saved to Path, found by its scene's name.
    bool SaveScenePage(const std::string &SceneName, const std::string &Path);
    // A new page with the file, a new scene named after it, its property
    // lines applied and, with Run, the whole text run.
    bool LoadScriptFile(const std::string &Path, bool Run);
    void LoadScriptFileDialog();
    // True when the page was written.
    bool SaveScriptFileAsDialog();
    void SaveCurrentScriptFile();
    // The file extension of the active scene's script: ".vrn" for the own
    // language, a registered interpreter's, else empty.
    std::string ScriptExtension() const;
    // The interpreter kind of a window named Name: -1 for an output window,
    // the configured kind for a name without extension, else the registered
    // interpreter whose extension ends the name, else the own language.
    int KindOfWindowName(const std::string &Name) const;
    // "Vorn" for the own language, else the registered interpreter's name.
    std::string InterpreterName(int Kind) const;
    void SetScriptInterpreterKind(int Kind, bool Warn);

    // ---- recording into the active scene's script (while generating code)
    bool GeneratesScriptCode() const;
    // The call's statement with its comment line, the result's matrix when
    // it has one, and the statement run with insertion into the scene off.
    void RecordCall(const std::string &ResultName, const std::string &Code,
                    const std::string &FunctionName);
    void RecordObjectMatrixInScript(VrnDspDbObjectClass *Object);
    void RemoveObjectTransformFromScript(const std::string &Name);
    void ReplaceInScript(const std::string &OldName, const std::string &NewName);
    void ColourNameInScript(const std::string &Name, int Kind);

  private:
    wxAuiNotebook *Book;
    VrnDspScriptPagesHost &Frame;
};

#endif
