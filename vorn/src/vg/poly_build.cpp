// Vertices, polygons, polylines and poly objects of the tessellators.
#include "vg/poly_build.h"

#include <cmath>

#include "common/poly_walk.h"

namespace vorn::vg {

namespace {

// Builds the vertices, polygons and polylines of the tessellators, with records taken singly from
// the allocator or in batches from a supply. Vertices are first linked into a null-ended chain;
// NewPolygon then takes the chain over, derives the plane and shapes the chain. PolyList strings
// the results together and owns them until Release, after which an object maker can take the list.
// NewPolygon and the object makers free what they were given when an allocation fails, so a caller
// must not use it again.
void SetVertex(VPVertexStruct *v, const double P[3], const double *N, const double *UV)
{
    for (int c = 0; c < 3; ++c)
        v->Coord[c] = P[c];
    if (N != nullptr) {
        for (int c = 0; c < 3; ++c)
            v->Normal[c] = N[c];
        v->Tags |= VP_VRTX_NORMAL_TAG;
    }
    if (UV != nullptr)
        AttrIDSetUVAttrib(&v->Attr, VORN_ATTR_ID_VERTEX_UV, UV[0], UV[1]);
}

VPPolygonStruct *FinishPolygon(VPPolygonStruct *pl, VPVertexStruct *Chain, VPPolygonStruct *Next)
{
    // The chain belongs to this function from the call on, so it is freed here and not by the
    // caller.
    if (pl == nullptr) {
        VPFreeVertexList(Chain);
        return nullptr;
    }
    pl->PVertex = Chain;
    pl->Pnext = Next;
    double n[3];
    PolygonNewellNormal(pl, n);
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A polygon without area gets no plane tag, which makes PolygonNormal compute the normal
    // afresh and not read Plane.
    if (len > 0.0) {
        const double *o = Chain->Coord;
        for (int c = 0; c < 3; ++c)
            pl->Plane[c] = n[c] / len;
        // The offset makes the plane pass through the first vertex: normal (0, 0, 1) and a first
        // vertex at z = 2 give -2.
        pl->Plane[3] = -(pl->Plane[0] * o[0] + pl->Plane[1] * o[1] + pl->Plane[2] * o[2]);
        pl->Tags |= VP_POLY_PLANE_TAG;
    }
    ShapeVertexList(Chain);
    return pl;
}

} // namespace

VPVertexStruct *NewVertex(const double P[3], const double *N, const double *UV)
{
    VPVertexStruct *v = VPAllocVertex2(nullptr);
    if (v != nullptr)
        SetVertex(v, P, N, UV);
    return v;
}

VPVertexStruct *NewVertex(pool::CellSupply &Supply, const double P[3], const double *N,
                          const double *UV)
{
    // Every field is written here (no zeroing pass over the record first).
    VPVertexStruct *v = static_cast<VPVertexStruct *>(Supply.Raw());
    if (v == nullptr)
        return nullptr;
    // Raw records hold leftover bytes, so a field added to the vertex record must be set here too.
    v->Pnext = nullptr;
    v->Attr = nullptr;
    v->Tags = N != nullptr ? VP_VRTX_NORMAL_TAG : 0;
    v->IAux = 0;
    v->PAdj = nullptr;
    for (int c = 0; c < 3; ++c) {
        v->Coord[c] = P[c];
        v->Normal[c] = N != nullptr ? N[c] : 0.0;
    }
    if (UV != nullptr)
        AttrIDSetUVAttrib(&v->Attr, VORN_ATTR_ID_VERTEX_UV, UV[0], UV[1]);
    return v;
}

VPPolygonStruct *NewPolygon(VPVertexStruct *Chain, VPPolygonStruct *Next)
{
    return FinishPolygon(VPAllocPolygon(0, nullptr, nullptr), Chain, Next);
}

VPPolygonStruct *NewPolygon(pool::CellSupply &Supply, VPVertexStruct *Chain,
                            VPPolygonStruct *Next)
{
    return FinishPolygon(Supply.Polygon(), Chain, Next);
}

PolyList::~PolyList()
{
    // Frees whatever was not released, so an early return or an exception in the code that fills
    // the list leaks nothing.
    VPFreePolygonList(Head);
}

void PolyList::AppendPolyline(const double *Xyz, int NumPts)
{
    AppendStrided(Xyz, NumPts, 3);
}

void PolyList::AppendStrided(const double *First, int NumPts, size_t Stride)
{
    // A single point makes no segment, so nothing is appended.
    if (NumPts < 2)
        return;
    VPVertexStruct *head = nullptr, *tail = nullptr;
    for (int i = 0; i < NumPts; ++i) {
        VPVertexStruct *v = NewVertex(Cells, First + Stride * static_cast<size_t>(i), nullptr, nullptr);
        if (v == nullptr) {
            // The partial chain is not yet in the list, so it is freed here and the list stays as
            // it was.
            VPFreeVertexList(head);
            return;
        }
        if (tail == nullptr)
            head = v;
        else
            tail->Pnext = v;
        tail = v;
    }
    VPPolygonStruct *pl = Cells.Polygon();
    if (pl == nullptr) {
        VPFreeVertexList(head);
        return;
    }
    pl->PVertex = head;
    Append(pl);
}

void PolyList::AppendPolyline(const std::vector<ParamPoint> &Pts)
{
    // Straight from the samples: a copy of a long polyline's points would
    // be a large allocation (mapped and unmapped by the system) per call.
    static_assert(sizeof(ParamPoint) == 4 * sizeof(double), "the points lie 4 reals apart");
    // Starts at the first P, just past its T; steps of 4 reals then land on each following P.
    if (!Pts.empty())
        AppendStrided(Pts.front().P, static_cast<int>(Pts.size()), 4);
}

VPPolygonStruct *PolyList::Release()
{
    VPPolygonStruct *h = Head;
    // Emptied so that the destructor does not free what the caller now owns.
    Head = Tail = nullptr;
    return h;
}

VPObjectStruct *PolygonObjectOf(VPPolygonStruct *Pls)
{
    if (Pls == nullptr)
        return nullptr;
    VPObjectStruct *obj = VPGenPolyObject("", Pls, nullptr);
    // No object took the list over, so it is still ours to free.
    if (obj == nullptr)
        VPFreePolygonList(Pls);
    return obj;
}

VPObjectStruct *PolylineObjectOf(VPPolygonStruct *Pls)
{
    if (Pls == nullptr)
        return nullptr;
    VPObjectStruct *obj = VPGenPolylineObject("", Pls, nullptr);
    if (obj == nullptr)
        VPFreePolygonList(Pls);
    return obj;
}

void FlipPolygons(VPPolygonStruct *Pls)
{
    for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *first = pl->PVertex;
        if (first == nullptr)
            continue;
        VPVertexStruct *last = VPGetLastVrtx(first);
        const bool ring = last->Pnext == first;
        // The edge tag belongs to the edge's start, which reversal moves to
        // the other end: each vertex takes its predecessor's tag.
        int prevTag = last->Tags & VP_VRTX_INTERNAL_TAG;
        // Cuts a ring open so that the walk below ends at null.
        last->Pnext = nullptr;
        VPVertexStruct *prev = nullptr, *v = first;
        while (v != nullptr) {
            VPVertexStruct *next = v->Pnext;
            const int tag = v->Tags & VP_VRTX_INTERNAL_TAG;
            // In the ring A, B, C with the edge A-B tagged, the tag sits on A; reversed, that edge
            // starts at B, so B takes it.
            v->Tags = (v->Tags & ~VP_VRTX_INTERNAL_TAG) | prevTag;
            prevTag = tag;
            v->Pnext = prev;
            prev = v;
            for (double &n : v->Normal)
                n = -n;
            v = next;
        }
        pl->PVertex = prev;
        // The old first vertex is now the last and is linked to the new head.
        if (ring)
            first->Pnext = prev;
        // The offset changes sign with the normal, so the plane keeps its points: (0, 0, 1, -2)
        // becomes (0, 0, -1, 2).
        for (double &p : pl->Plane)
            p = -p;
    }
}

} // namespace vorn::vg
