#include "SandArtMask.h"

#include <cstdio>

#include "KelmoDllExtensions.h"
#include "SandArtBrightBox.h"
#include "SandArtTrace.h"
#include "img_rgb.h"
#include "misc.h"

namespace
{

constexpr double kWeightScale = 25500.0;
constexpr double kDarkLimit = 2.0;

double Brightness(const unsigned char *Pixel)
{
    return 0.3 * Pixel[0] + 0.59 * Pixel[1] + 0.11 * Pixel[2];
}

} // namespace

VrnMdlrSandArtMaskClass::VrnMdlrSandArtMaskClass(int NewXRes, int NewYRes)
{
    SetSize(NewXRes, NewYRes);
}

VrnMdlrSandArtMaskClass::VrnMdlrSandArtMaskClass(const char *FileName)
{
    int maxX = 0, maxY = 0, alpha = 0;
    unsigned char *pixels = FileName != nullptr ? VrnImgReadImage2(FileName, &maxX, &maxY, &alpha) : nullptr;
    if (pixels == nullptr) {
        SetSize(0, 0);
        KelmoMdlrDllPrintf(nullptr, 0, "Failed to read mask image \"%s\".\n",
                           FileName != nullptr ? FileName : "");
        return;
    }
    const int width = maxX + 1, height = maxY + 1;
    auto at = [&](int Row, int Col) { return pixels + 3 * (static_cast<long>(Row) * width + Col); };
    // Rows are in the reader's order: first the picture's bottom.
    const SandArtBrightBox box =
        SandArtFindBrightBox(width, height, [&](int Row, int Col) { return Brightness(at(Row, Col)) <= kDarkLimit; });
    const int first = box.First, last = box.Last, left = box.Left, right = box.Right;
    if (first > last) {
        // Nothing bright: a mask without rows, whose drops change nothing.
        SetSize(0, -1);
    } else {
        SetSize(right - left, last - first);
        // Mask row YRes takes the first kept row of the array (the lowest of
        // the picture), so that row 0, which lands on the grid's upper side,
        // is the picture's top.
        for (int r = YRes; r >= 0; r--) {
            const int row = first + (YRes - r);
            for (int c = 0; c <= XRes; c++) {
                const double measure = Brightness(at(row, left + c));
                Weights[r][c] = static_cast<float>(measure / kWeightScale);
                if (SandArtVerbose())
                    std::fprintf(stderr, c == XRes ? "%d\n" : "%d", static_cast<int>(measure / 30));
            }
        }
    }
    VornFree(pixels);
}

VrnMdlrSandArtMaskClass::~VrnMdlrSandArtMaskClass()
{
    Free();
}

void VrnMdlrSandArtMaskClass::SetSize(int NewXRes, int NewYRes)
{
    Free();
    XRes = NewXRes;
    YRes = NewYRes;
    if (YRes < 0)
        return;
    Weights = new float *[static_cast<size_t>(YRes) + 1];
    for (int r = 0; r <= YRes; r++)
        Weights[r] = new float[static_cast<size_t>(XRes) + 1]();
}

void VrnMdlrSandArtMaskClass::Free()
{
    if (Weights != nullptr)
        for (int r = 0; r <= YRes; r++)
            delete[] Weights[r];
    delete[] Weights;
    Weights = nullptr;
}
