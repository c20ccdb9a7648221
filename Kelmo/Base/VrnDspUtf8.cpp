/*
 * Converts between 8-bit and wide text, with both decoders going through one function and its
 * Latin-1 fallback.
 */
#include "VrnDspUtf8.h"

wxString VrnDspUtf8ToWx(const char *Text)
{
    if (Text == nullptr || *Text == '\0')
        return wxString();
    wxString text = wxString::FromUTF8(Text);
    // FromUTF8 gives an empty string for invalid input; empty input has already returned, so empty
    // here means invalid.
    if (text.empty())
        text = wxString(Text, wxConvISO8859_1);
    return text;
}

std::wstring VrnDspUtf8ToWide(const char *Text)
{
    return VrnDspUtf8ToWx(Text).ToStdWstring();
}

std::string VrnDspWideToUtf8(const std::wstring &Text)
{
    return wxString(Text).utf8_string();
}
