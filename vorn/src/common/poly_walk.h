// Walks over a polygon's vertex list, which is either a ring (the last vertex
// points back to the first) or a null-ended chain, and the small geometry of
// one polygon that several families need.
#ifndef VORN_COMMON_POLY_WALK_H
#define VORN_COMMON_POLY_WALK_H

#include "vp.h"

namespace vorn
{

// Calls visit(vertex) for every vertex once, in order.
template <typename Vertex, typename Visit> void ForEachVertex(Vertex *First, Visit visit)
{
    Vertex *v = First;
    while (v != nullptr) {
        Vertex *next = v->Pnext; // read first: visit may relink v
        visit(v);
        v = next == First ? nullptr : next;
    }
}

// The vertex after V in its polygon, wrapping from the last to First.
inline VPVertexStruct *NextVertexInPolygon(VPVertexStruct *V, VPVertexStruct *First)
{
    return V->Pnext != nullptr ? V->Pnext : First;
}

// Newell's normal of the polygon's vertices: the vertices run counter-clockwise
// about it; its length is twice the area of a planar polygon. Zero for fewer
// than three vertices.
void PolygonNewellNormal(const VPPolygonStruct *Pl, double Normal[3]);

// Makes the vertex list starting at First a ring or a null-ended chain, as the
// setting VPGetPolyListCirc asks (First may already be either).
void ShapeVertexList(VPVertexStruct *First);

} // namespace vorn

#endif
