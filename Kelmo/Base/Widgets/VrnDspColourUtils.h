// Colour helpers shared by the panels: colour swatches, the program's one
// colour-dialog data, conversions between toolkit colours and byte triples,
// and console capture.
#ifndef VRN_DSP_COLOUR_UTILS_H
#define VRN_DSP_COLOUR_UTILS_H

#include <wx/bitmap.h>
#include <wx/colourdata.h>
#include <wx/colour.h>

// A Width x Height bitmap filled with the colour (red, green, blue), the
// label (null: none) centred on it in an 8-point font, white on dark colours
// and black on light ones (VrnDspSwatchLabelIsWhite).
wxBitmap VrnDspMakeColorBitmap(const char *Label, const unsigned char *Rgb, int Width, int Height);
// True when 0.3 red + 0.6 green + 0.1 blue, truncated, is below 129.
bool VrnDspSwatchLabelIsWhite(const unsigned char *Rgb);

// The program's colour-dialog data, made on first use: full dialog mode, the
// colour (red, green, blue, 255) and a ramp of 16 custom colours towards it
// (VrnDspColorDialogRampColour).
wxColourData &VrnDspGetColorDialogData(const unsigned char *Rgb);
// Custom colour Index (0 to 15) of the ramp: each channel c becomes
// Index * c * 16 / m modulo 256, m the largest of the channels and 127.
wxColour VrnDspColorDialogRampColour(const unsigned char *Rgb, int Index);

// Writes the colour's red, green, blue and alpha into Bytes; returns Bytes.
unsigned char *VrnDspColorToRGBA(unsigned char *Bytes, const wxColour &Colour);
// Sets the colour from 3 bytes, alpha 255.
void VrnDspColourFromRGB(const unsigned char *Bytes, wxColour &Colour);

// The program already writes to its own standard streams; this only says so
// on both of them.
void VrnDspCaptureConsole();

#endif
