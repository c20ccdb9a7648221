/*
 * Implements a styled text control that serves either as a script page of the notebook or as an
 * output window for coloured text. Changes the window makes itself run under an edit counter, so
 * the modification handler marks a script unsaved only for changes from elsewhere, such as typing.
 * The saved flag decides whether the notebook tab shows a "*" after the title. Script statements
 * are added, changed and removed by functions that receive the window, while files are written and
 * read as a header line, the text and optional scene properties. Closing goes through the script
 * pages object, which owns the rules about the active scene.
 */
#include "VrnDspWxTextEditWindow.h"

#include <wx/aui/auibook.h>

#include "VrnDB.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspScriptCodeGen.h"
#include "VrnDspScriptFile.h"
#include "VrnDspScriptPages.h"
#include "VrnDspScriptWords.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgetsHost.h"
#include "VrnDspWxDlgMessages.h"

namespace
{

constexpr const char *kDefaultStartupScript = "Kelmo/Kelmoinit.vrn";
// CloseScript logs this text, while CloseWindow shows it in a dialog.
constexpr const char *kActiveScenePage = "The input window is associated with the active scene and cannot be closed.";
// Indicators 8, 9, 10 mark names in highlight colours 1 to 3.
constexpr int kFirstHighlightIndicator = 8;
constexpr int kHighlightKinds = 3;
// Styles for coloured output: 1 to 31 (32 on are the control's own).
constexpr int kFirstOutputStyle = 1;
constexpr int kLastOutputStyle = 31;

// Kind -1 for an output window, else the own language; the script pages
// set the kind of the scripts they make (VrnDspScriptPagesClass::KindOfWindowName).
int KindOfName(const std::string &Name)
{
    // The match is case-sensitive and may sit anywhere in the name, so "Output 2" also counts as
    // an output window.
    return Name.find("Output") != std::string::npos ? kVrnDspScriptOutputKind
                                                    : kVrnDspScriptOwnLanguage;
}

// A null or empty setting falls back to the default path. Writing and reading a script both build
// the header line from this value.
std::string StartupScript()
{
    const char *file = VrnDspConfigMain().VrnInterpKelmoStartFile;
    return file != nullptr && *file != '\0' ? file : kDefaultStartupScript;
}

// Counts the window's own edits so that they are not taken for typing.
class OwnEdit
{
  public:
    // A counter rather than a flag lets guards nest: the end of an inner guard leaves the count
    // above zero while an outer one is still alive.
    explicit OwnEdit(int &Counter) : Count(Counter) { ++Count; }
    ~OwnEdit() { --Count; }
    // A copy would decrement the counter a second time without having incremented it.
    OwnEdit(const OwnEdit &) = delete;
    OwnEdit &operator=(const OwnEdit &) = delete;

  private:
    int &Count;
};

} // namespace

VrnDspDbObjectClass *VrnDspFindSceneObjectByName(const std::string &Name)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || Name.empty())
        return nullptr;
    // The strict pass covers every scene before the loose one starts, so a strict match in the
    // last scene wins over a loose match in the first. A scene's root geometry does not count as a
    // match; the search then moves on to the next scene.
    for (bool loose : {false, true})
        for (const auto &scene : db->Scenes)
            if (VrnDspDbObjectClass *found = scene->FindObject(Name.c_str(), loose))
                if (found != scene->GeomRoot.get())
                    return found;
    return nullptr;
}

VrnDspWxTextEditWindowClass::VrnDspWxTextEditWindowClass(wxWindow *Parent, int Id,
                                                         const std::string &Name, bool Editable,
                                                         bool ObjectPopupFlag,
                                                         VrnDspScriptPagesClass *ScriptPages)
    : wxStyledTextCtrl(Parent, Id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxVSCROLL,
                       VrnDspUtf8ToWx(Name.c_str())),
      Pages(ScriptPages), Kind(KindOfName(Name)), ObjectPopup(ObjectPopupFlag)
{
    SetCodePage(wxSTC_CP_UTF8);
    // Scripts line up in a fixed-width face.
    StyleSetFont(wxSTC_STYLE_DEFAULT, wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    // Copies the default style to all the others, so the font has to be set before this call.
    StyleClearAll();
    SetMarginWidth(1, 0);
    SetWrapMode(wxSTC_WRAP_NONE);
    // The window's own context menu replaces the control's.
    UsePopUp(wxSTC_POPUP_NEVER);
    for (int kind = 0; kind < kHighlightKinds; ++kind) {
        IndicatorSetStyle(kFirstHighlightIndicator + kind, wxSTC_INDIC_FULLBOX);
        IndicatorSetAlpha(kFirstHighlightIndicator + kind, 160);
        // Drawn under the text, so that the filled box does not cover the letters.
        IndicatorSetUnder(kFirstHighlightIndicator + kind, true);
    }
    SetReadOnly(!Editable);

    Bind(wxEVT_STC_MODIFIED, &VrnDspWxTextEditWindowClass::OnModified, this);
    Bind(wxEVT_KEY_DOWN, &VrnDspWxTextEditWindowClass::OnKeyDown, this);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                             wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL,
                             wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DCLICK})
        Bind(wxEventTypeTag<wxMouseEvent>(type), &VrnDspWxTextEditWindowClass::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &VrnDspWxTextEditWindowClass::OnCaptureLost, this);
    Bind(wxEVT_IDLE, &VrnDspWxTextEditWindowClass::OnIdle, this);
    Bind(wxEVT_MENU, &VrnDspWxTextEditWindowClass::OnContextCommand, this);
}

VrnDspWxTextEditWindowClass::~VrnDspWxTextEditWindowClass()
{
    // wxWidgets requires that a window gives up the mouse capture before it is destroyed.
    if (HasCapture())
        ReleaseMouse();
}

// Returns the text as UTF-8 bytes. The control counts positions in bytes too, so an index into
// this string is also a position in the control.
std::string VrnDspWxTextEditWindowClass::Text() const
{
    // The control's getters are not const, though they change nothing.
    const wxCharBuffer text = const_cast<VrnDspWxTextEditWindowClass *>(this)->GetTextRaw();
    return text.data() != nullptr ? std::string(text.data(), text.length()) : std::string();
}

// Replaces the bytes from From up to To; equal positions insert. As an own edit it leaves the
// saved flag alone.
void VrnDspWxTextEditWindowClass::Replace(int From, int To, const std::string &NewText)
{
    OwnEdit own(OwnEdits);
    // The control ignores changes while it is read-only, so the state is lifted for the edit and
    // put back afterwards.
    const bool readOnly = GetReadOnly();
    SetReadOnly(false);
    const int length = GetLength();
    // From is clamped first because To is then clamped against it. With a length of 10, From 8 and
    // To 3 become 8 and 8, an insertion at 8 instead of a reversed range.
    From = std::clamp(From, 0, length);
    To = std::clamp(To, From, length);
    SetTargetStart(From);
    SetTargetEnd(To);
    ReplaceTargetRaw(NewText.c_str(), static_cast<int>(NewText.size()));
    SetReadOnly(readOnly);
}

int VrnDspWxTextEditWindowClass::InsertionPoint() const
{
    return GetCurrentPos();
}

void VrnDspWxTextEditWindowClass::SetInsertionPoint(int Position)
{
    GotoPos(std::clamp(Position, 0, GetLength()));
}

void VrnDspWxTextEditWindowClass::ShowPosition(int Position)
{
    const int line = LineFromPosition(std::clamp(Position, 0, GetLength()));
    EnsureVisible(line);
    // Scrolls without moving the caret, unlike SetInsertionPoint.
    ScrollRange(Position, Position);
}

// The window name holds the bare title; the "*" exists only in the tab text.
std::string VrnDspWxTextEditWindowClass::Title() const
{
    return GetName().utf8_string();
}

void VrnDspWxTextEditWindowClass::SetTitle(const std::string &Title)
{
    SetName(VrnDspUtf8ToWx(Title.c_str()));
    // Outside a notebook, or before the window has been added as a page, only the name changes.
    if (auto *book = dynamic_cast<wxAuiNotebook *>(GetParent())) {
        const int page = book->GetPageIndex(this);
        if (page != wxNOT_FOUND)
            book->SetPageText(static_cast<size_t>(page),
                              VrnDspUtf8ToWx((Title + (Saved ? "" : "*")).c_str()));
    }
}

void VrnDspWxTextEditWindowClass::SetSaved(bool Value)
{
    // Typing calls this for each change, so the tab is retitled only when the state really flips.
    if (Saved == Value)
        return;
    Saved = Value;
    SetTitle(Title());
}

void VrnDspWxTextEditWindowClass::SetBackgroundColour(const unsigned char *Rgb)
{
    const wxColour colour(Rgb[0], Rgb[1], Rgb[2]);
    StyleSetBackground(wxSTC_STYLE_DEFAULT, colour);
    // Changing the default style does not reach styles already set up, and StyleClearAll would
    // wipe the output colours, so style 0 and the output styles are set one by one.
    for (int style = 0; style <= kLastOutputStyle; ++style)
        StyleSetBackground(style, colour);
}

void VrnDspWxTextEditWindowClass::SetFontSize(int PointSize)
{
    if (PointSize <= 0)
        return;
    StyleSetSize(wxSTC_STYLE_DEFAULT, PointSize);
    for (int style = 0; style <= kLastOutputStyle; ++style)
        StyleSetSize(style, PointSize);
}

void VrnDspWxTextEditWindowClass::SetTextColour(const unsigned char *Rgb)
{
    const wxColour colour(Rgb[0], Rgb[1], Rgb[2]);
    StyleSetForeground(wxSTC_STYLE_DEFAULT, colour);
    // Only plain text, style 0, takes the new colour; coloured output keeps its own.
    StyleSetForeground(0, colour);
}

void VrnDspWxTextEditWindowClass::OnModified(wxStyledTextEvent &Event)
{
    const int type = Event.GetModificationType();
    // Styling raises this event as well, so only inserted or deleted text counts.
    const bool textChanged = (type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) != 0;
    if (textChanged && OwnEdits == 0 && Kind != kVrnDspScriptOutputKind)
        SetSaved(false);
    Event.Skip();
}

// Gives each distinct colour its own style on first use and returns the same style afterwards. An
// invalid colour gets style 0, the plain text.
int VrnDspWxTextEditWindowClass::StyleOfColour(const wxColour &Colour)
{
    if (!Colour.IsOk())
        return 0;
    const unsigned long rgb = Colour.GetRGB();
    auto known = ColourStyles.find(rgb);
    if (known != ColourStyles.end())
        return known->second;
    // The first colour gets 1 + 0 = 1 and the 31st gets 31. Later new colours would need 32, which
    // belongs to the control, so they appear as plain text.
    const int style = kFirstOutputStyle + static_cast<int>(ColourStyles.size());
    if (style > kLastOutputStyle)
        return 0;
    StyleSetForeground(style, Colour);
    StyleSetBackground(style, StyleGetBackground(wxSTC_STYLE_DEFAULT));
    ColourStyles[rgb] = style;
    return style;
}

void VrnDspWxTextEditWindowClass::AppendColouredText(const std::string &TextToAdd,
                                                     const wxColour &Colour)
{
    const int style = StyleOfColour(Colour);
    auto *book = dynamic_cast<wxAuiNotebook *>(GetParent());
    const bool inFront = book != nullptr && book->GetSelection() == book->GetPageIndex(this);
    // Text arriving while another page is selected puts a "*" on this tab. OnModified does not do
    // this for output windows.
    if (!inFront)
        SetSaved(false);
    {
        OwnEdit own(OwnEdits);
        const bool readOnly = GetReadOnly();
        SetReadOnly(false);
        // Taken before the append, so that the styling covers exactly the new bytes.
        const int start = GetLength();
        AppendTextRaw(TextToAdd.c_str(), static_cast<int>(TextToAdd.size()));
        StartStyling(start);
        SetStyling(static_cast<int>(TextToAdd.size()), style);
        SetReadOnly(readOnly);
    }
    GotoPos(GetLength());
}

bool VrnDspWxTextEditWindowClass::WriteScriptFile(const std::string &Path)
{
    std::string props;
    VrnDBClass *db = VrnDspGetDB();
    // Scene properties go into the file only when both settings are on; otherwise props stays
    // empty.
    if (db != nullptr && db->ConfigPanelSettings.InterpGenerateScript != 0 &&
        db->ConfigPanelSettings.InterpSaveVisualAttrs != 0) {
        std::string sceneName;
        VrnDspDbObjectSceneClass *scene =
            Pages != nullptr ? Pages->GetPageScene(this, &sceneName) : nullptr;
        // A page that belongs to no scene is written with the properties of the active scene.
        if (scene == nullptr)
            scene = db->GetActiveScene();
        if (scene != nullptr)
            scene->WriteScriptProps(&props);
    }
    // A failed write returns before the saved flag changes, so the page keeps its "*".
    if (!VrnDspScriptWriteFile(Path, VrnDspScriptHeaderLine(StartupScript()), Text(), props))
        return false;
    SetSaved(true);
    return true;
}

bool VrnDspWxTextEditWindowClass::LoadScriptText(const std::string &Path)
{
    std::string body;
    // The file is read completely before the window is touched, so a failed read leaves the old
    // text in place.
    if (!VrnDspScriptReadFile(Path, VrnDspScriptHeaderLine(StartupScript()), &body))
        return false;
    {
        OwnEdit own(OwnEdits);
        const bool readOnly = GetReadOnly();
        SetReadOnly(false);
        ClearAll();
        AppendTextRaw(body.c_str(), static_cast<int>(body.size()));
        // Without this, undo could step back past the loaded text to what the window held before.
        EmptyUndoBuffer();
        SetReadOnly(readOnly);
    }
    GotoPos(0);
    Saved = false; // so that SetSaved retitles the page
    SetSaved(true);
    return true;
}

// This method and the ones down to ReplaceWord hand the window itself to the script code functions
// and pass their result back unchanged.
bool VrnDspWxTextEditWindowClass::AddAssignment(const std::string &Name, const std::string &Value)
{
    return VrnDspScriptAddAssignment(*this, Name, Value);
}

bool VrnDspWxTextEditWindowClass::AddViewObj(const std::string &Name)
{
    return VrnDspScriptAddViewObj(*this, Name);
}

int VrnDspWxTextEditWindowClass::AddTransformation(const std::string &Name, VornHmgnMatType Matrix)
{
    return VrnDspScriptAddTransformation(*this, Name, Matrix);
}

bool VrnDspWxTextEditWindowClass::RemoveTransformStatement(const std::string &Name)
{
    return VrnDspScriptRemoveTransformStatement(*this, Name);
}

bool VrnDspWxTextEditWindowClass::AddCommentedCode(const std::string &Name, const std::string &Code,
                                                   const std::string &FunctionName)
{
    return VrnDspScriptAddCommentedCode(*this, Name, Code, FunctionName);
}

int VrnDspWxTextEditWindowClass::ReplaceWord(const std::string &OldName, const std::string &NewName)
{
    return VrnDspScriptReplaceWord(*this, OldName, NewName);
}

// Marks the word at a byte position with highlight 1 to 3; any other kind only removes the marks
// there. A position outside the text or an empty name does nothing.
void VrnDspWxTextEditWindowClass::ColourWordAt(const std::string &Name, int Position, int ColourKind)
{
    const std::string text = Text();
    if (Position < 0 || Position >= static_cast<int>(text.size()) || Name.empty())
        return;
    size_t length = Name.size();
    if (text.compare(static_cast<size_t>(Position), Name.size(), Name) != 0) {
        // The text may show the name without its numeric suffix ("box" for box_2).
        const size_t underscore = Name.find('_');
        // The suffix starts after the first underscore. For "box_2" it is "2", so 3 bytes are
        // marked; for "my_box_2" it is "box_2", not a number, so the full 8 bytes are used.
        const std::string suffix = underscore == std::string::npos ? "" : Name.substr(underscore + 1);
        const bool numeric = !suffix.empty() && suffix.find_first_not_of("0123456789") == std::string::npos;
        length = numeric ? underscore : Name.size();
    }
    // Keeps the range inside the text: at position 8 of 10 bytes, a length of 5 shrinks to 2.
    const int count = std::min(static_cast<int>(length), static_cast<int>(text.size()) - Position);
    // All three indicators are cleared first, so a word never carries two highlights at once.
    for (int kind = 0; kind < kHighlightKinds; ++kind) {
        SetIndicatorCurrent(kFirstHighlightIndicator + kind);
        IndicatorClearRange(Position, count);
    }
    if (ColourKind < 1 || ColourKind > kHighlightKinds)
        return;
    // Kinds count from 1 and indicators from 8, so kind 2 uses indicator 9 and the colour entry
    // with index 1.
    const int indicator = kFirstHighlightIndicator + ColourKind - 1;
    VrnDBClass *db = VrnDspGetDB();
    if (db != nullptr) {
        const VrnDspRGBColorStruct &colour = db->ConfigPanelSettings.HighlightColor[ColourKind - 1];
        // The colour belongs to the indicator, so earlier marks of the same kind in this window
        // change with it.
        IndicatorSetForeground(indicator, wxColour(colour.Red, colour.Green, colour.Blue));
    }
    SetIndicatorCurrent(indicator);
    IndicatorFillRange(Position, count);
}

void VrnDspWxTextEditWindowClass::ColourAllWords(const std::string &Name, int ColourKind)
{
    // Colouring leaves the text alone, so the positions found at the start stay valid throughout
    // the loop.
    for (int position : VrnDspScriptFindAllWords(Text(), Name))
        ColourWordAt(Name, position, ColourKind);
}

// Returns the highlight kind, 1 to 3, or 0 when the position has none.
int VrnDspWxTextEditWindowClass::ColouredKindAt(int Position) const
{
    for (int kind = 0; kind < kHighlightKinds; ++kind)
        if (const_cast<VrnDspWxTextEditWindowClass *>(this)->IndicatorValueAt(
                kFirstHighlightIndicator + kind, Position) != 0)
            return kind + 1;
    return 0;
}

// Force skips only the check for the active scene's page; an unsaved script still brings up the
// question. Any answer but OK closes the page without saving.
void VrnDspWxTextEditWindowClass::CloseScript(bool Force)
{
    if (Pages == nullptr)
        return;
    if (!Force && Pages->GetActiveScriptWindow() == this) {
        KelmoLogErrPrintf("%s\n", kActiveScenePage);
        return;
    }
    if (!Saved) {
        VrnDspWxDlgConfirmClass ask(this, "This script is not yet saved:",
                                    VrnDspUtf8ToWx(("\"" + Title() + "\"").c_str()),
                                    "Do you want to save script before closing it?", true);
        if (ask.ShowModal() == kVrnDspDialogOk) {
            // A cancelled or failed save keeps the page and its text.
            const int page = Pages->Notebook()->GetPageIndex(this);
            // The save dialog takes no window and the pages object saves the selected page, so
            // this page has to be selected first.
            if (page != wxNOT_FOUND)
                Pages->Notebook()->SetSelection(static_cast<size_t>(page));
            if (!Pages->SaveScriptFileAsDialog())
                return;
        }
    }
    // Deletes this window, so no member may be used after the call.
    Pages->CloseNotebookPage(this);
}

// Refuses to close the active scene's page. For a page with another scene it first offers to
// delete that scene too.
void VrnDspWxTextEditWindowClass::CloseWindow()
{
    if (Pages == nullptr)
        return;
    if (Pages->GetActiveScriptWindow() == this) {
        VrnDspWxDlgInfoClass info(kActiveScenePage);
        info.ShowModal();
        return;
    }
    std::string sceneName;
    VrnDspDbObjectSceneClass *scene = Pages->GetPageScene(this, &sceneName);
    VrnDBClass *db = VrnDspGetDB();
    if (scene != nullptr && db != nullptr) {
        VrnDspWxDlgConfirmClass ask(
            this, "Do you want to to close also the scene associated with the input window?", "", "",
            true);
        if (ask.ShowModal() == kVrnDspDialogOk) {
            // Deleting the scene closes its page (and this window) as well.
            db->DeleteObject(scene, true, true);
            return;
        }
    }
    // Reached when the page has no scene or the user keeps it; CloseScript then asks about unsaved
    // text.
    CloseScript(false);
}
