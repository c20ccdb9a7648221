// A point map applied to every point of an object, in place.
#include "geom_map_pts.h"

#include "cagd.h"
#include "trim.h"
#include "triv.h"
#include "common/exception_guard.h"

namespace
{

// The callback travels with its caller's pointer through the recursion. Func rewrites three
// coordinates in place and gets the same Data for each point, so it can gather state there.
struct PointMap {
    GMMapPtFuncType Func;
    void *Data;
};

// Maps an array of E3 or P3 points, rational ones by their Euclidean
// position with the weight kept.
void MapPoints(double *const Points[CAGD_MAX_PT_SIZE], int Count, CagdPointType PType,
               const PointMap &Map)
{
    // Row 0 holds the weights, rows 1 to 3 the coordinates already multiplied by them. With w = 2
    // a stored x of 6 reaches Func as 3; if Func makes it 4, 8 is stored.
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < Count; i++) {
        const double w = rational ? Points[0][i] : 1.0;
        double pt[3];
        for (int c = 0; c < 3; c++)
            pt[c] = w != 0 ? Points[c + 1][i] / w : Points[c + 1][i];
        Map.Func(pt, Map.Data);
        for (int c = 0; c < 3; c++)
            Points[c + 1][i] = pt[c] * w;
    }
}

// Rational types stay rational, as dropping the weights would change the shape.
CagdPointType Raised(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
}

// Takes over Crv and returns the curve to use in its place, so the caller must not touch the old
// pointer again. If the coercion fails, Crv itself comes back unmapped.
CagdCrvStruct *MapCurve(CagdCrvStruct *Crv, const PointMap &Map)
{
    if (CAGD_NUM_OF_PT_COORD(Crv->PType) != 3) {
        CagdCrvStruct *raised = CagdCoerceCrvTo(Crv, Raised(Crv->PType), false);
        if (raised == nullptr)
            return Crv;
        CagdCrvFree(Crv);
        Crv = raised;
    }
    // Moving control points maps the curve exactly for an affine Func; for other maps the result
    // is an approximation.
    MapPoints(Crv->Points, Crv->Length, Crv->PType, Map);
    return Crv;
}

CagdSrfStruct *MapSurface(CagdSrfStruct *Srf, const PointMap &Map)
{
    if (CAGD_NUM_OF_PT_COORD(Srf->PType) != 3) {
        CagdSrfStruct *raised = CagdCoerceSrfTo(Srf, Raised(Srf->PType), false);
        if (raised == nullptr)
            return Srf;
        CagdSrfFree(Srf);
        Srf = raised;
    }
    MapPoints(Srf->Points, Srf->ULength * Srf->VLength, Srf->PType, Map);
    return Srf;
}

void MapObject(VPObjectStruct *Obj, const PointMap &Map)
{
    switch (Obj->ObjType) {
    case VP_OBJ_LIST_OBJ:
        // The list ends at the first null member. An object reachable twice is mapped twice.
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
            MapObject(member, Map);
        break;
    case VP_OBJ_POLY:
        for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
            for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                Map.Func(v->Coord, Map.Data);
                // A closed ring has no null link, so the walk stops after the vertex that leads
                // back to the first; an open list ends by the loop condition.
                if (v->Pnext == pl->PVertex)
                    break;
            }
            // The plane follows from the vertices, so it is refreshed only after all of them have
            // moved.
            if (VP_IS_POLYGON_OBJ(Obj))
                VPUpdatePolyPlane(pl);
        }
        break;
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR: Map.Func(Obj->U.Pt, Map.Data); break;
    case VP_OBJ_CTLPT: {
        double *coords = Obj->U.CtlPt.Coords;
        const CagdPointType to = Raised(Obj->U.CtlPt.PtType);
        CagdCoercePointsTo(coords, to, coords, Obj->U.CtlPt.PtType);
        Obj->U.CtlPt.PtType = to;
        double *points[CAGD_MAX_PT_SIZE];
        // Each coordinate becomes a row of length one, the layout MapPoints expects.
        for (int i = 0; i < CAGD_MAX_PT_SIZE; i++)
            points[i] = coords + i;
        MapPoints(points, 1, to, Map);
        break;
    }
    case VP_OBJ_CURVE: {
        CagdCrvStruct *mapped = nullptr, *last = nullptr;
        for (CagdCrvStruct *crv = Obj->U.Crvs, *next; crv != nullptr; crv = next) {
            // MapCurve may free crv, so the successor is read first, and unlinking hands over a
            // single curve. The list is rebuilt in the same order, and its head is stored
            // afterwards because the first curve may have been replaced.
            next = crv->Pnext;
            crv->Pnext = nullptr;
            CagdCrvStruct *done = MapCurve(crv, Map);
            (last != nullptr ? last->Pnext : mapped) = done;
            last = done;
        }
        Obj->U.Crvs = mapped;
        break;
    }
    case VP_OBJ_SURFACE: {
        CagdSrfStruct *mapped = nullptr, *last = nullptr;
        for (CagdSrfStruct *srf = Obj->U.Srfs, *next; srf != nullptr; srf = next) {
            next = srf->Pnext;
            srf->Pnext = nullptr;
            CagdSrfStruct *done = MapSurface(srf, Map);
            (last != nullptr ? last->Pnext : mapped) = done;
            last = done;
        }
        Obj->U.Srfs = mapped;
        break;
    }
    case VP_OBJ_TRIMSRF:
        // The result is stored back because a coercion frees the old surface.
        for (TrimSrfStruct *ts = Obj->U.TrimSrfs; ts != nullptr; ts = ts->Pnext)
            ts->Srf = MapSurface(ts->Srf, Map);
        break;
    case VP_OBJ_TRIVAR:
        for (TrivTVStruct *tv = Obj->U.Trivars; tv != nullptr; tv = tv->Pnext)
            if (CAGD_NUM_OF_PT_COORD(tv->PType) == 3)
                MapPoints(tv->Points, tv->ULength * tv->VLength * tv->WLength, tv->PType, Map);
        break;
    default: break;
    }
    // A box computed before the move no longer holds. Recursion clears the flag of list members
    // first, then that of the list.
    Obj->BBoxValid = false;
}

} // namespace

void GMMapObjectPoints(VPObjectStruct *Obj, GMMapPtFuncType Func, void *Data)
{
    vorn::GuardedEntry("GMMapObjectPoints", [&] {
        if (Obj == nullptr || Func == nullptr)
            return;
        MapObject(Obj, PointMap{Func, Data});
    });
}
