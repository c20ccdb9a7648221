// Error-diffusion dithering of whole images to a few levels per channel or
// to a palette.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/exception_guard.h"
#include "img_dither.h"
#include "img_rgb.h"

namespace {

// Reads an image, reduces its colours by error diffusion and writes the result to another file.
// Both entry points lead to DitherFile, which picks the nearest palette colour or evenly spaced
// levels as the quantiser and hands it to Diffuse. Diffuse spreads the error of each pixel over
// neighbours not yet visited, using the weights from KernelTaps.
struct PixelsFree {
    void operator()(unsigned char *P) const { VornFree(P); }
};

struct Tap {
    int Dx, Dy;
    double W;
};

// The diffusion kernels, the weights of each summing to 1; Dx is along the
// scan, so a right-to-left row mirrors it.
const std::vector<Tap> &KernelTaps(int Kernel)
{
    static const std::vector<Tap> floyd = {
        {1, 0, 7 / 16.0}, {-1, 1, 3 / 16.0}, {0, 1, 5 / 16.0}, {1, 1, 1 / 16.0}};
    static const std::vector<Tap> jarvis = {
        {1, 0, 7 / 48.0},  {2, 0, 5 / 48.0},  {-2, 1, 3 / 48.0}, {-1, 1, 5 / 48.0},
        {0, 1, 7 / 48.0},  {1, 1, 5 / 48.0},  {2, 1, 3 / 48.0},  {-2, 2, 1 / 48.0},
        {-1, 2, 3 / 48.0}, {0, 2, 5 / 48.0},  {1, 2, 3 / 48.0},  {2, 2, 1 / 48.0}};
    static const std::vector<Tap> stucki = {
        {1, 0, 8 / 42.0},  {2, 0, 4 / 42.0},  {-2, 1, 2 / 42.0}, {-1, 1, 4 / 42.0},
        {0, 1, 8 / 42.0},  {1, 1, 4 / 42.0},  {2, 1, 2 / 42.0},  {-2, 2, 1 / 42.0},
        {-1, 2, 2 / 42.0}, {0, 2, 4 / 42.0},  {1, 2, 2 / 42.0},  {2, 2, 1 / 42.0}};
    // 2 selects jarvis and 3 stucki; any other number falls back to floyd.
    return Kernel == 2 ? jarvis : Kernel == 3 ? stucki : floyd;
}

// Dithers W x H packed RGB pixels in place; Quantise maps a colour (three
// doubles) to the one written.
template <class QuantiseFunc>
void Diffuse(unsigned char *Rgb, int W, int H, int Kernel, QuantiseFunc Quantise)
{
    const std::vector<Tap> &taps = KernelTaps(Kernel);
    // The working values are doubles because a pixel collects fractions of error and may go below
    // 0 or above 255 before its turn comes.
    std::vector<double> v(static_cast<size_t>(W) * static_cast<size_t>(H) * 3);
    for (size_t i = 0; i < v.size(); i++)
        v[i] = Rgb[i];
    for (int y = 0; y < H; y++) {
        // Rows alternate in direction, even ones left to right and odd ones right to left, so that
        // the error does not always drift to the same side.
        const bool ltr = y % 2 == 0;
        for (int k = 0; k < W; k++) {
            const int x = ltr ? k : W - 1 - k;
            double *p = &v[(static_cast<size_t>(y) * W + x) * 3];
            double q[3];
            Quantise(p, q);
            for (int c = 0; c < 3; c++) {
                // With two levels and the floyd kernel, a value of 100 becomes 0 and leaves an
                // error of 100: 43.75 goes to the next pixel, and 18.75, 31.25 and 6.25 go to the
                // row below.
                const double err = p[c] - q[c];
                Rgb[(static_cast<size_t>(y) * W + x) * 3 + c] =
                    static_cast<unsigned char>(std::clamp(q[c], 0.0, 255.0));
                for (const Tap &t : taps) {
                    const int tx = x + (ltr ? t.Dx : -t.Dx), ty = y + t.Dy;
                    // Shares that would land outside the image are dropped. No test for ty below 0
                    // is needed, as no tap has a negative Dy.
                    if (tx >= 0 && tx < W && ty < H)
                        v[(static_cast<size_t>(ty) * W + tx) * 3 + c] += err * t.W;
                }
            }
        }
    }
}

VornBType DitherFile(const char *Input, const char *Output, int Levels, int Kernel, int NumColors,
                     const unsigned char *Palette)
{
    int maxX = 0, maxY = 0;
    // The reader gives the highest column and row, hence the + 1 below. The owner frees the pixels
    // on every way out, including an exception from one of the vectors.
    std::unique_ptr<unsigned char, PixelsFree> owned(VrnImgReadImage2(Input, &maxX, &maxY, nullptr));
    if (!owned)
        return FALSE;
    unsigned char *rgb = owned.get();
    const int w = maxX + 1, h = maxY + 1;
    if (NumColors > 0 && Palette != nullptr) {
        Diffuse(rgb, w, h, Kernel, [&](const double *P, double *Q) {
            double best = 0.0;
            for (int i = 0; i < NumColors; i++) {
                // Palette entries are 4 bytes apart, and only the first three take part.
                const unsigned char *e = Palette + 4 * i;
                double d = 0.0;
                for (int c = 0; c < 3; c++)
                    d += (P[c] - e[c]) * (P[c] - e[c]);
                // The first entry is taken unconditionally, so Q is always set; on equal distance
                // the lower index stays.
                if (i == 0 || d < best) {
                    best = d;
                    for (int c = 0; c < 3; c++)
                        Q[c] = e[c];
                }
            }
        });
    } else {
        // Levels is held to 2 .. 256, so steps is at least 1 and the division below is defined.
        // With Levels 4, steps is 3: a value of 100 gives 1.18, rounds to 1 and becomes 85.
        const double steps = std::clamp(Levels, 2, 256) - 1;
        Diffuse(rgb, w, h, Kernel, [&](const double *P, double *Q) {
            for (int c = 0; c < 3; c++)
                Q[c] = std::round(std::clamp(P[c], 0.0, 255.0) * steps / 255.0) * 255.0 / steps;
        });
    }
    // Filling with 255 makes every pixel opaque, as the loop sets only the three colour bytes.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); i++)
        for (size_t c = 0; c < 3; c++)
            rgba[4 * i + c] = rgb[3 * i + c];
    return VrnImgWriteImg(Output, rgba.data(), w, h, 0);
}

} // namespace

extern "C" {

VornBType VrnImgDitherImage2(const char *Input, const char *Output, int Levels, int Kernel,
                             int NumColors, const unsigned char *Palette)
try {
    return DitherFile(Input, Output, Levels, Kernel, NumColors, Palette);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VrnImgDitherImage3(const char *Input, const char *Output, int NumColors,
                             const unsigned char *Palette, int Kernel)
try {
    if (NumColors < 1 || Palette == nullptr) {
        VornFatalError("VrnImgDitherImage3: an empty palette\n");
        return FALSE;
    }
    // Levels is passed as 0 because it is not read: the check above ensures that DitherFile takes
    // the palette branch.
    return DitherFile(Input, Output, 0, Kernel, NumColors, Palette);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
