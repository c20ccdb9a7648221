// The five-byte colours of the records as the four floats the renderers use.
#ifndef KELMO_RENDER_RENDER_COLOURS_H
#define KELMO_RENDER_RENDER_COLOURS_H

#include "VrnDspSettingsRecords.h"

namespace gr
{

// Red, green, blue divided by 255, and the given alpha.
inline void ToColour4f(const VrnDspRGBColorStruct &Colour, float Alpha, float Out[4])
{
    Out[0] = Colour.Red / 255.0f;
    Out[1] = Colour.Green / 255.0f;
    Out[2] = Colour.Blue / 255.0f;
    Out[3] = Alpha;
}

// All four bytes divided by 255.
inline void ToColour4f(const VrnDspRGBColorStruct &Colour, float Out[4])
{
    ToColour4f(Colour, Colour.Alpha / 255.0f, Out);
}

} // namespace gr

#endif
