// Images sampled and statues whose orthogonal views draw images: IMAGEFUNC,
// MFROM2IMG, MFROM3IMG.
#ifndef KELMO_INTERP_VORN_BIND_IMAGES_H
#define KELMO_INTERP_VORN_BIND_IMAGES_H

#include "vp.h"

VPObjectStruct *VrnImageFunction(const char *FileName, const double *U, const double *V);
VPObjectStruct *Model3DFrom2Images(const char *Image1, const char *Image2, const double *A,
                                   VPObjectStruct *Blob, const double *B, const double *C,
                                   const double *D, const double *E, const double *F,
                                   const double *G, const double *H);
VPObjectStruct *Model3DFrom3Images(const char *Image1, const char *Image2, const char *Image3,
                                   const double *A, VPObjectStruct *Blob, const double *B,
                                   const double *C, const double *D, const double *E,
                                   const double *F, const double *G, const double *H);
// Frees IMAGEFUNC's cached image (interpreter reset; also done at exit).
void VornBindFreeImageCache();

#endif
