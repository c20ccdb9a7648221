// Text in the graph window: the kernel's 8 x 8 raster font drawn as bitmaps,
// 10 pixels per character, from a raster position in normalized coordinates.
#ifndef VRN_DSP_ANIM_GRAPH_TEXT_H
#define VRN_DSP_ANIM_GRAPH_TEXT_H

#include <string>

// Draws Text with the current colour; the GL context is current.
void VrnDspAnimGraphDrawText(const std::string &Text, double X, double Y);

#endif
