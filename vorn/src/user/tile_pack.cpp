// Packing a periodic tile over a box or a block of duplications, and the
// rectangular macro-tile that makes a skew lattice repeat along X and Y.
#include <cmath>
#include <map>

#include "attr.h"
#include "user_tile_pack.h"
#include "common/exception_guard.h"

// Lays copies of a tile at i * Vec1 + j * (Vec2 + Skew * Vec1) + k * Height * Vec3. The create
// function checks the lattice and stores it here with its own copy of the tile; packing only reads
// this object, so it can serve several packings before it is freed. The index ranges are either
// given at creation or derived from a box, in which case Keep filters the candidates. Band merging
// relies on the order of the packing loops. The macro-tile function works on its own and returns a
// tile carrying lattice vectors of the kind creation reads.
struct UserPackTileStruct {
    VPObjectStruct *Tile = nullptr;
    // Vec3 holds a direction of length 1; the distance between layers comes from Height.
    double Vec1[3] = {0, 0, 0}, Vec2[3] = {0, 0, 0}, Vec3[3] = {0, 0, 1};
    GMBBBboxStruct Box{};
    double Height = 0.0;
    // When set, the inclusive ranges below decide the copies and the box is not looked at.
    bool HasDups = false;
    int DupMin[2] = {0, 0}, DupMax[2] = {0, 0};
    int Dim = 2;
    int TileType = VORN_ATTR_MISSING_INT;
};

namespace
{

constexpr double kEps = 1e-9;
// Counts the candidates before Keep, so a packing can be refused even if fewer copies would
// remain.
constexpr long kMaxCopies = 1000000;

// Vec is already overwritten when a non-finite component makes this return false, so a caller with
// a default to protect must read into a temporary.
bool ReadVector(const VPObjectStruct *Tile, VornAttrIDType ID, double Vec[3])
{
    const VPObjectStruct *v = AttrIDGetObjectObjAttrib(Tile, ID);
    if (v == nullptr || v->ObjType != VP_OBJ_VECTOR)
        return false;
    for (int k = 0; k < 3; k++)
        Vec[k] = v->U.Vec[k];
    return std::isfinite(Vec[0]) && std::isfinite(Vec[1]) && std::isfinite(Vec[2]);
}

// Signed area spanned by A and B in the XY plane; it is negative when B lies clockwise of A.
double Cross2(const double *A, const double *B)
{
    return A[0] * B[1] - A[1] * B[0];
}

void DropLatticeAttrs(VPObjectStruct *Obj)
{
    AttrIDFreeOneAttribute(&Obj->Attr, USER_TILE_VEC1_ATTR);
    AttrIDFreeOneAttribute(&Obj->Attr, USER_TILE_VEC2_ATTR);
    AttrIDFreeOneAttribute(&Obj->Attr, USER_TILE_VEC3_ATTR);
}

VPObjectStruct *Translated(const VPObjectStruct *Tile, const double T[3])
{
    VornHmgnMatType mat;
    MatGenMatTrans(T[0], T[1], T[2], mat);
    return GMTransformObject(Tile, mat);
}

// Judges a copy by the tile's bounding box moved by T, not by its geometry. With Dim 2 the Z range
// plays no part.
bool Keep(const UserPackTileStruct &P, const GMBBBboxStruct &Box, int Inclusion,
          const double T[3])
{
    const int dims = P.Dim == 3 ? 3 : 2;
    bool inside = true, overlaps = true, originIn = true, centreIn = true;
    for (int k = 0; k < dims; k++) {
        const double lo = P.Box.Min[k] + T[k], hi = P.Box.Max[k] + T[k];
        // The tolerance grows with the box's coordinates: for a side from 0 to 1000 it is about
        // 1e-6.
        const double tol = kEps * (1.0 + std::fabs(Box.Max[k]) + std::fabs(Box.Min[k]));
        inside = inside && lo >= Box.Min[k] - tol && hi <= Box.Max[k] + tol;
        // A copy touching the box only along its border does not overlap it,
        // unless it is flat in that direction.
        overlaps = overlaps && (hi > lo ? lo < Box.Max[k] - tol && hi > Box.Min[k] + tol
                                        : lo <= Box.Max[k] + tol && hi >= Box.Min[k] - tol);
        // The range is half open, so boxes that share a side do not both claim a copy starting on
        // it. With steps of 1 and a box from 0 to 3, the origins 0, 1 and 2 are kept and 3 is not.
        originIn = originIn && T[k] >= Box.Min[k] - tol && T[k] < Box.Max[k] - tol;
        const double c = 0.5 * (lo + hi);
        // For a tile from 0 to 1 and a box from 0 to 2.4, the copy at 2 overlaps the box, but its
        // centre 2.5 is outside, so the centroid mode drops it.
        centreIn = centreIn && c >= Box.Min[k] - tol && c <= Box.Max[k] + tol;
    }
    switch (Inclusion) {
    case USER_PACK_TILE_EXCLUDE_PARTIAL: return inside;
    case USER_PACK_TILE_INCLUDE_PARTIAL: return overlaps;
    case USER_PACK_TILE_INCLUDE_CELL_ORIGIN: return originIn;
    case USER_PACK_TILE_NO_CLIPPING: return true;
    default: return overlaps && centreIn;
    }
}

// One id and one colour per merged band of the packed copies of a marked
// tile. Copies come row by row, i rising: a band that runs on across the
// tile's sides keeps its id from the copy just before in the row, when that
// copy was kept; every other band of a copy gets a new id.
class BandMerger
{
  public:
    void Mark(VPObjectStruct *Copy, long I, long J, long K)
    {
        if (Copy->ObjType != VP_OBJ_LIST_OBJ)
            return;
        // Zero start values cannot fake a continuation: before the first marked copy Running is
        // empty, so there is no id to take over.
        const bool continues = J == LastJ && K == LastK && I == LastI + 1;
        // Bands that wrap are collected in running and handed on to the next copy; the ids in own
        // end with this copy.
        std::map<int, int> running, own;
        for (int n = 0; VPObjectStruct *face = VPListObjectGet(Copy, n); n++) {
            const int band = AttrGetIntAttrib(face->Attr, USER_TILE_NEIGHBOR_ID_ATTR);
            if (band == VORN_ATTR_MISSING_INT)
                continue;
            const bool wraps = AttrGetIntAttrib(face->Attr, USER_TILE_NEIGHBOR_WRAP_ATTR) == 1;
            std::map<int, int> &ids = wraps ? running : own;
            auto at = ids.find(band);
            if (at == ids.end()) {
                auto before = Running.find(band);
                // Say band 5 wraps and band 6 does not: the first copy gives them ids 0 and 1, the
                // next copy in the row gives 0 again and 2.
                const int id = wraps && continues && before != Running.end() ? before->second : Next++;
                at = ids.emplace(band, id).first;
            }
            int r, g, b;
            // The colours cycle through indices 1 to 15, so ids 0 and 15 look alike and only the
            // id attribute tells them apart.
            AttrGetIndexColor(1 + at->second % 15, &r, &g, &b);
            AttrSetObjectIntAttrib(face, USER_TILE_MERGE_ID_ATTR, at->second);
            AttrIDSetObjectRGBColor(face, r, g, b);
        }
        // Replaced as a whole, so a band absent from this copy cannot be resumed by a later one.
        Running = running;
        LastI = I;
        LastJ = J;
        LastK = K;
    }

  private:
    std::map<int, int> Running; // band -> id of the copy before
    long LastI = 0, LastJ = 0, LastK = 0;
    int Next = 0;
};

} // namespace

extern "C" {

// The tile is deep-copied, so the caller keeps its own. The duplication ranges are given both or
// not at all, and both ends are inclusive.
UserPackTileStruct *UserPackTileCreateTileObject(const VPObjectStruct *Tile, const int *DupMin,
                                                 const int *DupMax, int Dim)
try {
    auto *p = new UserPackTileStruct;
    const bool vecs = Tile != nullptr && ReadVector(Tile, USER_TILE_VEC1_ATTR, p->Vec1) &&
                      ReadVector(Tile, USER_TILE_VEC2_ATTR, p->Vec2);
    // Area divided by scale is the sine of the angle between the vectors, so the test below does
    // not depend on the tile's size. Vectors (2, 0) and (4, 0) give area 0 against scale 8 and are
    // refused.
    const double area = std::fabs(Cross2(p->Vec1, p->Vec2));
    const double scale = std::hypot(p->Vec1[0], p->Vec1[1]) * std::hypot(p->Vec2[0], p->Vec2[1]);
    const bool dupsOk = (DupMin == nullptr) == (DupMax == nullptr) &&
                        (DupMin == nullptr || (DupMin[0] <= DupMax[0] && DupMin[1] <= DupMax[1]));
    if (!vecs || !(area > 1e-12 * scale) || !(scale > 0.0) || !dupsOk || (Dim != 2 && Dim != 3)) {
        VornWarningMsgPrintf("UserPackTileCreateTileObject: needs a tile with two independent "
                             "lattice vectors (attributes 666, 667), matching duplication "
                             "ranges and a dimension of 2 or 3.");
        delete p;
        return nullptr;
    }
    // Read into a temporary so that a missing, non-finite or zero vector leaves the default +Z in
    // place.
    double up[3];
    if (ReadVector(Tile, USER_TILE_VEC3_ATTR, up)) {
        const double len = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
        if (len > 0.0)
            for (int k = 0; k < 3; k++)
                p->Vec3[k] = up[k] / len;
    }
    p->Tile = VPCopyObject(nullptr, Tile, true);
    DropLatticeAttrs(p->Tile);
    p->TileType = AttrIDGetObjectIntAttrib(Tile, USER_TILE_TYPE_ATTR);
    GMBBComputeBboxObject(p->Tile, &p->Box, false);
    if (p->Box.Min[0] > p->Box.Max[0]) { // nothing measurable: a point tile at the origin
        for (int k = 0; k < 3; k++)
            p->Box.Min[k] = p->Box.Max[k] = 0.0;
    }
    // Taken after the box was repaired, so a tile with nothing measurable gets height 0 and a
    // single layer.
    p->Height = p->Box.Max[2] - p->Box.Min[2];
    p->Dim = Dim;
    if (DupMin != nullptr) {
        p->HasDups = true;
        for (int k = 0; k < 2; k++) {
            p->DupMin[k] = DupMin[k];
            p->DupMax[k] = DupMax[k];
        }
    }
    return p;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void UserPackTileFreeTileObject(UserPackTileStruct *TileObj)
{
    if (TileObj == nullptr)
        return;
    VPFreeObject(TileObj->Tile);
    delete TileObj;
}

VPObjectStruct *UserPackTilesInDomain(const UserPackTileStruct *TileObj, const GMBBBboxStruct *Box,
                                      int Inclusion, double Skew, int MergeNeighbors)
try {
    if (TileObj == nullptr || (!TileObj->HasDups && Box == nullptr) || !std::isfinite(Skew) ||
        Inclusion < USER_PACK_TILE_EXCLUDE_PARTIAL || Inclusion > USER_PACK_TILE_PARTIAL_CENTROID) {
        VornWarningMsgPrintf("UserPackTilesInDomain: needs a tile object, a box (without "
                             "duplication ranges) and an inclusion mode of 0 to 4.");
        return nullptr;
    }
    const UserPackTileStruct &p = *TileObj;
    double v2[3];
    // Skew slides each row along Vec1 in proportion to j: with Vec1 (2, 0), Vec2 (0, 1) and Skew
    // 0.5, row 1 starts at (1, 1). Adding a multiple of Vec1 leaves the cell's area unchanged, so
    // det stays away from zero as checked at creation.
    for (int k = 0; k < 3; k++)
        v2[k] = p.Vec2[k] + Skew * p.Vec1[k];
    const double det = Cross2(p.Vec1, v2);
    long i0 = p.DupMin[0], i1 = p.DupMax[0], j0 = p.DupMin[1], j1 = p.DupMax[1], k0 = 0, k1 = 0;
    if (!p.HasDups) {
        if (!(Box->Max[0] >= Box->Min[0] && Box->Max[1] >= Box->Min[1])) {
            VornWarningMsgPrintf("UserPackTilesInDomain: the box is empty.");
            return nullptr;
        }
        // Translations that can bring the tile's box onto the box, in lattice
        // coordinates: the corners of [Box.Min - Tile.Max, Box.Max - Tile.Min].
        double smin = HUGE_VAL, smax = -HUGE_VAL, tmin = HUGE_VAL, tmax = -HUGE_VAL;
        // Lattice coordinates are linear in x and y, so their extremes over the rectangle are
        // found at its four corners.
        for (int c = 0; c < 4; c++) {
            const double x = (c & 1) != 0 ? Box->Max[0] - p.Box.Min[0] : Box->Min[0] - p.Box.Max[0];
            const double y = (c & 2) != 0 ? Box->Max[1] - p.Box.Min[1] : Box->Min[1] - p.Box.Max[1];
            const double xy[2] = {x, y};
            // Cramer's rule for xy = s * Vec1 + t * v2. With Vec1 (2, 0), v2 (1, 1) and xy (3, 1),
            // det is 2 and both s and t are 1.
            const double s = Cross2(xy, v2) / det, t = Cross2(p.Vec1, xy) / det;
            smin = std::fmin(smin, s);
            smax = std::fmax(smax, s);
            tmin = std::fmin(tmin, t);
            tmax = std::fmax(tmax, t);
        }
        // Must come before the casts, since converting a double beyond the range of long is
        // undefined; the negated form also stops NaN.
        if (!(std::fabs(smin) < 1e9 && std::fabs(smax) < 1e9 && std::fabs(tmin) < 1e9 &&
              std::fabs(tmax) < 1e9)) {
            VornWarningMsgPrintf("UserPackTilesInDomain: too many copies.");
            return nullptr;
        }
        // The extra index on each side absorbs rounding. Keep then drops the candidates that miss
        // the box, except in the mode without clipping, where all of them stay.
        i0 = static_cast<long>(std::floor(smin)) - 1;
        i1 = static_cast<long>(std::ceil(smax)) + 1;
        j0 = static_cast<long>(std::floor(tmin)) - 1;
        j1 = static_cast<long>(std::ceil(tmax)) + 1;
        // A flat tile or a Vec3 that does not rise would give a step of zero or less, so it gets
        // layer 0 alone. With tile Z from 0 to 2, box Z from 0 to 3 and Vec3 +Z, k runs from -2 to
        // 3, and the overlap test leaves 0 and 1.
        if (p.Dim == 3 && p.Height > 0.0 && p.Vec3[2] > kEps) {
            const double step = p.Height * p.Vec3[2];
            k0 = static_cast<long>(std::floor((Box->Min[2] - p.Box.Max[2]) / step)) - 1;
            k1 = static_cast<long>(std::ceil((Box->Max[2] - p.Box.Min[2]) / step)) + 1;
        }
    }
    if ((i1 - i0 + 1) * (j1 - j0 + 1) * (k1 - k0 + 1) > kMaxCopies) {
        VornWarningMsgPrintf("UserPackTilesInDomain: too many copies.");
        return nullptr;
    }
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    BandMerger merger;
    // BandMerger needs i innermost and rising, because it only compares a copy with the one marked
    // just before.
    for (long k = k0; k <= k1; k++) {
        for (long j = j0; j <= j1; j++) {
            for (long i = i0; i <= i1; i++) {
                double t[3];
                for (int c = 0; c < 3; c++)
                    t[c] = i * p.Vec1[c] + j * v2[c] + k * p.Height * p.Vec3[c];
                // Box may be null when duplication ranges are set, so HasDups has to be tested
                // before it is dereferenced.
                if (!p.HasDups && !Keep(p, *Box, Inclusion, t))
                    continue;
                VPObjectStruct *copy = Translated(p.Tile, t);
                if (copy == nullptr)
                    continue;
                if (p.TileType != VORN_ATTR_MISSING_INT)
                    AttrIDSetObjectIntAttrib(copy, USER_TILE_TYPE_ATTR, p.TileType);
                // Only kept copies are marked, so a gap in a row makes the bands after it start
                // new ids.
                if (MergeNeighbors != 0)
                    merger.Mark(copy, i, j, k);
                VPListObjectAppend(result, copy);
            }
        }
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserPackTileCreateRectangularTile(const VPObjectStruct *Tile, int Normalize)
try {
    double v1[3], v2[3];
    if (Tile == nullptr || !ReadVector(Tile, USER_TILE_VEC1_ATTR, v1) ||
        !ReadVector(Tile, USER_TILE_VEC2_ATTR, v2) || !(v1[0] > 0.0) ||
        std::fabs(v1[1]) > 1e-9 * v1[0] || !(std::fabs(v2[1]) > 1e-9 * v1[0])) {
        VornWarningMsgPrintf("UserPackTileCreateRectangularTile: needs lattice vectors with "
                             "Vec1 along +X and Vec2 off it.");
        return nullptr;
    }
    // Finds the smallest m up to 12 for which m * Vec2 is level with a whole number of Vec1 steps;
    // taking those steps back leaves (0, m * Vec2.y), the upright side of the rectangle. Vec1.x 2
    // and Vec2.x 1 give ratios 0.5 and 1, so m is 2.
    int m = 0;
    for (int c = 1; c <= 12 && m == 0; c++) {
        const double r = c * v2[0] / v1[0];
        if (std::fabs(r - std::round(r)) < 1e-7)
            m = c;
    }
    if (m == 0) {
        VornWarningMsgPrintf("UserPackTileCreateRectangularTile: the lattice has no small "
                             "rectangular cell.");
        return nullptr;
    }
    VPObjectStruct *body = VPCopyObject(nullptr, Tile, true);
    DropLatticeAttrs(body);
    VPObjectStruct *macro = VPGenLISTObject(nullptr);
    for (int j = 0; j < m; j++) {
        // Each copy goes back along Vec1 so that the macro-tile stays compact.
        const double back = std::floor(j * v2[0] / v1[0] + 1e-9);
        // With Vec1.x 2 and Vec2.x 3, copy 1 goes back one step and lands at x = 1 instead of 3.
        const double t[3] = {j * v2[0] - back * v1[0], j * v2[1], j * v2[2]};
        VPObjectStruct *copy = Translated(body, t);
        if (copy == nullptr)
            continue;
        if (copy->ObjType == VP_OBJ_LIST_OBJ) { // one level of faces, not a list of units
            // Members are duplicated because freeing copy releases the originals. The result lists
            // all faces of copy 0, then those of copy 1 and so on, an order that
            // MarkRectNeighbours depends on.
            for (int i = 0; VPObjectStruct *member = VPListObjectGet(copy, i); i++)
                VPListObjectAppend(macro, VPCopyObject(nullptr, member, true));
            VPFreeObject(copy);
        } else {
            VPListObjectAppend(macro, copy);
        }
    }
    VPFreeObject(body);
    double sx = 1.0, sy = 1.0, sz = 1.0;
    // Vec2 may point down, but the new period along Y is kept positive.
    const double h = std::fabs(m * v2[1]);
    if (Normalize != 0) {
        GMBBBboxStruct box;
        GMBBComputeBboxObject(macro, &box, false);
        const double height = box.Max[2] - box.Min[2];
        // X and Y are scaled by the lattice cell, not by the bounding box, so the period becomes 1
        // by 1 while faces may still reach beyond the unit square. Z uses the measured height, and
        // a flat tile keeps its scale of 1.
        sx = 1.0 / v1[0];
        sy = 1.0 / h;
        sz = height > 1e-12 ? 1.0 / height : 1.0;
        VornHmgnMatType mat;
        MatGenMatScale(sx, sy, sz, mat);
        GMTransformObjectInPlace(macro, mat);
    }
    // The periods are scaled like the geometry, so the vectors still fit the tile after
    // normalizing.
    const double zero = 0.0, wx = v1[0] * sx, hy = h * sy, one = 1.0;
    AttrIDSetObjectObjAttrib(macro, USER_TILE_VEC1_ATTR, VPGenVECObject(&wx, &zero, &zero), false);
    AttrIDSetObjectObjAttrib(macro, USER_TILE_VEC2_ATTR, VPGenVECObject(&zero, &hy, &zero), false);
    AttrIDSetObjectObjAttrib(macro, USER_TILE_VEC3_ATTR, VPGenVECObject(&zero, &zero, &one), false);
    const int type = AttrIDGetObjectIntAttrib(Tile, USER_TILE_TYPE_ATTR);
    if (type != VORN_ATTR_MISSING_INT)
        AttrIDSetObjectIntAttrib(macro, USER_TILE_TYPE_ATTR, type);
    return macro;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
