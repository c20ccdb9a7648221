// Laplacian (and Taubin) smoothing of polygonal meshes over their distinct
// positions.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "geom_poly_smooth.h"
#include "common/exception_guard.h"

namespace vorn_poly_smooth {

using P3 = std::array<double, 3>;

// Projects P on the line through A and B and clamps the parameter to 0..1, so beyond an end the
// distance is to that end. When A equals B, len2 is zero and t stays 0, which gives the plain
// distance to the point; OnPolylines relies on this for one-vertex polylines.
double DistToSegment(const P3 &P, const double *A, const double *B)
{
    double ab[3], ap[3], len2 = 0, t = 0;
    for (int c = 0; c < 3; ++c) {
        ab[c] = B[c] - A[c], ap[c] = P[c] - A[c];
        len2 += ab[c] * ab[c], t += ab[c] * ap[c];
    }
    t = len2 > 0 ? std::clamp(t / len2, 0.0, 1.0) : 0;
    double d2 = 0;
    for (int c = 0; c < 3; ++c)
        d2 += (ap[c] - t * ab[c]) * (ap[c] - t * ab[c]);
    return std::sqrt(d2);
}

// The 1e-9 tolerance is absolute and does not scale with the mesh.
bool OnPolylines(const P3 &P, const VPPolygonStruct *Pls)
{
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        if (v != nullptr && v->Pnext == nullptr && DistToSegment(P, v->Coord, v->Coord) < 1e-9)
            return true;
        for (; v != nullptr && v->Pnext != nullptr && v->Pnext != pl->PVertex; v = v->Pnext)
            if (DistToSegment(P, v->Coord, v->Pnext->Coord) < 1e-9)
                return true;
    }
    return false;
}

} // namespace vorn_poly_smooth

extern "C" {

// Welds vertices by equal coordinates, smooths the welded positions in memory and writes them back
// at the end, so the object is modified in place but its topology is not.
VornBType GMPolyMeshSmoothing(VPObjectStruct *PolyObj, const VPPolygonStruct *Fixed, int Iterations,
                              double Lambda, int Taubin, double Mu, int MoveBoundary)
try {
    using namespace vorn_poly_smooth;
    // The Lambda test is written as a negated range so that NaN is rejected too. Mu may have
    // either sign.
    if (PolyObj == nullptr || !VP_IS_POLY_OBJ(PolyObj) || !VP_IS_POLYGON_OBJ(PolyObj) ||
        Iterations < 0 || Iterations > 10000 || !(Lambda > 0 && Lambda <= 1) || !std::isfinite(Mu)) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return FALSE;
    }
    std::map<P3, int> index;
    std::vector<P3> pts;
    std::vector<std::vector<VPVertexStruct *>> users;
    // Counts how often each edge occurs, keyed by (smaller, larger) index so that both directions
    // of travel reach the same entry.
    std::map<std::pair<int, int>, int> edges;
    for (VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        std::vector<int> poly;
        vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *v) {
            const P3 p = {v->Coord[0], v->Coord[1], v->Coord[2]};
            auto [it, added] = index.try_emplace(p, static_cast<int>(pts.size()));
            if (added) {
                pts.push_back(p);
                users.emplace_back();
            }
            users[static_cast<size_t>(it->second)].push_back(v);
            poly.push_back(it->second);
        });
        for (size_t i = 0; i < poly.size(); ++i) {
            const int a = poly[i], b = poly[(i + 1) % poly.size()];
            if (a != b)
                edges[{std::min(a, b), std::max(a, b)}]++;
        }
    }
    const size_t n = pts.size();
    std::vector<std::set<int>> adj(n);
    std::vector<bool> fixed(n, false);
    for (const auto &[e, count] : edges) {
        adj[static_cast<size_t>(e.first)].insert(e.second);
        adj[static_cast<size_t>(e.second)].insert(e.first);
        // An edge counted once borders a single polygon, so both its ends are held unless the
        // boundary may move.
        if (count == 1 && !MoveBoundary)
            fixed[static_cast<size_t>(e.first)] = fixed[static_cast<size_t>(e.second)] = true;
    }
    // Tested on the original positions, before any step moves them.
    for (size_t i = 0; i < n; ++i)
        if (Fixed != nullptr && OnPolylines(pts[i], Fixed))
            fixed[i] = true;
    // Moves each free position by Factor towards the mean of its neighbours. All reads come from
    // pts and all writes go to next, so the result does not depend on the order of the positions.
    // On one axis, a position at 0 whose neighbours average 1 goes to 0.5 with Factor 0.5.
    auto step = [&](double Factor) {
        std::vector<P3> next(pts);
        for (size_t i = 0; i < n; ++i) {
            if (fixed[i] || adj[i].empty())
                continue;
            P3 mean = {0, 0, 0};
            for (int j : adj[i])
                for (int c = 0; c < 3; ++c)
                    mean[c] += pts[static_cast<size_t>(j)][c];
            for (int c = 0; c < 3; ++c)
                next[i][c] += Factor * (mean[c] / static_cast<double>(adj[i].size()) - pts[i][c]);
        }
        pts.swap(next);
    };
    for (int it = 0; it < Iterations; ++it) {
        step(Lambda);
        // A negative Mu pushes positions away from their neighbours' mean, which counters the
        // shrinking of the Lambda step.
        if (Taubin)
            step(Mu);
    }
    // Every vertex at a position receives the same coordinates, so polygons that met there still
    // meet.
    for (size_t i = 0; i < n; ++i)
        for (VPVertexStruct *v : users[i])
            for (int c = 0; c < 3; ++c)
                v->Coord[c] = pts[i][c];
    // The stored planes and the bounding box describe the old coordinates, so they are renewed and
    // invalidated.
    for (VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext)
        GMUpdatePolygonPlane(pl);
    PolyObj->BBoxValid = FALSE;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
