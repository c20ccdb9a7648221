// Vertex normals blended from the polygons that meet at a vertex
// (GMBlendNormalsToVertices). Vertices are matched by position, not by
// identity, since polygon lists keep their own copies of shared corners.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
// Positions closer than this share a vertex, relative to the list's size.
constexpr double kRelSamePoint = 1e-9;

// One vertex as used by one polygon; Polygon indexes the normals array, in list order.
struct Corner {
    VPVertexStruct *Vertex;
    int Polygon;
};

// Unit normal of a polygon: its plane when it has one, else its vertices'.
void PolygonUnitNormal(const VPPolygonStruct *Pl, double Normal[3])
{
    // A nonzero plane counts even without the tag.
    const bool hasPlane = (Pl->Tags & VP_POLY_PLANE_TAG) != 0 || GMVecLength(Pl->Plane) > 0.0;
    if (hasPlane) {
        for (int k = 0; k < 3; k++)
            Normal[k] = Pl->Plane[k];
    } else {
        vorn::PolygonNewellNormal(Pl, Normal);
    }
    // A polygon without a usable direction gets a zero normal instead of a division by zero.
    const double length = GMVecLength(Normal);
    for (int k = 0; k < 3; k++)
        Normal[k] = length > 0.0 ? Normal[k] / length : 0.0;
}

// Union-find lookup that shortens the path as it climbs, which keeps later lookups fast.
int FindRoot(std::vector<int> &Parent, int I)
{
    while (Parent[I] != I)
        I = Parent[I] = Parent[Parent[I]];
    return I;
}

} // namespace

extern "C" {

// Collects all corners, groups those at one position, then gives each corner the normalised sum of
// the polygon normals there that lie within MaxAngle degrees of its own polygon's normal.
void GMBlendNormalsToVertices(VPPolygonStruct *PlList, double MaxAngle)
try {
    std::vector<std::array<double, 3>> normals;
    std::vector<Corner> corners;
    double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (VPPolygonStruct *pl = PlList; pl != nullptr; pl = pl->Pnext) {
        const int index = static_cast<int>(normals.size());
        normals.emplace_back();
        PolygonUnitNormal(pl, normals.back().data());
        vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *v) {
            corners.push_back({v, index});
            for (int k = 0; k < 3; k++) {
                lo[k] = std::fmin(lo[k], v->Coord[k]);
                hi[k] = std::fmax(hi[k], v->Coord[k]);
            }
        });
    }
    if (corners.empty())
        return;
    // Scales with the longest side of the box: a list 100 units long matches within 1e-7.
    const double tol = kRelSamePoint * std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});

    // Corners at one position: sweep along x, join the close ones.
    const int n = static_cast<int>(corners.size());
    std::vector<int> order(n), parent(n);
    std::iota(order.begin(), order.end(), 0);
    std::iota(parent.begin(), parent.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return corners[a].Vertex->Coord[0] < corners[b].Vertex->Coord[0];
    });
    for (int i = 0; i < n; i++) {
        const double *p = corners[order[i]].Vertex->Coord;
        for (int j = i + 1; j < n; j++) {
            const double *q = corners[order[j]].Vertex->Coord;
            // The order is by x, so no later corner can be close either.
            if (q[0] - p[0] > tol)
                break;
            // Joining is transitive: corners linked by a chain of close ones share a group even if
            // the two ends are farther apart than tol.
            if (std::fabs(q[1] - p[1]) <= tol && std::fabs(q[2] - p[2]) <= tol)
                parent[FindRoot(parent, order[i])] = FindRoot(parent, order[j]);
        }
    }
    std::vector<std::vector<int>> groups(n);
    for (int i = 0; i < n; i++)
        groups[FindRoot(parent, i)].push_back(i);

    // The small slack keeps normals at exactly the limit, or equal ones when MaxAngle is 0, from
    // dropping out through rounding.
    const double cosLimit = std::cos(std::fmin(MaxAngle, 180.0) * kPi / 180.0) - 1e-12;
    std::vector<int> polygons;
    for (const std::vector<int> &group : groups) {
        polygons.clear();
        for (int c : group)
            polygons.push_back(corners[c].Polygon);
        // A polygon that touches the position more than once must count only once in the sum.
        std::sort(polygons.begin(), polygons.end());
        polygons.erase(std::unique(polygons.begin(), polygons.end()), polygons.end());
        // The sum is made per corner, so corners at one position may differ. At a cube corner the
        // normals have dot product 0: a MaxAngle of 30 (cosine 0.866) keeps the faces flat, while
        // 100 (cosine -0.174) blends all three to 0.577 on each axis.
        for (int c : group) {
            const double *own = normals[corners[c].Polygon].data();
            double sum[3] = {0.0, 0.0, 0.0};
            for (int q : polygons) {
                const double *other = normals[q].data();
                if (GMVecDotProd(own, other) >= cosLimit)
                    for (int k = 0; k < 3; k++)
                        sum[k] += other[k];
            }
            const double length = GMVecLength(sum);
            VPVertexStruct *v = corners[c].Vertex;
            // Opposite normals can cancel out; the corner then keeps its polygon's normal.
            for (int k = 0; k < 3; k++)
                v->Normal[k] = length > 0.0 ? sum[k] / length : own[k];
            v->Tags |= VP_VRTX_NORMAL_TAG;
        }
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
