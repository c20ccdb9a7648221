// Conversions between the 8-bit (UTF-8) texts of files, the kernel and the
// log, and the toolkit's and the program's wide texts. Text that is not valid
// UTF-8 is taken as Latin-1, so no byte of a hand-edited file is dropped.
#ifndef VRN_DSP_UTF8_H
#define VRN_DSP_UTF8_H

#include <string>

#include <wx/string.h>

wxString VrnDspUtf8ToWx(const char *Text);
std::wstring VrnDspUtf8ToWide(const char *Text);
std::string VrnDspWideToUtf8(const std::wstring &Text);

#endif
