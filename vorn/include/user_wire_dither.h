/* Wire dithering: straight lines in the unit cube whose shadows on two
 * planes draw two images (the User family; the declarations join user.h when
 * the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_WIRE_DITHER_H
#define VORN_USER_WIRE_DITHER_H

#include "img_prcss.h"
#include "user.h"

VORN_EXTERN_C_BEGIN

/* Both choose NumLines lines inside the cube [0, 1]^3, one at a time, each
 * the candidate that best brings the two projections toward their images:
 * Img1 seen on the XY plane (pixel column along X, row along Y) and Img2 on
 * the ZY plane (column along Z, row along Y), each stretched over the unit
 * square. A line darkens every pixel its projection crosses by Intensity
 * (0 white to 1 black, darkness adding up to 1 at most); a candidate scores
 * by how much it lowers the squared difference between the darkness and the
 * image's darkness, weighted per pixel by 1 + FeatureImportance times the
 * image's normalised edge strength, the two images' scores weighted by
 * Fairness1 and Fairness2. Every step adds a line, the least harmful one
 * once none lowers the difference any more.
 * Images may be grey or RGB (taken by their luminance) and of any sizes;
 * either may be null (that view is then not dithered, and its projection has
 * the other image's size); with both null nothing is made.
 * The result is one polyline object of one two-point polyline per line.
 * *OutImg1 and *OutImg2 (the caller frees them with VornImgPrcssDeleteImg)
 * receive the grey images of the lines' projections on the XY and the ZY
 * plane, at the sizes of Img1 and Img2. Null (and null images) when nothing
 * is made.
 * Combinatorial: the candidates are every line between two of NumPins
 * points spread evenly over the cube's twelve edges (pairs on one edge
 * left out); NumPins 2 to 512. */
VORN_API VPObjectStruct *UserWDDitherCombiBW(const VornImgPrcssImgStruct *Img1,
                                             const VornImgPrcssImgStruct *Img2, int NumLines,
                                             int NumPins, float Intensity,
                                             VornImgPrcssImgStruct **OutImg1,
                                             VornImgPrcssImgStruct **OutImg2, float Fairness1,
                                             float Fairness2, float FeatureImportance);
/* Stochastic: each step draws NumSamples random candidates (64 when not
 * positive) from a generator seeded by Seed (the same arguments give the same
 * lines). Bounded: each line joins points on two different faces of the
 * cube; otherwise its ends are anywhere inside it, so lines may be partial. */
VORN_API VPObjectStruct *UserWDDitherStochasticBW(const VornImgPrcssImgStruct *Img1,
                                                  const VornImgPrcssImgStruct *Img2, int NumLines,
                                                  int NumSamples, int Seed, float Intensity,
                                                  VornImgPrcssImgStruct **OutImg1,
                                                  VornImgPrcssImgStruct **OutImg2,
                                                  float Fairness1, float Fairness2, int Bounded,
                                                  float FeatureImportance);

/* Colour by subtraction (a grey image counts as RGB of equal channels;
 * either image may be null as above). Each channel is
 * dithered as above on its own (NumLines wires each, the stochastic one
 * seeded Seed, Seed + 1, Seed + 2), its wires in the ink absorbing that
 * channel (cyan for red, magenta for green, yellow for blue, set as the
 * objects' colours). The result lists the three wire objects in that order;
 * the projections are RGB, each channel the shadow of its own wires. Null
 * (and null images) when a channel gives no wires. */
VORN_API VPObjectStruct *UserWDDitherCombiRGB(const VornImgPrcssImgStruct *Img1,
                                              const VornImgPrcssImgStruct *Img2, int NumLines,
                                              int NumPins, float Intensity,
                                              VornImgPrcssImgStruct **OutImg1,
                                              VornImgPrcssImgStruct **OutImg2, float Fairness1,
                                              float Fairness2, float FeatureImportance);
VORN_API VPObjectStruct *UserWDDitherStochasticRGB(const VornImgPrcssImgStruct *Img1,
                                                   const VornImgPrcssImgStruct *Img2, int NumLines,
                                                   int NumSamples, int Seed, float Intensity,
                                                   VornImgPrcssImgStruct **OutImg1,
                                                   VornImgPrcssImgStruct **OutImg2,
                                                   float Fairness1, float Fairness2, int Bounded,
                                                   float FeatureImportance);

VORN_EXTERN_C_END

#endif /* VORN_USER_WIRE_DITHER_H */
