// Welding, edges, level sets and chaining for the polygon-derived drawers.
#include "vg/poly_edges.h"

#include <algorithm>
#include <cmath>

#include "common/poly_walk.h"

namespace vorn::vg {

// Turns polygon geometry into integer ids and back into polylines. WeldMap gives nearly equal
// positions one id, and the edge and crossing code then compares ids and not coordinates. EdgeMap
// groups the polygon edges by their pair of ids, LevelSetBuilder finds where a field changes sign
// along them, and SegmentChainer joins id pairs into polylines, for which it needs the map that
// issued the ids. The normal and direction helpers give unit vectors, or zero when there is no
// length.
long long WeldMap::CellKey(long long X, long long Y, long long Z) const
{
    return (X * 73856093LL) ^ (Y * 19349663LL) ^ (Z * 83492791LL);
}

// Returns the id of a stored position within Eps in each coordinate, else stores P under a new id.
// Points are compared with the stored position only, so the order of calls matters: with Eps 1,
// points at 0, 0.8 and 1.6 get ids 0, 0 and 1.
int WeldMap::Id(const double P[3])
{
    long long c[3];
    for (int k = 0; k < 3; ++k)
        c[k] = static_cast<long long>(std::clamp(std::floor(P[k] / Eps), -1e18, 1e18));
    const auto findIn = [&](long long X, long long Y, long long Z) {
        // Different cells can share a key; the position test below turns their points away.
        auto it = Cells.find(CellKey(X, Y, Z));
        if (it != Cells.end())
            for (int id : it->second) {
                const double *q = Position(id);
                if (std::fabs(q[0] - P[0]) <= Eps && std::fabs(q[1] - P[1]) <= Eps &&
                    std::fabs(q[2] - P[2]) <= Eps)
                    return id;
            }
        return -1;
    };
    // Shared vertices are mostly bit-identical: their own cell answers first.
    int found = findIn(c[0], c[1], c[2]);
    // A match can lie across a cell border: with Eps 1, 0.9 and 1.1 are in cells 0 and 1. Cells
    // are Eps wide, so the direct neighbours are enough.
    for (long long dx = -1; dx <= 1 && found < 0; ++dx)
        for (long long dy = -1; dy <= 1 && found < 0; ++dy)
            for (long long dz = -1; dz <= 1 && found < 0; ++dz)
                if (dx != 0 || dy != 0 || dz != 0)
                    found = findIn(c[0] + dx, c[1] + dy, c[2] + dz);
    if (found >= 0)
        return found;
    const int id = static_cast<int>(Pts.size() / 3);
    Pts.insert(Pts.end(), P, P + 3);
    Cells[CellKey(c[0], c[1], c[2])].push_back(id);
    return id;
}

double WeldEps(const VPPolygonStruct *Pls)
{
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        ForEachVertex(pl->PVertex, [&](const VPVertexStruct *v) {
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v->Coord[k]);
                hi[k] = std::max(hi[k], v->Coord[k]);
            }
        });
    double size = 0.0;
    for (int k = 0; k < 3; ++k)
        size = std::max(size, hi[k] - lo[k]);
    // A box 100 wide welds at 1e-7. A single point, or no vertices at all, has no positive size
    // and gets a fixed value, so WeldMap::Id never divides by zero.
    return size > 0.0 ? 1e-9 * size : 1e-12;
}

void EdgeMap::Build(const VPPolygonStruct *Pls, WeldMap &Weld)
{
    struct Keyed {
        std::pair<int, int> Ends;
        EdgeUse Use;
    };
    std::vector<Keyed> all;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *first = pl->PVertex;
        if (first == nullptr || first->Pnext == nullptr || first->Pnext == first)
            continue;
        ForEachVertex(first, [&](const VPVertexStruct *v) {
            // In a null-ended chain the last vertex has no successor, so the first one closes the
            // polygon, as it does in a ring.
            const VPVertexStruct *w = v->Pnext != nullptr ? v->Pnext : first;
            const int a = Weld.Id(v->Coord), b = Weld.Id(w->Coord);
            // Edges that weld to a point are dropped. The smaller id comes first, so 3 to 7 and 7
            // to 3 fall in one group, while the use keeps the polygon's own direction.
            if (a != b)
                all.push_back({{std::min(a, b), std::max(a, b)}, {pl, v, w}});
        });
    }
    // Equal ends become neighbours, and the stable sort leaves the uses of an edge in polygon
    // order.
    std::stable_sort(all.begin(), all.end(),
                     [](const Keyed &A, const Keyed &B) { return A.Ends < B.Ends; });
    GroupList.clear();
    UseList.clear();
    UseList.reserve(all.size());
    for (const Keyed &k : all) {
        // A group stores where its uses start and how many follow: ends (1,2), (1,2), (2,5) give
        // starts 0 and 2 with counts 2 and 1.
        if (GroupList.empty() || GroupList.back().Ends != k.Ends)
            GroupList.push_back({k.Ends, UseList.size(), 0});
        UseList.push_back(k.Use);
        ++GroupList.back().Count;
    }
}

void SegmentChainer::Add(int A, int B)
{
    if (A != B)
        Segs.emplace_back(A, B);
}

// Returns a list the caller must free, or null when there are no segments.
VPPolygonStruct *SegmentChainer::Chain(const WeldMap &Weld) const
{
    std::unordered_map<int, std::vector<size_t>> at;
    for (size_t s = 0; s < Segs.size(); ++s) {
        at[Segs[s].first].push_back(s);
        at[Segs[s].second].push_back(s);
    }
    std::vector<bool> used(Segs.size(), false);
    VPPolygonStruct *head = nullptr, *tail = nullptr;
    const auto walk = [&](size_t Start, int From) {
        std::vector<int> ids{From};
        size_t seg = Start;
        int cur = From;
        while (true) {
            used[seg] = true;
            // Steps to the segment's other end.
            cur = Segs[seg].first == cur ? Segs[seg].second : Segs[seg].first;
            ids.push_back(cur);
            // Every end of a segment is already a key, so this lookup inserts nothing while the
            // loop further down iterates over the map.
            const std::vector<size_t> &around = at[cur];
            if (around.size() != 2)
                break; // an end or a branching point
            const size_t next = around[0] == seg ? around[1] : around[0];
            // Reached when a cycle comes back to its first segment.
            if (used[next])
                break;
            seg = next;
        }
        VPVertexStruct *vh = nullptr, *vt = nullptr;
        for (int id : ids) {
            VPVertexStruct *v = VPAllocVertex2(nullptr);
            if (v == nullptr)
                break;
            std::copy(Weld.Position(id), Weld.Position(id) + 3, v->Coord);
            if (vt == nullptr)
                vh = v;
            else
                vt->Pnext = v;
            vt = v;
        }
        VPPolygonStruct *pl = vh != nullptr ? VPAllocPolygon(0, vh, nullptr) : nullptr;
        if (pl == nullptr) {
            VPFreeVertexList(vh);
            return;
        }
        if (tail == nullptr)
            head = pl;
        else
            tail->Pnext = pl;
        tail = pl;
    };
    // Open chains start at their ends (and branchings); what is left are cycles.
    for (const auto &entry : at)
        if (entry.second.size() != 2)
            for (size_t s : entry.second)
                if (!used[s])
                    walk(s, entry.first);
    // Each id left here has exactly two segments, so the walk returns to its start and repeats
    // that id: a triangle 1, 2, 3 gives 1, 2, 3, 1.
    for (size_t s = 0; s < Segs.size(); ++s)
        if (!used[s])
            walk(s, Segs[s].first);
    return head;
}

int LevelSetBuilder::CrossingId(const VPVertexStruct *A, double FA, const VPVertexStruct *B,
                                double FB)
{
    // In the order of the welded ids, so that both polygons of the edge
    // compute the same point.
    if (Vertices.Id(A->Coord) > Vertices.Id(B->Coord)) {
        std::swap(A, B);
        std::swap(FA, FB);
    }
    // The caller passes values on opposite sides of zero, so the difference is not zero: 1 and -3
    // give t = 0.25.
    const double t = FA / (FA - FB);
    double p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = A->Coord[k] + t * (B->Coord[k] - A->Coord[k]);
    // Crossings are welded in a map of their own, so these ids are not vertex ids.
    return Points.Id(p);
}

void LevelSetBuilder::AddPolygon(const VPPolygonStruct *Pl, const FieldFunc &Field)
{
    std::vector<const VPVertexStruct *> verts;
    ForEachVertex(Pl->PVertex, [&](const VPVertexStruct *v) { verts.push_back(v); });
    const size_t n = verts.size();
    if (n < 3)
        return;
    std::vector<double> f(n);
    for (size_t k = 0; k < n; ++k)
        f[k] = Field(verts[k], Pl);
    std::vector<int> crossings;
    for (size_t k = 0; k < n; ++k) {
        const double fa = f[k], fb = f[(k + 1) % n];
        // Zero counts as positive, so a level through a vertex is not met twice: values 1, 0, -1
        // cross on the second and third edges only.
        if ((fa >= 0.0) != (fb >= 0.0))
            crossings.push_back(CrossingId(verts[k], fa, verts[(k + 1) % n], fb));
    }
    // Signs around a closed polygon change an even number of times, so every crossing has a
    // partner; four crossings make two segments, paired in ring order.
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
        Chainer.Add(crossings[k], crossings[k + 1]);
}

void PolygonNormal(const VPPolygonStruct *Pl, double N[3])
{
    // Plane is read only when tagged, since a polygon without area never had it set by
    // FinishPolygon.
    if (Pl->Tags & VP_POLY_PLANE_TAG) {
        std::copy(Pl->Plane, Pl->Plane + 3, N);
    }
    else {
        PolygonNewellNormal(Pl, N);
    }
    const double len = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    for (int k = 0; k < 3; ++k)
        N[k] = len > 0.0 ? N[k] / len : 0.0;
}

void VertexNormal(const VPVertexStruct *V, const VPPolygonStruct *Pl, double N[3])
{
    if (!(V->Tags & VP_VRTX_NORMAL_TAG)) {
        PolygonNormal(Pl, N);
        return;
    }
    const double len = std::sqrt(V->Normal[0] * V->Normal[0] + V->Normal[1] * V->Normal[1] +
                                 V->Normal[2] * V->Normal[2]);
    for (int k = 0; k < 3; ++k)
        N[k] = len > 0.0 ? V->Normal[k] / len : 0.0;
}

void ObjectSpaceDir(const double ViewMat[4][4], const double ViewDir[3], double Dir[3])
{
    // Normals go to view space by the inverse transpose of the linear part A,
    // so n' . d = n . (d A^-1): the object direction is d times A^-1.
    const double(*a)[4] = ViewMat;
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // A singular matrix has no inverse, so the view direction is used as it is.
    if (std::fabs(det) < 1e-300) {
        std::copy(ViewDir, ViewDir + 3, Dir);
    }
    else {
        double inv[3][3];
        inv[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
        inv[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
        inv[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
        inv[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det;
        inv[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
        inv[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
        inv[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
        inv[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
        inv[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
        // Row vector times inverse: a matrix that doubles x turns (1, 1, 0) into (0.5, 1, 0),
        // which is then scaled to unit length.
        for (int j = 0; j < 3; ++j)
            Dir[j] = ViewDir[0] * inv[0][j] + ViewDir[1] * inv[1][j] + ViewDir[2] * inv[2][j];
    }
    const double len = std::sqrt(Dir[0] * Dir[0] + Dir[1] * Dir[1] + Dir[2] * Dir[2]);
    for (int k = 0; k < 3; ++k)
        Dir[k] = len > 0.0 ? Dir[k] / len : 0.0;
}

// Reports the error under the calling drawer's name; the polygon test is reached only for a poly
// object.
bool CheckPolygonObject(const VPObjectStruct *PolyObj, const char *FuncName)
{
    if (PolyObj == nullptr) {
        VornFatalErrorPrintf("%s: null object\n", FuncName);
        return false;
    }
    if (!VP_IS_POLY_OBJ(PolyObj) || !VP_IS_POLYGON_OBJ(PolyObj)) {
        VornFatalErrorPrintf("%s: a polygon object is expected\n", FuncName);
        return false;
    }
    return true;
}

} // namespace vorn::vg
