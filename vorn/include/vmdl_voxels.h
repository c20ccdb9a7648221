/* Voxel models made from geometry, their boundary surfaces, a text dump, and
 * reconstruction from silhouette images (the VMdl family; joins vmdl.h when
 * the kernel is next rebuilt as a whole). */
#ifndef VORN_VMDL_VOXELS_H
#define VORN_VMDL_VOXELS_H

#include <stdio.h>

#include "vmdl.h"

VORN_EXTERN_C_BEGIN

struct VPObjectStruct; /* vp.h */

/* Voxel values: a solid voxel holds 255 in every byte channel (1.0 in every
 * float channel), an empty one 0; antialiased voxels hold the solid fraction
 * of their volume on that scale. Voxel (i, j, k) is the box
 * Min + (i, j, k) * Edge .. Min + (i + 1, j + 1, k + 1) * Edge,
 * Edge = (Max - Min) / Size. */

/* The voxels whose centre lies within Width (> 0) of the curve, on a grid of
 * SizeX x SizeY x SizeZ voxels (1 to 1024 each) over the curve's bounding box
 * grown by Width. Null (reported) on bad arguments. */
VORN_API VMdlVoxelVModelStruct *VMdlVxlCrv2VoxelVModel(const CagdCrvStruct *Crv, double Width,
                                                       int SizeX, int SizeY, int SizeZ,
                                                       int PixelType);

/* The solid of a trivariate, a model or a volumetric model (the space its
 * closed boundary encloses) on a grid of Nx x Ny x Nz voxels (each rounded,
 * 1 to 1024) spanning the bounding box of that boundary. The boundary is
 * approximated by polygons within Edge / Fineness (Fineness >= 1, Edge the
 * smallest voxel edge). VMdlVxlMdl2VoxelVModel samples each voxel at its
 * centre (AntiAlias is not read: pass 1); VMdlVxlMdl2VoxelVModel2 samples
 * AntiAlias^3 points (AntiAlias 1 to 10) and stores the solid fraction.
 * Null (reported) for another kind, a boundary that gives no polygons or bad
 * sizes. */
VORN_API VMdlVoxelVModelStruct *VMdlVxlMdl2VoxelVModel(const struct VPObjectStruct *Obj, int Fineness,
                                                       double Nx, double Ny, double Nz,
                                                       int PixelType, int AntiAlias);
VORN_API VMdlVoxelVModelStruct *VMdlVxlMdl2VoxelVModel2(const struct VPObjectStruct *Obj, int Fineness,
                                                        double Nx, double Ny, double Nz,
                                                        int PixelType, int AntiAlias);

/* The closed surface between the voxels whose first channel reaches Level
 * and the rest (outside the grid counts as empty): triangles in model
 * coordinates, facing away from the solid, every edge shared by exactly two
 * of them. Values are read at voxel centres and interpolated linearly
 * (marching tetrahedra: each cell of eight centres cut into six). A polygon
 * object, or null (reported) for a model without voxels and when no voxel
 * reaches Level. */
VORN_API struct VPObjectStruct *VMdlVxlMrchCubeVxlVMdl(const VMdlVoxelVModelStruct *Vxl, double Level);

/* Writes a text description of the voxel model to Out: a header line with
 * Name, the pixel type, the sizes and the box, then for Detail >= 1 the
 * number of voxels at or above the middle level (127.5 or 0.5), and for
 * Detail >= 2 every layer of constant z, bottom first, as rows of '#'
 * (at or above that level) and '.', the highest y row first. Nothing is
 * written for a null model or stream. */
VORN_API void VMdlVxlPrintVoxelVModel(const VMdlVoxelVModelStruct *Vxl, const char *Name,
                                      FILE *Out, int Detail);

/* One silhouette of a solid: a square image of Size x Size RGB pixels (rows
 * from the image's bottom), and the axis it looks along: Direction rounded,
 * 0 x, 1 y, 2 z. Looking along z, pixel (column c, row r) covers voxels
 * (c, r, *); along x (c, r) covers (*, c, r); along y (c, r) covers (c, *, r).
 * A pixel with any channel above 127 is material. */
typedef struct VMdlVxlProjectionStruct {
    unsigned char *RGB;
    int Size;
    double Direction;
} VMdlVxlProjectionStruct;

/* The largest solid whose silhouettes fit every projection (a voxel is solid
 * when every projection shows material where it falls): Size^3 byte voxels
 * over the unit cube [0, 1]^3. The projections must share one Size; null
 * (reported) for none, differing sizes or a bad direction. */
VORN_API VMdlVoxelVModelStruct *VMdlVxlHeuristicRadon(const VMdlVxlProjectionStruct *Projs,
                                                      int Count);

VORN_EXTERN_C_END

#endif /* VORN_VMDL_VOXELS_H */
