// Adjacency of the polygons of an object: each vertex learns the polygon on
// the other side of the edge that starts at it.
#include <array>
#include <map>
#include <utility>

#include "bool.h"
#include "common/exception_guard.h"

namespace
{

using Position = std::array<double, 3>;
using Edge = std::pair<Position, Position>;

Position At(const VPVertexStruct *V) { return {V->Coord[0], V->Coord[1], V->Coord[2]}; }

template <typename Visit> void ForEachEdge(VPPolygonStruct *Pl, Visit visit)
{
    VPVertexStruct *first = Pl->PVertex;
    for (VPVertexStruct *v = first; v != nullptr;) {
        VPVertexStruct *next = v->Pnext != nullptr ? v->Pnext : first;
        visit(v, next);
        v = v->Pnext == first ? nullptr : v->Pnext;
    }
}

} // namespace

extern "C" {

VornBType BoolGenAdjacencies(VPObjectStruct *PObj)
try {
    if (PObj == nullptr || PObj->ObjType != VP_OBJ_POLY) {
        BoolFatalError(BOOL_ERR_NO_POLY_OBJ);
        return FALSE;
    }
    // An edge from a to b of one polygon meets the edge from b to a of its
    // neighbour.
    std::map<Edge, VPPolygonStruct *> edges;
    for (VPPolygonStruct *pl = PObj->U.Pl; pl != nullptr; pl = pl->Pnext)
        ForEachEdge(pl, [&](VPVertexStruct *V, VPVertexStruct *Next) {
            edges.emplace(Edge(At(V), At(Next)), pl);
        });
    bool everyEdgePaired = true;
    for (VPPolygonStruct *pl = PObj->U.Pl; pl != nullptr; pl = pl->Pnext)
        ForEachEdge(pl, [&](VPVertexStruct *V, VPVertexStruct *Next) {
            auto other = edges.find(Edge(At(Next), At(V)));
            V->PAdj = other != edges.end() ? other->second : nullptr;
            everyEdgePaired = everyEdgePaired && V->PAdj != nullptr;
        });
    return everyEdgePaired ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
