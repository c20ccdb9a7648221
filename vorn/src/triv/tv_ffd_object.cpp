// Free-form deformation of objects through a trivariate, and tiles repeated
// through the cells of one.
#include <algorithm>
#include <cmath>

#include "geom_map_pts.h"
#include "triv_ffd.h"
#include "common/exception_guard.h"

namespace
{

// Where every point of an object goes: first the affine map of a tile's unit
// cube onto a cell (identity for a plain deformation), then the volume.
struct FFDMap {
    // Borrowed from the caller and not freed here; it must outlive the map. PrepareMap fills it
    // together with Min and Max, the parameter domain of the volume.
    const TrivTVStruct *TV;
    double Min[3], Max[3];
    // A plain deformation leaves these defaults as they are, so an object's coordinates are then
    // read directly as (u, v, w).
    double Scale[3] = {1, 1, 1}, Shift[3] = {0, 0, 0};

    // Overwrites Pt in place. If the evaluation gives nothing, Pt keeps its old value.
    void Apply(double Pt[3]) const
    {
        // Clamping keeps the evaluation inside the domain, also when rounding carries a tile's far
        // face slightly past it. Geometry beyond the domain is flattened onto the boundary: with a
        // domain of 0 to 1, x = 1.2 is evaluated at u = 1.
        double uvw[3];
        for (int i = 0; i < 3; i++)
            uvw[i] = std::clamp(Pt[i] * Scale[i] + Shift[i], Min[i], Max[i]);
        const double *value = TrivTVEval(TV, uvw[0], uvw[1], uvw[2]);
        if (value == nullptr)
            return;
        // The evaluated point has the weight first only when rational.
        const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
        const double w = rational && value[0] != 0 ? value[0] : 1;
        const double *coords = rational ? value + 1 : value;
        double e3[3];
        for (int c = 0; c < 3; c++)
            e3[c] = coords[c] / w;
        Pt[0] = e3[0], Pt[1] = e3[1], Pt[2] = e3[2];
    }
};

void ApplyMap(double Pt[3], void *Data)
{
    static_cast<const FFDMap *>(Data)->Apply(Pt);
}

void MapObject(VPObjectStruct *Obj, FFDMap &Map)
{
    GMMapObjectPoints(Obj, ApplyMap, &Map);
}

bool PrepareMap(const TrivTVStruct *TV, FFDMap &Map)
{
    // Apply reads three coordinates from each evaluated point, so a volume with fewer is refused
    // here.
    if (TV == nullptr || CAGD_NUM_OF_PT_COORD(TV->PType) < 3) {
        VornTrivFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    Map.TV = TV;
    return TrivTVDomain(TV, &Map.Min[0], &Map.Max[0], &Map.Min[1], &Map.Max[1], &Map.Min[2],
                        &Map.Max[2]) != 0;
}

// Polygons in triangles no edge of which is longer than MaxEdge, neighbours
// kept conforming.
void RefinePolygons(VPObjectStruct *Obj, double MaxEdge)
{
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
            RefinePolygons(member, MaxEdge);
        return;
    }
    if (!VP_IS_POLY_OBJ(Obj) || !VP_IS_POLYGON_OBJ(Obj))
        return;
    GMConvexPolyObject(Obj, true);
    VPObjectStruct *triangles = GMConvertPolysToTriangles(Obj);
    if (triangles == nullptr)
        return;
    VPPolygonStruct *limited = GMLimitTrianglesEdgeLen(triangles->U.Pl, MaxEdge);
    VPFreeObject(triangles);
    if (limited == nullptr)
        return;
    // The old polygons are released only once their replacement exists, so a failure in an earlier
    // step leaves Obj with usable polygons.
    VPFreePolygonList(Obj->U.Pl);
    Obj->U.Pl = limited;
}

} // namespace

// Works on a deep copy, which the caller receives; Obj itself is not changed.
VPObjectStruct *TrivFFDObjectTV(const VPObjectStruct *Obj, const TrivTVStruct *TV)
try {
    FFDMap map;
    if (Obj == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!PrepareMap(TV, map))
        return nullptr;
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, true);
    if (copy != nullptr)
        MapObject(copy, map);
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *TrivFFDTileObjectInTV(const VPObjectStruct *Tile, const TrivTVStruct *TV,
                                      double UTimes, double VTimes, double WTimes,
                                      int /*Reserved*/, double /*ReservedReal*/,
                                      double MaxEdgeLength)
try {
    FFDMap map;
    if (Tile == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!PrepareMap(TV, map))
        return nullptr;
    VPObjectStruct *tile = VPCopyObject(nullptr, Tile, true);
    if (tile == nullptr)
        return nullptr;
    // Refining the shared tile once, before it is mapped, means that MaxEdgeLength is measured in
    // the tile's own coordinates and not in the deformed result. Zero, negative and infinite
    // lengths skip the step.
    if (MaxEdgeLength > 0 && MaxEdgeLength < VORN_INFINITY)
        RefinePolygons(tile, MaxEdgeLength);
    const double times[3] = {UTimes, VTimes, WTimes};
    int counts[3];
    // Rounds to the nearest whole number and gives at least one cell: 2.4 becomes 2, 2.5 becomes
    // 3, and 0, a negative number or NaN becomes 1.
    for (int d = 0; d < 3; d++)
        counts[d] = std::max(1, static_cast<int>(std::lround(std::isfinite(times[d]) ? times[d] : 1)));
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    for (int k = 0; k < counts[2]; k++)
        for (int j = 0; j < counts[1]; j++)
            for (int i = 0; i < counts[0]; i++) {
                const int cell[3] = {i, j, k};
                for (int d = 0; d < 3; d++) {
                    // For a domain of 0 to 2 and 4 cells, Scale is 0.5; cell 3 has Shift 1.5, so
                    // the tile's 0 to 1 lands on 1.5 to 2.
                    map.Scale[d] = (map.Max[d] - map.Min[d]) / counts[d];
                    map.Shift[d] = map.Min[d] + cell[d] * map.Scale[d];
                }
                // Mapping overwrites points, so each cell starts from a fresh copy of the
                // undeformed tile.
                VPObjectStruct *copy = VPCopyObject(nullptr, tile, true);
                if (copy == nullptr)
                    continue;
                MapObject(copy, map);
                VPListObjectAppend(result, copy);
            }
    VPFreeObject(tile);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
