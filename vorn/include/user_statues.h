/* Statues from images seen along orthogonal axes: blobs (or crossed plates)
 * sized by the images' intensities, and dithered pixels placed so that
 * their projections draw the images. To join user.h when the kernel is next
 * rebuilt as a whole. */
#ifndef VORN_USER_STATUES_H
#define VORN_USER_STATUES_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Images are square files of any format the image reader takes. The first
 * image is seen along -Y (its columns along +X, its rows up +Z), the second
 * along +X (columns along +Y, rows up +Z), the third down -Z (columns along
 * +X, rows along +Y). */

/* A statue of Resolution^3 cells of size CellSize: in each layer of Z, one
 * blob per column of the first image, at the cell (i, p(i)) where p is the
 * permutation Spread names (0 random, 1 the diagonal, 3 the anti-diagonal,
 * 6 the diagonal cut in two, 7 the anti-diagonal cut in two). The images
 * are averaged down to Resolution x Resolution; a pixel's value v (its grey
 * level 0..1, or 1 - v with Negate) gives the size
 * max(MinIntensity, min(1, Intensity v)). Blob (kept by the caller, within
 * [-0.5, 0.5]^3) is copied per cell, scaled by the first image's size along
 * X, the second's along Y and the smaller along Z; without one each cell is
 * a list of two square plates, one facing each view, sized by its image.
 * Coloring 1 colours them grey, 2 in the pixels' colours; TextureMapping
 * puts the pixels' image coordinates on the vertices (attribute "uvvals")
 * instead. Returns the list of the cells' objects, or null (reported) for
 * images that do not read or are not square, Resolution below 3 or bad
 * sizes. */
VORN_API VPObjectStruct *UserMake3DStatueFrom2Images(const char *Image1, const char *Image2,
                                                     int TextureMapping, const VPObjectStruct *Blob,
                                                     int Spread, int Coloring, int Resolution, int Negate,
                                                     double Intensity, double MinIntensity,
                                                     double CellSize);
/* The same for three images: Resolution^2 cells, the one of pixel (i, k) of
 * the first image at y = (p(i) + k) mod Resolution, so that every pixel of
 * every image has exactly one cell in its line of sight; each cell is a
 * list of three plates (the first two as above, the third facing Z), or the
 * blob scaled by the three sizes. */
VORN_API VPObjectStruct *UserMake3DStatueFrom3Images(const char *Image1, const char *Image2,
                                                     const char *Image3, int TextureMapping,
                                                     const VPObjectStruct *Blob, int Spread,
                                                     int Coloring, int Resolution, int Negate,
                                                     double Intensity, double MinIntensity,
                                                     double CellSize);

/* Points at pixel centres (x + 0.5, y + 0.5, z + 0.5) in pixel units whose
 * projections are the two images dithered (ordered dithering with a
 * DitherSize x DitherSize matrix, 2 to 4, after the contrast is raised by
 * Contrast, 1 to 20; a pixel is set when bright, or dark with Negate).
 * In each row the set pixels of both images are paired by rank, band by
 * band of MatchingWidth columns (pixels of a band the other image leaves
 * empty are paired over the row), so the points keep near the diagonal
 * plane; Spread is not used by two images. A row set in one image only
 * gives no point. Jitter moves each point randomly by up to half that many
 * pixels. The images must be square and of one size. *NumPoints (may be
 * null) receives the number of points. Returns a point list, or null
 * (reported). */
VORN_API VPObjectStruct *User3DDither2Images(const char *Image1, const char *Image2, int DitherSize,
                                             int MatchingWidth, int Negate, int Contrast, int Spread,
                                             double Jitter, int *NumPoints);
/* The same for three images: each set pixel of the first image gets a point
 * whose other two projections are set pixels too (Spread chooses among
 * them: 0 at random, odd codes nearest the diagonal y = x, even codes
 * nearest the anti-diagonal), then set pixels of the second and third image
 * not yet covered get one where such a point exists. MatchingWidth is not
 * used. */
VORN_API VPObjectStruct *User3DDither3Images(const char *Image1, const char *Image2, const char *Image3,
                                             int DitherSize, int MatchingWidth, int Negate, int Contrast,
                                             int Spread, double Jitter, int *NumPoints);

VORN_EXTERN_C_END

#endif /* VORN_USER_STATUES_H */
