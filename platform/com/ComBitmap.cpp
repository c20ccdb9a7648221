/*
 * Makes, frees and addresses bitmap records whose pixels sit in a separate block. ComCreateBitmap
 * and ComDeleteBitmap belong together, since the record comes from new and the pixels from calloc.
 */
#include "ComBitmap.h"

#include <cstdlib>
#include <new>

std::size_t ComBitmapRowBytes(std::int32_t Width, std::int32_t BitsPerPixel)
{
    const std::size_t bits = static_cast<std::size_t>(Width) * static_cast<std::size_t>(BitsPerPixel);
    // A row of 5 pixels at 24 bits has 120 bits: (120 + 31) / 32 = 4 words, or 16 bytes.
    return (bits + 31) / 32 * 4;
}

ComBitmap *ComCreateBitmap(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                           bool TopDown)
{
    if (Width <= 0 || Height <= 0 || Width > kComBitmapMaxEdge || Height > kComBitmapMaxEdge ||
        (BitsPerPixel != 24 && BitsPerPixel != 32))
        return nullptr;
    ComBitmap *bitmap = new (std::nothrow) ComBitmap{};
    if (bitmap == nullptr)
        return nullptr;
    bitmap->Width = Width;
    bitmap->Height = Height;
    bitmap->BitsPerPixel = BitsPerPixel;
    bitmap->TopDown = TopDown;
    bitmap->RowBytes = ComBitmapRowBytes(Width, BitsPerPixel);
    bitmap->Bits = static_cast<unsigned char *>(
        std::calloc(static_cast<std::size_t>(Height), bitmap->RowBytes));
    // The record already exists here, so it is freed before null is returned.
    if (bitmap->Bits == nullptr) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

void ComDeleteBitmap(ComBitmap *Bitmap)
{
    if (Bitmap == nullptr)
        return;
    std::free(Bitmap->Bits);
    delete Bitmap;
}

unsigned char *ComBitmapRowFromTop(const ComBitmap &Bitmap, std::int32_t Row)
{
    // With 4 rows stored bottom first, row 0 from the top is stored row 3. Row must lie in 0 to
    // Height - 1; it is not checked.
    const std::int32_t stored = Bitmap.TopDown ? Row : Bitmap.Height - 1 - Row;
    return Bitmap.Bits + static_cast<std::size_t>(stored) * Bitmap.RowBytes;
}
