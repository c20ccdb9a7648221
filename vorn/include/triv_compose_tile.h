/* Tiles composed exactly through a trivariate, and surfaces raised to
 * trivariates. */
#ifndef VORN_TRIV_COMPOSE_TILE_H
#define VORN_TRIV_COMPOSE_TILE_H

#include "triv.h"

VORN_EXTERN_C_BEGIN

struct VPObjectStruct; /* vp.h, which includes this family */

/* A list object of round(UTimes) x round(VTimes) x round(WTimes) copies (at
 * least one each) of Tile's unit cube in every Bezier piece of TV, u
 * fastest, each composed exactly through the piece
 * (UserMicroStructComposition2): a tile point goes to TV at its place in
 * the cell. Polygons first become triangles of edges no longer than
 * MaxEdgeLength when it is above 0. Reserved is not read. Null (reported)
 * for a volume of fewer than three coordinates or a failed composition. */
VORN_API struct VPObjectStruct *TrivComposeTileObjectInTV(const struct VPObjectStruct *Tile,
                                                         const TrivTVStruct *TV, double UTimes,
                                                         double VTimes, double WTimes,
                                                         int Reserved, double MaxEdgeLength);

/* Srf as a trivariate constant along Dir (CAGD_CONST_U_DIR, _V_DIR or
 * _W_DIR; order and length 2 over [0, 1] there), the surface's u and v the
 * other two directions in order. Null (reported) for another direction. */
VORN_API TrivTVStruct *TrivCnvrtSrfToTV(const CagdSrfStruct *Srf, CagdSrfDirType Dir);

VORN_EXTERN_C_END

#endif /* VORN_TRIV_COMPOSE_TILE_H */
