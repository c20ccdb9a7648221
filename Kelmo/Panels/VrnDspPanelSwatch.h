// The colour buttons of the property panels: a button showing a record's
// colour as a labelled swatch, and the colour dialog that changes it.
#ifndef VRN_DSP_PANEL_SWATCH_H
#define VRN_DSP_PANEL_SWATCH_H

#include <optional>

#include <wx/colour.h>
#include <wx/colourdata.h>

#include "VrnDspSettingsRecords.h"
#include "VrnDspWxBitmapButton.h"

// A swatch button of Size (its swatch 8 pixels smaller each way).
VrnDspWxBitmapButton *VrnDspMakeSwatchButton(wxWindow *Parent, int Id, const wxSize &Size);
void VrnDspShowSwatch(VrnDspWxBitmapButton *Button, const VrnDspRGBColorStruct &Colour,
                      const char *Label);
// The colour dialog, modal over Parent, started from Data: the chosen colour
// when it ends with OK, else nothing.
std::optional<wxColour> VrnDspAskColour(wxWindow *Parent, wxColourData &Data);

#endif
