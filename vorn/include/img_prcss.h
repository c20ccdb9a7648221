/* Whole images as records for image processing: read, grey copies, written,
 * freed (the Img family, beside the readers and writers of img.h). */
#ifndef VORN_IMG_PRCSS_H
#define VORN_IMG_PRCSS_H

#include "img.h"

VORN_EXTERN_C_BEGIN

/* Width x Height pixels of NumChannels bytes (1 grey, 3 red green blue),
 * rows packed, the bottom row first (as VrnImgReadImage2 gives them). */
typedef struct VornImgPrcssImgStruct {
    int Width, Height;
    int NumChannels;
    unsigned char *Pixels; /* VornMalloc'ed, owned by the record */
} VornImgPrcssImgStruct;

/* The image of FileName as RGB (an alpha channel is dropped). Null for a
 * null or empty name (nothing reported: no image asked for) and, reported by
 * the reader, for a file that does not read. */
VORN_API VornImgPrcssImgStruct *VornImgPrcssReadImg(const char *FileName);
/* A new one-channel copy of Img: the luminance 0.299 R + 0.587 G + 0.114 B,
 * rounded (a grey image is copied as it is). Null for a null image. */
VORN_API VornImgPrcssImgStruct *VornImgPrcssToGrayScale(const VornImgPrcssImgStruct *Img);
/* Writes Img to FileName, its type (PNG, JPEG, PPM) by the name's extension,
 * a name without a known one as PNG; grey images as RGB. The file is made
 * beside the target and renamed over it only when complete, so a failed
 * write leaves the target as it was. A target that exists and is not a
 * regular file (a folder, a device, a pipe) is refused. FALSE (reported)
 * on any failure, a null image or an empty name. */
VORN_API VornBType VornImgPrcssWriteImg(const VornImgPrcssImgStruct *Img, const char *FileName);
/* Frees Img and its pixels; null is ignored. */
VORN_API void VornImgPrcssDeleteImg(VornImgPrcssImgStruct *Img);

VORN_EXTERN_C_END

#endif /* VORN_IMG_PRCSS_H */
