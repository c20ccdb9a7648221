// The scalar field of an implicit tile over one cell (a periodic implicit by
// number, an expression in x, y, z or a scalar trivariate) and the cells a
// tile's steps cut the map's domain into: shared by the tile's iso-surface
// (march_cube.cpp) and the public evaluator the slicer uses
// (user_implicit_tile.h).
#ifndef VORN_SRC_USER_IMPLICIT_TILE_H
#define VORN_SRC_USER_IMPLICIT_TILE_H

#include <vector>

#include "expr2tree.h"
#include "triv.h"
#include "vp.h"

namespace vorn::implicit_tile
{

// At most this many cells per direction.
constexpr int kMaxCells = 256;

// The periodic implicits by number (1 gyroid, 2 Schwarz P, 3 Schwarz D) on
// the unit cell.
double Periodic(int Kind, double X, double Y, double Z);

// The field of one tile over its unit cell.
struct TileField {
    int Kind = 0;
    const TrivTVStruct *TV = nullptr;
    VornE2TContextStruct *Ctx = nullptr;
    VornE2TExprNodeStruct *Tree = nullptr;
    TileField() = default;
    TileField(const TileField &) = delete;
    TileField &operator=(const TileField &) = delete;
    ~TileField();
    // The value at (X, Y, Z) of the unit cell; false when it cannot be had.
    bool At(double X, double Y, double Z, double &F) const;
};

// Field from Tile (a number, a string or a scalar trivariate, which must
// outlive Field); false with a warning under the name Who otherwise.
bool TileFieldInit(const VPObjectStruct *Tile, TileField &Field, const char *Who);

// The cell bounds per direction over [0, 1]: one number n gives round(n)
// equal cells, a list of numbers one cell each, as wide as its share of the
// sum; a direction not given is one cell.
bool CellBounds(const VPObjectStruct *Steps, std::vector<double> Cells[3]);

} // namespace vorn::implicit_tile

#endif
