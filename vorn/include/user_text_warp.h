/* Text warped onto a surface (the User family; the declaration joins user.h
 * when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_TEXT_WARP_H
#define VORN_USER_TEXT_WARP_H

#include "user.h"

VORN_EXTERN_C_BEGIN

/* The outlines of Text (bytes read as Latin-1) in the sans-serif face,
 * em Size high and letters Spacing / 1000 of the size apart beyond their
 * advance, laid in Srf's parameter space from (U0, V0) and mapped onto Srf
 * exactly (each closed linear contour composed with the surface; Srf must
 * be one patch: a Bezier surface or a B-spline of one span each way). A
 * list object with one curve object (the letter's contours) per visible
 * character; null (reported) for bad input, a missing face or a letter that
 * leaves the surface's patch. */
VORN_API VPObjectStruct *UserWarpTextOnSurface(const CagdSrfStruct *Srf, const char *Text,
                                               double Size, double Spacing, double U0,
                                               double V0);

VORN_EXTERN_C_END

#endif
