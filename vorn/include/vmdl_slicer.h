/* Planar slices of volumes at constant z, as images for layered printing or
 * as outlines (the VMdl family; joins vmdl.h when the kernel is next rebuilt
 * as a whole). */
#ifndef VORN_VMDL_SLICER_H
#define VORN_VMDL_SLICER_H

#include "vmdl.h"

VORN_EXTERN_C_BEGIN

struct VPObjectStruct; /* vp.h */

/* A slicer: the geometry's boundary as triangles, the image frame, and the
 * slice computed last. Opaque; freed with VMdlSlicerFree. */
typedef struct VMdlSlicerInfoStruct VMdlSlicerInfoStruct;

/* An image: Width x Height pixels of red, green, blue and alpha bytes, rows
 * from the image's bottom up. */
typedef struct VMdlSlicerOutputImageStruct {
    int Width, Height;
    unsigned char *RGBA;
} VMdlSlicerOutputImageStruct;

/* The value of an empty pixel of VMdlSlicerGetCurrSliceXY. */
#define VMDL_SLICER_EMPTY_PIXEL VMDL_VXL_EMPTY_SLICE

/* A slicer of Geom: a trivariate, a volumetric model, a model, or a list of
 * these (nested lists flattened); the solid is what its closed boundary
 * encloses. Values (eight doubles; a value of 1e25 or more counts as not
 * given):
 *   [0] pixels per model unit (not given or <= 0: Resolution when positive,
 *       else the larger side of the frame gets 256 pixels);
 *   [1], [2], [3], [4] the frame XMin, YMin, XMax, YMax (not given: the
 *       geometry's box in x and y);
 *   [5] the boundary accuracy in model units (not given or <= 0: a tenth of
 *       a pixel);
 *   [6] the largest image side (not given or <= 0: 4096);
 *   [7] a scale of the geometry about the origin (not given or <= 0: 1).
 * Pixel (i, j) covers the frame's cell whose centre is
 * (XMin + (i + 0.5) / ppu, YMin + (j + 0.5) / ppu). *TV receives a copy of
 * the first trivariate of Geom (null when there is none), which the caller
 * frees. Extra, Params and Reserved are not read. Null (reported) for
 * geometry without a closed boundary or a frame too large. */
VORN_API VMdlSlicerInfoStruct *VMdlSlicerPlanarSlicerInitInfo(
    const struct VPObjectStruct *Geom, const struct VPObjectStruct *Extra,
    const VMdlParamsStruct *Params, TrivTVStruct **TV, int Resolution, int Reserved,
    const double Values[8]);
VORN_API void VMdlSlicerFree(VMdlSlicerInfoStruct *Slicer);

/* Implicit tiles (doc/formats.md): the init keeps an evaluator of Tiles in
 * a slicer made of the tile's map (FALSE, reported, for a malformed tile);
 * the slice at Z is an image of the slicer's frame in which a pixel whose
 * centre lies in the map's image and where the tile's field is 0 or more
 * is white and opaque, every other pixel black and clear (null, reported,
 * without an initialised slicer; the caller frees it with
 * VMdlSlicerOutputImageFree). The free releases the evaluator (the slicer's
 * own free does it too) and accepts any slicer. */
VORN_API VornBType VMdlSlicerImplicitTileInitInfo(VMdlSlicerInfoStruct *Slicer,
                                                  const struct VPObjectStruct *Tiles);
VORN_API void VMdlSlicerImplicitTileInfoFree(VMdlSlicerInfoStruct *Slicer);
VORN_API VMdlSlicerOutputImageStruct *VMdlSlicerImplicitSliceAtZLevel(
    VMdlSlicerInfoStruct *Slicer, double Z);

/* The material slice at Z: which pixels the solid covers, and their colour:
 * the first trivariate's coordinates 4 to 6 (0 to 1 each, scaled to 255)
 * where it has six or more, its coordinate 4 as grey where it has four or
 * five, white otherwise; taken at the trivariate's sample nearest the pixel.
 * Extra and Reserved are not read. FALSE (reported) without a slicer. */
VORN_API VornBType VMdlSlicerSliceAtZLevel(const struct VPObjectStruct *Extra,
                                           VMdlSlicerInfoStruct *Slicer, double Z, int Reserved);
/* The slice at Z for Method (1 to 4): each covered pixel holds its distance
 * in pixels (rounded) to the outline of the section, the others are empty.
 * Method 1 also returns the outline: a polyline object of the section's
 * closed loops (null when the plane misses the solid); the other methods
 * return null. Extra is not read. */
VORN_API struct VPObjectStruct *VMdlSlicerSliceAtZLevelCoverage(
    const struct VPObjectStruct *Extra, int Method, VMdlSlicerInfoStruct *Slicer, double Z);

VORN_API void VMdlSlicerGetSliceSize(const VMdlSlicerInfoStruct *Slicer, int *Width,
                                     int *Height);
/* Pixel (X, Y) of the last coverage slice: its distance, or
 * VMDL_SLICER_EMPTY_PIXEL outside the solid or the image. Dist (may be
 * null) receives the distance in model units (-1 when empty). Reserved is
 * not read. */
VORN_API int VMdlSlicerGetCurrSliceXY(const VMdlSlicerInfoStruct *Slicer, int X, int Y,
                                      double *Dist, int Reserved);
/* Pixel (X, Y) of the last material slice: Values receives alpha, red,
 * green and blue, 0 to 255 (all 0 outside the solid or the image). */
VORN_API void VMdlSlicerAssignValueToDataXY(const VMdlSlicerInfoStruct *Slicer, int X, int Y,
                                            double Values[4]);

/* Writes the image (PNG, JPEG or PPM by the name's extension, PNG for any
 * other; PNG keeps the alpha). FALSE (reported) when it cannot be written. */
VORN_API VornBType VMdlSlicerSaveImage(const VMdlSlicerOutputImageStruct *Image,
                                       const char *FileName);
VORN_API void VMdlSlicerOutputImageFree(VMdlSlicerOutputImageStruct *Image);

/* Slices at ZMin, ZMin + DZ, ... up to ZMax (DZ > 0, at most 100000 levels)
 * with Method (0 material images, 1 to 4 distance images coded as
 * VMdlSlicerWriteSlice says), each written to FileName with the level's index
 * (from 0, four digits at least) put before the extension: "s.png" gives
 * "s0000.png", "s0001.png" ... The number of images written; 0 (reported)
 * for bad levels. Params is not read. */
VORN_API int VMdlSlicerSliceAtZBatchToFiles2(const VMdlParamsStruct *Params, int Method,
                                             VMdlSlicerInfoStruct *Slicer, double ZMin,
                                             double ZMax, double DZ, const char *FileName);
/* The image of the last slice of Method: material (0) as its colour and
 * alpha; distances (other methods) coded as red = distance / 65536 + 128,
 * green = distance / 256 and blue = distance % 256 (bytes), alpha 255, and
 * empty pixels black with alpha 0. Null without a slicer. */
VORN_API VMdlSlicerOutputImageStruct *VMdlSlicerWriteSlice(const VMdlSlicerInfoStruct *Slicer,
                                                           int Method);

/* ---- The boundary of a volumetric model as models, one chain (Pnext) of
 * new models the caller frees with MdlModelFreeList: per volume element, a
 * copy of its boundary model (VMdlGetBndryVElement) when it has trimmed
 * boundary surfaces, else one model per boundary surface of its trivariate
 * (degenerate ones included). A face two elements share comes once from
 * each, so the enclosed space (by parity) is the union of the elements.
 * Null (reported) for a model without elements. */
VORN_API struct MdlModelStruct *VMdlGetOuterBoundarySurfacesVModel(const VMdlVModelStruct *VModel);

VORN_EXTERN_C_END

#endif /* VORN_VMDL_SLICER_H */
