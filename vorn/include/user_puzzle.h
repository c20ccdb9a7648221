/* Three-dimensional jigsaw puzzles: a piece laid cell by cell over surfaces
 * and models (the User family; the declarations join user.h when the kernel
 * is next rebuilt as a whole). */
#ifndef VORN_USER_PUZZLE_H
#define VORN_USER_PUZZLE_H

#include "geom.h"
#include "mdl.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The piece Tile, modelled over its box's x and y extents TileBox (usually
 * its bounding box), is mapped onto the unit square (x and y; its z is
 * multiplied by Counts[2], 0 counting as 1) and composed exactly over every
 * surface of the list object Srfs round(Counts[0]) x round(Counts[1]) times
 * (SymbComposeTileObjectInSrf with UnitNormal): piece (i, j) covers the
 * cell [i / U, (i + 1) / U] x [j / V, (j + 1) / V] of each Bezier patch, so
 * a piece whose sides interlock with its neighbours' (its right side its left
 * side moved by 1 in x, its top its bottom moved by 1 in y) makes pieces that
 * meet without gaps and together cover the surface. HeightDir not null
 * sends heights along that fixed direction instead of the normal: the
 * piece's point (x, y, z) goes to S(u, v) + z HeightDir (UnitNormal then
 * unused), exact as well. Within a patch a piece may reach out of its cell
 * (a tab): that part follows the patch's own polynomial, which is the
 * neighbouring cell's surface within the patch. Each piece gets the
 * attributes of its surface (Srf->Attr) that it has not got itself. A list
 * object of the pieces ("Piece<k>"), or null (reported). */
VORN_API VPObjectStruct *UserPuz3DComposeTileOverSrf(const VPObjectStruct *Tile,
                                                     const GMBBBboxStruct *TileBox,
                                                     const VPObjectStruct *Srfs, int UnitNormal,
                                                     const double *Counts,
                                                     const double *HeightDir);
/* As UserPuz3DComposeTileOverSrf over each face of Model (UnitNormal: the
 * flag of the composition), each face's surface divided as a whole; pieces
 * stay whole: a piece is kept when the centre of its cell lies inside the
 * face's trimmed domain. */
VORN_API VPObjectStruct *UserPuz3DComposeTileOverModel(const VPObjectStruct *Tile,
                                                       const GMBBBboxStruct *TileBox,
                                                       const MdlModelStruct *Model,
                                                       const double *Counts,
                                                       const double *HeightDir, int UnitNormal);

VORN_EXTERN_C_END

#endif /* VORN_USER_PUZZLE_H */
