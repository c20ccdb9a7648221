// The provider's bitmap as the picture the thumbnailer writes: RGBA rows,
// top row first, scaled down to fit the size the desktop asks for.
#ifndef KELMO_SHELL_THUMBNAIL_THUMB_FIT_H
#define KELMO_SHELL_THUMBNAIL_THUMB_FIT_H

#include <vector>

#include "ComBitmap.h"

struct VrnThumbRgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels; // Width x Height x 4, no row padding
};

// Bitmap (32 bits per pixel, blue, green, red, alpha) as RGBA. When either
// side exceeds Size it is scaled down, aspect kept, so the longer side is
// Size; each pixel averages the pixels it covers. Smaller bitmaps keep
// their size.
VrnThumbRgbaImage VrnThumbFitImage(const ComBitmap &Bitmap, int Size);

#endif
