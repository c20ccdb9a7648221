// Tiles from curve networks and tiles packed into a box: CRVNET2TILE, TILEPACK.
#ifndef KELMO_INTERP_VORN_BIND_TILES_H
#define KELMO_INTERP_VORN_BIND_TILES_H

#include "vp.h"

VPObjectStruct *VornCrvNet2Tile(VPObjectStruct *CrvNet, const double *Offset,
                                const double *Tolerance, const double *ExtrudeAmount,
                                const double *OutputType);
VPObjectStruct *TilePackingInDomain(VPObjectStruct *Tile, VPObjectStruct *DupMin,
                                    VPObjectStruct *DupMax, const double *Min, const double *Max,
                                    const double *Inclusion, const double *MergeNeighbors);

#endif
