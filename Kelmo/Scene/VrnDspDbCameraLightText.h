// The small texts in which saved cameras and lights keep vectors and colours
// as kernel string attributes.
#ifndef VRN_DSP_DB_CAMERA_LIGHT_TEXT_H
#define VRN_DSP_DB_CAMERA_LIGHT_TEXT_H

#include <string>

// Count reals as "%.7g" separated by single blanks.
std::string VrnDspFormatReals(const double *Values, int Count);

// True when Text starts with Count finite reals separated by white space;
// only then are they written to Values.
bool VrnDspParseReals(const char *Text, double *Values, int Count);

// "R,G,B" with optional blanks after the commas, each a whole number 0..255.
// False (Rgb untouched) otherwise.
bool VrnDspParseRgbText(const char *Text, unsigned char Rgb[3]);

#endif
