/* Plane sections of a regular micro-structure (user_micro_compose.h) at
 * heights z, taken cell by cell without composing the whole structure:
 * only the cells whose piece of the volume reaches the plane are composed
 * (and kept for the next heights). The tile may change with the layer of
 * cells along the volume's third direction. */
#ifndef VORN_USER_MICRO_SLICER_H
#define VORN_USER_MICRO_SLICER_H

#include "user_micro_compose.h"

VORN_EXTERN_C_BEGIN

typedef struct UserMicroSlicerStruct UserMicroSlicerStruct;

/* A slicer of the regular tiling of Prm (type 1, a volume of three
 * directions in DeformMV, a tile; the record is copied, not kept), with room
 * for NumLevels tiles: the record's tile is level 0. Null (reported) for a
 * record the composition would refuse or NumLevels below 1. */
VORN_API UserMicroSlicerStruct *UserMicroSlicerInit(const UserMicroStructParamStruct *Prm,
                                                    int NumLevels);
/* From the layer of cells Level (0 .. NumLevels - 1) on, the tile and the
 * exactness of Prm; FALSE (reported) for a level out of range or no tile. */
VORN_API VornBType UserMicroSlicerSetLevel(UserMicroSlicerStruct *Slicer,
                                           const UserMicroStructParamStruct *Prm, int Level);
/* ZTol: how far the polygons of the composed surfaces may stray from them
 * (> 0); XTol, YTol: ends closer than their larger one are joined; AngleTol:
 * outline vertices turning by less (radians) are dropped. */
VORN_API void UserMicroSlicerSetTolerances(UserMicroSlicerStruct *Slicer, double ZTol,
                                           double XTol, double YTol, double AngleTol);
/* The outlines of the structure's section by the plane z = Z: closed
 * polylines (the last vertex repeats the first; open ones where the solid's
 * surface is open), each in the plane. Null for no section. */
VORN_API VPPolygonStruct *UserMicroSlicerGetOutline(UserMicroSlicerStruct *Slicer, double Z);
VORN_API void UserMicroSlicerFree(UserMicroSlicerStruct *Slicer);

VORN_EXTERN_C_END

#endif /* VORN_USER_MICRO_SLICER_H */
