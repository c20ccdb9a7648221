// A whole object composed through one polynomial or rational piece of a map
// of three parameters: curves, surfaces, trivariates and the surfaces of
// trimmed surfaces exactly, by symbolic composition; points, polygons and
// polylines point by point (the exact image of each point).
#ifndef VORN_MVAR_MV_COMPOSE_OBJECT_H
#define VORN_MVAR_MV_COMPOSE_OBJECT_H

#include "mvar.h"
#include "vp.h"

namespace vorn::mvar {

// Where a tile point p goes in the map's parameters: Shift[d] + Scale[d] p[d].
struct TilePlacement {
    double Scale[3] = {1, 1, 1};
    double Shift[3] = {0, 0, 0};
};

// A new object: Tile placed by Place and composed through Cell, a
// multivariate of three directions and at least three coordinates that is
// one piece in every direction (its polynomial is taken as it is beyond its
// domain). Exact keeps the freeforms' control points mapped through Cell
// instead (an approximation). Null (reported) when a composition fails.
VPObjectStruct *ComposeObjectInCell(const VPObjectStruct *Tile, const MvarMVStruct *Cell,
                                    const TilePlacement &Place, bool Exact);

} // namespace vorn::mvar

#endif
