// The toolkit's string of an 8-bit text, read as VrnDspUtf8ToWide reads it
// (strict UTF-8, else Latin-1), so that windows and files agree on every text.
#ifndef VRN_DSP_UTF8_WX_H
#define VRN_DSP_UTF8_WX_H

#include <wx/string.h>

wxString VrnDspUtf8ToWx(const char *Text);

#endif
