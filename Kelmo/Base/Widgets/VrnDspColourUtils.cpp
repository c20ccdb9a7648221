/*
 * Draws labelled colour swatches, prepares the data of the colour dialog and converts between
 * toolkit colours and bytes. The swatch picks its label colour by the brightness of its fill, and
 * the dialog data takes its custom colours from the ramp function. That data is one shared object,
 * rewritten at each request.
 */
#include "VrnDspColourUtils.h"

#include <algorithm>
#include <cstdio>

#include <wx/dcmemory.h>
#include <wx/font.h>

#include "VrnDspUtf8Wx.h"

namespace
{

constexpr int kSwatchFontPoints = 8;
constexpr int kSwatchDarkLimit = 129;
constexpr int kCustomColourCount = 16;
// Keeps the ramp from overshooting on dark colours.
constexpr int kRampMinimumPeak = 127;

} // namespace

bool VrnDspSwatchLabelIsWhite(const unsigned char *Rgb)
{
    // Pure red gives 76.5, cut to 76, and a white label; pure green gives 153 and a black one.
    const int luminance = static_cast<int>(0.3 * Rgb[0] + 0.6 * Rgb[1] + 0.1 * Rgb[2]);
    return luminance < kSwatchDarkLimit;
}

wxBitmap VrnDspMakeColorBitmap(const char *Label, const unsigned char *Rgb, int Width, int Height)
{
    wxBitmap bitmap(Width, Height);
    wxMemoryDC dc(bitmap);
    const wxColour colour(Rgb[0], Rgb[1], Rgb[2]);
    dc.SetBackground(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    const wxString text = VrnDspUtf8ToWx(Label != nullptr ? Label : "");
    if (!text.empty()) {
        dc.SetFont(wxFont(kSwatchFontPoints, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                          wxFONTWEIGHT_NORMAL));
        dc.SetTextForeground(VrnDspSwatchLabelIsWhite(Rgb) ? *wxWHITE : *wxBLACK);
        const wxSize extent = dc.GetTextExtent(text);
        // A label larger than the swatch gets a negative offset, so it stays centred and is cut at
        // both ends.
        dc.DrawText(text, (Width - extent.GetWidth()) / 2, (Height - extent.GetHeight()) / 2);
    }
    // The bitmap must leave the drawing context before others can use it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxColour VrnDspColorDialogRampColour(const unsigned char *Rgb, int Index)
{
    // The floor of 127 also keeps the division below from dividing by zero for black.
    const int peak = std::max({static_cast<int>(Rgb[0]), static_cast<int>(Rgb[1]),
                               static_cast<int>(Rgb[2]), kRampMinimumPeak});
    auto channel = [&](unsigned char Value) {
        // Value is at most peak, so index 15 gives at most 240 and the modulo changes nothing for
        // 0 to 15. For 255, 128, 0, index 8 gives 128, 64, 0.
        return static_cast<unsigned char>((Index * Value * kCustomColourCount / peak) % 256);
    };
    return wxColour(channel(Rgb[0]), channel(Rgb[1]), channel(Rgb[2]));
}

wxColourData &VrnDspGetColorDialogData(const unsigned char *Rgb)
{
    // Each call overwrites the colour and the custom colours for every holder of the reference,
    // including any the user changed in the dialog.
    static wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(wxColour(Rgb[0], Rgb[1], Rgb[2], wxALPHA_OPAQUE));
    for (int i = 0; i < kCustomColourCount; i++)
        data.SetCustomColour(i, VrnDspColorDialogRampColour(Rgb, i));
    return data;
}

unsigned char *VrnDspColorToRGBA(unsigned char *Bytes, const wxColour &Colour)
{
    // Bytes must have room for four values.
    Bytes[0] = Colour.Red();
    Bytes[1] = Colour.Green();
    Bytes[2] = Colour.Blue();
    Bytes[3] = Colour.Alpha();
    return Bytes;
}

void VrnDspColourFromRGB(const unsigned char *Bytes, wxColour &Colour)
{
    Colour.Set(Bytes[0], Bytes[1], Bytes[2], wxALPHA_OPAQUE);
}

void VrnDspCaptureConsole()
{
    // The two halves read as one line when both streams share a terminal, so the first has no line
    // break.
    std::fputs("Capturing Stderr", stderr);
    std::fputs(" and Stdout in Kelmo...\n", stdout);
    std::fflush(stdout);
}
