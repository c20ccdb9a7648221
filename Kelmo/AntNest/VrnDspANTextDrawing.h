// Text on the Ant Nest canvas set in the toolkit's normal face: each string
// is drawn once into an antialiased picture at the size it shows on screen
// and kept as a texture, then laid on the canvas as a blended quad.
#ifndef VRN_DSP_AN_TEXT_DRAWING_H
#define VRN_DSP_AN_TEXT_DRAWING_H

#include <string>

#include "VrnDspANColours.h"

// Text with its baseline at scene height Y, starting at X (or centred on
// X), Size scene units high, shrunk to MaxWidth scene units when wider.
// False when no picture could be made (the caller draws something else).
bool VrnDspANDrawText(const std::string &Text, double X, double Y, double Size,
                      const VrnDspANColour &Colour, bool Centre, double MaxWidth);

// The textures made so far are given back (the canvas's context is current).
void VrnDspANForgetTextTextures();

#endif
