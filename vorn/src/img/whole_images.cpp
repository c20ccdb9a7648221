// Whole images with or without alpha: read with their sizes, written from
// four-byte pixels, and their distinct colours.
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unordered_set>
#include <vector>

#include "common/exception_guard.h"
#include "img_rgb.h"

extern "C" {

// Reads, writes and examines whole images held as packed pixels of three or four bytes.
// VrnImgReadImage3 returns the pixels as the file has them, with sizes in place of largest
// indices. VrnImgWriteImg feeds a four-byte buffer row by row to the image writer, and
// VrnImgGetColorsInImage lists the distinct colours of a buffer of either kind.
unsigned char *VrnImgReadImage3(const char *FileName, int *Width, int *Height, int *Alpha)
try {
    int maxX = 0, maxY = 0, alpha = 0;
    // Alignment 1 leaves no padding between rows, so a caller can step through the pixels by width
    // alone; the old setting returns straight after the read.
    const int oldAlign = VrnImgReadImageXAlign(1);
    unsigned char *raw = VrnImgReadImage(FileName, &maxX, &maxY, &alpha);
    VrnImgReadImageXAlign(oldAlign);
    if (raw == nullptr)
        return nullptr;
    if (Width != nullptr)
        *Width = maxX + 1;
    if (Height != nullptr)
        *Height = maxY + 1;
    if (Alpha != nullptr)
        *Alpha = alpha != 0;
    return raw;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VrnImgWriteImg(const char *FileName, const unsigned char *RGBA, int Width, int Height,
                         int Alpha)
try {
    if (RGBA == nullptr || FileName == nullptr || *FileName == '\0') {
        VornFatalError("VrnImgWriteImg: no image or no file name\n");
        return FALSE;
    }
    // A device or pipe named as an image is a mistake, never a wish.
    struct stat st;
    if (stat(FileName, &st) == 0 && !S_ISREG(st.st_mode)) {
        VornFatalErrorPrintf("VrnImgWriteImg: \"%s\" is not a regular file\n", FileName);
        return FALSE;
    }
    int type = VRN_IMG_TYPE_UNKNOWN;
    const char *dot = std::strrchr(FileName, '.');
    const char *slash = std::strrchr(FileName, '/');
    if (dot != nullptr && (slash == nullptr || dot > slash))
        type = VrnImgWriteGetType(dot + 1);
    // A name without a known extension is written as PNG; passing the unknown type on would make
    // VrnImgWriteOpenFile refuse it.
    if (type == VRN_IMG_TYPE_UNKNOWN)
        type = VRN_IMG_TYPE_PNG;
    // The writer checks the sizes before anything is allocated here.
    VrnImgWriterStruct *writer = VrnImgWriteOpenFile(nullptr, FileName, type, Alpha, Width, Height);
    if (writer == nullptr)
        return FALSE;
    std::vector<unsigned char> rgb(static_cast<size_t>(Width) * 3), alpha(static_cast<size_t>(Width));
    // Row 0 of RGBA is put first and so becomes the bottom row of the image, the same order the
    // readers return.
    for (int y = 0; y < Height; y++) {
        const unsigned char *from = RGBA + static_cast<size_t>(y) * static_cast<size_t>(Width) * 4;
        for (int x = 0; x < Width; x++) {
            std::memcpy(&rgb[3 * static_cast<size_t>(x)], from + 4 * x, 3);
            alpha[static_cast<size_t>(x)] = from[4 * x + 3];
        }
        VrnImgWritePutLine(writer, Alpha ? alpha.data() : nullptr, rgb.data());
    }
    return VrnImgWriteCloseFile(writer);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

unsigned char *VrnImgGetColorsInImage(const unsigned char *Pixels, int Width, int Height,
                                      int Alpha, int *NumColors)
try {
    // Cleared first, so that a return of null comes with a count of zero.
    if (NumColors != nullptr)
        *NumColors = 0;
    if (Pixels == nullptr || Width < 1 || Height < 1 || NumColors == nullptr)
        return nullptr;
    const size_t size = Alpha ? 4 : 3;
    const size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
    std::unordered_set<uint32_t> seen;
    std::vector<unsigned char> colours;
    for (size_t i = 0; i < count; i++) {
        const unsigned char *p = Pixels + size * i;
        // The bytes of a pixel are packed into one number: 1, 2, 3 gives 0x010203. Pixels within a
        // call all have the same size, so equal keys mean equal colours.
        uint32_t key = 0;
        for (size_t c = 0; c < size; c++)
            key = key << 8 | p[c];
        // Only the first sighting of a colour is stored, which keeps the result in order of first
        // appearance.
        if (seen.insert(key).second)
            colours.insert(colours.end(), p, p + size);
    }
    auto *out = static_cast<unsigned char *>(VornMalloc(colours.size()));
    if (out == nullptr)
        return nullptr;
    std::memcpy(out, colours.data(), colours.size());
    *NumColors = static_cast<int>(colours.size() / size);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
