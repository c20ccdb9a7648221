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

/* Maps the domain of TV onto [UMin, UMax] x [VMin, VMax] x [WMin, WMax] in
 * place (each knot vector mapped affinely) and returns TV. A Bezier
 * trivariate has the domain [0, 1]^3 and can only keep it. Null (reported)
 * for an empty or reversed range, or a Bezier trivariate asked for another
 * domain. */
VORN_API TrivTVStruct *TrivTVSetDomain(TrivTVStruct *TV, double UMin, double UMax, double VMin,
                                       double VMax, double WMin, double WMax);

/* TV(Map(u, v, w)): a new trivariate over Map's domain with TV's point
 * type, exact (symbolic composition, MvarMVCompose). Map's first three
 * coordinates feed TV's u, v and w and must stay in TV's domain. A TV of
 * several pieces along a direction d (inner knots) needs a polynomial,
 * non-periodic Map whose coordinate d depends on its parameter d alone:
 * Map is cut where that coordinate crosses TV's knots, each block is
 * composed with the piece it lands in, and the blocks are merged back
 * (continuous, a knot of multiplicity order - 1 at each cut). Otherwise the
 * pieces would meet Map's domain along curved faces, which no trivariate
 * follows. Null (reported) otherwise. */
VORN_API TrivTVStruct *TrivComposeTVTV(const TrivTVStruct *TV, const TrivTVStruct *Map);

VORN_EXTERN_C_END

#endif /* VORN_TRIV_COMPOSE_TILE_H */
