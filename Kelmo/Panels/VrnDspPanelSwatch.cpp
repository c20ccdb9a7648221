/*
 * Makes the colour buttons of the property panels, paints a record's colour on them and asks the
 * user for a new one.
 */
#include "VrnDspPanelSwatch.h"

#include "VrnDspColorMap.h"
#include "VrnDspWxDlgChoosers.h"

VrnDspWxBitmapButton *VrnDspMakeSwatchButton(wxWindow *Parent, int Id, const wxSize &Size)
{
    return new VrnDspWxBitmapButton(Parent, Id, wxDefaultPosition, Size, 0, nullptr);
}

void VrnDspShowSwatch(VrnDspWxBitmapButton *Button, const VrnDspRGBColorStruct &Colour,
                      const char *Label)
{
    // Refresh is needed to get the new colour drawn.
    Button->SetColor(VrnDspRGBColorStruct(Colour.Red, Colour.Green, Colour.Blue), Label);
    Button->Refresh();
}

std::optional<wxColour> VrnDspAskColour(wxWindow *Parent, wxColourData &Data)
{
    VrnDspWxDlgColorClass dialog(Parent, &Data);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // The choice is only returned; the caller stores it.
    return dialog.GetColourData().GetColour();
}
