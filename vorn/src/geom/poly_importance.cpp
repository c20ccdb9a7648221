// Silhouette importance of mesh edges: the share of all view directions from
// which an edge is on the silhouette, which is the angle between the normals
// of its two polygons over pi (a border edge: 1).
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

using Pos = std::array<double, 3>;
using Edge = std::pair<Pos, Pos>;

// Rates each mesh edge by how sharply the surface folds there, and pulls out the edges rated
// within a range as joined polylines. The first entry stores the rating under this name on the
// vertex that starts the edge, and the second reads it from there, so it relies on the first
// having run. Two polygons count as neighbours when they walk an edge in opposite directions
// between equal coordinates; ends that are merely close do not match.
constexpr const char *kImportanceName = "SilImp";

Pos At(const VPVertexStruct *V) { return {V->Coord[0], V->Coord[1], V->Coord[2]}; }

// The unit normal of every polygon, keyed by its directed edges.
std::map<Edge, std::array<double, 3>> EdgeNormals(const VPPolygonStruct *Pls)
{
    std::map<Edge, std::array<double, 3>> normals;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        double n[3];
        vorn::PolygonNewellNormal(pl, n);
        const double l = GMVecLength(n);
        // A polygon without area gets a zero normal instead of a division by zero. Its dot product
        // with any neighbour is then 0, which rates the shared edge 0.5.
        const std::array<double, 3> unit = l > 0 ? std::array<double, 3>{n[0] / l, n[1] / l, n[2] / l}
                                                  : std::array<double, 3>{0, 0, 0};
        const VPVertexStruct *first = pl->PVertex;
        vorn::ForEachVertex(first, [&](const VPVertexStruct *v) {
            const VPVertexStruct *next = v->Pnext != nullptr ? v->Pnext : first;
            // When two polygons run along an edge in the same direction, the later one's normal
            // replaces the earlier one's.
            normals[Edge(At(v), At(next))] = unit;
        });
    }
    return normals;
}

} // namespace

extern "C" {

void GMPlSilImportanceAttr(VPPolygonStruct *Pls)
try {
    const auto normals = EdgeNormals(Pls);
    for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *first = pl->PVertex;
        vorn::ForEachVertex(first, [&](VPVertexStruct *v) {
            const VPVertexStruct *next = v->Pnext != nullptr ? v->Pnext : first;
            auto own = normals.find(Edge(At(v), At(next)));
            auto other = normals.find(Edge(At(next), At(v)));
            // Stays 1 when no polygon runs the edge the other way.
            double importance = 1.0;
            if (other != normals.end()) {
                const double c = own->second[0] * other->second[0] +
                                 own->second[1] * other->second[1] +
                                 own->second[2] * other->second[2];
                // Rounding can push the dot product of two unit normals just past 1, where acos
                // gives NaN, hence the clamp. Coplanar neighbours rate 0, and the faces of a cube,
                // with a dot product of 0, rate 0.5.
                importance = std::acos(std::fmax(-1.0, std::fmin(1.0, c))) / M_PI;
            }
            AttrSetRealAttrib(&v->Attr, kImportanceName, importance);
        });
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VPPolygonStruct *GMPlSilImportanceRange(const VPPolygonStruct *Pls, double MinImportance,
                                        double MaxImportance)
try {
    // Holds both directions of every edge already taken, so that the neighbour's reversed copy is
    // recognised.
    std::map<Edge, bool> taken;
    VPPolygonStruct *segments = nullptr;
    double size = 0.0;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *first = pl->PVertex;
        vorn::ForEachVertex(first, [&](const VPVertexStruct *v) {
            size = std::fmax(size, GMVecLength(v->Coord));
            const VPVertexStruct *next = v->Pnext != nullptr ? v->Pnext : first;
            const double importance = AttrGetRealAttrib(v->Attr, kImportanceName);
            // A vertex whose value reads as missing is skipped; both ends of the range are
            // inclusive.
            if (importance > VORN_ATTR_MISSING_REAL_TEST || importance < MinImportance ||
                importance > MaxImportance)
                return;
            // Each edge once, whichever polygon comes first.
            if (!taken.emplace(Edge(At(next), At(v)), true).second ||
                !taken.emplace(Edge(At(v), At(next)), true).second)
                return;
            // The segment gets its own two vertices, because linking the originals would break up
            // the polygons being walked.
            VPVertexStruct *b = VPCopyVertex(next);
            VPVertexStruct *a = VPCopyVertex(v);
            a->Pnext = b, b->Pnext = nullptr;
            segments = VPAllocPolygon(0, a, segments);
        });
    }
    // The tolerance grows with the largest vertex distance from the origin, and that distance
    // counts as at least 1: a size of 500 gives 5e-8. The merge takes over the segments and may
    // free some of them.
    return GMMergePolylines(segments, 1e-10 * std::fmax(size, 1.0));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
