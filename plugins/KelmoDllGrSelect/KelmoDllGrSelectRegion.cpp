// Containment of mapped vertices in a screen rectangle or sketch, and the
// small rules of the selection (kind filter, copy names).
#include "KelmoDllGrSelectRegion.h"

#include <algorithm>
#include <cstring>

namespace
{

// Calls Visit on every vertex mapped by Mat until it returns false; the list
// is walked to its end or back to its first vertex.
template <typename Visit>
bool EveryVertex(const VPPolygonStruct *Pl, VornHmgnMatType Mat, Visit visit)
{
    const VPVertexStruct *first = Pl->PVertex;
    for (const VPVertexStruct *v = first; v != nullptr;) {
        double p[3];
        // The point is mapped afresh for each vertex into a local array, so the polygon's own
        // coordinates stay as they are.
        MatMultPtby4by4(p, v->Coord, Mat);
        if (!visit(p))
            return false;
        v = v->Pnext == first ? nullptr : v->Pnext;
    }
    return true;
}

} // namespace

GrSelectRegion GrSelectRegion::Rectangle(const double A[2], const double B[2])
{
    GrSelectRegion r;
    // Each axis is sorted by itself, so the direction of the drag does not matter: corners (0.3,
    // 1) and (-1, -1) give Min (-1, -1) and Max (0.3, 1). Contains relies on Min <= Max.
    for (int k = 0; k < 2; k++) {
        r.Min[k] = std::min(A[k], B[k]);
        r.Max[k] = std::max(A[k], B[k]);
    }
    return r;
}

bool GrSelectRegion::Contains(const double Pt[3]) const
{
    // Counts how often a ray from the point along axis 0 crosses the sketch: an odd count means
    // inside. Without a sketch nothing is inside.
    if (IsSketch)
        return Sketch != nullptr && (GMPolygonXYRayInter(Sketch, Pt, 0) & 1) != 0;
    // The borders count as inside, and the depth Pt[2] plays no part.
    return Pt[0] >= Min[0] && Pt[0] <= Max[0] && Pt[1] >= Min[1] && Pt[1] <= Max[1];
}

bool GrSelectPolygonInside(const VPPolygonStruct *Pl, VornHmgnMatType Mat,
                           const GrSelectRegion &Region, bool Partial)
{
    if (Pl == nullptr || Pl->PVertex == nullptr)
        return false;
    bool any = false, all = true;
    EveryVertex(Pl, Mat, [&](const double *p) {
        const bool in = Region.Contains(p);
        any = any || in;
        all = all && in;
        // Stops as soon as the answer is settled: with Partial at the first vertex inside, else at
        // the first one outside. The walk's own return value is not needed, since any and all
        // already hold the result.
        return Partial ? !any : all;
    });
    return Partial ? any : all;
}

bool GrSelectPolygonsInside(const VPPolygonStruct *Pls, VornHmgnMatType Mat,
                            const GrSelectRegion &Region, bool Partial)
{
    bool any = false, all = true, seen = false;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        // Empty polygons are passed over, so one of them does not spoil a list that is otherwise
        // wholly inside.
        if (pl->PVertex == nullptr)
            continue;
        seen = true;
        const bool in = GrSelectPolygonInside(pl, Mat, Region, Partial);
        any = any || in;
        all = all && in;
    }
    // Without seen, a list that is empty or has only empty polygons would count as wholly inside,
    // because all starts out true.
    return seen && (Partial ? any : all);
}

int GrSelectKindOption(int ObjType)
{
    switch (ObjType) {
    case VP_OBJ_POINT: return 0;
    case VP_OBJ_VECTOR: return 1;
    case VP_OBJ_CTLPT: return 2;
    case VP_OBJ_PLANE: return 3;
    case VP_OBJ_POLY: return 4;
    case VP_OBJ_CURVE: return 5;
    case VP_OBJ_SURFACE: return 6;
    case VP_OBJ_TRIMSRF: return 7;
    case VP_OBJ_TRISRF: return 8;
    case VP_OBJ_TRIVAR: return 9;
    case VP_OBJ_MULTIVAR: return 10;
    case VP_OBJ_STRING: return 11;
    case VP_OBJ_MODEL: return 12;
    case VP_OBJ_VMODEL: return 13;
    default: return -1;
    }
}

std::string GrSelectCopyName(const char *OldName)
{
    // The underscore itself is kept after the prefix, so "BOX_1" becomes "CP__1" with two of them.
    const char *underscore = OldName != nullptr ? std::strchr(OldName, '_') : nullptr;
    return underscore != nullptr ? std::string("CP_") + underscore : std::string("CP_OBJ_SLCT");
}
