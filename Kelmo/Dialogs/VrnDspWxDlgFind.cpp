/*
 * Searches an editor's text forward, selects each match and, in the second dialog, overwrites the
 * editor's selection. The derived constructors lay out the fields and send the buttons and the
 * Enter key to FindNext, which copies the editor's text, asks Search for the next match, converts
 * the offsets to the control's own units and selects the range. The editor is held by a weak
 * reference and its destroy event is watched, so the handlers test for null before they use it.
 * Replacing acts on whatever is selected, so it is normally a preceding Find Next that supplies
 * the match.
 */
#include "VrnDspWxDlgFind.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include "VrnDspDialogsHost.h"
#include "VrnDspLog.h"
#include "VrnDspWxDlgPrompts.h"

namespace
{

// The styled text control counts positions in bytes of its UTF-8 text.
VrnDspTextUnits UnitsOf(const wxTextCtrlIface *Editor)
{
    // The control's kind is tested at run time, and a null Editor counts as Characters. The units
    // differ as soon as the text leaves ASCII: in "é=1" the "=" is at character 1 but at byte 2,
    // so an unconverted offset would select the wrong place.
    return dynamic_cast<const wxStyledTextCtrl *>(Editor) != nullptr ? VrnDspTextUnits::Utf8Bytes
                                                                    : VrnDspTextUnits::Characters;
}

} // namespace

// The window name in the title tells the dialogs of several editors apart: "Search" for an editor
// named "script" gives "Search (script)". A null editor gives empty parentheses and a dialog whose
// FindNext does nothing.
VrnDspWxDlgFindBaseClass::VrnDspWxDlgFindBaseClass(wxWindow *Editor, const char *TitleStart,
                                                   const char *Name)
    : VrnDspWxDlgClass(VrnDspMainFrameWindow(), wxID_ANY,
                       wxString(TitleStart) + " (" + (Editor ? Editor->GetName() : wxString()) + ")",
                       wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, Name),
      Editor(Editor)
{
    // This handler is bound on the editor, not on the dialog, so the destructor has to take it off
    // again.
    if (Editor != nullptr)
        Editor->Bind(wxEVT_DESTROY, &VrnDspWxDlgFindBaseClass::OnEditorDestroyed, this);
}

VrnDspWxDlgFindBaseClass::~VrnDspWxDlgFindBaseClass()
{
    // When the dialog goes first, the editor would otherwise keep a handler that points to a
    // deleted object. When the editor went first, the weak reference is null and there is nothing
    // to unbind.
    if (wxWindow *editor = Editor.get())
        editor->Unbind(wxEVT_DESTROY, &VrnDspWxDlgFindBaseClass::OnEditorDestroyed, this);
}

void VrnDspWxDlgFindBaseClass::OnEditorDestroyed(wxWindowDestroyEvent &Event)
{
    // Skipping lets the editor's other handlers see the event too.
    Event.Skip();
    // Destroy events travel up from child windows, so the end of a child of the editor arrives
    // here as well and must not close the dialog.
    if (Event.GetEventObject() != Editor.get())
        return;
    // The dialog closes with its editor (deleted once the toolkit is idle).
    Hide();
    Destroy();
}

wxTextCtrl *VrnDspWxDlgFindBaseClass::NewFindField()
{
    // Without wxTE_PROCESS_ENTER the field would not send the wxEVT_TEXT_ENTER that both
    // constructors bind. FindCtrl is null until this call, so a constructor must make the field
    // before it binds to it.
    FindCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                              wxSize(20 * CharWidth, CharHeight + 7), wxTE_PROCESS_ENTER);
    return FindCtrl;
}

void VrnDspWxDlgFindBaseClass::FindNext(bool ScrollToMatch)
{
    wxTextCtrlIface *editor = GetEditor();
    if (editor == nullptr)
        return;
    const wxString wanted = FindCtrl->GetLineText(0);
    // The whole text is fetched anew for each search, so edits made since the last match are seen;
    // what is remembered between calls lives in Search.
    const std::wstring text = editor->GetValue().ToStdWstring();
    const VrnDspTextSearch::Result result = Search.FindNext(wanted.ToStdWstring(), text);
    switch (result.What) {
    case VrnDspTextSearch::Outcome::NoText:
        KelmoLogPrintMsg(kVrnDspNoDataEntered, kKelmoLogError);
        return;
    case VrnDspTextSearch::Outcome::NoMore:
        KelmoLogPrintMsg(kVrnDspNoMoreOccurrences, kKelmoLogWarning);
        return;
    case VrnDspTextSearch::Outcome::Found: {
        const VrnDspTextUnits units = UnitsOf(editor);
        const long from = VrnDspEditorPosition(text, result.From, units);
        // Scrolled first: the styled text control shows a position by moving
        // its caret there, which drops the selection.
        if (ScrollToMatch)
            editor->ShowPosition(from);
        // The end is converted separately from the start because the match itself may hold
        // characters of several bytes.
        editor->SetSelection(from, VrnDspEditorPosition(text, result.To, units));
        VrnDspGetDialogsHost().ShowPanel(Editor.get());
        return;
    }
    }
}

VrnDspWxDlgSearchClass::VrnDspWxDlgSearchClass(wxWindow *Editor)
    : VrnDspWxDlgFindBaseClass(Editor, "Search", "searchBox")
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *entry = new wxBoxSizer(wxHORIZONTAL);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    Centre(wxBOTH);

    entry->Add(VrnDspNewStaticText(this, "Find: "), 0, wxLEFT, 30);
    entry->Add(20, -1);
    entry->Add(NewFindField(), 0, wxRIGHT, 40);
    top->Add(entry, 0, wxTOP, 20);
    FindCtrl->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { FindNext(true); });

    auto *findNext = new wxButton(this, wxID_FIND, "Find Next");
    auto *close = new wxButton(this, wxID_CANCEL, "Close");
    findNext->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { FindNext(true); });
    close->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnHide, this);
    buttons->Add(findNext);
    buttons->Add(close, 0, wxLEFT, 20);
    top->Add(buttons, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

VrnDspWxDlgReplaceClass::VrnDspWxDlgReplaceClass(wxWindow *Editor)
    : VrnDspWxDlgFindBaseClass(Editor, "Find/Replace", "replaceBox")
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *grid = new wxFlexGridSizer(2, 2, 2, 100);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    Centre(wxBOTH);

    grid->Add(VrnDspNewStaticText(this, "Find: "), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 30);
    grid->Add(NewFindField(), 0, wxRIGHT, 20);
    // Unlike the search dialog, this one passes false, so the match is selected without the
    // ShowPosition call.
    FindCtrl->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { FindNext(false); });
    grid->Add(VrnDspNewStaticText(this, "Replace with: "), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 30);
    ReplaceCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                                 wxSize(20 * CharWidth, CharHeight + 7));
    grid->Add(ReplaceCtrl, 0, wxRIGHT, 20);
    top->Add(grid, 0, wxTOP, 20);

    auto *findNext = new wxButton(this, wxID_FIND, "Find Next");
    auto *replace = new wxButton(this, wxID_REPLACE, "Replace");
    auto *close = new wxButton(this, wxID_CANCEL, "Close");
    findNext->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { FindNext(false); });
    replace->Bind(wxEVT_BUTTON, &VrnDspWxDlgReplaceClass::OnReplace, this);
    close->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnHide, this);
    buttons->Add(findNext);
    buttons->Add(replace, 0, wxLEFT, 30);
    buttons->Add(close, 0, wxLEFT, 30);
    top->Add(buttons, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

// Replaces the current selection, whoever made it, without checking it against the "Find: " field
// and without moving on to the next match.
void VrnDspWxDlgReplaceClass::OnReplace(wxCommandEvent &)
{
    wxTextCtrlIface *editor = GetEditor();
    if (editor == nullptr || !editor->IsEditable())
        return;
    const wxString replacement = ReplaceCtrl->GetLineText(0);
    long from = 0;
    long to = 0;
    editor->GetSelection(&from, &to);
    if (from < 0 || to < from) // nothing selected: insert at the caret
        from = to = editor->GetInsertionPoint();
    editor->Replace(from, to, replacement);
    const std::wstring inserted = replacement.ToStdWstring();
    // Selects the inserted text, with its length counted in the editor's units: "é" put in at 10
    // ends at 12 in the styled text control and at 11 elsewhere. A second press of Replace
    // therefore overwrites what the first one inserted.
    editor->SetSelection(from, from + VrnDspEditorPosition(inserted, static_cast<long>(inserted.size()),
                                                           UnitsOf(editor)));
}
