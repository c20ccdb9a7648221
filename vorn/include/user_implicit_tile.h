/* The field of an implicit tile (doc/formats.md: list(Map, Tile, [TV2,]
 * Steps)) at a parameter of its map or at a point of space, for tools that
 * sample tiles without meshing them (the User family; joins user.h when the
 * kernel is next rebuilt as a whole). */
#ifndef VORN_USER_IMPLICIT_TILE_H
#define VORN_USER_IMPLICIT_TILE_H

#include "triv.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

typedef struct UserImplicitTileStruct UserImplicitTileStruct;

/* An evaluator of ImplicitTile (copied: the caller's object may go). Null
 * (reported) for a malformed tile. Freed with UserImplicitTileFree. */
VORN_API UserImplicitTileStruct *UserImplicitTileNew(const VPObjectStruct *ImplicitTile);
VORN_API void UserImplicitTileFree(UserImplicitTileStruct *Tile);
/* The map trivariate (owned by Tile). */
VORN_API const TrivTVStruct *UserImplicitTileMap(const UserImplicitTileStruct *Tile);

/* The tile's field at the map's parameters UVW: the cell holding them and
 * the tile's field at their place in that cell's unit cube. FALSE when the
 * field cannot be evaluated there. */
VORN_API VornBType UserImplicitTileEvalAtParam(const UserImplicitTileStruct *Tile,
                                               const double UVW[3], double *Value);
/* The field at the point Pt of space: the map inverted by Newton steps from
 * UVW (when it lies in the domain) or else from the nearest of a grid of
 * samples; UVW receives the parameters found. FALSE when Pt is not in the
 * map's image (no parameters in the domain reach it). */
VORN_API VornBType UserImplicitTileEvalAtPoint(const UserImplicitTileStruct *Tile,
                                               const double Pt[3], double UVW[3],
                                               double *Value);

VORN_EXTERN_C_END

#endif /* VORN_USER_IMPLICIT_TILE_H */
