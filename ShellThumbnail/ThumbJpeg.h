// Decoding the stored JPEG picture with libjpeg.
#ifndef KELMO_SHELL_THUMBNAIL_THUMB_JPEG_H
#define KELMO_SHELL_THUMBNAIL_THUMB_JPEG_H

#include <cstddef>

#include "ComBitmap.h"

// Pictures whose header claims a larger edge are refused before decoding:
// the program stores at most 2048, and a few bytes must not be able to ask
// for gigabytes.
inline constexpr unsigned kVrnThumbJpegMaxEdge = 4096;

// The JPEG image of Count bytes as a 24-bit bottom-up bitmap (grey images
// with blue = green = red), decoded with the floating-point inverse DCT;
// the caller frees it. Null for no image, a broken one, one of other than 1
// or 3 components or one above the edge limit. Nothing is printed.
ComBitmap *VrnThumbDecodeJpeg(const unsigned char *Bytes, std::size_t Count);

#endif
