// Extrusion as a primitive: each polygon of a polygon object becomes a prism
// (side walls and, as asked, its two caps), each polyline a wall, a curve a
// ruled surface along the direction.
#include <cmath>
#include <utility>
#include <vector>

#include "common/poly_walk.h"
#include "prim/prim_mesh.h"
#include "common/exception_guard.h"

namespace
{

// Walls of edges closer than this (as a sine) to the direction have no area.
constexpr double kParallelSine = 1e-12;

// Appends a copy of the polygon Pl moved by Offset, facing along Normal's side
// of its plane when Forward and the other way otherwise.
VPPolygonStruct *Cap(const VPPolygonStruct *Pl, const double Offset[3], bool Forward)
{
    VPPolygonStruct *cap = VPCopyPolygon(Pl);
    cap->Pnext = nullptr;
    vorn::ForEachVertex(cap->PVertex, [&](VPVertexStruct *V) {
        for (int k = 0; k < 3; k++)
            V->Coord[k] += Offset[k];
        V->Tags &= ~VP_VRTX_NORMAL_TAG;
    });
    cap->Tags &= ~VP_POLY_PLANE_TAG;
    if (!Forward)
        VPReverseVrtxList(cap);
    GMUpdatePolygonPlane(cap);
    return cap;
}

// The walls (and caps) of one polygon or polyline, appended at *Link.
bool ExtrudeOne(const VPPolygonStruct *Pl, bool Closed, const double Dir[3], int Caps,
                VPPolygonStruct **&Link)
{
    std::vector<double> pts;
    vorn::ForEachVertex(Pl->PVertex, [&](const VPVertexStruct *V) {
        pts.insert(pts.end(), V->Coord, V->Coord + 3);
    });
    const size_t n = pts.size() / 3;
    if (n < 2 || (Closed && n < 3))
        return false;
    // A polygon runs counter-clockwise about the direction, so that the walls
    // built edge by edge look out of the prism.
    VPPolygonStruct *base = nullptr;
    if (Closed) {
        base = VPCopyPolygon(Pl);
        base->Pnext = nullptr;
        double normal[3];
        vorn::PolygonNewellNormal(base, normal);
        if (GMVecDotProd(normal, Dir) < 0.0) {
            VPReverseVrtxList(base);
            for (size_t i = 0, j = n - 1; i < j; i++, j--)
                for (int k = 0; k < 3; k++)
                    std::swap(pts[3 * i + k], pts[3 * j + k]);
        }
    }
    vorn::prim::FaceBuilder walls;
    const size_t edges = Closed ? n : n - 1;
    for (size_t i = 0; i < edges; i++) {
        const double *a = &pts[3 * i], *b = &pts[3 * ((i + 1) % n)];
        const double quad[12] = {a[0], a[1], a[2], b[0], b[1], b[2],
                                 b[0] + Dir[0], b[1] + Dir[1], b[2] + Dir[2],
                                 a[0] + Dir[0], a[1] + Dir[1], a[2] + Dir[2]};
        const double edge[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        double cross[3];
        GMVecCrossProd(cross, edge, Dir);
        if (!(GMVecLength(cross) > kParallelSine * GMVecLength(edge) * GMVecLength(Dir)))
            continue; // a repeated vertex, or an edge along the direction, makes no wall
        walls.AddFace(4, quad);
    }
    VPPolygonStruct *list = walls.Take();
    if (list == nullptr) {
        VPFreePolygon(base);
        return false;
    }
    *Link = list;
    while (*Link != nullptr)
        Link = &(*Link)->Pnext;
    if (base != nullptr) {
        const double none[3] = {0.0, 0.0, 0.0};
        if ((Caps & PRIM_CAP_BOTTOM) != 0) {
            *Link = Cap(base, none, false);
            Link = &(*Link)->Pnext;
        }
        if ((Caps & PRIM_CAP_TOP) != 0) {
            *Link = Cap(base, Dir, true);
            Link = &(*Link)->Pnext;
        }
        VPFreePolygon(base);
    }
    return true;
}

} // namespace

extern "C" {

VPObjectStruct *PrimGenEXTRUDEObject(const VPObjectStruct *Obj, const VornVecType Dir, int Caps)
try {
    if (!(GMVecLength(Dir) > 0.0) || !std::isfinite(GMVecLength(Dir))) {
        VornFatalErrorPrintf("PrimGenEXTRUDEObject: zero direction\n");
        return nullptr;
    }
    if (Obj != nullptr && Obj->ObjType == VP_OBJ_CURVE) {
        CagdVecStruct vec{};
        for (int k = 0; k < 3; k++)
            vec.Vec[k] = Dir[k];
        CagdSrfStruct *srf = CagdExtrudeSrf(Obj->U.Crvs, &vec);
        return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
    }
    if (Obj == nullptr || Obj->ObjType != VP_OBJ_POLY ||
        !(VP_IS_POLYGON_OBJ(Obj) || VP_IS_POLYLINE_OBJ(Obj))) {
        VornFatalErrorPrintf("PrimGenEXTRUDEObject: polygons, polylines or a curve are expected\n");
        return nullptr;
    }
    const bool closed = VP_IS_POLYGON_OBJ(Obj);
    VPPolygonStruct *head = nullptr, **link = &head;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        if (!ExtrudeOne(pl, closed, Dir, Caps, link)) {
            VPFreePolygonList(head);
            VornFatalErrorPrintf("PrimGenEXTRUDEObject: a %s has too few distinct vertices\n",
                                 closed ? "polygon" : "polyline");
            return nullptr;
        }
    if (head == nullptr) {
        VornFatalErrorPrintf("PrimGenEXTRUDEObject: nothing to extrude\n");
        return nullptr;
    }
    return VPGenPOLYObject(head);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
