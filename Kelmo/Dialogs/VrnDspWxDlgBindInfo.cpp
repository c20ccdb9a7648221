/*
 * Shows a generated HTML page in a web view, with a find bar, a print button and control over
 * where links lead. The page text gathers in the dialog's Page builder, and ShowPage loads it into
 * the view. The free functions at the end let callers build that page without holding the dialog:
 * they write to whichever dialog was last set as the current one. So the current dialog is set
 * first, then the content is added, and ShowPage comes last.
 */
#include "VrnDspWxDlgBindInfo.h"

#include <array>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "VrnDspBindingsHost.h"
#include "VrnDspDialogsHost.h"
#include "VrnDspFormat.h"
#include "VrnDspTestMode.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgets.h"
#include "misc.h"

namespace
{

constexpr int kSearchPathSize = 4096;
const wxColour kNotFoundColour(255, 101, 101);

// Returns a reference to the static pointer, so one function serves both the setter and the
// getter. It is null until a dialog is set. It owns nothing, so it has to be changed before the
// dialog it points to is deleted.
VrnDspWxDlgBindInfoClass *&CurrentKeyBindingDialog()
{
    static VrnDspWxDlgBindInfoClass *dialog = nullptr;
    return dialog;
}

// The base location of relative references: the data folder's Temp folder.
wxString TempFolderAddress()
{
    std::array<char, kSearchPathSize> folder{};
    // If the folder cannot be found the page is still shown, but its relative references have no
    // folder to start from.
    if (searchpath("KelmoData/Temp", folder.data()) == nullptr)
        return "about:blank";
    // The final slash matters: without it a relative reference would be resolved against the
    // parent folder, because the last part of a base address is dropped unless it ends in a slash.
    return "file://" + VrnDspUtf8ToWx(folder.data()) + "/";
}

} // namespace

VrnDspWxDlgBindInfoClass::VrnDspWxDlgBindInfoClass(const char *Title, int Width, int Height)
    : VrnDspWxDlgClass(VrnDspMainFrameWindow(), wxID_ANY, VrnDspUtf8ToWx(Title ? Title : ""),
                       wxDefaultPosition, wxSize(Width, Height), wxCAPTION | wxRESIZE_BORDER,
                       "dialog")
{
    CentreOnParent(wxBOTH);
    auto *top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // Leaves 50 pixels for the row below the view. This is only the starting size, as the sizer
    // gives the view all spare room.
    const wxSize client = GetClientSize();
    WebView = wxWebView::New(this, wxID_ANY, "about:blank", wxDefaultPosition,
                             wxSize(client.GetWidth(), client.GetHeight() - 50),
                             wxWebViewBackendDefault, 0, "wxWebView");
    top->Add(WebView, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    WebView->Bind(wxEVT_WEBVIEW_NAVIGATING, &VrnDspWxDlgBindInfoClass::OnNavigating, this);
    WebView->Bind(wxEVT_WEBVIEW_LOADED, &VrnDspWxDlgBindInfoClass::OnLoaded, this);

    auto *ok = new wxButton(this, wxID_OK, "OK");
    auto *print = new wxButton(this, wxID_PRINT, "Print");
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnHide, this);
    print->Bind(wxEVT_BUTTON, &VrnDspWxDlgBindInfoClass::OnPrint, this);

    FindField = new wxTextCtrl(this, wxID_FIND, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER);
    // Searches while the user types. Enter runs the same search with unchanged text, which moves
    // on to the next match.
    FindField->Bind(wxEVT_TEXT, [this](wxCommandEvent &) { OnFind(false); });
    FindField->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { OnFind(false); });

    FindBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTB_HORIZONTAL | wxTB_TEXT | wxTB_HORZ_LAYOUT | wxTB_NODIVIDER);
    const wxSize iconSize(16, 16);
    FindBar->AddTool(wxID_DOWN, "Next", wxArtProvider::GetBitmap(wxART_GO_DOWN, wxART_TOOLBAR, iconSize));
    FindBar->AddTool(wxID_UP, "Previous", wxArtProvider::GetBitmap(wxART_GO_UP, wxART_TOOLBAR, iconSize));
    FindBar->AddTool(kOptionsToolId, "Options",
                     wxArtProvider::GetBitmap(wxART_PLUS, wxART_TOOLBAR, iconSize), wxString(),
                     wxITEM_DROPDOWN);
    // OnFind looks these items up by label, so a label changed here must be changed there too. The
    // tool takes over the menu through SetDropdownMenu and deletes it, so Options is not to be
    // deleted by the dialog.
    Options = new wxMenu;
    Options->AppendCheckItem(kWrapItemId, "Wrap")->Check(true);
    Options->AppendCheckItem(wxID_ANY, "Match Case");
    Options->AppendCheckItem(wxID_ANY, "Entire Word");
    Options->AppendCheckItem(kHighlightItemId, "Highlight")->Check(true);
    FindBar->SetDropdownMenu(kOptionsToolId, Options);
    // Needed after the last tool is added, or the toolbar does not show its tools properly.
    FindBar->Realize();
    FindBar->Bind(wxEVT_TOOL, [this](wxCommandEvent &) { OnFind(false); }, wxID_DOWN);
    FindBar->Bind(wxEVT_TOOL, [this](wxCommandEvent &) { OnFind(true); }, wxID_UP);

    auto *findRow = new wxBoxSizer(wxHORIZONTAL);
    findRow->Add(VrnDspNewStaticText(this, "Find: "), 0, wxALIGN_CENTER | wxALL, 5);
    findRow->Add(FindField, 0, wxALIGN_CENTER | wxALL, 5);
    findRow->Add(FindBar, 0, wxALL, 5);
    auto *buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(print, 0, wxALIGN_CENTER | wxALL, 5);
    buttonRow->Add(ok, 0, wxALIGN_CENTER | wxALL, 5);
    auto *bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(findRow, 0, wxLEFT, 10);
    bottom->AddStretchSpacer();
    bottom->Add(buttonRow, 0, wxRIGHT, 10);
    top->Add(bottom, 0, wxEXPAND);
    top->SetSizeHints(this);
    // SetSizeHints has just shrunk the window to its smallest fitting size, so the requested size
    // is set again.
    SetSize(wxSize(Width, Height));

    Bind(wxEVT_CHAR_HOOK, &VrnDspWxDlgBindInfoClass::OnCharHook, this);
    Bind(wxEVT_ENTER_WINDOW, &VrnDspWxDlgBindInfoClass::OnMouse, this);
}

void VrnDspWxDlgBindInfoClass::ShowPage()
{
    // Cleared before the load starts, so that it cannot still be true from an earlier page;
    // OnLoaded sets it. The view gets the text as it is now, and content added to Page later needs
    // another ShowPage.
    PageLoaded = false;
    WebView->SetPage(VrnDspUtf8ToWx(Page.Text().c_str()), TempFolderAddress());
}

void VrnDspWxDlgBindInfoClass::OnLoaded(wxWebViewEvent &Event)
{
    PageLoaded = true;
    Event.Skip();
}

// Compares the plain label, without mnemonic marks or shortcut text. The result is null for an
// unknown label, and OnFind uses it without a test, so its labels must match those made in the
// constructor.
wxMenuItem *VrnDspWxDlgBindInfoClass::GetOptionItem(const char *Label) const
{
    for (wxMenuItem *item : Options->GetMenuItems())
        if (item->GetItemLabelText() == Label)
            return item;
    return nullptr;
}

void VrnDspWxDlgBindInfoClass::OnFind(bool Backwards)
{
    int flags = 0;
    if (GetOptionItem("Wrap")->IsChecked())
        flags |= wxWEBVIEW_FIND_WRAP;
    if (GetOptionItem("Entire Word")->IsChecked())
        flags |= wxWEBVIEW_FIND_ENTIRE_WORD;
    if (GetOptionItem("Match Case")->IsChecked())
        flags |= wxWEBVIEW_FIND_MATCH_CASE;
    if (GetOptionItem("Highlight")->IsChecked())
        flags |= wxWEBVIEW_FIND_HIGHLIGHT_RESULT;
    if (Backwards)
        flags |= wxWEBVIEW_FIND_BACKWARDS;

    const wxString text = FindField->GetValue();
    // Tells a new search from a step to another match, since the two give the result a different
    // meaning.
    const bool newText = text != LastFindText;
    long result = WebView->Find(text, flags);
    // A new search answers with the number of matches; WebKit says 0 where
    // other engines say "not found".
    if (newText && result == 0)
        result = wxNOT_FOUND;
    if (newText) {
        LastMatchCount = static_cast<int>(result);
        LastFindText = text;
    }
    // An empty field stays white, because having nothing to search for is not a failed search.
    FindField->SetBackgroundColour(result == wxNOT_FOUND && !text.empty() ? kNotFoundColour
                                                                          : *wxWHITE);
    FindField->Refresh();
    // A step answers with an index from 0, so with 5 matches index 0 is shown as 1/5 and index 4
    // as 5/5. Right after a new search the result is the count itself and is shown unchanged.
    const long current = result == LastMatchCount ? result : result + 1;
    LastStatus = VrnDspFormatText("Searching for:%s  current match:%ld/%d",
                                  VrnDspWxStr2Char(text).c_str(), current, LastMatchCount);
    VrnDspGetBindingsFrame().SetStatusText(LastStatus, 0);
}

void VrnDspWxDlgBindInfoClass::OnNavigating(wxWebViewEvent &Event)
{
    const std::string address = VrnDspWxStr2Char(Event.GetURL());
    // Returning without a veto lets the view load the address itself. The other two cases veto
    // first, so the page in the dialog stays where it is.
    switch (VrnDspHtmlNavigationFor(address)) {
    case VrnDspHtmlNavigation::Proceed:
        return;
    case VrnDspHtmlNavigation::OpenInBrowser:
        Event.Veto();
        // A test run only logs the address, so no browser window opens.
        if (VrnDspTestMode::IsOn())
            VrnDspTestMode::LogPrompt("Browser", address);
        else
            wxLaunchDefaultBrowser(Event.GetURL(), wxBROWSER_NEW_WINDOW);
        return;
    case VrnDspHtmlNavigation::Refuse:
        Event.Veto();
        return;
    }
}

void VrnDspWxDlgBindInfoClass::OnCharHook(wxKeyEvent &Event)
{
    const int key = Event.GetKeyCode();
    // The hook on the dialog gets the key before the focused child does, so Ctrl+F works from
    // within the page too. Selected page text becomes the search text, but ChangeValue sends no
    // text event, so the search waits for Enter or a tool.
    if (Event.ControlDown() && (key == 'F' || key == 'f')) {
        const wxString selected = WebView->GetSelectedText();
        FindField->SetFocus();
        if (!selected.empty())
            FindField->ChangeValue(selected);
        FindField->SelectAll();
    }
    // Passes on each key, or typing in the dialog would stop working.
    Event.Skip();
}

void VrnDspWxDlgBindInfoClass::OnMouse(wxMouseEvent &Event)
{
    SetFocus();
    Event.Skip();
}

void VrnDspWxDlgBindInfoClass::OnPrint(wxCommandEvent &)
{
    // A test run logs the title instead of printing.
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt("Print", VrnDspWxStr2Char(GetTitle()));
        return;
    }
    WebView->Print();
}

// Passing null detaches the page functions below, which then do nothing.
void VrnDspSetCurrentKeyBindingDialog(VrnDspWxDlgBindInfoClass *Dialog)
{
    CurrentKeyBindingDialog() = Dialog;
}

VrnDspWxDlgBindInfoClass *VrnDspGetCurrentKeyBindingDialog()
{
    return CurrentKeyBindingDialog();
}

namespace
{

// Runs one step on the page of the current dialog and silently does nothing if there is none, so
// callers need no test of their own. It changes only the gathered text, not what the view shows.
template <typename Step> void OnKeyBindingPage(Step Do)
{
    if (VrnDspWxDlgBindInfoClass *dialog = CurrentKeyBindingDialog())
        Do(dialog->Page);
}

} // namespace

// This function and those below pass each call straight on and check no order, so the caller has
// to pair each begin with its end.
void VrnDspWxDlgBindInfoBeginTable(int Border)
{
    OnKeyBindingPage([Border](VrnDspHtmlPageBuilder &Page) { Page.BeginTable(Border); });
}

void VrnDspWxDlgBindInfoEndTable()
{
    OnKeyBindingPage([](VrnDspHtmlPageBuilder &Page) { Page.EndTable(); });
}

void VrnDspWxDlgBindInfoBeginRow()
{
    OnKeyBindingPage([](VrnDspHtmlPageBuilder &Page) { Page.BeginRow(); });
}

void VrnDspWxDlgBindInfoEndRow()
{
    OnKeyBindingPage([](VrnDspHtmlPageBuilder &Page) { Page.EndRow(); });
}

void VrnDspWxDlgBindInfoBeginCell(unsigned Width)
{
    OnKeyBindingPage([Width](VrnDspHtmlPageBuilder &Page) { Page.HtmlBeginCell(Width); });
}

void VrnDspWxDlgBindInfoEndCell()
{
    OnKeyBindingPage([](VrnDspHtmlPageBuilder &Page) { Page.EndCell(); });
}

void VrnDspWxDlgBindInfoAddEmptyRow()
{
    OnKeyBindingPage([](VrnDspHtmlPageBuilder &Page) { Page.AddEmptyRow(); });
}

void VrnDspWxDlgBindInfoStripEmptyRows()
{
    OnKeyBindingPage([](VrnDspHtmlPageBuilder &Page) { Page.StripEmptyRows(); });
}

// Count goes to the builder as it is, with no range check here.
void VrnDspWxDlgBindInfoAddSpaces(int Count)
{
    OnKeyBindingPage([Count](VrnDspHtmlPageBuilder &Page) { Page.AddSpaces(Count); });
}
