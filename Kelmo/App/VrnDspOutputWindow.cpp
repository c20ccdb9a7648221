#include "VrnDspOutputWindow.h"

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
    SetDefaultStyle(wxTextAttr(Colour.IsOk() ? Colour : GetForegroundColour()));
    AppendText(VrnDspUtf8ToWx(Text.c_str()));
    SetInsertionPointEnd();
    ShowPosition(GetLastPosition());
    // Keep the last two lines, so that the status rule needs no read-back.
    std::string tail = LastLine + Text;
    const size_t lastBreak = tail.rfind('\n');
    if (lastBreak == std::string::npos) {
        LastLine = tail;
        return;
    }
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
