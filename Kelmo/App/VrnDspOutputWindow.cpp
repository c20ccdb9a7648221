/*
 * Appends log text to a read-only text control and tracks the last two lines as it goes.
 * AppendColouredText marks a page in the background through SetUnread, writes and scrolls, then
 * updates LastLine and LineBeforeLast. Without a wxAuiNotebook as parent there is no title to
 * mark, and that step is skipped.
 */
#include "VrnDspOutputWindow.h"

#include <wx/aui/auibook.h>

#include "VrnDspUtf8Wx.h"

VrnDspOutputWindowClass::VrnDspOutputWindowClass(wxWindow *Parent, int Id, const wxSize &Size)
    : wxTextCtrl(Parent, Id, wxEmptyString, wxDefaultPosition, Size,
                 wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP)
{
}

void VrnDspOutputWindowClass::AppendColouredText(const std::string &Text, const wxColour &Colour)
{
    if (Text.empty())
        return;
    auto *book = dynamic_cast<wxAuiNotebook *>(GetParent());
    if (book != nullptr && book->GetSelection() != book->GetPageIndex(this))
        SetUnread(true);
    // The default style outlasts the call, so an unset colour is replaced by the foreground
    // colour; otherwise the previous text's colour would carry on.
    SetDefaultStyle(wxTextAttr(Colour.IsOk() ? Colour : GetForegroundColour()));
    AppendText(VrnDspUtf8ToWx(Text.c_str()));
    SetInsertionPointEnd();
    ShowPosition(GetLastPosition());
    // Keep the last two lines, so that the status rule needs no read-back.
    std::string tail = LastLine + Text;
    // LastLine "ab" plus the text "c\nd\ne" gives "abc\nd\ne": LineBeforeLast becomes "d" and
    // LastLine "e".
    const size_t lastBreak = tail.rfind('\n');
    if (lastBreak == std::string::npos) {
        LastLine = tail;
        return;
    }
    // With the break at 0, lastBreak - 1 would wrap round and the search would find that same
    // break again.
    const size_t previousBreak = lastBreak == 0 ? std::string::npos : tail.rfind('\n', lastBreak - 1);
    LineBeforeLast = previousBreak == std::string::npos
                         ? tail.substr(0, lastBreak)
                         : tail.substr(previousBreak + 1, lastBreak - previousBreak - 1);
    LastLine = tail.substr(lastBreak + 1);
}

std::string VrnDspOutputWindowClass::AllText() const
{
    return GetValue().utf8_string();
}

void VrnDspOutputWindowClass::SetUnread(bool Unread)
{
    auto *book = dynamic_cast<wxAuiNotebook *>(GetParent());
    const int page = book != nullptr ? book->GetPageIndex(this) : wxNOT_FOUND;
    if (page == wxNOT_FOUND)
        return;
    wxString title = book->GetPageText(static_cast<size_t>(page));
    const bool marked = title.EndsWith("*");
    if (marked == Unread)
        return;
    if (Unread)
        title += "*";
    else
        title.RemoveLast();
    book->SetPageText(static_cast<size_t>(page), title);
}
