// Polygons into triangles: ear clipping in the plane each polygon is closest
// to (so non-convex polygons come out right), T-junctions removed first when
// regularising.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

using Pos = std::array<double, 3>;

// Twice the signed area of (a, b, c) in the plane of axes U, W.
double Turn(const double *A, const double *B, const double *C, int U, int W)
{
    // Positive when A, B, C turn counter-clockwise in (U, W), zero when they are collinear. For
    // (0,0), (2,0), (0,1) it gives 2*1 - 0*0 = 2, twice the area of 1.
    return (B[U] - A[U]) * (C[W] - A[W]) - (B[W] - A[W]) * (C[U] - A[U]);
}

// Expects A, B, C counter-clockwise in (U, W), which EarClip ensures by rejecting corners whose
// Turn is not positive. Points on an edge or at a corner count as inside, so a vertex touching the
// cut diagonal blocks the ear.
bool InTriangle(const double *P, const double *A, const double *B, const double *C, int U, int W)
{
    return Turn(A, B, P, U, W) >= 0 && Turn(B, C, P, U, W) >= 0 && Turn(C, A, P, U, W) >= 0;
}

// Builds its triangle from copies, so the source polygon stays untouched and one vertex can serve
// in several triangles. The result is linked in front of Pnext and carries a copy of the source's
// attributes.
VPPolygonStruct *Triangle(const VPVertexStruct *A, const VPVertexStruct *B,
                          const VPVertexStruct *C, const VPPolygonStruct *Source,
                          VPPolygonStruct *Pnext)
{
    VPVertexStruct *c = VPCopyVertex(C);
    VPVertexStruct *b = VPCopyVertex(B);
    VPVertexStruct *a = VPCopyVertex(A);
    a->Pnext = b, b->Pnext = c, c->Pnext = nullptr;
    a->Tags &= ~VP_VRTX_INTERNAL_TAG;
    b->Tags &= ~VP_VRTX_INTERNAL_TAG;
    c->Tags &= ~VP_VRTX_INTERNAL_TAG;
    vorn::ShapeVertexList(a);
    VPPolygonStruct *t = VPAllocPolygon(VP_POLY_CONVEX_TAG, a, Pnext);
    t->Attr = AttrCopyAttributes(Source->Attr);
    // A sliver may yield no plane of its own; it then takes the source polygon's, provided the
    // source has one.
    if (!GMUpdatePolygonPlane(t) && (Source->Tags & VP_POLY_PLANE_TAG) != 0) {
        std::copy(Source->Plane, Source->Plane + 4, t->Plane);
        t->Tags |= VP_POLY_PLANE_TAG;
    }
    return t;
}

// The triangles of one polygon (put in front of Out), by ear clipping.
VPPolygonStruct *EarClip(const VPPolygonStruct *Pl, VPPolygonStruct *Out)
{
    std::vector<const VPVertexStruct *> v;
    vorn::ForEachVertex(static_cast<const VPVertexStruct *>(Pl->PVertex),
                        [&](const VPVertexStruct *x) { v.push_back(x); });
    if (v.size() < 3)
        return Out;
    double normal[3];
    vorn::PolygonNewellNormal(Pl, normal);
    // Dropping the coordinate where the normal is largest gives the projection with the largest
    // area, so the polygon cannot collapse to a line in it unless its normal is zero.
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(normal[k]) > std::fabs(normal[axis]))
            axis = k;
    // Axes (U, W) so that the polygon turns counter-clockwise in them.
    int u = (axis + 1) % 3, w = (axis + 2) % 3;
    // Swapping the axes mirrors the projection. With normal (0,0,-1) the axis is 2 and (u, w) goes
    // from (0, 1) to (1, 0), which turns a clockwise outline counter-clockwise, so the sign tests
    // below need only one case.
    if (normal[axis] < 0)
        std::swap(u, w);
    std::vector<const VPVertexStruct *> ring = v;
    std::vector<VPPolygonStruct *> made;
    // Each pass cuts one triangle and removes one vertex, so n vertices give n - 2 triangles: five
    // vertices take two passes plus the final triangle.
    while (ring.size() > 3) {
        const size_t n = ring.size();
        // The value n means that no ear has been found yet; it also ends the search at the first
        // ear.
        size_t ear = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            const double *a = ring[(i + n - 1) % n]->Coord, *b = ring[i]->Coord,
                         *c = ring[(i + 1) % n]->Coord;
            // Reflex and straight corners cannot be ears. A vertex that SplitTJunctions put on a
            // straight edge is therefore not cut off as a flat triangle, but stays in the ring
            // until a neighbour's ear uses it.
            if (Turn(a, b, c, u, w) <= 0)
                continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n)
                    continue;
                // Copies of the corners (the two ends of a bridge to a hole)
                // do not block the ear.
                const double *p = ring[j]->Coord;
                auto same = [p](const double *q) { return p[0] == q[0] && p[1] == q[1] && p[2] == q[2]; };
                // The comparison is exact because a copy has identical coordinates. Without it, a
                // copy of a corner would count as inside, since InTriangle accepts the boundary.
                const bool sharesCorner = same(a) || same(b) || same(c);
                empty = sharesCorner || !InTriangle(p, a, b, c, u, w);
            }
            if (empty)
                ear = i;
        }
        // Cutting at vertex 0 still shortens the ring, so the loop ends even for self-crossing or
        // collinear outlines.
        if (ear == n)
            ear = 0; // a degenerate rest: cut it as a fan
        Out = Triangle(ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n], Pl, Out);
        ring.erase(ring.begin() + static_cast<long>(ear));
    }
    return Triangle(ring[0], ring[1], ring[2], Pl, Out);
}

// Inserts into each polygon edge the vertices of the list that lie inside it
// (within Eps of the list's size), in order along the edge.
VPPolygonStruct *SplitTJunctions(const VPPolygonStruct *Pls, double Eps)
{
    // Keyed by exact coordinates, so a position shared by several polygons is tried once per edge,
    // and the first vertex met there supplies the copy. The pointers refer to the input list, not
    // to the copy being changed below.
    std::map<Pos, const VPVertexStruct *> positions;
    double size = 0.0;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        vorn::ForEachVertex(static_cast<const VPVertexStruct *>(pl->PVertex),
                            [&](const VPVertexStruct *x) {
                                positions.emplace(Pos{x->Coord[0], x->Coord[1], x->Coord[2]}, x);
                                size = std::fmax(size, GMVecLength(x->Coord));
                            });
    // The size is the largest distance of a vertex from the origin, and never less than 1. With
    // Eps 1e-6, a farthest vertex at 50 gives a tolerance of 5e-5, and one at 0.2 gives 1e-6.
    const double tol = Eps * std::fmax(size, 1.0);
    VPPolygonStruct *result = VPCopyPolygonList(Pls);
    for (VPPolygonStruct *pl = result; pl != nullptr; pl = pl->Pnext) {
        // The original vertices are gathered before anything is inserted, so the loop visits the
        // original edges only and does not split the new pieces again.
        std::vector<VPVertexStruct *> v;
        vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *x) { v.push_back(x); });
        for (size_t i = 0; i < v.size(); ++i) {
            VPVertexStruct *a = v[i];
            const VPVertexStruct *b = v[(i + 1) % v.size()];
            double e[3];
            for (int k = 0; k < 3; ++k)
                e[k] = b->Coord[k] - a->Coord[k];
            const double len2 = GMVecDotProd(e, e);
            // An edge without length has no direction to project on, and the division by len2
            // below would fail.
            if (!(len2 > 0.0))
                continue;
            std::vector<std::pair<double, const VPVertexStruct *>> inside;
            for (const auto &[p, source] : positions) {
                double d[3] = {p[0] - a->Coord[0], p[1] - a->Coord[1], p[2] - a->Coord[2]};
                // The fraction along the edge at which the vertex projects: 0 at a, 1 at b. The
                // limits below leave out the edge's own ends and whatever lies before or beyond
                // them.
                const double t = GMVecDotProd(d, e) / len2;
                if (t <= 1e-12 || t >= 1 - 1e-12)
                    continue;
                double off[3];
                for (int k = 0; k < 3; ++k)
                    off[k] = d[k] - t * e[k];
                if (GMVecLength(off) <= tol)
                    inside.emplace_back(t, source);
            }
            // The map runs in coordinate order, which need not be the order along the edge;
            // linking unsorted vertices would make the outline double back.
            std::sort(inside.begin(), inside.end(),
                      [](const auto &L, const auto &R) { return L.first < R.first; });
            VPVertexStruct *after = a;
            for (const auto &[t, source] : inside) {
                VPVertexStruct *added = VPCopyVertex(source);
                // The new vertex starts a piece of the edge that began at a, so it takes over a's
                // internal-edge tag rather than that of its source.
                added->Tags = a->Tags & VP_VRTX_INTERNAL_TAG;
                // Taking over the old link works for a ring and for a null-ended chain alike,
                // including the closing edge after the last vertex.
                added->Pnext = after->Pnext;
                after->Pnext = added;
                after = added;
            }
        }
    }
    return result;
}

} // namespace

extern "C" {

// Leaves the input unchanged and returns a new list; polygons with fewer than three vertices
// contribute nothing. EarClip prepends, so polygons P and Q with triangles P1, P2 and Q1 build up
// as Q1 P2 P1, and the reversal restores P1 P2 Q1.
VPPolygonStruct *GMTriangulatePolygonList(const VPPolygonStruct *Pls)
try {
    VPPolygonStruct *out = nullptr;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        out = EarClip(pl, out);
    return static_cast<VPPolygonStruct *>(CagdListReverse(out)); // back in the polygons' order
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *GMConvertPolysToTriangles(const VPObjectStruct *PolyObj)
try {
    if (PolyObj == nullptr || PolyObj->ObjType != VP_OBJ_POLY) {
        VornFatalErrorPrintf("GMConvertPolysToTriangles: a polygon object is expected\n");
        return nullptr;
    }
    // Poly objects that are not polygons have no interior to cut and are returned as a plain copy.
    if (!VP_IS_POLYGON_OBJ(PolyObj))
        return VPCopyObject(nullptr, PolyObj, TRUE);
    VPObjectStruct *result = VPGenPOLYObject(GMTriangulatePolygonList(PolyObj->U.Pl));
    result->Attr = AttrCopyAttributes(PolyObj->Attr);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Unlike GMConvertPolysToTriangles, this treats poly objects other than polygons as an error
// instead of copying them.
VPObjectStruct *GMRegularizePolyModel(const VPObjectStruct *PolyObj, VornBType SplitTJuncs,
                                      double Eps)
try {
    if (PolyObj == nullptr || PolyObj->ObjType != VP_OBJ_POLY || !VP_IS_POLYGON_OBJ(PolyObj)) {
        VornFatalErrorPrintf("GMRegularizePolyModel: a polygon object is expected\n");
        return nullptr;
    }
    VPPolygonStruct *split =
        SplitTJuncs ? SplitTJunctions(PolyObj->U.Pl, Eps) : VPCopyPolygonList(PolyObj->U.Pl);
    VPObjectStruct *result = VPGenPOLYObject(GMTriangulatePolygonList(split));
    // Both branches above made a list of their own, and the triangles hold copies of its vertices,
    // so it can go once they exist.
    VPFreePolygonList(split);
    result->Attr = AttrCopyAttributes(PolyObj->Attr);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
