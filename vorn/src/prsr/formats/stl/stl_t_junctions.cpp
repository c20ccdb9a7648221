// T-junction splitting with a uniform grid over the vertices: each edge looks
// only at the cells it passes through, so the work grows with the number of
// edges and their length in cells, not with the square of the vertex count.
#include "prsr/formats/stl/stl_t_junctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "prsr/formats/format_support.h"
#include "prsr/formats/stl/stl_internal.h"

namespace vorn::prsr::formats::stl {

namespace {

// Relative to the diagonal of the polygons' box.
constexpr double kOnEdgeTolerance = 1e-7;
// Keeps cell indices within 21 bits per axis.
constexpr double kMaxCellsPerAxis = 1 << 20;

Vec3 At(const double *Coord)
{
    return {Coord[0], Coord[1], Coord[2]};
}

// Left squared so that callers can compare with a squared tolerance and take no root.
double Distance2(const Vec3 &A, const Vec3 &B)
{
    const double x = A[0] - B[0], y = A[1] - B[1], z = A[2] - B[2];
    return x * x + y * y + z * z;
}

struct BitsHash {
    size_t operator()(const Vec3 &P) const
    {
        uint64_t bits[3];
        std::memcpy(bits, P.data(), sizeof(bits));
        // The multipliers make a coordinate's position count, so that (1, 2, 3) and (2, 1, 3) are
        // not bound to collide for holding the same numbers.
        return std::hash<uint64_t>()(bits[0] * 0x9E3779B97F4A7C15ull ^ bits[1] * 0xC2B2AE3D27D4EB4Full ^
                                     bits[2]);
    }
};

// Built once from the whole polygon list, then queried edge by edge. Queries share the scratch
// vectors keys_ and found_, so one grid cannot serve two threads at once. The ends of a queried
// edge should be vertices of the same list, because cell indices are only sure to fit their bits
// inside its box.
class VertexGrid {
public:
    explicit VertexGrid(const VPPolygonStruct *Polygons)
    {
        std::unordered_map<Vec3, int, BitsHash> seen;
        double edgeLengths = 0;
        long edges = 0;
        for (const VPPolygonStruct *pl = Polygons; pl != nullptr; pl = pl->Pnext) {
            const auto vertices = PolygonVertices(pl);
            for (size_t i = 0; i < vertices.size(); ++i) {
                const Vec3 p = At(vertices[i]->Coord);
                // A vertex shared by several polygons is stored once; otherwise each copy would be
                // inserted into an edge separately.
                if (seen.emplace(p, static_cast<int>(points_.size())).second)
                    points_.push_back(p);
                // The modulo adds the closing edge from the last vertex to the first.
                edgeLengths += std::sqrt(Distance2(p, At(vertices[(i + 1) % vertices.size()]->Coord)));
                ++edges;
            }
        }
        if (points_.empty())
            return;
        low_ = high_ = points_.front();
        for (const Vec3 &p : points_)
            for (int k = 0; k < 3; ++k) {
                low_[k] = std::min(low_[k], p[k]);
                high_[k] = std::max(high_[k], p[k]);
            }
        const double diagonal = std::sqrt(Distance2(low_, high_));
        tolerance_ = kOnEdgeTolerance * diagonal;
        // The average edge length keeps most edges to a few cells. The lower bound limits the
        // grid: with a diagonal of 1000 a cell is at least 1000 / 1048576, about 0.00095. It also
        // keeps a cell wider than the tolerance, which the neighbour search in CellsNear relies
        // on.
        cell_ = std::max(edgeLengths / static_cast<double>(std::max(edges, 1L)),
                         diagonal / kMaxCellsPerAxis);
        // When all points coincide both terms are zero, and Cell would divide by zero.
        if (!(cell_ > 0))
            cell_ = 1;
        // Has to come after low_ and cell_ are final, since Cell uses both.
        for (size_t i = 0; i < points_.size(); ++i)
            cells_[Key(Cell(points_[i]))].push_back(static_cast<int>(i));
    }

    // The points inside the open edge A-B, ordered from A to B.
    void PointsOnEdge(const Vec3 &A, const Vec3 &B, std::vector<Vec3> &Out)
    {
        Out.clear();
        const double length2 = Distance2(A, B);
        // An edge no longer than the tolerance has no inside. This also keeps length2, the divisor
        // below, above zero.
        if (points_.empty() || !(length2 > tolerance_ * tolerance_))
            return;
        const Vec3 d = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
        CellsNear(A, B, d, std::sqrt(length2));

        found_.clear();
        const double tolerance2 = tolerance_ * tolerance_;
        for (uint64_t key : keys_) {
            const auto cell = cells_.find(key);
            if (cell == cells_.end())
                continue;
            for (int index : cell->second) {
                const Vec3 &p = points_[static_cast<size_t>(index)];
                // The position of the point's projection along the edge, 0 at A and 1 at B. With A
                // = (0,0,0), B = (4,0,0) and p = (1,0,0) it is 4 / 16 = 0.25.
                const double t = ((p[0] - A[0]) * d[0] + (p[1] - A[1]) * d[1] +
                                  (p[2] - A[2]) * d[2]) / length2;
                if (t <= 0 || t >= 1)
                    continue;
                const Vec3 foot = {A[0] + t * d[0], A[1] + t * d[1], A[2] + t * d[2]};
                // The point must be near the line but not near either end; one that practically
                // coincides with A or B would add an edge of almost no length.
                if (Distance2(p, foot) <= tolerance2 && Distance2(p, A) > tolerance2 &&
                    Distance2(p, B) > tolerance2)
                    found_.emplace_back(t, index);
            }
        }
        // Cells are visited in key order, not along the edge, so the hits are sorted by t; equal t
        // falls back to the index.
        std::sort(found_.begin(), found_.end());
        for (const auto &[t, index] : found_)
            Out.push_back(points_[static_cast<size_t>(index)]);
    }

private:
    // keys_: the cells that may hold a point within the tolerance of the
    // segment A-B. A short edge takes the cells of its (widened) box; a long
    // oblique one, whose box would hold far more cells than it passes, steps
    // along itself and takes each step's cell with its neighbours.
    void CellsNear(const Vec3 &A, const Vec3 &B, const Vec3 &D, double Length)
    {
        keys_.clear();
        Vec3 low, high;
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(A[k], B[k]) - tolerance_;
            high[k] = std::max(A[k], B[k]) + tolerance_;
        }
        const auto first = Cell(low), last = Cell(high);
        // One more than the length in cells, so neighbouring samples are less than a cell apart.
        const long steps = static_cast<long>(std::ceil(Length / cell_)) + 1;
        const double boxCells = double(last[0] - first[0] + 1) * double(last[1] - first[1] + 1) *
                                double(last[2] - first[2] + 1);
        // Compares the box with the 27 cells taken around each of the steps + 1 samples. An edge
        // running 100 cells along all three axes has a box of about 101^3 = 1030301 cells but only
        // 176 samples, 4752 cells, so it is stepped.
        if (boxCells <= 27.0 * double(steps + 1)) {
            for (long x = first[0]; x <= last[0]; ++x)
                for (long y = first[1]; y <= last[1]; ++y)
                    for (long z = first[2]; z <= last[2]; ++z)
                        keys_.push_back(Key({x, y, z}));
            return;
        }
        for (long s = 0; s <= steps; ++s) {
            const double t = static_cast<double>(s) / static_cast<double>(steps);
            const auto c = Cell({A[0] + t * D[0], A[1] + t * D[1], A[2] + t * D[2]});
            // A point within the tolerance of the segment is less than a cell from some sample on
            // each axis, so one neighbour either way is enough.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz)
                        keys_.push_back(Key({c[0] + dx, c[1] + dy, c[2] + dz}));
        }
        // Neighbourhoods of successive samples overlap; a key left in twice would insert its
        // points twice. The box branch above produces each cell once and needs no such pass.
        std::sort(keys_.begin(), keys_.end());
        keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
    }

    std::array<long, 3> Cell(const Vec3 &P) const
    {
        std::array<long, 3> c;
        // With low_ 0 and cell size 2, a coordinate of 5 gives floor(2.5) + 1 = 3, and -0.1 gives
        // 0. The added 1 keeps cells just below the box from going negative.
        for (int k = 0; k < 3; ++k)
            c[k] = static_cast<long>(std::floor((P[k] - low_[k]) / cell_)) + 1;
        return c;
    }

    // Cells one step outside the box still get distinct keys (offset by one).
    static uint64_t Key(const std::array<long, 3> &C)
    {
        // The highest index, a neighbour past the far side, is 2^20 + 2, which fits in 21 bits, so
        // no two cells in reach share a key.
        constexpr uint64_t mask = (1u << 21) - 1;
        return (static_cast<uint64_t>(C[0]) & mask) << 42 | (static_cast<uint64_t>(C[1]) & mask) << 21 |
               (static_cast<uint64_t>(C[2]) & mask);
    }

    std::vector<Vec3> points_;
    Vec3 low_{0, 0, 0}, high_{0, 0, 0};
    double tolerance_ = 0, cell_ = 1;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
    std::vector<uint64_t> keys_;                // scratch of PointsOnEdge
    std::vector<std::pair<double, int>> found_; // scratch of PointsOnEdge
};

// A copy of Pl with Inserted[i] placed after its vertex i.
VPPolygonStruct *SplitCopy(const VPPolygonStruct *Pl,
                           const std::vector<const VPVertexStruct *> &Vertices,
                           const std::vector<std::vector<Vec3>> &Inserted)
{
    VPPolygonStruct *copy = VPAllocPolygon(Pl->Tags, nullptr, nullptr);
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy->Plane, Pl->Plane, sizeof(copy->Plane));
    // Points at the link to fill next, first the polygon's own head and then each vertex's Pnext,
    // so the first vertex needs no special case.
    VPVertexStruct **tail = &copy->PVertex;
    VPVertexStruct *last = nullptr;
    auto append = [&](VPVertexStruct *V) {
        if (V == nullptr)
            return false;
        *tail = last = V;
        tail = &V->Pnext;
        return true;
    };
    for (size_t i = 0; i < Vertices.size(); ++i) {
        VPVertexStruct *original = VPCopyVertex(Vertices[i]);
        bool ok = append(original);
        for (const Vec3 &p : Inserted[i]) {
            if (!ok)
                break;
            // An inserted vertex gets only its coordinates here; nothing is interpolated from the
            // ends of the edge.
            VPVertexStruct *added = VPAllocVertex2(nullptr);
            if (added != nullptr)
                std::memcpy(added->Coord, p.data(), sizeof(added->Coord));
            ok = append(added);
        }
        if (!ok) {
            VPFreePolygon(copy);
            return nullptr;
        }
    }
    // The copy is closed into a ring only if the original was one. This waits until all vertices
    // are linked, because the chain is open while it is being built.
    const bool ring = !Vertices.empty() && Vertices.back()->Pnext == Pl->PVertex;
    if (last != nullptr)
        last->Pnext = ring ? copy->PVertex : nullptr;
    return copy;
}

} // namespace

OwnedPolygons SplitAtTJunctions(const VPPolygonStruct *Polygons)
{
    // The grid holds the vertices of all polygons, because a vertex that splits an edge usually
    // belongs to a neighbour.
    VertexGrid grid(Polygons);
    OwnedChain<VPPolygonStruct, VPFreePolygonList> result;
    std::vector<std::vector<Vec3>> inserted;
    for (const VPPolygonStruct *pl = Polygons; pl != nullptr; pl = pl->Pnext) {
        const auto vertices = PolygonVertices(pl);
        // The inner vectors are reused between polygons; PointsOnEdge clears the one it is given,
        // so no points carry over.
        inserted.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            grid.PointsOnEdge(At(vertices[i]->Coord),
                              At(vertices[(i + 1) % vertices.size()]->Coord), inserted[i]);
        VPPolygonStruct *copy = SplitCopy(pl, vertices, inserted);
        if (copy == nullptr)
            return nullptr;
        result.Append(copy);
    }
    return OwnedPolygons(result.Release());
}

} // namespace vorn::prsr::formats::stl
