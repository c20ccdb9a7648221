// A button that shows a bitmap, or a colour swatch with a label: the colour
// choices of panels and dialogs.
#ifndef VRN_DSP_WX_BITMAP_BUTTON_H
#define VRN_DSP_WX_BITMAP_BUTTON_H

#include <wx/bmpbuttn.h>

struct VrnDspRGBColorStruct;

class VrnDspWxBitmapButton : public wxBitmapButton
{
  public:
    // Position and style are not used. Without a bitmap (Bitmap null or not
    // valid) it shows a black swatch of Size.
    VrnDspWxBitmapButton(wxWindow *Parent, int Id, const wxPoint &UnusedPosition,
                         const wxSize &Size, long UnusedStyle, const wxBitmap *Bitmap,
                         const wxValidator &Validator = wxDefaultValidator,
                         const wxString &Name = "button");

    // A swatch of the button's size less 8 in each direction, in Color,
    // labelled Label (empty: none).
    void SetColor(const VrnDspRGBColorStruct &Color, const char *Label);
};

#endif
