/*
 * Widens the text with VrnDspUtf8ToWide and wraps the result.
 */
#include "VrnDspUtf8Wx.h"

#include "VrnDspUtf8.h"

wxString VrnDspUtf8ToWx(const char *Text)
{
    return wxString(VrnDspUtf8ToWide(Text));
}
