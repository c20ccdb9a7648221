// Tiles made from a network of planar curves, and copies of a periodic tile
// packed over a box.
#include "VornBindTiles.h"

#include <cmath>
#include <memory>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "geom.h"
#include "user_tile.h"
#include "user_tile_pack.h"

namespace {

// Below this a box's z extent counts as flat: the tile packs in the plane.
constexpr double kFlatZ = 1e-5;

// Lets a unique_ptr free the kernel's tile on every return path of TilePackingInDomain.
struct TileDeleter {
    void operator()(UserPackTileStruct *Tile) const { UserPackTileFreeTileObject(Tile); }
};

// The numbers of List (Count of them) truncated toward zero into Out; false
// after the typed-list message.
bool TruncatedSteps(const VPObjectStruct *List, int Count, int *Out)
{
    // Three entries serve both list lengths. Count must not exceed 3, which the caller checks
    // before calling.
    const int numeric[3] = {VP_OBJ_NUMERIC, VP_OBJ_NUMERIC, VP_OBJ_NUMERIC};
    // Only the array of pointers is owned here; the member objects still belong to List.
    std::unique_ptr<VPObjectStruct *[]> members(
        FetchTypedListParams(List, numeric, Count, "TilePack"));
    if (!members)
        return false;
    for (int i = 0; i < Count; ++i)
        Out[i] = VornBindTrunc(members[i]->U.R);
    return true;
}

} // namespace

VPObjectStruct *VornCrvNet2Tile(VPObjectStruct *CrvNet, const double *Offset,
                                const double *Tolerance, const double *ExtrudeAmount,
                                const double *OutputType)
{
    return UserCrvNetwork2Tile(CrvNet, *Offset, *Tolerance, *ExtrudeAmount,
                               VornBindRound(*OutputType));
}

// Measures the tile to choose planar or spatial packing, builds a periodic tile with optional
// duplication steps, then fills the box from Min to Max with it.
VPObjectStruct *TilePackingInDomain(VPObjectStruct *Tile, VPObjectStruct *DupMin,
                                    VPObjectStruct *DupMax, const double *Min, const double *Max,
                                    const double *Inclusion, const double *MergeNeighbors)
{
    const int inclusion = VornBindRound(*Inclusion);
    GMBBBboxStruct box;
    if (GMBBComputeBboxObject(Tile, &box, FALSE) == nullptr)
        return nullptr;
    // Both z bounds must be near zero, not merely near each other: a tile from z = 0 to 0.000001
    // packs in two dimensions, while a flat one at z = 5 packs in three.
    const bool flat =
        box.Dim < 3 || (std::fabs(box.Min[2]) < kFlatZ && std::fabs(box.Max[2]) < kFlatZ);
    const int dim = flat ? 2 : 3;

    const int steps = VPListObjectLength(DupMin);
    std::unique_ptr<UserPackTileStruct, TileDeleter> tile;
    // An empty DupMin means no steps were given, and DupMax is then not looked at. Otherwise both
    // lists must have the same length, 2 or 3, which also keeps the reads within lo and hi.
    if (steps > 0) {
        if ((steps != 2 && steps != 3) || VPListObjectLength(DupMax) != steps) {
            VornNonFatalError("TilePack: Expected 2 or 3 steps.\n");
            return nullptr;
        }
        int lo[3], hi[3];
        if (!TruncatedSteps(DupMin, steps, lo) || !TruncatedSteps(DupMax, steps, hi))
            return nullptr;
        tile.reset(UserPackTileCreateTileObject(Tile, lo, hi, dim));
    } else {
        tile.reset(UserPackTileCreateTileObject(Tile, nullptr, nullptr, dim));
    }
    if (!tile)
        return nullptr;

    // The domain is always three-dimensional, even for a tile packed in the plane, so Min and Max
    // must each point to three numbers.
    GMBBBboxStruct domain{};
    domain.Dim = 3;
    for (int i = 0; i < 3; ++i) {
        domain.Min[i] = Min[i];
        domain.Max[i] = Max[i];
    }
    return UserPackTilesInDomain(tile.get(), &domain, inclusion, 0.0,
                                 VornBindRound(*MergeNeighbors));
}
