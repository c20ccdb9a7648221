// The two steps between the decoded picture and the bitmap handed out: the
// picture written as a BMP image into a memory stream, and a BMP image read
// from a stream into the 32-bit top-down bitmap. Both are our own; the BMP
// layout is the 14-byte file header, the 40-byte information header and
// uncompressed rows.
#ifndef KELMO_SHELL_THUMBNAIL_THUMB_BMP_H
#define KELMO_SHELL_THUMBNAIL_THUMB_BMP_H

#include "ComInterfaces.h"

// The bitmap as a BMP image in a new memory stream (one reference, for the
// caller); the bitmap is freed either way. Null without a bitmap or memory.
IStream *VrnThumbBitmapToStream(ComBitmap *Bitmap);

// Reads the BMP image of Stream from its start (24 or 32 bits per pixel,
// uncompressed, either row order) into a new bitmap of 32 bits per pixel,
// top row first, alpha 255, and sets *Alpha to WTSAT_ARGB. A failure result
// and no bitmap when the image does not read.
HRESULT VrnThumbStreamToBitmap(IStream *Stream, ComBitmap **Bitmap, WTS_ALPHATYPE *Alpha);

#endif
