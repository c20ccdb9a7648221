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

/* ---- Writing images row by row, the bottom row first (the order OpenGL reads
 * pixels back in). The file is written whole when it is closed. */
typedef struct VrnImgWriterStruct VrnImgWriterStruct;
#define VRN_IMG_TYPE_UNKNOWN 0
#define VRN_IMG_TYPE_PNG 1
#define VRN_IMG_TYPE_JPEG 2
#define VRN_IMG_TYPE_PPM 3
/* The type of a file-name extension ("ppm", "png", "jpg" or "jpeg", any case,
 * with or without its leading '.'); VRN_IMG_TYPE_UNKNOWN for any other or
 * null. */
VORN_API int VrnImgWriteGetType(const char *Extension);
/* Opens FileName for writing an image of Width x Height pixels (each side 1
 * to 32768, at most 2^28 pixels) of type Type (VRN_IMG_TYPE_UNKNOWN: the
 * type of the name's extension); Alpha non-zero keeps an alpha channel where
 * the format has one (PNG). Reserved is not read (null). Returns the writer,
 * or null (reported) for a bad size, an unknown type or a file that cannot
 * be made. */
VORN_API VrnImgWriterStruct *VrnImgWriteOpenFile(const void *Reserved, const char *FileName,
                                                 int Type, int Alpha, int Width, int Height);
/* The next row up: RGB holds Width pixels of 3 bytes; AlphaRow Width bytes,
 * or null for opaque. Rows beyond the height are ignored (reported). */
VORN_API void VrnImgWritePutLine(VrnImgWriterStruct *Writer, const unsigned char *AlphaRow,
                                 const unsigned char *RGB);
/* Writes the file (rows never put are black) and frees the writer. FALSE
 * (reported) when the file could not be written. */
VORN_API VornBType VrnImgWriteCloseFile(VrnImgWriterStruct *Writer);

VORN_EXTERN_C_END

#endif /* VORN_IMG_H */
