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
/* How VrnImgReadImagesOfOneSize ended. */
#define VRN_IMG_SET_OK 0
#define VRN_IMG_SET_UNREADABLE 1 /* an image did not read */
#define VRN_IMG_SET_SIZES 2      /* an image's size differs from the first's */
/* Reads NumImages (1 to 3) images that must all be of one size, each as
 * VrnImgReadImage2 reads it (3 bytes per pixel whatever the file holds),
 * into Pixels[0 .. NumImages - 1] (each to VornFree), with the first's
 * largest column and row indices in *MaxX and *MaxY. On failure nothing is
 * kept (those Pixels are null) and *BadIndex, when given, names the image
 * that did not read or did not match. Returns a VRN_IMG_SET_ code; a bad
 * count or name is VRN_IMG_SET_UNREADABLE with *BadIndex -1 or the name's
 * index. */
VORN_API int VrnImgReadImagesOfOneSize(const char *const *FileNames, int NumImages,
                                       unsigned char **Pixels, int *MaxX, int *MaxY,
                                       int *BadIndex);
/* Forgets images read before. The reader keeps no cache (every call reads its
 * file afresh), so there is nothing to forget; kept for callers that must
 * see a file rewritten on disk. */
VORN_API void VrnImgReadClrCache(void);
/* The RGB pixels of Width x Height packed RGBA pixels (the alpha byte of each
 * dropped), rows packed: a new array to VornFree, or null (reported) for no
 * pixels or a size out of the readers' range. */
VORN_API unsigned char *VrnImgCnvrtRGBA2RGB(const unsigned char *RGBA, int Width, int Height);

/* As VrnImgReadImage, with the sizes rather than the largest indices: 4
 * bytes per pixel (red, green, blue, alpha) when the file has an alpha
 * channel (*Alpha = 1), else 3; rows packed, from the image's bottom up.
 * VornFree the result; null (reported) for a file that does not read. */
VORN_API unsigned char *VrnImgReadImage3(const char *FileName, int *Width, int *Height, int *Alpha);
/* Writes Width x Height pixels of 4 bytes each (red, green, blue, alpha),
 * rows packed from the bottom up, to FileName, its type by the name's
 * extension (PNG for a name without a known one); Alpha non-zero keeps the
 * alpha bytes where the format has a channel for them (PNG), otherwise they
 * are not written. A target that exists and is not a regular file is
 * refused. FALSE (reported) on any failure. */
VORN_API VornBType VrnImgWriteImg(const char *FileName, const unsigned char *RGBA, int Width,
                                  int Height, int Alpha);
/* The distinct colours of Width x Height packed pixels (4 bytes each with
 * Alpha, all four compared, else 3), in the order they first appear: a new
 * array of *NumColors colours of the same size to VornFree, or null with
 * *NumColors 0 for no pixels. */
VORN_API unsigned char *VrnImgGetColorsInImage(const unsigned char *Pixels, int Width, int Height,
                                               int Alpha, int *NumColors);

VORN_EXTERN_C_END

#endif
