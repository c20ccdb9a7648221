// Local refinement of a triangle ahead of a deformation: the triangle is
// bisected where its displaced form strays from the flat triangle through its
// displaced corners, or where a displaced edge grows too long.
#include <cmath>

#include "attr.h"
#include "geom_deform.h"
#include "common/exception_guard.h"

namespace
{

struct RefineCorner {
    VPVertexStruct *Vertex;
    double Moved[3]; // the displaced position
    bool Displaced;
};

// Displace(V, Data) copied out (the callback may reuse its buffer); zero for
// a vertex it leaves alone.
bool RefineDisplacementOf(VPVertexStruct *V, GMRefineDisplaceFuncType Displace, void *Data,
                          double Out[3])
{
    const double *d = Displace(V, Data);
    for (int k = 0; k < 3; k++)
        Out[k] = d != nullptr ? d[k] : 0.0;
    return d != nullptr;
}

double RefineDistance(const double A[3], const double B[3])
{
    const double d[3] = {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// How far the displaced point at Where (a blend of the corners) lies from
// the same blend of the displaced corners.
double RefineDeviationAt(const double Where[3], const double Flat[3], GMRefineWeightFuncType Weight,
                         GMRefineDisplaceFuncType Displace, void *Data)
{
    VPVertexStruct probe{};
    for (int k = 0; k < 3; k++)
        probe.Coord[k] = Where[k];
    Weight(&probe, Data);
    double d[3];
    RefineDisplacementOf(&probe, Displace, Data, d);
    AttrFreeAttributes(&probe.Attr);
    const double moved[3] = {Where[0] + d[0], Where[1] + d[1], Where[2] + d[2]};
    return RefineDistance(moved, Flat);
}

// The new vertex halfway along P -> Q: its normal the mean of theirs, its
// attributes from the weight function.
VPVertexStruct *RefineMidVertex(const VPVertexStruct *P, const VPVertexStruct *Q,
                                GMRefineWeightFuncType Weight, void *Data)
{
    VPVertexStruct *m = VPAllocVertex2(nullptr);
    for (int k = 0; k < 3; k++) {
        m->Coord[k] = 0.5 * (P->Coord[k] + Q->Coord[k]);
        m->Normal[k] = P->Normal[k] + Q->Normal[k];
    }
    if ((P->Tags & VP_VRTX_NORMAL_TAG) && (Q->Tags & VP_VRTX_NORMAL_TAG)) {
        const double len = GMVecLength(m->Normal);
        if (len > 1e-30) {
            for (double &c : m->Normal)
                c /= len;
            m->Tags |= VP_VRTX_NORMAL_TAG;
        }
    }
    Weight(m, Data);
    return m;
}

} // namespace

extern "C" {

int GMRefineDeformedTriangle(VPPolygonStruct *Pl, GMRefineWeightFuncType WeightFunc,
                             GMRefineDisplaceFuncType DisplaceFunc, void *Data, double Tolerance,
                             double MaxEdgeLength)
try {
    if (Pl == nullptr || WeightFunc == nullptr || DisplaceFunc == nullptr || !(Tolerance > 0.0)) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return 0;
    }
    VPVertexStruct *v0 = Pl->PVertex;
    if (v0 == nullptr || v0->Pnext == nullptr || v0->Pnext->Pnext == nullptr)
        return 0;
    VPVertexStruct *v2 = v0->Pnext->Pnext;
    const bool ring = v2->Pnext == v0;
    if (!ring && v2->Pnext != nullptr)
        return 0; // not a triangle

    RefineCorner c[3] = {{v0, {}, false}, {v0->Pnext, {}, false}, {v2, {}, false}};
    bool anyMoves = false;
    for (RefineCorner &corner : c) {
        double d[3];
        corner.Displaced = RefineDisplacementOf(corner.Vertex, DisplaceFunc, Data, d);
        anyMoves = anyMoves || corner.Displaced;
        for (int k = 0; k < 3; k++)
            corner.Moved[k] = corner.Vertex->Coord[k] + d[k];
    }
    if (!anyMoves)
        return 0; // the deformation does not reach this triangle

    // Nothing shorter than this is split, whatever the tests say: so the
    // depth of refinement is bounded by log2(edge length / floor) and a
    // displacement too steep for any resolution cannot split forever.
    const double floorLength = Tolerance / 16.0;
    bool split = false;
    for (int e = 0; e < 3 && !split; e++) {
        const RefineCorner &p = c[e], &q = c[(e + 1) % 3];
        double mid[3], flat[3];
        for (int k = 0; k < 3; k++) {
            mid[k] = 0.5 * (p.Vertex->Coord[k] + q.Vertex->Coord[k]);
            flat[k] = 0.5 * (p.Moved[k] + q.Moved[k]);
        }
        split = (MaxEdgeLength > 0.0 && RefineDistance(p.Moved, q.Moved) > MaxEdgeLength) ||
                RefineDeviationAt(mid, flat, WeightFunc, DisplaceFunc, Data) > Tolerance;
    }
    if (!split) {
        double centre[3], flat[3];
        for (int k = 0; k < 3; k++) {
            centre[k] = (c[0].Vertex->Coord[k] + c[1].Vertex->Coord[k] + c[2].Vertex->Coord[k]) / 3.0;
            flat[k] = (c[0].Moved[k] + c[1].Moved[k] + c[2].Moved[k]) / 3.0;
        }
        split = RefineDeviationAt(centre, flat, WeightFunc, DisplaceFunc, Data) > Tolerance;
    }
    if (!split)
        return 0;

    // Bisect the longest displaced edge: longest-edge bisection keeps the
    // pieces' angles bounded away from zero.
    int longest = 0;
    double longestLength = -1.0;
    for (int e = 0; e < 3; e++) {
        const double len = RefineDistance(c[e].Moved, c[(e + 1) % 3].Moved);
        if (len > longestLength) {
            longestLength = len;
            longest = e;
        }
    }
    VPVertexStruct *p = c[longest].Vertex, *q = c[(longest + 1) % 3].Vertex,
                   *r = c[(longest + 2) % 3].Vertex;
    if (RefineDistance(p->Coord, q->Coord) < floorLength)
        return 0;

    // This polygon becomes P M R, a new one after it M Q R: both keep the
    // orientation, and the pieces of the polygon list stay in order.
    VPVertexStruct *m = RefineMidVertex(p, q, WeightFunc, Data);
    VPVertexStruct *m2 = VPCopyVertex(m), *r2 = VPCopyVertex(r);
    const int internalEdge = VP_VRTX_INTERNAL_TAG;
    const int outerTagPQ = p->Tags & internalEdge;
    m->Tags = (m->Tags & ~internalEdge) | internalEdge; // M -> R is new
    m2->Tags = (m2->Tags & ~internalEdge) | outerTagPQ; // M -> Q keeps P -> Q's
    r2->Tags = (r2->Tags & ~internalEdge) | internalEdge; // R -> M is new
    // p keeps its own tag: P -> M is part of P -> Q.
    p->Pnext = m;
    m->Pnext = r;
    r->Pnext = ring ? p : nullptr;
    m2->Pnext = q;
    q->Pnext = r2;
    r2->Pnext = ring ? m2 : nullptr;
    Pl->PVertex = p;

    VPPolygonStruct *piece = VPAllocPolygon(Pl->Tags, m2, Pl->Pnext);
    piece->Attr = AttrCopyAttributes(Pl->Attr);
    for (int k = 0; k < 4; k++)
        piece->Plane[k] = Pl->Plane[k];
    Pl->Pnext = piece;
    return 1;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
