// PNG images of the thumbnailer, written with libpng.
#ifndef KELMO_SHELL_THUMBNAIL_THUMB_PNG_H
#define KELMO_SHELL_THUMBNAIL_THUMB_PNG_H

#include <string>

#include "ThumbFit.h"

// The image as an 8-bit RGBA PNG file; empty when libpng fails.
std::string VrnThumbEncodePng(const VrnThumbRgbaImage &Image);

#endif
