/*
 * Shows a given bitmap or a generated colour swatch on a button: the constructor chooses between
 * the two, and SetColor later replaces the picture with a swatch fitted to the button's current
 * size.
 */
#include "VrnDspWxBitmapButton.h"

#include "VrnDspColorMap.h"
#include "VrnDspColourUtils.h"

namespace
{

wxBitmap BlackSwatch(const wxSize &Size)
{
    const unsigned char black[3] = {0, 0, 0};
    // wxDefaultSize is -1 by -1, so each side is raised to at least 1 pixel.
    return VrnDspMakeColorBitmap(nullptr, black, std::max(Size.GetWidth(), 1),
                                 std::max(Size.GetHeight(), 1));
}

} // namespace

VrnDspWxBitmapButton::VrnDspWxBitmapButton(wxWindow *Parent, int Id, const wxPoint &UnusedPosition,
                                           const wxSize &Size, long UnusedStyle,
                                           const wxBitmap *Bitmap, const wxValidator &Validator,
                                           const wxString &Name)
    : wxBitmapButton(Parent, Id,
                     Bitmap != nullptr && Bitmap->IsOk() ? *Bitmap : BlackSwatch(Size),
                     wxDefaultPosition, Size, wxBU_AUTODRAW, Validator, Name)
{
    (void)UnusedPosition;
    (void)UnusedStyle;
}

void VrnDspWxBitmapButton::SetColor(const VrnDspRGBColorStruct &Color, const char *Label)
{
    const wxSize size = GetSize();
    const unsigned char rgb[3] = {Color.Red, Color.Green, Color.Blue};
    // A button of 100 by 30 gets a swatch of 92 by 22; one of 8 pixels or less still gets 1.
    SetBitmap(VrnDspMakeColorBitmap(Label != nullptr && Label[0] != '\0' ? Label : nullptr, rgb,
                                    std::max(size.GetWidth() - 8, 1),
                                    std::max(size.GetHeight() - 8, 1)));
}
