/*
 * Turns an image into the grid of weights and colours that one drop applies. The constructor reads
 * the file, trims it to the box of pixels whose second and first channels differ enough, and fills
 * the arrays that SetSize has laid out. The weight is the signed channel difference, so a pixel
 * can push either way.
 */
#include "KelmoDllSandArt3DMask.h"

#include <cmath>
#include <cstdio>

#include "KelmoDllExtensions.h"
#include "Shared/SandArtBrightBox.h"
#include "Shared/SandArtTrace.h"
#include "img_rgb.h"
#include "misc.h"

namespace
{

// Differences run from -255 to 255, so weights lie between -0.01 and 0.01; the channels 55 and 255
// give 200 / 25500, about 0.0078.
constexpr double kWeightScale = 25500.0;
constexpr double kDarkLimit = 2.0;

double Measure(const unsigned char *Pixel)
{
    return static_cast<double>(Pixel[1]) - static_cast<double>(Pixel[0]);
}

} // namespace

VrnMdlrSandArt3DMaskClass::VrnMdlrSandArt3DMaskClass(int NewXRes, int NewYRes)
{
    SetSize(NewXRes, NewYRes);
}

VrnMdlrSandArt3DMaskClass::VrnMdlrSandArt3DMaskClass(const char *FileName)
{
    int maxX = 0, maxY = 0, alpha = 0;
    unsigned char *pixels = FileName != nullptr ? VrnImgReadImage2(FileName, &maxX, &maxY, &alpha) : nullptr;
    if (pixels == nullptr) {
        SetSize(0, 0);
        KelmoMdlrDllPrintf(nullptr, 0, "Failed to read mask image \"%s\".\n", FileName != nullptr ? FileName : "");
        return;
    }
    const int width = maxX + 1, height = maxY + 1;
    auto at = [&](int Row, int Col) { return pixels + 3 * (static_cast<long>(Row) * width + Col); };
    const SandArtBrightBox box = SandArtFindBrightBox(
        width, height, [&](int Row, int Col) { return std::fabs(Measure(at(Row, Col))) <= kDarkLimit; });
    const int first = box.First, last = box.Last, left = box.Left, right = box.Right;
    if (first > last) {
        // Nothing bright: a mask without rows, whose drops change nothing.
        SetSize(0, -1);
        VornFree(pixels);
        return;
    }
    // Sizes are highest indices, not counts: a box from column 10 to 19 gives XRes 9 and ten
    // columns.
    SetSize(right - left, last - first);
    // Mask row YRes takes the first kept row of the reader's array.
    for (int r = YRes; r >= 0; r--) {
        // Flips the rows: with first = 20 and YRes = 9, mask row 9 reads image row 20 and mask row
        // 0 reads row 29.
        const int row = first + (YRes - r);
        for (int c = 0; c <= XRes; c++) {
            const unsigned char *p = at(row, left + c);
            const double measure = Measure(p);
            Weights[Index(c, r)] = static_cast<float>(measure / kWeightScale);
            Reds[Index(c, r)] = p[0];
            Greens[Index(c, r)] = p[1];
            if (SandArtVerbose())
                std::fprintf(stderr, c == XRes ? "%d\n" : "%d", static_cast<int>(measure / 30));
        }
    }
    VornFree(pixels);
}

void VrnMdlrSandArt3DMaskClass::SetSize(int NewXRes, int NewYRes)
{
    XRes = NewXRes;
    YRes = NewYRes;
    // YRes of -1 means no rows and leaves the arrays empty, whereas 0 by 0 still holds one cell of
    // weight zero.
    const size_t count = YRes < 0 ? 0 : static_cast<size_t>(XRes + 1) * static_cast<size_t>(YRes + 1);
    Weights.assign(count, 0.0f);
    Reds.assign(count, 0.0f);
    Greens.assign(count, 0.0f);
}
