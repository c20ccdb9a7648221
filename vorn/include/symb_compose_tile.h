/* A tile composed exactly over a surface, as a texture of geometry. */
#ifndef VORN_SYMB_COMPOSE_TILE_H
#define VORN_SYMB_COMPOSE_TILE_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Tile (curves, surfaces, trimmed surfaces, lists of them; points and
 * polygons go point by point) with x and y in [0, 1] and z a height, laid
 * round(UTimes) x round(VTimes) times (at least once each) over every
 * Bezier patch of Srf and composed exactly: the point (x, y, z) of copy
 * (i, j) goes to S(u, v) + z N(u, v) / c, where (u, v) are the patch's
 * parameters at ((i + x) / U, (j + y) / V), N = Su x Sv in Srf's own
 * parameters (continuous wherever Srf is C1) and c the root mean square of
 * |N| over a 5 x 5 grid of Srf's domain, so heights are exact on a flat
 * parallelogram and follow the surface's stretching elsewhere; with
 * UnitNormal zero c is 1 (heights along Su x Sv as it is). A list object of
 * the copies, patch by patch, (i, j) with i fastest. Null (reported) for a
 * degenerate surface (c below 1e-14), a tile of no geometry or a failed
 * composition. */
VORN_API VPObjectStruct *SymbComposeTileObjectInSrf(const VPObjectStruct *Tile,
                                                    const CagdSrfStruct *Srf, double UTimes,
                                                    double VTimes, int UnitNormal);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_COMPOSE_TILE_H */
