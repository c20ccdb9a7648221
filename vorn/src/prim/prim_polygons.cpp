// Single polygons and polylines as objects: a regular polygon for a disk, a
// polygon or polyline through listed points, the union of polygon objects and
// a closed cross-section from a polyline or a curve.
#include <cmath>
#include <vector>

#include "common/poly_walk.h"
#include "prim/prim_mesh.h"
#include "vg.h"
#include "common/exception_guard.h"

namespace
{

// Samples per span of a curve turned into a cross-section.
constexpr int kCrossSectionSamplesPerSpan = 8;

// The Euclidean position of a point, vector or control point; false for other kinds.
bool PositionOf(const VPObjectStruct *Obj, double Out[3])
{
    // Points and vectors both keep their three doubles in U.Pt, so one copy serves them.
    if (Obj->ObjType == VP_OBJ_POINT || Obj->ObjType == VP_OBJ_VECTOR) {
        for (int k = 0; k < 3; k++)
            Out[k] = Obj->U.Pt[k];
        return true;
    }
    if (Obj->ObjType != VP_OBJ_CTLPT)
        return false;
    // A rational control point stores its weight in Coords[0] and weighted coordinates after it,
    // so each coordinate is divided by the weight. A planar one holding (2, 6, 4) gives (3, 2, 0).
    // For a non-rational point the divisor is 1.
    const CagdCtlPtStruct &pt = Obj->U.CtlPt;
    const bool rational = CAGD_IS_RATIONAL_PT(pt.PtType);
    const int coords = CAGD_NUM_OF_PT_COORD(pt.PtType);
    const double w = rational ? pt.Coords[0] : 1.0;
    // A zero weight is a point at infinity with no Euclidean position, so the caller rejects it
    // like any other kind that is not a point.
    if (rational && w == 0.0)
        return false;
    // Coordinates the point type lacks are filled with 0, which puts a planar point in the plane z
    // = 0.
    for (int k = 0; k < 3; k++)
        Out[k] = k < coords ? pt.Coords[k + 1] / w : 0.0;
    return true;
}

// A vertex chain through Points (3 doubles each), shaped as a ring or chain.
VPVertexStruct *VertexChain(const std::vector<double> &Points, bool Closed)
{
    // The link pointer names the place where the next vertex hangs, so vertices are appended in
    // input order without a special case for the first one. Empty input gives null.
    VPVertexStruct *first = nullptr, **link = &first;
    for (size_t i = 0; i + 2 < Points.size(); i += 3) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        for (int k = 0; k < 3; k++)
            v->Coord[k] = Points[i + k];
        *link = v;
        link = &v->Pnext;
    }
    if (Closed)
        vorn::ShapeVertexList(first);
    return first;
}

// A polygon object of one closed polygon through Points, its plane set; null
// (reported as FuncName's) when the points span no plane.
VPObjectStruct *ClosedPolygonObject(const char *FuncName, const std::vector<double> &Points)
{
    // The plane is computed from the finished ring. On failure the polygon has not been handed to
    // any object yet, so it has to be freed here.
    VPPolygonStruct *pl = VPAllocPolygon(0, VertexChain(Points, true), nullptr);
    if (!GMUpdatePolygonPlane(pl)) {
        VPFreePolygon(pl);
        VornFatalErrorPrintf("%s: the points span no plane\n", FuncName);
        return nullptr;
    }
    return VPGenPOLYObject(pl);
}

// Reads the vertices of this one polygon and does not follow its Pnext, so further polygons of the
// same object add nothing to Points.
void AppendVertices(const VPPolygonStruct *Pl, std::vector<double> &Points)
{
    vorn::ForEachVertex(Pl->PVertex, [&](const VPVertexStruct *V) {
        Points.insert(Points.end(), V->Coord, V->Coord + 3);
    });
}

} // namespace

extern "C" {

VPObjectStruct *PrimGenPOLYDISKObject(const VornVecType Nrml, const VornVecType Trans, double Radius)
try {
    vorn::prim::Frame frame;
    if (!vorn::prim::MakeFrame(Trans, Nrml, frame)) {
        VornFatalErrorPrintf("PrimGenPOLYDISKObject: zero normal\n");
        return nullptr;
    }
    // Written as a negated comparison so that NaN fails too; infinity passes it and is caught by
    // isfinite.
    if (!(Radius > 0.0) || !std::isfinite(Radius)) {
        VornFatalErrorPrintf("PrimGenPOLYDISKObject: radius %g is not positive\n", Radius);
        return nullptr;
    }
    // CircleSegments clamps the resolution to at least 3, so even a setting of 1 gives a triangle
    // and the disk has an area.
    const vorn::prim::CircleTable circle(vorn::prim::CircleSegments());
    std::vector<double> corners(3 * circle.N);
    // Corners lie in the frame's own plane, local z = 0, and the frame carries them to Trans and
    // the plane across Nrml. Each takes three doubles, so corner 2 starts at index 6.
    for (int i = 0; i < circle.N; i++)
        frame.Point(Radius * circle.Cos[i], Radius * circle.Sin[i], 0.0, &corners[3 * i]);
    vorn::prim::FaceBuilder faces;
    faces.AddFace(circle.N, corners.data());
    return faces.TakeObject("PrimGenPOLYDISKObject");
} catch (...) {
    // The function has C linkage, so exceptions, such as one from a vector allocation, are
    // reported and turned into a null result instead of reaching the caller.
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *PrimGenPOLYGONObject(const VPObjectStruct *PtObjList, int Kind)
try {
    if (PtObjList == nullptr || PtObjList->ObjType != VP_OBJ_LIST_OBJ) {
        VornFatalErrorPrintf("PrimGenPOLYGONObject: a list of points is expected\n");
        return nullptr;
    }
    std::vector<double> points;
    // The list's length is not asked for: the walk ends at the first index for which
    // VPListObjectGet returns null. One member without a position fails the whole call before
    // anything is built.
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(PtObjList, i); i++) {
        double pos[3];
        if (!PositionOf(member, pos)) {
            VornFatalErrorPrintf("PrimGenPOLYGONObject: list member %d is not a point\n", i);
            return nullptr;
        }
        points.insert(points.end(), pos, pos + 3);
    }
    const size_t count = points.size() / 3;
    // Only a polygon is closed and needs a plane, hence its separate path and its minimum of three
    // points. The other kinds stay open chains and get no plane.
    if (Kind == VP_POLYGON_OBJ) {
        if (count < 3) {
            VornFatalErrorPrintf("PrimGenPOLYGONObject: a polygon needs three points, found %zu\n",
                                 count);
            return nullptr;
        }
        return ClosedPolygonObject("PrimGenPOLYGONObject", points);
    }
    // A point list may hold a single point, while a polyline needs two to have a segment.
    if (count < 1 || (Kind == VP_POLYLINE_OBJ && count < 2)) {
        VornFatalErrorPrintf("PrimGenPOLYGONObject: too few points (%zu)\n", count);
        return nullptr;
    }
    VPPolygonStruct *pl = VPAllocPolygon(0, VertexChain(points, false), nullptr);
    return Kind == VP_POINTLIST_OBJ ? VPGenPOINTLISTObject(pl) : VPGenPOLYLINEObject(pl);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The result is built from copies, so the list and its members stay unchanged and keep their own
// polygons.
VPObjectStruct *PrimGenObjectFromPolyList(const VPObjectStruct *PolyList)
try {
    if (PolyList == nullptr || PolyList->ObjType != VP_OBJ_LIST_OBJ) {
        VornFatalErrorPrintf("PrimGenObjectFromPolyList: a list of polygon objects is expected\n");
        return nullptr;
    }
    const VPObjectStruct *first = VPListObjectGet(PolyList, 0);
    if (first == nullptr) {
        VornFatalErrorPrintf("PrimGenObjectFromPolyList: the list is empty\n");
        return nullptr;
    }
    const int kind = first->Tags & VP_POLY_TAG_MASK;
    // All members are checked before the first copy is made, so a rejected list leaves nothing to
    // free.
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(PolyList, i); i++)
        if (member->ObjType != VP_OBJ_POLY || (member->Tags & VP_POLY_TAG_MASK) != kind) {
            VornFatalErrorPrintf("PrimGenObjectFromPolyList: list member %d is not a polygon "
                                 "object of the first member's kind\n",
                                 i);
            return nullptr;
        }
    VPPolygonStruct *head = nullptr, **link = &head;
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(PolyList, i); i++) {
        *link = VPCopyPolygonList(member->U.Pl);
        // A member can hold several polygons, so link moves to the end of the copied chain before
        // the next member is attached. Members of 2 and 3 polygons give one chain of 5, in list
        // order.
        while (*link != nullptr)
            link = &(*link)->Pnext;
    }
    // The new object's kind bits are replaced by those of the members, so merged polylines remain
    // polylines; its other tag bits are kept.
    VPObjectStruct *merged = VPGenPOLYObject(head);
    merged->Tags = (merged->Tags & ~VP_POLY_TAG_MASK) | kind;
    return merged;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *PrimGenCROSSECObject(const VPObjectStruct *Obj)
try {
    std::vector<double> points;
    if (Obj != nullptr && Obj->ObjType == VP_OBJ_POLY && Obj->U.Pl != nullptr) {
        AppendVertices(Obj->U.Pl, points);
    } else if (Obj != nullptr && Obj->ObjType == VP_OBJ_CURVE) {
        const CagdCrvStruct *crv = Obj->U.Crvs;
        // An open curve has Length - Order + 1 polynomial spans, and a periodic one has Order - 1
        // more from its wrapped control points. Order 4 with 7 points gives 4 spans and 33 samples
        // when open, 7 spans and 57 samples when periodic.
        const int spans = crv->Length - crv->Order + 1 + (crv->Periodic ? crv->Order - 1 : 0);
        VPPolygonStruct *pl = CagdCrv2Polyline(crv, kCrossSectionSamplesPerSpan * spans + 1, FALSE);
        if (pl == nullptr)
            return nullptr;
        AppendVertices(pl, points);
        VPFreePolygon(pl);
    } else {
        VornFatalErrorPrintf("PrimGenCROSSECObject: a polygon object or a curve is expected\n");
        return nullptr;
    }
    // A closed input repeats its first point at the end; the polygon closes itself.
    const size_t n = points.size();
    // The comparison is exact, so end points that differ by rounding both stay. At least two
    // points are required, since a lone point would match itself.
    if (n >= 6 && points[0] == points[n - 3] && points[1] == points[n - 2] &&
        points[2] == points[n - 1])
        points.resize(n - 3);
    // Nine doubles are three points, counted after the repeated end point is gone: the path A, B,
    // A is down to two points here and is refused.
    if (points.size() < 9) {
        VornFatalErrorPrintf("PrimGenCROSSECObject: a cross-section needs three points\n");
        return nullptr;
    }
    return ClosedPolygonObject("PrimGenCROSSECObject", points);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
