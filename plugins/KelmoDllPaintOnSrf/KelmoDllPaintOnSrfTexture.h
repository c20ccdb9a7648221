// Texture images of the painter: blank, loaded from a file (sides rounded
// up to multiples of 4), saved by extension, and the names the painted
// textures and geometry are saved under.
#ifndef KELMO_DLL_PAINT_ON_SRF_TEXTURE_H
#define KELMO_DLL_PAINT_ON_SRF_TEXTURE_H

#include <array>
#include <string>

#include "KelmoDllPaintOnSrfBrush.h"

// Width x Height pixels of Background.
void PaintClearTexture(PaintImage &Image, int Width, int Height,
                       const std::array<unsigned char, 3> &Background);

// The image of File into Image, its sides rounded up to multiples of 4 (the
// added columns and rows in Background); *HasAlpha as the file says. False,
// Image untouched, when the file does not read.
bool PaintLoadTexture(PaintImage &Image, int *HasAlpha, const std::string &File,
                      const std::array<unsigned char, 3> &Background);

// Writes Image to File, its type by the extension (PNG, JPEG, PPM); an
// unknown extension is replaced by ".ppm". The path written, or "" when the
// name is shorter than 3 characters or the file cannot be made.
std::string PaintSaveTexture(const PaintImage &Image, int HasAlpha, const std::string &File);

// The texture file of the N-th painted piece (from 1) and the geometry file,
// from the texture name "base.ext" ("base" alone: extension "ppm").
std::string PaintTextureFileName(const std::string &TextureName, int N);
std::string PaintGeometryFileName(const std::string &TextureName);

#endif
