/* Raster images read for textures and the image-based functions: PNG and
 * JPEG (through libpng and libjpeg), and PPM / PGM (binary and text). */
#ifndef VORN_IMG_H
#define VORN_IMG_H

#include "misc.h"

VORN_EXTERN_C_BEGIN

/* The row alignment of the images VrnImgReadImage returns: each row is
 * padded with zero bytes to a multiple of Align bytes (1, 2, 4 or 8; any
 * other value is reported and ignored). Process-wide, default 1 (rows
 * packed); returns the previous alignment. */
VORN_API int VrnImgReadImageXAlign(int Align);

/* Reads the image FileName, its format known by its first bytes (PNG, JPEG,
 * PPM/PGM "P3", "P6", "P2", "P5"), whatever its extension.
 * Returns the pixels, rows from the image's bottom to its top (the order
 * OpenGL takes texture rows in), 3 bytes per pixel (red, green, blue), or 4
 * (and *Alpha = 1) when the file has an alpha channel or transparency;
 * rows padded as VrnImgReadImageXAlign says. The array is VornMalloc'ed and
 * the caller frees it with VornFree.
 * *MaxX and *MaxY receive the largest column and row indices, that is the
 * width and the height minus one; any output pointer may be null.
 * A missing, unknown or damaged file is reported (fatal-error handler,
 * "VrnImgReadImage: ...") and gives null. */
VORN_API unsigned char *VrnImgReadImage(const char *FileName, int *MaxX, int *MaxY, int *Alpha);

VORN_EXTERN_C_END

#endif /* VORN_IMG_H */
