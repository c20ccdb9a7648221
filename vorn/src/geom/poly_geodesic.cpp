// Approximate geodesic distances over a polygon mesh: shortest walks along
// its edges (Dijkstra), seeded at the start polygon's corners.
#include <cmath>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "attr.h"
#include "common/exception_guard.h"
#include "common/poly_walk.h"
#include "geom/poly_mesh_graph.h"
#include "geom_geodesic.h"

namespace
{

using vorn::geom::Vec3;

// Spreads walk lengths outward from the corners of one polygon over the vertex graph of the mesh,
// and leaves the result as an attribute on every vertex. The start is the given polygon, which
// must belong to the list, or else the polygon nearest to the point, found with the
// point-to-triangle helpers. The search itself works on graph indices, and a last pass over the
// polygons looks up each vertex's index again to store its value. The public entry runs all this
// inside the exception guard.
double Dist(const double A[3], const double B[3])
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// The distance from P to the triangle A B C (to its nearest edge or corner
// when P's foot on the plane lies outside; to the longest edge when the
// triangle has no area).
double DistPointTriangle(const double P[3], const double A[3], const double B[3],
                         const double C[3])
{
    // Projects P on the line through S and E and clamps t to 0..1, so that the nearest point stays
    // on the segment. For S (0,0,0), E (2,0,0) and P (3,4,0), t is 6/4, clamped to 1, and the
    // distance is taken to E. A segment of no length gets t = 0 and measures to S.
    auto segment = [P](const double *S, const double *E) {
        double d[3], w[3];
        for (int k = 0; k < 3; k++) {
            d[k] = E[k] - S[k];
            w[k] = P[k] - S[k];
        }
        const double dd = GMVecDotProd(d, d);
        double t = dd > 0 ? GMVecDotProd(w, d) / dd : 0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        double q[3];
        for (int k = 0; k < 3; k++)
            q[k] = S[k] + t * d[k];
        return Dist(P, q);
    };
    double ab[3], ac[3], ap[3], n[3];
    for (int k = 0; k < 3; k++) {
        ab[k] = B[k] - A[k];
        ac[k] = C[k] - A[k];
        ap[k] = P[k] - A[k];
    }
    GMVecCrossProd(n, ab, ac);
    const double nn = GMVecDotProd(n, n);
    // nn is the squared length of the normal; it is zero when the corners are collinear, and the
    // divisions below would then fail.
    if (nn > 0) {
        // Barycentric coordinates of P's foot on the plane.
        double c1[3], c2[3];
        GMVecCrossProd(c1, ap, ac);
        GMVecCrossProd(c2, ab, ap);
        // v is the weight of B and w that of C. The part of ap along the normal adds nothing to
        // either, since its cross products are perpendicular to n.
        const double v = GMVecDotProd(c1, n) / nn, w = GMVecDotProd(c2, n) / nn;
        if (v >= 0 && w >= 0 && v + w <= 1)
            return std::fabs(GMVecDotProd(ap, n)) / std::sqrt(nn);
    }
    return std::fmin(segment(A, B), std::fmin(segment(B, C), segment(C, A)));
}

// Cuts the polygon into a fan from its first corner and keeps the smallest distance: five corners
// give the triangles 0 1 2, 0 2 3 and 0 3 4.
double DistPointPolygon(const double P[3], const VPPolygonStruct *Pl)
{
    std::vector<const double *> corners;
    vorn::ForEachVertex(static_cast<const VPVertexStruct *>(Pl->PVertex),
                        [&](const VPVertexStruct *v) { corners.push_back(v->Coord); });
    // Infinity loses the strict comparison in the nearest-polygon scan, so a polygon without
    // vertices is not picked as the start.
    if (corners.empty())
        return VORN_INFINITY;
    if (corners.size() < 3)
        return Dist(P, corners[0]);
    double best = VORN_INFINITY;
    for (size_t i = 1; i + 1 < corners.size(); i++)
        best = std::fmin(best, DistPointTriangle(P, corners[0], corners[i], corners[i + 1]));
    return best;
}

// Returns how many vertex records got a finite distance, or -1 on bad input. A corner that several
// polygons hold as separate records counts once for each.
int ApproxGeodesicDist(VPPolygonStruct *Pls, const VPPolygonStruct *StartPl,
                       const VornPointType Pt, double MaxDist)
{
    if (Pls == nullptr || Pt == nullptr) {
        VornWarningMsg("GMApproxGeodesicDist: no polygons or no point.\n");
        return -1;
    }
    if (StartPl == nullptr) {
        double best = VORN_INFINITY;
        for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
            if (const double d = DistPointPolygon(Pt, pl); d < best) {
                best = d;
                StartPl = pl;
            }
    } else {
        // The graph is built from this list, so the start polygon has to be in it for its corners
        // to have indices.
        const VPPolygonStruct *pl = Pls;
        while (pl != nullptr && pl != StartPl)
            pl = pl->Pnext;
        if (pl == nullptr) {
            VornWarningMsg("GMApproxGeodesicDist: the start polygon is not in the list.\n");
            return -1;
        }
    }
    // Reached with no start when no polygon in the list has a vertex, and also when the given
    // polygon is empty.
    if (StartPl == nullptr || StartPl->PVertex == nullptr) {
        VornWarningMsg("GMApproxGeodesicDist: no polygon to start from.\n");
        return -1;
    }

    const vorn::geom::PolyMeshGraph graph(Pls, false);
    // Zero means no limit, and the sign is ignored: 5 and -5 both stop the walk at 5.
    const double limit = MaxDist != 0 ? std::fabs(MaxDist) : VORN_INFINITY;
    std::vector<double> dist(static_cast<size_t>(graph.Size()), VORN_INFINITY);
    using Entry = std::pair<double, int>;
    // std::greater turns the queue into a min-heap: the pair with the smallest distance comes out
    // first, with ties going to the lower index.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    vorn::ForEachVertex(static_cast<const VPVertexStruct *>(StartPl->PVertex),
                        [&](const VPVertexStruct *v) {
                            const int i = graph.IndexOf(v);
                            const double d = Dist(Pt, v->Coord);
                            // Corners that share an index keep the smaller distance, and a corner
                            // beyond the limit starts no walk.
                            if (i >= 0 && d < dist[i] && d <= limit) {
                                dist[i] = d;
                                open.push({d, i});
                            }
                        });
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        // The queue cannot lower an entry in place, so a shorter walk is pushed as a second one. A
        // vertex pushed at 5 and then at 3 is handled at 3; the entry with 5 is dropped here.
        if (d > dist[i])
            continue; // a stale entry
        for (int j : graph.Neighbourhood(i, 1)) {
            const Vec3 &a = graph.Point(i), &b = graph.Point(j);
            const double next = d + Dist(a.data(), b.data());
            // The strict comparison stops edges of no length from queueing vertices forever, and
            // the limit keeps the search from spreading past it.
            if (next < dist[j] && next <= limit) {
                dist[j] = next;
                open.push({next, j});
            }
        }
    }

    int reached = 0;
    for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *v) {
            const int i = graph.IndexOf(v);
            const double d = i >= 0 ? dist[i] : VORN_INFINITY;
            // Vertices that were not reached are written too, with infinity, so no value from an
            // earlier run stays behind.
            AttrIDSetRealAttrib(&v->Attr, GM_GEODESIC_DIST_ATTR, d);
            if (d < VORN_INFINITY)
                reached++;
        });
    return reached;
}

} // namespace

int GMApproxGeodesicDist(VPPolygonStruct *Pls, const VPPolygonStruct *StartPl,
                         const VornPointType Pt, double MaxDist)
{
    return vorn::GuardedEntry("GMApproxGeodesicDist", -1,
                              [&] { return ApproxGeodesicDist(Pls, StartPl, Pt, MaxDist); });
}
