// Polylines through a cloud of points.
#include <cmath>
#include <array>
#include <deque>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

using Chain = std::deque<std::array<double, 3>>;

double Distance(const std::array<double, 3> &A, const std::array<double, 3> &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// Each new vertex is put in front of the ones before it, so the points are walked backwards to
// come out in chain order.
VPPolygonStruct *PolylineOf(const Chain &Points, VPPolygonStruct *Pnext)
{
    VPVertexStruct *first = nullptr;
    for (auto p = Points.rbegin(); p != Points.rend(); ++p) {
        first = VPAllocVertex2(first);
        for (int k = 0; k < 3; ++k)
            first->Coord[k] = (*p)[k];
    }
    return VPAllocPolygon(0, first, Pnext);
}

} // namespace

extern "C" {

// Greedy: each chain keeps taking the unused point nearest to its end, so the result depends on
// the order of the list. Every step searches all points, so the time grows with the square of
// their number. Without any chain the result is null.
VPPolygonStruct *GMMatchPointListIntoPolylines(const VPObjectStruct *PtObjList, double MaxTol)
try {
    if (PtObjList == nullptr || PtObjList->ObjType != VP_OBJ_LIST_OBJ) {
        VornFatalErrorPrintf("GMMatchPointListIntoPolylines: a list of points is expected\n");
        return nullptr;
    }
    std::vector<std::array<double, 3>> points;
    // The first null member ends the walk; members that are neither points nor vectors are passed
    // over.
    for (int i = 0; const VPObjectStruct *m = VPListObjectGet(PtObjList, i); ++i)
        if (m->ObjType == VP_OBJ_POINT || m->ObjType == VP_OBJ_VECTOR)
            points.push_back({m->U.Pt[0], m->U.Pt[1], m->U.Pt[2]});
    std::vector<bool> used(points.size(), false);
    // The nearest unused point within MaxTol of P, or -1.
    auto nearest = [&](const std::array<double, 3> &P) {
        int best = -1;
        double bestDistance = MaxTol;
        // A distance of exactly MaxTol still counts, and of equally near points the last one wins.
        for (size_t i = 0; i < points.size(); ++i)
            if (!used[i] && Distance(P, points[i]) <= bestDistance) {
                bestDistance = Distance(P, points[i]);
                best = static_cast<int>(i);
            }
        return best;
    };
    std::vector<Chain> chains;
    for (size_t start = 0; start < points.size(); ++start) {
        if (used[start])
            continue;
        // Marked before the search, or the point would find itself at distance 0.
        used[start] = true;
        Chain c{points[start]};
        // Grow from the end, then from the front.
        for (int next; (next = nearest(c.back())) >= 0;) {
            used[next] = true;
            c.push_back(points[next]);
        }
        // The start may lie in the middle of a line. For x = 1, 0, 2 and MaxTol 1, the chain
        // starts at 1, takes 2 at its end, and only this second pass adds 0 in front, giving 0, 1,
        // 2.
        for (int next; (next = nearest(c.front())) >= 0;) {
            used[next] = true;
            c.push_front(points[next]);
        }
        // A point with no unused neighbour in reach makes no polyline and is dropped.
        if (c.size() >= 2)
            chains.push_back(std::move(c));
    }
    VPPolygonStruct *result = nullptr;
    // PolylineOf prepends, so going backwards leaves the polylines in the order their chains were
    // started.
    for (auto c = chains.rbegin(); c != chains.rend(); ++c)
        result = PolylineOf(*c, result);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
