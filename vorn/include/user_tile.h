/* Tiles from curve networks. */
#ifndef VORN_USER_TILE_H
#define VORN_USER_TILE_H

#include "cagd.h"
#include "triv.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* A tile from the planar curve network CrvNet (a list object of curve
 * objects, any depth; not changed): every curve thickened to a band between
 * its offsets at +/- its half width, the curve object's real attribute
 * "offset" when it has one, else Offset (> 0). OutputType 0 gives the bands'
 * closed outlines (a curve object, offset, end cap, reversed other offset,
 * end cap), 1 the bands as ruled surfaces (a surface object), 2 those
 * surfaces extruded by ExtrudeAmount along +Z as trivariates. Tolerance
 * (> 0) bounds the offset approximation error. Bands of crossing curves
 * overlap at the crossings. A new object the caller owns; null (reported)
 * with fewer than two curves, a non-positive offset, tolerance or extrusion
 * amount, or an unknown output type. */
VORN_API VPObjectStruct *UserCrvNetwork2Tile(const VPObjectStruct *CrvNet, double Offset,
                                            double Tolerance, double ExtrudeAmount,
                                            int OutputType);

VORN_EXTERN_C_END

#endif /* VORN_USER_TILE_H */
