// Conversions between the 8-bit (UTF-8) texts of files, the kernel and the
// log, and the program's wide texts. Text that is not valid UTF-8 is taken as
// Latin-1, so no byte of a hand-edited file is dropped. (The toolkit's own
// string type has its conversion beside the widgets, in VrnDspUtf8Wx.)
#ifndef VRN_DSP_UTF8_H
#define VRN_DSP_UTF8_H

#include <string>

std::wstring VrnDspUtf8ToWide(const char *Text);
// Code points above U+10FFFF cannot be written: such a text gives "".
std::string VrnDspWideToUtf8(const std::wstring &Text);

#endif
