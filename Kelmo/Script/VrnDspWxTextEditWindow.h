// The script editor window: a page of the frame's script notebook on the
// styled text control. It serves its text to the script rules of Core/
// (VrnDspScriptBuffer), marks unsaved work with a "*" in its page title,
// runs statements through the interpreter, drags numbers with the right
// mouse button, shows help on a word, colours object names and reads and
// writes script files. A window whose name contains "Output" is a read-only
// output window (interpreter kind -1).
#ifndef VRN_DSP_WX_TEXT_EDIT_WINDOW_H
#define VRN_DSP_WX_TEXT_EDIT_WINDOW_H

#include <map>
#include <memory>
#include <string>

#include <wx/stc/stc.h>

#include "VrnDspScriptBuffer.h"
#include "VrnDspScriptDrag.h"
#include "VrnDspWidgets.h"
#include "vp.h"

class VrnDspScriptPagesClass;
class VrnDspDbObjectClass;

// Editor commands (the command table's ids).
enum VrnDspScriptCommand : int {
    kVrnDspNewScriptCommand = 114,
    kVrnDspLoadScriptCommand = 115,
    kVrnDspSaveScriptCommand = 117,
    kVrnDspSaveScriptAsCommand = 118,
    kVrnDspTextFindCommand = 267,
    kVrnDspTextReplaceCommand = 268,
    kVrnDspTextCutCommand = 269,
    kVrnDspTextCopyCommand = 270,
    kVrnDspTextPasteCommand = 271,
    kVrnDspTextUndoCommand = 272,
    kVrnDspTextRedoCommand = 273,
    kVrnDspTextHelpCommand = 274,
    kVrnDspTextExecLineCommand = 275,
    kVrnDspTextExecSelectionCommand = 276,
    kVrnDspTextExecStatementCommand = 277
};

// Context-menu entries carry their window-local id plus this base.
inline constexpr int kVrnDspScriptMenuBase = wxID_HIGHEST + 1;

// The window id of a script window made by "New Script".
inline constexpr int kVrnDspNewScriptWindowId = 7500;
inline constexpr const char *kVrnDspNewScriptTitle = "New Input";

class VrnDspWxTextEditWindowClass : public wxStyledTextCtrl,
                                    public VrnDspWxTextBasedWindowClass,
                                    public VrnDspScriptBuffer
{
  public:
    // Name is the page title. Pages (may be null) is the frame's script
    // notebook, which the window asks for file dialogs, scenes and closing;
    // it must outlive the window.
    VrnDspWxTextEditWindowClass(wxWindow *Parent, int Id, const std::string &Name, bool Editable,
                                bool ObjectPopup, VrnDspScriptPagesClass *Pages);
    ~VrnDspWxTextEditWindowClass() override;

    // ---- the script text (byte positions of its UTF-8 text)
    std::string Text() const override;
    void Replace(int From, int To, const std::string &NewText) override;
    int InsertionPoint() const override;
    void SetInsertionPoint(int Position) override;
    void ShowPosition(int Position) override;
    bool IsSaved() const override { return Saved; }
    // Adds or drops the "*" of the page title.
    void SetSaved(bool Value) override;
    int InterpreterKind() const override { return Kind; }
    void SetInterpreterKind(int Value) { Kind = Value; }
    // The page title without the unsaved mark.
    std::string Title() const;
    void SetTitle(const std::string &Title);
    // The scene whose script the page holds, when its title does not name
    // it: a loaded file's page is titled with the file's path. Empty otherwise.
    const std::string &SceneName() const { return LinkedScene; }
    void SetSceneName(const std::string &Name) { LinkedScene = Name; }

    // ---- the configured look (the text-window mixin): every style of the
    // control takes it, so coloured output keeps only its own text colour.
    void SetBackgroundColour(const unsigned char *Rgb) override;
    void SetFontSize(int PointSize) override;
    void SetTextColour(const unsigned char *Rgb) override;
    using wxStyledTextCtrl::SetBackgroundColour;

    // ---- output
    // Appends Text in Colour at the end and scrolls to it; unsaved unless the
    // window is the selected page of its notebook.
    void AppendColouredText(const std::string &Text, const wxColour &Colour);

    // ---- files
    // The start-up script's include line, the text and (when the options
    // ask) the scene's property section; true when written.
    bool WriteScriptFile(const std::string &Path);
    // The file's text without what writing added; true when loaded (only
    // then is the window marked saved).
    bool LoadScriptText(const std::string &Path);

    // ---- commands and running (VrnDspWxTextEditWindowRun.cpp)
    // False when Id was one of the editor's commands (and ran).
    bool RunCommand(int Id);
    void ExecuteText(int Mode);
    // Runs Line as typed into the "get line" dialog.
    void ExecuteLine(const std::string &Line);
    void ShowHelpOnCaretWord();

    // ---- generated code and names
    bool AddAssignment(const std::string &Name, const std::string &Value);
    bool AddViewObj(const std::string &Name);
    int AddTransformation(const std::string &Name, VornHmgnMatType Matrix);
    bool RemoveTransformStatement(const std::string &Name);
    bool AddCommentedCode(const std::string &Name, const std::string &Code,
                          const std::string &FunctionName);
    int ReplaceWord(const std::string &OldName, const std::string &NewName);
    // The background of the name at Position (or of its part before a
    // numeric "_" suffix) in highlight colour Kind (1-3); other kinds remove it.
    void ColourWordAt(const std::string &Name, int Position, int Kind);
    void ColourAllWords(const std::string &Name, int Kind);
    // The highlight colour of Kind, or none for kind 0 and others.
    int ColouredKindAt(int Position) const;

    // The context menu as it would pop up now (entries offset by
    // kVrnDspScriptMenuBase from their window-local ids).
    std::unique_ptr<wxMenu> BuildContextMenu();

    // ---- closing
    // Asks to save an unsaved script and closes its page; the active scene's
    // page only with Force. A cancelled or failed save keeps the page.
    void CloseScript(bool Force);
    // The page's close box: the scene page stays, another page may take its
    // scene along.
    void CloseWindow();

    // ---- dragging (VrnDspWxTextEditWindowRun.cpp)
    bool IsDragging() const { return Dragging; }

    // The script pages are going before the window: it asks them no more.
    void ForgetPages() { Pages = nullptr; }
    // Starts a drag at text Position with the pointer at X, Y; false when
    // the token there is no number or truth word.
    bool BeginDrag(int Position, int X, int Y);
    void DragTo(int X, int Y);
    void EndDrag();

  private:
    void OnModified(wxStyledTextEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    void OnRightDown(wxMouseEvent &Event);
    // Runs the command bound to a left or middle press or a left double click.
    void RunMouseBinding(const wxMouseEvent &Event);
    void OnIdle(wxIdleEvent &Event);
    void OnContextCommand(wxCommandEvent &Event);
    void OnCaptureLost(wxMouseCaptureLostEvent &Event);
    void ShowContextMenu();
    // Runs a prepared text in the window's interpreter.
    void Interpret(const std::string &Text);
    // Runs the statement that assigns the dragged value again.
    void RerunDraggedStatement();
    void HoverHighlight();
    int StyleOfColour(const wxColour &Colour);

    VrnDspScriptPagesClass *Pages;
    std::string LinkedScene;
    int Kind = kVrnDspScriptOwnLanguage;
    bool ObjectPopup;
    bool Saved = true;
    // Set while the window writes text itself (generated code, drags):
    // such changes are not the user's typing.
    int OwnEdits = 0;
    bool Dragging = false;
    VrnDspScriptDragState Drag;
    wxPoint LastMouse;
    bool HoverDone = true;
    // The word the last hover highlight was for: the view is asked again
    // only when the pointer reaches another word.
    std::string HoveredWord;
    std::map<unsigned long, int> ColourStyles;
};

// Every object of that name in the scenes: by full name (any case), then
// by the name before its unique-name suffix; null when none.
VrnDspDbObjectClass *VrnDspFindSceneObjectByName(const std::string &Name);

#endif
