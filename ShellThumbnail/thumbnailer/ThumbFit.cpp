/*
 * Shrinks a bitmap by averaging blocks of pixels and reorders its bytes from BGRA to RGBA.
 * VrnThumbFitImage settles the target size, then walks the target pixels in row order, asks
 * Covered for the source rows and columns behind each one and averages them. When the size is
 * kept, each range is one pixel wide, so the same loop becomes a plain copy with channels swapped.
 */
#include "ThumbFit.h"

#include <algorithm>
#include <cstdint>

namespace
{

// The source range [First, Last) that target pixel Index of Count covers
// along a side of Source pixels.
void Covered(int Index, int Count, int Source, int &First, int &Last)
{
    // With 10 source and 4 target pixels the ranges are [0, 2), [2, 5), [5, 7) and [7, 10),
    // without gap or overlap. The products are 64-bit so that large sides don't overflow.
    First = static_cast<int>(static_cast<std::int64_t>(Index) * Source / Count);
    Last = std::max(First + 1, static_cast<int>((Index + 1LL) * Source / Count));
}

} // namespace

VrnThumbRgbaImage VrnThumbFitImage(const ComBitmap &Bitmap, int Size)
{
    VrnThumbRgbaImage image;
    const int longer = std::max(Bitmap.Width, Bitmap.Height);
    if (Size <= 0 || longer <= Size) {
        image.Width = Bitmap.Width;
        image.Height = Bitmap.Height;
    } else {
        // Rounds to nearest but keeps at least one pixel: 1000 x 3 fitted to 100 gives 100 x 1,
        // since (300 + 500) / 1000 is 0.
        const auto scaled = [&](int Side) {
            return std::max(1, static_cast<int>((static_cast<std::int64_t>(Side) * Size + longer / 2) / longer));
        };
        image.Width = scaled(Bitmap.Width);
        image.Height = scaled(Bitmap.Height);
    }
    image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height * 4);
    unsigned char *target = image.Pixels.data();
    for (int y = 0; y < image.Height; y++) {
        int y0, y1;
        Covered(y, image.Height, Bitmap.Height, y0, y1);
        for (int x = 0; x < image.Width; x++, target += 4) {
            int x0, x1;
            Covered(x, image.Width, Bitmap.Width, x0, x1);
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; sy++) {
                const unsigned char *row = ComBitmapRowFromTop(Bitmap, sy);
                for (int sx = x0; sx < x1; sx++)
                    for (int c = 0; c < 4; c++)
                        sum[c] += row[4 * sx + c];
            }
            const std::uint64_t count = static_cast<std::uint64_t>(y1 - y0) * (x1 - x0);
            // Blue, green, red, alpha in; red, green, blue, alpha out.
            const int order[4] = {2, 1, 0, 3};
            // Half the count is added first so that the division rounds instead of truncating.
            for (int c = 0; c < 4; c++)
                target[c] = static_cast<unsigned char>((sum[order[c]] + count / 2) / count);
        }
    }
    return image;
}
