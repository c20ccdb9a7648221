// Images sampled, dithered and turned into models: IMAGEFUNC, MFROM2IMG,
// MFROM3IMG, BFROM2IMG, BFROM3IMG, DITHERWIRE, DITHERIMAGE;
// the depth layers of DEPTHPEEL written as images, POLYMESH2TV, ART2GLRY and
// UNITETEXTURE.
#ifndef KELMO_INTERP_VORN_BIND_IMAGES_H
#define KELMO_INTERP_VORN_BIND_IMAGES_H

#include "vp.h"

// These entry points let scripts sample, dither and model from images, peel depth layers, fit a
// trivariate to two meshes and solve for curve guards. Numbers are taken by pointer and must not
// be null, as they are dereferenced without a check. A function that returns an object gives null
// on most failures, so callers have to test for it. The image look-up instead answers with a
// colour of -1 values, and it keeps its image until another is read, a look-up falls outside it or
// the cache is freed.
VPObjectStruct *VrnImageFunction(const char *FileName, const double *U, const double *V);
// Names holds two or three file names of images equal in size. M1 turns on diffuse dithering, M2
// noise, M3 curve merging and M4 rounded disks.
VPObjectStruct *VornDitherImagesByCurves(VPObjectStruct *Names, VPObjectStruct *DB,
                                         const double *M1, const double *M2, const double *M3,
                                         const double *M4);
VPObjectStruct *Model3DFrom2Images(const char *Image1, const char *Image2, const double *A,
                                   VPObjectStruct *Blob, const double *B, const double *C,
                                   const double *D, const double *E, const double *F,
                                   const double *G, const double *H);
VPObjectStruct *Model3DFrom3Images(const char *Image1, const char *Image2, const char *Image3,
                                   const double *A, VPObjectStruct *Blob, const double *B,
                                   const double *C, const double *D, const double *E,
                                   const double *F, const double *G, const double *H);
VPObjectStruct *MicroBlobsDither3DFrom2Images(const char *Image1, const char *Image2,
                                              const double *M1, const double *M2,
                                              const double *M3, const double *M4,
                                              const double *M5, const double *M6);
VPObjectStruct *MicroBlobsDither3DFrom3Images(const char *Image1, const char *Image2,
                                              const char *Image3, const double *M1,
                                              const double *M2, const double *M3,
                                              const double *M4, const double *M5,
                                              const double *M6);
// Mode runs from 1 to 6; other values are reported and give null. Out1 and Out2 are written only
// when a design was made.
VPObjectStruct *VornDitherByWire(const double *Mode, const char *Image1, const char *Image2,
                                 const char *Out1, const char *Out2, VPObjectStruct *Params);
void VornDitherImage(const char *Input, const char *Output, const double *M1, const double *M2,
                     VPObjectStruct *Colors, const double *K);
// FileName needs a type after a dot, and the image files are written whether layers are counted or
// turned into meshes.
VPObjectStruct *VornOglDepthPeel(VPObjectStruct *Obj, const char *FileName, const double *Mode);
VPObjectStruct *VornFitTV2PolyMesh(VPObjectStruct *Mesh1, VPObjectStruct *Mesh2, const double *X,
                                   const double *Y);
VPObjectStruct *ArtGallerySol(VPObjectStruct *Crv, VPObjectStruct *Params);
VPObjectStruct *VrnUniteTextureInObjs(VPObjectStruct *Obj, const char *FileName);
// Frees IMAGEFUNC's cached image (interpreter reset; also done at exit).
void VornBindFreeImageCache();

#endif
