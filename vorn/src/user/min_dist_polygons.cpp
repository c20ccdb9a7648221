// Distance from a line to a list of polygons: a piercing of a polygon's
// interior is distance 0; otherwise the line comes nearest to some edge (a
// line that misses a planar polygon is nearest to it on its boundary).
#include <cmath>

#include "common/poly_walk.h"
#include "user.h"
#include "user/line_geometry.h"
#include "common/exception_guard.h"

namespace {

using namespace vorn::user;

// Outcome of Pierce for one polygon. LineT and Point describe the crossing with the polygon's
// plane and count as a hit only when Found is set, since that crossing may lie outside the
// polygon.
struct PolygonHit {
    bool Found = false;
    double LineT = 0.0;
    double Point[3] = {0.0, 0.0, 0.0};
};

// Even-odd test of X against the polygon projected along its dominant normal
// axis, so that the projection keeps the polygon's shape.
bool InsidePolygon(const VPPolygonStruct *Pl, const double Normal[3], const double X[3])
{
    // Dropping the largest normal component avoids a projection that collapses to a line. For the
    // normal (0.1, -0.9, 0.3) drop is 1, so the test runs in the coordinates ax = 2 and ay = 0.
    int drop = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (std::fabs(Normal[axis]) > std::fabs(Normal[drop]))
            drop = axis;
    const int ax = (drop + 1) % 3, ay = (drop + 2) % 3;
    bool inside = false;
    VPVertexStruct *first = Pl->PVertex;
    vorn::ForEachVertex(first, [&](VPVertexStruct *V) {
        const VPVertexStruct *next = vorn::NextVertexInPolygon(V, first);
        const double *a = V->Coord, *b = next->Coord;
        // The one-sided comparison counts a vertex level with X as lying below, so two edges
        // meeting there are not both counted for one crossing. It also skips edges with equal ay
        // coordinates, which keeps the divisor below nonzero.
        if ((a[ay] > X[ay]) != (b[ay] > X[ay])) {
            const double crossX = a[ax] + (X[ay] - a[ay]) / (b[ay] - a[ay]) * (b[ax] - a[ax]);
            if (X[ax] < crossX)
                inside = !inside;
        }
    });
    return inside;
}

PolygonHit Pierce(const VPPolygonStruct *Pl, const double P[3], const double D[3])
{
    PolygonHit hit;
    double normal[3];
    // The normal is not scaled to unit length here, so the parallel test multiplies its tolerance
    // by both lengths and does not depend on the size of the polygon or of D.
    vorn::PolygonNewellNormal(Pl, normal);
    const double normalLength = std::sqrt(Dot(normal, normal));
    const double dirLength = std::sqrt(Dot(D, D));
    const double along = Dot(normal, D);
    // Degenerate polygons and lines in the polygon's plane pierce nothing.
    if (normalLength == 0.0 || std::fabs(along) <= 1e-12 * normalLength * dirLength)
        return hit;
    // The vertex average stands for the plane's position, so a slightly bent polygon is not judged
    // by one vertex alone. The caller skips polygons without vertices, hence count is at least 1.
    double centroid[3] = {0.0, 0.0, 0.0};
    int count = 0;
    vorn::ForEachVertex(Pl->PVertex, [&](const VPVertexStruct *V) {
        for (int i = 0; i < 3; ++i)
            centroid[i] += V->Coord[i];
        ++count;
    });
    for (double &c : centroid)
        c /= count;
    double toPlane[3];
    Sub(toPlane, centroid, P);
    // Solves normal . (P + t D - centroid) = 0. For a polygon in the plane z = 5, P at the origin
    // and D = (0, 0, 2), t is 2.5; the length of the normal cancels out.
    hit.LineT = Dot(normal, toPlane) / along;
    for (int i = 0; i < 3; ++i)
        hit.Point[i] = P[i] + hit.LineT * D[i];
    hit.Found = InsidePolygon(Pl, normal, hit.Point);
    return hit;
}

// Runs over the closing edge too, since NextVertexInPolygon is given the first vertex to return
// to. Equal distances keep the earlier edge.
Approach NearestEdge(const VPPolygonStruct *Pl, const double P[3], const double D[3])
{
    Approach best;
    VPVertexStruct *first = Pl->PVertex;
    vorn::ForEachVertex(first, [&](VPVertexStruct *V) {
        const VPVertexStruct *next = vorn::NextVertexInPolygon(V, first);
        const Approach a = SegmentApproach(P, D, V->Coord, next->Coord);
        if (a.Dist < best.Dist)
            best = a;
    });
    return best;
}

} // namespace

extern "C" {

double UserMinDistLinePolygonList(const VornPointType LinePt, const VornVecType LineDir,
                                  VPPolygonStruct *Pls, VPPolygonStruct **HitPl,
                                  VornPointType HitPt, double *HitParam)
try {
    if (LinePt == nullptr || LineDir == nullptr) {
        VornFatalError("UserMinDistLinePolygonList: missing line\n");
        return VORN_INFINITY;
    }
    VPPolygonStruct *hitPolygon = nullptr;
    Approach best;
    bool pierced = false;
    for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        if (pl->PVertex == nullptr)
            continue;
        const PolygonHit hit = Pierce(pl, LinePt, LineDir);
        if (hit.Found) {
            // The first piercing replaces whatever edge result was held, whatever its LineT. After
            // that the largest LineT wins, not the one closest to LinePt: piercings at 1, 4 and 2
            // report 4.
            if (!pierced || hit.LineT > best.LineT) {
                pierced = true;
                hitPolygon = pl;
                best.Dist = 0.0;
                best.LineT = hit.LineT;
                for (int i = 0; i < 3; ++i)
                    best.Point[i] = hit.Point[i];
            }
            continue;
        }
        // No edge can improve on distance 0, but the loop goes on because a later polygon may be
        // pierced at a larger LineT.
        if (pierced)
            continue;
        const Approach a = NearestEdge(pl, LinePt, LineDir);
        if (a.Dist < best.Dist) {
            best = a;
            hitPolygon = pl;
        }
    }
    if (HitPl != nullptr)
        *HitPl = hitPolygon;
    if (HitPt != nullptr)
        for (int i = 0; i < 3; ++i)
            HitPt[i] = best.Point[i];
    if (HitParam != nullptr)
        *HitParam = best.LineT;
    return best.Dist;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
