// The script window's commands, running, help, the hover highlight, the
// context menu and dragging numbers.
#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include "VornInterpEntry.h"
#include "VrnDB.h"
#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspKeyCodes.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspObjectMenu.h"
#include "VrnDspLog.h"
#include "VrnDspScriptPages.h"
#include "VrnDspScriptRun.h"
#include "VrnDspScriptWords.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspTestMode.h"
#include "VrnDspWidgetsHost.h"
#include "VrnDspWxDlgFind.h"
#include "VrnDspWxDlgPrompts.h"
#include "VrnDspWxTextEditWindow.h"

namespace
{

constexpr int kMenuBase = kVrnDspScriptMenuBase;
// These ids share one number space with the script commands 114 to 118 that the same menu carries.
// OnContextCommand switches over both sets, so a new entry must not reuse a command's number.
enum ContextEntry : int {
    kCloseScriptEntry = 0,
    kInsertObjectsEntry = 1,
    kGenerateCodeEntry = 2,
    kSaveVisualEntry = 3,
    kAutoSaveEntry = 5,
    kCutEntry = 6,
    kCopyEntry = 7,
    kPasteEntry = 8,
    kDeleteEntry = 9,
    kUndoEntry = 10,
    kRedoEntry = 11,
    kSelectAllEntry = 12
};

// Gives a pointer straight into the database's settings, so the menu's check marks and the handler
// that toggles them work on the same byte. It is null without a database and for entries that are
// no option; callers test for that before use.
unsigned char *ScriptOption(int Entry)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return nullptr;
    VrnDspConfigPanelPropsStruct &options = db->ConfigPanelSettings;
    switch (Entry) {
    case kInsertObjectsEntry: return &options.InterpInsertOnAssign;
    case kGenerateCodeEntry: return &options.InterpGenerateScript;
    case kSaveVisualEntry: return &options.InterpSaveVisualAttrs;
    case kAutoSaveEntry: return &options.InterpAutoSave;
    default: return nullptr;
    }
}

bool IsTruthWord(const std::string &Word) { return Word == "true" || Word == "false"; }

} // namespace

namespace
{

// Marks a window's run for its whole length, statements and caret moves
// included.
struct RunningMark {
    // A counter rather than a flag, because runs nest: ExecuteText raises it to 1, Interpret to 2
    // for a statement and back to 1 afterwards, so the window still counts as running between two
    // statements. The destructor lowers it on early returns too.
    explicit RunningMark(int &Counter) : Count(Counter) { ++Count; }
    ~RunningMark() { --Count; }
    int &Count;
};

} // namespace

// ExecuteText, ExecuteLine, the help word and the drag all hand their text over here, so the
// running mark and the choice of interpreter by Kind are made in one place.
void VrnDspWxTextEditWindowClass::Interpret(const std::string &Statement)
{
    RunningMark running(Running);
    VornInterpretText(Kind, Statement.c_str());
}

// The result reads the other way round from the usual: true means the id was not a command, and
// OnKeyDown then lets the key go on to the control. The file commands return false even without
// Pages, so their keys are used up although nothing happens.
bool VrnDspWxTextEditWindowClass::RunCommand(int Id)
{
    switch (Id) {
    case kVrnDspNewScriptCommand:
        if (Pages != nullptr)
            Pages->NewScriptWindow(kVrnDspNewScriptTitle, kVrnDspNewScriptWindowId);
        return false;
    case kVrnDspLoadScriptCommand:
        if (Pages != nullptr)
            Pages->LoadScriptFileDialog();
        return false;
    case kVrnDspSaveScriptCommand:
        if (Pages != nullptr)
            Pages->SaveCurrentScriptFile();
        return false;
    case kVrnDspSaveScriptAsCommand:
        if (Pages != nullptr)
            Pages->SaveScriptFileAsDialog();
        return false;
    // Show returns at once while the dialog stays open, so the dialog is made on the heap to
    // outlive this call.
    case kVrnDspTextFindCommand: (new VrnDspWxDlgSearchClass(this))->Show(); return false;
    case kVrnDspTextReplaceCommand: (new VrnDspWxDlgReplaceClass(this))->Show(); return false;
    case kVrnDspTextCutCommand: Cut(); return false;
    case kVrnDspTextCopyCommand: Copy(); return false;
    case kVrnDspTextPasteCommand: Paste(); return false;
    case kVrnDspTextUndoCommand: Undo(); return false;
    case kVrnDspTextRedoCommand: Redo(); return false;
    case kVrnDspTextHelpCommand: ShowHelpOnCaretWord(); return false;
    case kVrnDspTextExecLineCommand: {
        // An answer other than OK does not leave early: an empty line is passed on to ExecuteLine
        // instead.
        VrnDspWxDlgGetNameClass ask("Vorn Interpreter get line:", "Line:");
        ExecuteLine(ask.ShowModal() == kVrnDspDialogOk ? ask.Name : std::string());
        return false;
    }
    case kVrnDspTextExecSelectionCommand: ExecuteText(kVrnDspRunSelection); return false;
    case kVrnDspTextExecStatementCommand: ExecuteText(kVrnDspRunStatementAtCaret); return false;
    default: return true;
    }
}

// The mark is held over the whole run, with the caret moves between statements. The script rules
// cut the text into statements and call back for each; an unknown Mode runs nothing but still
// scrolls to the caret.
void VrnDspWxTextEditWindowClass::ExecuteText(int Mode)
{
    RunningMark running(Running);
    const VrnDspScriptRunner run = [this](const std::string &Statement) { Interpret(Statement); };
    switch (Mode) {
    case kVrnDspRunSelection:
        VrnDspScriptRunRange(*this, false, GetSelectionStart(), GetSelectionEnd(), run);
        break;
    case kVrnDspRunStatementAtCaret: VrnDspScriptRunAtCaret(*this, run); break;
    case kVrnDspRunWholeText: VrnDspScriptRunRange(*this, true, 0, 0, run); break;
    default: break;
    }
    ShowPosition(InsertionPoint());
}

void VrnDspWxTextEditWindowClass::ExecuteLine(const std::string &Line)
{
    Interpret(Line);
}

// With the caret on box, the interpreter gets help("box"); and with no word there, nothing runs.
void VrnDspWxTextEditWindowClass::ShowHelpOnCaretWord()
{
    const std::string word = VrnDspScriptWordAt(Text(), InsertionPoint(), nullptr);
    // A word holds identifier characters only, so it cannot leave the string.
    if (!word.empty())
        Interpret("help(\"" + word + "\");");
}

// A key passes three stages: the binding table, the read-only check, and then the control by way
// of Skip. A return without Skip means that the control never sees the key.
void VrnDspWxTextEditWindowClass::OnKeyDown(wxKeyEvent &Event)
{
    const int key = Event.GetKeyCode();
    const int code = VrnDspNormalizeKeyCode(key);
    const VrnDspConfigClass *config = VrnDspGetConfig();
    // Modifiers alone, and keys the binding table has no row for, are the
    // control's (typing must never be lost to a missing binding).
    if (key == WXK_SHIFT || key == WXK_ALT || key == WXK_CONTROL || key == WXK_RAW_CONTROL ||
        code < 0 || config == nullptr) {
        Event.Skip();
        return;
    }
    const bool shift = Event.ShiftDown(), control = Event.ControlDown(), alt = Event.AltDown();
    // Shift+F is looked up under its normalized code first. If that is unbound, it is looked up
    // again as 70 - 65 + 97 = 102, the code of 'f', with Shift still set.
    int action = config->GetKeyAction(kVrnDspWindowText, shift, control, alt, false, code);
    // Shift with a letter: the letter's own binding when Shift+letter has none.
    if (action == kVrnDspUnboundAction && shift && key >= 'A' && key <= 'Z')
        action = config->GetKeyAction(kVrnDspWindowText, shift, control, alt, false, key - 'A' + 'a');
    // The command has run, so the key must not reach the control as well: a bound Ctrl+V would
    // otherwise paste a second time through the control's own key map.
    if (!RunCommand(action))
        return;
    const bool editingKey = key == WXK_DELETE || key == WXK_INSERT || key == WXK_NUMPAD_INSERT ||
                            key == WXK_NUMPAD_DELETE || key == WXK_NUMPAD_DECIMAL;
    if (GetReadOnly() && editingKey)
        return;
    Event.Skip();
}

// Records the pointer for the hover highlight, then deals with drags, bindings and the control's
// own handling in that order. The drag branches return without Skip, so the control does not act
// on those events too.
void VrnDspWxTextEditWindowClass::OnMouse(wxMouseEvent &Event)
{
    const wxEventType type = Event.GetEventType();
    // Focus is taken here because a press handled below may not be skipped, and the control would
    // then have no chance to take it.
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_RIGHT_DOWN)
        SetFocus();
    // Only the position is kept. The word lookup waits for OnIdle, so a burst of motion events
    // costs one lookup instead of one for each event.
    LastMouse = Event.GetPosition();
    HoverDone = false;
    // A read-only window offers neither drags nor these menus; its right press goes on to the
    // binding and the control like other buttons.
    if (type == wxEVT_RIGHT_DOWN && !GetReadOnly()) {
        OnRightDown(Event);
        // Only a press that began a drag goes on to its binding; the menus
        // took the others.
        if (Dragging)
            RunMouseBinding(Event);
        return;
    }
    // The release that ends a drag returns before RunMouseBinding, so it does not also run a
    // command bound to a right click.
    if (type == wxEVT_RIGHT_UP && Dragging) {
        EndDrag();
        return;
    }
    RunMouseBinding(Event);
    if (type == wxEVT_MOTION && Dragging) {
        DragTo(Event.GetX(), Event.GetY());
        return;
    }
    Event.Skip();
}

namespace
{

// The row of the binding table for a mouse event: presses are the buttons'
// own rows ("L", "M", "R"), releases their click rows ("CL", "CM", "CR"),
// double clicks their double rows. The mouse rows lie above the keys', so a
// button never runs what a key is bound to; motion and the wheel have none.
int MouseBindingCode(wxEventType Type)
{
    struct Row {
        wxEventType Type;
        int Code;
    };
    // The wxEVT_ values are variables, not compile-time constants, so they cannot be case labels;
    // hence a table that is searched.
    const Row rows[] = {
        {wxEVT_LEFT_DOWN, kVrnDspKeyMouseLeft},          {wxEVT_LEFT_UP, kVrnDspKeyMouseLeftClick},
        {wxEVT_MIDDLE_DOWN, kVrnDspKeyMouseMiddle},      {wxEVT_MIDDLE_UP, kVrnDspKeyMouseMiddleClick},
        {wxEVT_RIGHT_DOWN, kVrnDspKeyMouseRight},        {wxEVT_RIGHT_UP, kVrnDspKeyMouseRightClick},
        {wxEVT_LEFT_DCLICK, kVrnDspKeyMouseLeftDouble},  {wxEVT_MIDDLE_DCLICK, kVrnDspKeyMouseMiddleDouble},
        {wxEVT_RIGHT_DCLICK, kVrnDspKeyMouseRightDouble}};
    for (const Row &row : rows)
        if (row.Type == Type)
            return row.Code;
    return -1;
}

} // namespace

// What RunCommand returns is dropped, since OnMouse decides whether the control gets the event
// too. A bound left press therefore still places the caret.
void VrnDspWxTextEditWindowClass::RunMouseBinding(const wxMouseEvent &Event)
{
    const int code = MouseBindingCode(Event.GetEventType());
    const VrnDspConfigClass *config = VrnDspGetConfig();
    if (code < 0 || config == nullptr)
        return;
    RunCommand(config->GetKeyAction(kVrnDspWindowText, Event.ShiftDown(), Event.ControlDown(),
                                    Event.AltDown(), false, code));
}

// Three outcomes are tried in order: a drag on a number or truth word, the popup of the named
// scene object, then the general context menu. A word that names an object never starts a drag,
// even if it is "true".
void VrnDspWxTextEditWindowClass::OnRightDown(wxMouseEvent &Event)
{
    const int position = PositionFromPoint(Event.GetPosition());
    const std::string text = Text();
    const std::string word = VrnDspScriptWordAt(text, position, nullptr);
    VrnDspDbObjectClass *object = VrnDspFindSceneObjectByName(word);
    int start = -1;
    std::string token;
    // The start and token found here serve only this test; BeginDrag is given the position and
    // looks at the text again.
    const bool draggable =
        VrnDspScriptNumberAt(text, position, &start, &token) != kVrnDspScriptNotANumber ||
        IsTruthWord(word);
    if (object == nullptr && draggable && !HasCapture() &&
        BeginDrag(position, Event.GetX(), Event.GetY())) {
        Event.Skip();
        return;
    }
    if (ObjectPopup && object != nullptr) {
        VrnDspShowObjectPopupMenu(kVrnDspPopupFromScript, object, VrnDspDbObjectList{object});
        return;
    }
    ShowContextMenu();
}

// The capture is already gone when this event arrives, so there is no ReleaseMouse as in EndDrag;
// wxWidgets asserts on a release without capture. Text changed by the drag so far stays as it is.
void VrnDspWxTextEditWindowClass::OnCaptureLost(wxMouseCaptureLostEvent &)
{
    Dragging = false;
}

void VrnDspWxTextEditWindowClass::OnIdle(wxIdleEvent &Event)
{
    Event.Skip();
    if (HoverDone)
        return;
    // Cleared before the lookup, so the next one happens only after another mouse event.
    HoverDone = true;
    HoverHighlight();
}

void VrnDspWxTextEditWindowClass::HoverHighlight()
{
    if (Pages == nullptr || Kind == kVrnDspScriptOutputKind)
        return;
    // The "close" lookup gives -1 when no character lies under the pointer, while
    // PositionFromPoint in OnRightDown takes the nearest one. Moving into empty space thus counts
    // as leaving the word.
    const int position = CharPositionFromPointClose(LastMouse.x, LastMouse.y);
    const std::string word =
        position >= 0 ? VrnDspScriptWordAt(Text(), position, nullptr) : std::string();
    if (word == HoveredWord)
        return;
    HoveredWord = word;
    // Null is passed both for no word and for a word that names no object, so the host also hears
    // when the pointer leaves a name.
    Pages->Host().HighlightObject(word.empty() ? nullptr : VrnDspFindSceneObjectByName(word));
}

bool VrnDspWxTextEditWindowClass::BeginDrag(int Position, int X, int Y)
{
    if (!VrnDspScriptBeginDrag(Text(), Position, X, Y, &Drag))
        return false;
    // With the capture, motion and the right release keep arriving when the pointer leaves the
    // window. Captures stack in wxWidgets, so a second one would need a second release.
    if (!HasCapture())
        CaptureMouse();
    Dragging = true;
    return true;
}

// Each step writes the new value into the text first and runs the statement last, because
// RerunDraggedStatement reads the statement back from the text. A step that gives no replacement
// touches neither text nor scene.
void VrnDspWxTextEditWindowClass::DragTo(int X, int Y)
{
    if (!Dragging)
        return;
    int from = -1, to = -1;
    std::string replacement;
    if (!VrnDspScriptDragStep(Text(), X, Y, &Drag, &from, &to, &replacement))
        return;
    const int caret = InsertionPoint();
    Replace(from, to, replacement);
    SetSaved(false);
    SetInsertionPoint(caret);
    // Repaints at once, so that the number on screen follows the pointer even when the statement
    // below takes long.
    Update();
    RerunDraggedStatement();
}

// Only an assignment to an object already in the scenes is run: dragging 2.5 in a = f(2.5);
// rebuilds a if it exists. For an unknown name the text keeps the new number and nothing runs; the
// message is logged only when the statement contains "Kelmo".
void VrnDspWxTextEditWindowClass::RerunDraggedStatement()
{
    std::string name;
    const std::string statement = VrnDspScriptAssignmentAround(Text(), Drag.Start, &name);
    if (statement.empty())
        return;
    if (VrnDspFindSceneObjectByName(name) == nullptr) {
        if (statement.find("Kelmo") != std::string::npos)
            KelmoLogErrPrintf("Object \"%s\" was not found therefore cannot be edited.\n",
                              name.c_str());
        return;
    }
    const int caret = InsertionPoint();
    // Code the statement writes into this window does not count as a drag.
    const bool wasDragging = Dragging;
    Dragging = false;
    Interpret(statement);
    Dragging = wasDragging;
    SetInsertionPoint(caret);
    ShowPosition(caret);
    if (Pages != nullptr)
        Pages->Host().RefreshAll();
}

// The capture may have been lost before the button came up, hence the test. The text needs nothing
// more, as DragTo has already marked it unsaved.
void VrnDspWxTextEditWindowClass::EndDrag()
{
    if (HasCapture())
        ReleaseMouse();
    Dragging = false;
}

void VrnDspWxTextEditWindowClass::ShowContextMenu()
{
    std::unique_ptr<wxMenu> menu = BuildContextMenu();
    // A popup menu waits for the user: in test mode it is logged instead.
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt("Popup menu", "Script window context menu");
        return;
    }
    // PopupMenu returns only when the menu has closed, so the local pointer keeps it alive long
    // enough.
    PopupMenu(menu.get());
}

std::unique_ptr<wxMenu> VrnDspWxTextEditWindowClass::BuildContextMenu()
{
    auto owned = std::make_unique<wxMenu>();
    wxMenu &menu = *owned;
    // Undo, entry 10, gets the base plus 10 and "New Script" the base plus 114; OnContextCommand
    // subtracts the base again.
    const auto entry = [](int Entry) { return kMenuBase + Entry; };
    menu.Append(entry(kUndoEntry), "Undo")->Enable(CanUndo());
    menu.Append(entry(kRedoEntry), "Redo")->Enable(CanRedo());
    menu.AppendSeparator();
    const bool canCut = GetSelectionStart() != GetSelectionEnd() && !GetReadOnly();
    menu.Append(entry(kCutEntry), "Cut")->Enable(canCut);
    menu.Append(entry(kCopyEntry), "Copy");
    menu.Append(entry(kPasteEntry), "Paste")->Enable(CanPaste());
    menu.Append(entry(kDeleteEntry), "Delete")->Enable(canCut);
    menu.AppendSeparator();
    menu.Append(entry(kSelectAllEntry), "Select All");
    menu.AppendSeparator();
    // The submenus are made with plain new because AppendSubMenu hands them to the parent menu,
    // which deletes them.
    auto *script = new wxMenu;
    script->Append(entry(kVrnDspNewScriptCommand), "New Script");
    script->Append(entry(kVrnDspLoadScriptCommand), "Load Script");
    script->Append(entry(kVrnDspSaveScriptCommand), "Save Script");
    script->Append(entry(kVrnDspSaveScriptAsCommand), "Save Script As");
    script->Append(entry(kCloseScriptEntry), "Close Script");
    menu.AppendSubMenu(script, "Script");
    menu.AppendSeparator();
    auto *options = new wxMenu;
    const struct {
        int Entry;
        const char *Label;
    } optionEntries[] = {{kInsertObjectsEntry, "Insert Objects to DB on Assignment"},
                         {kGenerateCodeEntry, "Generate Script Code"},
                         {kSaveVisualEntry, "Save Visual Attributes"},
                         {kAutoSaveEntry, "Automatically Save Script"}};
    // The last two options depend on code generation and are greyed while it is off. The menu is
    // built anew for each popup, so a toggle shows the next time. Without a database every option
    // is unchecked and these two are greyed.
    const unsigned char *generate = ScriptOption(kGenerateCodeEntry);
    for (const auto &option : optionEntries) {
        wxMenuItem *item = options->AppendCheckItem(entry(option.Entry), option.Label);
        const unsigned char *value = ScriptOption(option.Entry);
        item->Check(value != nullptr && *value != 0);
        if (option.Entry == kSaveVisualEntry || option.Entry == kAutoSaveEntry)
            item->Enable(generate != nullptr && *generate != 0);
    }
    menu.AppendSubMenu(options, "Advanced script options");
    return owned;
}

void VrnDspWxTextEditWindowClass::OnContextCommand(wxCommandEvent &Event)
{
    const int id = Event.GetId() - kMenuBase;
    const bool editable = !GetReadOnly();
    switch (id) {
    case kUndoEntry: SetSaved(false); Undo(); break;
    case kRedoEntry: SetSaved(false); Redo(); break;
    case kCutEntry:
        if (editable) {
            SetSaved(false);
            Cut();
        }
        break;
    case kCopyEntry: Copy(); break;
    case kPasteEntry:
        if (editable) {
            SetSaved(false);
            Paste();
        }
        break;
    // Clear deletes the selection, not the whole text; the entry is enabled only when something is
    // selected.
    case kDeleteEntry: SetSaved(false); Clear(); break;
    case kSelectAllEntry: SetSelection(0, GetLength()); break;
    // Takes the same way as the page's close box, so the rules for the scene page hold here too.
    case kCloseScriptEntry: CloseWindow(); break;
    case kInsertObjectsEntry:
    case kGenerateCodeEntry:
    case kSaveVisualEntry:
    case kAutoSaveEntry:
        if (unsigned char *option = ScriptOption(id))
            *option = Event.IsChecked() ? 1 : 0;
        break;
    // These entries use the command table's own ids, so the id is passed on unchanged once the
    // base is off.
    case kVrnDspNewScriptCommand:
    case kVrnDspLoadScriptCommand:
    case kVrnDspSaveScriptCommand:
    case kVrnDspSaveScriptAsCommand: RunCommand(id); break;
    default: Event.Skip(); break;
    }
}
