/* Images dithered to a few levels per channel or to a palette, by error
 * diffusion (the Img family). */
#ifndef VORN_IMG_DITHER_H
#define VORN_IMG_DITHER_H

#include "img.h"

VORN_EXTERN_C_BEGIN

/* The error-diffusion kernels: 1 Floyd-Steinberg, 2 Jarvis-Judice-Ninke,
 * 3 Stucki; any other code takes Floyd-Steinberg. Rows are scanned
 * alternately left to right and right to left. */

/* Reads Input, dithers it and writes Output (RGB, its type by the name's
 * extension as VrnImgWriteImg). With NumColors > 0 and a Palette of
 * NumColors entries of 4 bytes (red, green, blue, alpha; alpha not used)
 * every pixel becomes the palette colour nearest to it (squared RGB
 * distance) after the error of its neighbours reached it; otherwise each
 * channel is held to Levels evenly spaced values from 0 to 255 (Levels
 * clamped to 2..256). Kernel picks the diffusion kernel. FALSE (reported)
 * when the input does not read or the output cannot be written. */
VORN_API VornBType VrnImgDitherImage2(const char *Input, const char *Output, int Levels, int Kernel,
                                      int NumColors, const unsigned char *Palette);
/* The palette form alone: NumColors (at least 1) entries of Palette,
 * diffusion kernel Kernel. */
VORN_API VornBType VrnImgDitherImage3(const char *Input, const char *Output, int NumColors,
                                      const unsigned char *Palette, int Kernel);

VORN_EXTERN_C_END

#endif /* VORN_IMG_DITHER_H */
