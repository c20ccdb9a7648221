/* Images read as packed RGB (the Img family; the declarations join img.h when
 * the kernel is next rebuilt as a whole). */
#ifndef VORN_IMG_RGB_H
#define VORN_IMG_RGB_H

#include "img.h"

VORN_EXTERN_C_BEGIN

/* As VrnImgReadImage, but always 3 bytes per pixel with rows packed (an
 * alpha channel is dropped; *Alpha still says whether the file had one),
 * rows from the image's bottom up. VornFree the result; null (reported) for
 * a file that does not read. */
VORN_API unsigned char *VrnImgReadImage2(const char *FileName, int *MaxX, int *MaxY, int *Alpha);
/* Forgets images read before. The reader keeps no cache (every call reads its
 * file afresh), so there is nothing to forget; kept for callers that must
 * see a file rewritten on disk. */
VORN_API void VrnImgReadClrCache(void);
/* The RGB pixels of Width x Height packed RGBA pixels (the alpha byte of each
 * dropped), rows packed: a new array to VornFree, or null (reported) for no
 * pixels or a size out of the readers' range. */
VORN_API unsigned char *VrnImgCnvrtRGBA2RGB(const unsigned char *RGBA, int Width, int Height);

VORN_EXTERN_C_END

#endif
