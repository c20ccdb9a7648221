/* Depth peeling: the depth layers of an object seen from +Z, by a software
 * rasteriser (no graphics context), and a layer turned back into a mesh
 * (the GM family). */
#ifndef VORN_GEOM_ZPEEL_H
#define VORN_GEOM_ZPEEL_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* One depth layer: Width x Height depths, rows from the bottom (smallest
 * y) up. Depth 0 is ZMax (nearest the viewer on +Z), 1 is ZMin; a pixel the
 * layer does not reach holds 1 exactly, a reached one less than 1. */
typedef struct GMZPeelLayerStruct {
    struct GMZPeelLayerStruct *Pnext;
    int Width, Height;
    float *Depth; /* VornMalloc'ed, owned by the record */
    double ZMin, ZMax;
} GMZPeelLayerStruct;

/* The layers of Obj (polygons, freeforms tessellated, lists of them; the
 * polylines and the other kinds are not drawn) in an orthographic view down
 * -Z of its bounding box (GMBBComputeBboxObject): the longer of the box's x
 * and y sides gets Resolution pixels (256 when not positive, at most 4096),
 * the other side in proportion (at least 1); pixel centres are sampled.
 * Layer k holds, per pixel, the k-th nearest surface crossing the pixel's
 * centre (k from 0, ties kept as separate layers), so there are as many
 * layers as the most surfaces any centre's line crosses. Null (reported)
 * when nothing is drawn. */
VORN_API GMZPeelLayerStruct *GMOglZPeel(const VPObjectStruct *Obj, int Resolution);
/* A polygon object of the pixels Layer reaches, each pixel at its centre in
 * the x and y range of Box (Box->Min[0..1] to Box->Max[0..1]) and at the
 * depth's z (ZMax - depth (ZMax - ZMin)): two triangles for every 2 x 2
 * block of reached pixels (one for three), none across a depth jump of more
 * than four pixel sizes. The object is named "peel<Index>". Null (reported)
 * for no layer or box, and for a layer that reaches no block. */
VORN_API VPObjectStruct *GMOglZPeelTesselate(const GMZPeelLayerStruct *Layer,
                                             const GMBBBboxStruct *Box, int Index);
/* Frees one layer (GMZPeelFreeList the chain); null is ignored. */
VORN_API void GMZPeelFree(GMZPeelLayerStruct *Layer);
VORN_API void GMZPeelFreeList(GMZPeelLayerStruct *Layers);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_ZPEEL_H */
