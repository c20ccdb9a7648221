// Distance from a point to polylines (open or closed) or to point lists.
#include <cmath>

#include "common/exception_guard.h"
#include "common/poly_walk.h"
#include "user_min_dist_pt.h"

namespace {

// The point of segment AB nearest to P.
void NearestOnSegment(const double P[3], const double A[3], const double B[3], double Out[3])
{
    double ab[3], ap[3];
    for (int i = 0; i < 3; ++i) {
        ab[i] = B[i] - A[i];
        ap[i] = P[i] - A[i];
    }
    const double len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
    // A zero-length segment gives t = 0, so the result is A and nothing is divided by zero.
    // Clamping t keeps the answer on the segment: with A = (0,0,0), B = (4,0,0) and P = (6,3,0), t
    // = 24 / 16 = 1.5 becomes 1 and Out is B.
    double t = len2 > 0.0 ? (ap[0] * ab[0] + ap[1] * ab[1] + ap[2] * ab[2]) / len2 : 0.0;
    t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
    for (int i = 0; i < 3; ++i)
        Out[i] = A[i] + t * ab[i];
}

double Dist(const double A[3], const double B[3])
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

} // namespace

extern "C" {

double UserMinDistPointPolylineList(const VornPointType Pt, VPPolygonStruct *Pls,
                                    VPPolygonStruct **HitPl, VornPointType HitPt, int PolyType)
try {
    // Cleared before the test of Pt, so the early return also leaves a null hit behind.
    if (HitPl != nullptr)
        *HitPl = nullptr;
    if (Pt == nullptr)
        return VORN_INFINITY;
    double best = VORN_INFINITY, bestPt[3] = {0.0, 0.0, 0.0};
    VPPolygonStruct *bestPl = nullptr;
    for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *first = pl->PVertex;
        if (first == nullptr)
            continue;
        // One vertex, whether it ends in null or links to itself, has no segment and is measured
        // as a point.
        const bool single = first->Pnext == nullptr || first->Pnext == first;
        vorn::ForEachVertex(first, [&](VPVertexStruct *V) {
            double near[3];
            if (PolyType == USER_MIN_DIST_POINT_LIST || single) {
                for (int i = 0; i < 3; ++i)
                    near[i] = V->Coord[i];
            } else {
                // Vertex lists may end in null or run back to the first vertex; both forms mark
                // the last vertex. It starts a segment only in a closed polyline, the one back to
                // the first vertex.
                const bool last = V->Pnext == nullptr || V->Pnext == first;
                if (last && PolyType != USER_MIN_DIST_CLOSED_POLYLINES)
                    return;
                NearestOnSegment(Pt, V->Coord, last ? first->Coord : V->Pnext->Coord, near);
            }
            const double d = Dist(Pt, near);
            // Strict, so among equal distances the earliest one met is kept.
            if (d < best) {
                best = d;
                bestPl = pl;
                for (int i = 0; i < 3; ++i)
                    bestPt[i] = near[i];
            }
        });
    }
    if (HitPl != nullptr)
        *HitPl = bestPl;
    // With nothing measured HitPt keeps the caller's values, and the return value is
    // VORN_INFINITY.
    if (HitPt != nullptr && bestPl != nullptr)
        for (int i = 0; i < 3; ++i)
            HitPt[i] = bestPt[i];
    return best;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
