// Images as packed RGB whatever the file holds.
#include <cstring>

#include "img_rgb.h"
#include "common/exception_guard.h"

extern "C" {

// Delivers images as three bytes per pixel, dropping the alpha byte where there is one.
// VrnImgReadImage2 reads through VrnImgReadImage with the row alignment set to 1 for that call,
// and VrnImgCnvrtRGBA2RGB does the same packing on pixels already in memory.
unsigned char *VrnImgReadImage2(const char *FileName, int *MaxX, int *MaxY, int *Alpha)
try {
    int maxX = 0, maxY = 0, alpha = 0;
    const int oldAlign = VrnImgReadImageXAlign(1);
    unsigned char *raw = VrnImgReadImage(FileName, &maxX, &maxY, &alpha);
    // Restored before the null test, so a failed read also leaves the caller's alignment as it
    // was.
    VrnImgReadImageXAlign(oldAlign);
    if (raw == nullptr)
        return nullptr;
    if (MaxX != nullptr)
        *MaxX = maxX;
    if (MaxY != nullptr)
        *MaxY = maxY;
    if (Alpha != nullptr)
        *Alpha = alpha;
    // Without alpha the rows are already packed RGB, so the buffer itself is the result.
    if (!alpha)
        return raw;
    const size_t count = static_cast<size_t>(maxX + 1) * static_cast<size_t>(maxY + 1);
    auto *rgb = static_cast<unsigned char *>(VornMalloc(count * 3));
    for (size_t i = 0; i < count; i++)
        std::memcpy(rgb + 3 * i, raw + 4 * i, 3);
    VornFree(raw);
    return rgb;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void VrnImgReadClrCache(void)
{
}

unsigned char *VrnImgCnvrtRGBA2RGB(const unsigned char *RGBA, int Width, int Height)
{
    // The readers' own limits: at most 32768 a side and 2^28 pixels.
    if (RGBA == nullptr || Width < 1 || Height < 1 || Width > 32768 || Height > 32768 ||
        static_cast<long long>(Width) * Height > (1LL << 28)) {
        VornFatalError("VrnImgCnvrtRGBA2RGB: no image of that size.\n");
        return nullptr;
    }
    const size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
    auto *rgb = static_cast<unsigned char *>(VornMalloc(count * 3));
    if (rgb == nullptr)
        return nullptr;
    // Pixel 2 goes from bytes 8 to 10 of RGBA to bytes 6 to 8 of the result.
    for (size_t i = 0; i < count; i++)
        std::memcpy(rgb + 3 * i, RGBA + 4 * i, 3);
    return rgb;
}

} // extern "C"
