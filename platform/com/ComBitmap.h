// The bitmap record our COM-style interfaces hand over: uncompressed rows
// of 24 (blue, green, red) or 32 (blue, green, red, alpha) bits per pixel,
// each row padded to a multiple of 4 bytes, stored top row first or bottom
// row first. A plain record made and freed by the functions below, so that
// a server and its client (two modules) can pass it between them.
#ifndef KELMO_PLATFORM_COM_BITMAP_H
#define KELMO_PLATFORM_COM_BITMAP_H

#include <cstddef>
#include <cstdint>

struct ComBitmap {
    std::int32_t Width;
    std::int32_t Height;
    std::int32_t BitsPerPixel; // 24 or 32
    bool TopDown;              // Bits starts with the top row (else the bottom row)
    std::size_t RowBytes;      // bytes per row, padding included
    unsigned char *Bits;       // Height rows of RowBytes bytes
};

// Larger bitmaps are refused: no picture of ours comes near it, and the
// sizes stay far from overflowing.
inline constexpr std::int32_t kComBitmapMaxEdge = 32768;

// Bytes of one row: the pixels' bits rounded up to whole 32-bit words.
std::size_t ComBitmapRowBytes(std::int32_t Width, std::int32_t BitsPerPixel);

// A bitmap of zero bytes; null when a size is not positive or larger than
// kComBitmapMaxEdge, the depth is not 24 or 32, or memory runs out.
ComBitmap *ComCreateBitmap(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                           bool TopDown);
void ComDeleteBitmap(ComBitmap *Bitmap);

// The first byte of the row shown Row-th from the top (0 is the top row),
// whichever order the rows are stored in.
unsigned char *ComBitmapRowFromTop(const ComBitmap &Bitmap, std::int32_t Row);

#endif
