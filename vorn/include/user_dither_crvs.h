/* Images drawn by curves: each pixel's cell takes the strokes a database
 * holds for the darkness levels of two or three images at that pixel. To
 * join user.h when the kernel is next rebuilt as a whole. */
#ifndef VORN_USER_DITHER_CRVS_H
#define VORN_USER_DITHER_CRVS_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The strokes of every combination of levels (read from a data file). */
typedef struct UserDitherByCurvesDBStruct UserDitherByCurvesDBStruct;

/* The bytes of the working area. */
#define USER_DITHER_CRVS_WORK_SIZE 24000000
/* The working area a computation needs: 8 bytes per pixel per image. */
#define USER_DITHER_CRVS_WORK_NEEDED(NumImages, Width, Height) \
    (8.0 * (double) (NumImages) * (double) (Width) * (double) (Height))

/* What UserDitherImagesByCurves reads (24,000,072 bytes; callers keep one
 * and clear it before each use). */
typedef struct UserDitherByCurvesParamStruct {
    int NumImages;        /* @0: 2 or 3 */
    int DiffuseDithering; /* @4: levels by error diffusion, not rounding */
    int MergeCurves;      /* @8: strokes that meet end to end joined */
    int Reserved1;        /* @12 */
    int RoundedDisk;      /* @16: strokes clipped to the cell's disk */
    int Reserved2;        /* @20 */
    double AddNoise;      /* @24: uniform noise of this amplitude added to the darkness */
    double Reserved3;     /* @32 */
    /* @40: the images' pixels as VrnImgReadImage2 returns them (3 bytes per
     * pixel, rows from the bottom up); the caller's. Null past NumImages. */
    unsigned char *Images[3];
    int Width, Height;    /* @64, @68: of every image */
    unsigned char WorkArea[USER_DITHER_CRVS_WORK_SIZE]; /* @72: the computation's */
} UserDitherByCurvesParamStruct;

/* Reads the database of NumImages (2 or 3) images from FileName (the format
 * of the kernel's data files: vorn/doc/formats.md, dithering databases)
 * into *DB (freed with UserDitherImagesByCurvesFreeDB). False, *DB
 * untouched, when the file does not read or is not such a database
 * (reported). */
VORN_API VornBType UserDitherImagesByCurvesGetDB(const char *FileName, int NumImages,
                                                 UserDitherByCurvesDBStruct **DB);
VORN_API void UserDitherImagesByCurvesFreeDB(UserDitherByCurvesDBStruct *DB);
/* The images drawn by curves: pixel (x, y) of each image is quantised to
 * one of the database's levels of darkness (1 - grey; noise added first),
 * by rounding or by error diffusion, and the cell [x, x + 1] x [y, y + 1]
 * of the plane z = 0 takes the strokes of that combination of levels (a
 * database of NumImages images only). Returns a polyline object, or null
 * (reported): a database of another number of images, sizes that do not
 * fit the working area, or no stroke at all. */
VORN_API VPObjectStruct *UserDitherImagesByCurves(const UserDitherByCurvesDBStruct *DB,
                                                  UserDitherByCurvesParamStruct *Params);

VORN_EXTERN_C_END

#endif /* VORN_USER_DITHER_CRVS_H */
