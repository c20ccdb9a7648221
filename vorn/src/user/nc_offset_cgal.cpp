// Straight-skeleton offsets of regions with holes for the NC tool paths. One
// skeleton per boundary serves all inner offsets of a pocket.
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/Polygon_with_holes_2.h>
#include <CGAL/create_offset_polygons_2.h>
#include <CGAL/create_offset_polygons_from_polygon_with_holes_2.h>
#include <CGAL/create_straight_skeleton_from_polygon_with_holes_2.h>

#include "nc_offset.h"

namespace vorn::nc {

namespace {

using OffsetKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Polygon = CGAL::Polygon_2<OffsetKernel>;
using PolygonWithHoles = CGAL::Polygon_with_holes_2<OffsetKernel>;

// Even-odd count of the edges crossed by a ray from P towards larger x. In the unit square the ray
// from (0.5, 0.5) meets only the right edge, so the point is inside. An empty loop gives false, as
// the body is not entered.
bool Inside(const Ring &Loop, const std::array<double, 2> &P)
{
    bool in = false;
    for (std::size_t i = 0, j = Loop.size() - 1; i < Loop.size(); j = i++) {
        const auto &a = Loop[i], &b = Loop[j];
        if ((a[1] > P[1]) != (b[1] > P[1]) &&
            P[0] < (b[0] - a[0]) * (P[1] - a[1]) / (b[1] - a[1]) + a[0])
            in = !in;
    }
    return in;
}

// Sets the orientation CGAL expects, counterclockwise for outer boundaries and clockwise for
// holes, whichever way the input runs. The orientation test requires a simple polygon.
Polygon ToPolygon(const Ring &Loop, bool Ccw)
{
    Polygon p;
    for (const auto &q : Loop)
        p.push_back(OffsetKernel::Point_2(q[0], q[1]));
    if (p.is_counterclockwise_oriented() != Ccw)
        p.reverse_orientation();
    return p;
}

Ring ToRing(const Polygon &P)
{
    Ring r;
    r.reserve(P.size());
    for (const auto &q : P.container())
        r.push_back({CGAL::to_double(q.x()), CGAL::to_double(q.y())});
    return r;
}

// The regions: every loop of even depth with the loops of the next depth
// directly inside it as holes.
std::vector<PolygonWithHoles> Regions(const std::vector<Ring> &Loops)
{
    // Three nested squares have depths 0, 1 and 2, which gives two regions: the outermost with the
    // middle one as its hole, and the innermost as an island of its own.
    const std::vector<int> depth = LoopDepths(Loops);
    std::vector<PolygonWithHoles> regions;
    for (std::size_t i = 0; i < Loops.size(); ++i) {
        if (depth[i] % 2 != 0)
            continue;
        PolygonWithHoles region(ToPolygon(Loops[i], true));
        // The depth test leaves out loops nested deeper, which also lie inside this one. One
        // vertex is enough to place a loop, provided that loops do not cross.
        for (std::size_t j = 0; j < Loops.size(); ++j)
            if (depth[j] == depth[i] + 1 && Inside(Loops[i], Loops[j][0]))
                region.add_hole(ToPolygon(Loops[j], false));
        regions.push_back(region);
    }
    return regions;
}

} // namespace

// Tests each pair of loops by the first vertex, so loops must not be empty.
std::vector<int> LoopDepths(const std::vector<Ring> &Loops)
{
    std::vector<int> depth(Loops.size(), 0);
    for (std::size_t i = 0; i < Loops.size(); ++i)
        for (std::size_t j = 0; j < Loops.size(); ++j)
            if (i != j && Inside(Loops[j], Loops[i][0]))
                ++depth[i];
    return depth;
}

bool InsetRegion(const std::vector<Ring> &Loops, const std::vector<double> &Distances,
                 std::vector<std::vector<Ring>> &Out)
{
    // One entry per distance is made up front, so distances at which nothing is left still have
    // their empty list.
    Out.assign(Distances.size(), {});
    for (const PolygonWithHoles &region : Regions(Loops)) {
        // Built once per region and reused for its distances. A failure returns at once, with the
        // rings of earlier regions still in Out.
        const auto skeleton = CGAL::create_interior_straight_skeleton_2(region);
        if (!skeleton)
            return false;
        for (std::size_t i = 0; i < Distances.size(); ++i) {
            // A square of side 10 shrinks to side 4 at distance 3 and is gone at 6. Stopping at
            // the first empty result is right only because Distances ascend; it ends this region
            // alone, and the others still add their rings.
            const auto rings = CGAL::create_offset_polygons_2<Polygon>(Distances[i], *skeleton);
            if (rings.empty())
                break; // farther offsets are empty too
            for (const auto &ring : rings)
                Out[i].push_back(ToRing(*ring));
        }
    }
    return true;
}

bool OutsetRegion(const std::vector<Ring> &Loops, double Distance, std::vector<Ring> &Out)
{
    Out.clear();
    for (const PolygonWithHoles &region : Regions(Loops)) {
        const auto grown =
            CGAL::create_exterior_skeleton_and_offset_polygons_with_holes_2(Distance, region);
        // Outer boundaries and holes go into one flat list, so the nesting is no longer recorded;
        // LoopDepths can work it out again. A square of side 10 with a square hole of side 4,
        // grown by 1, gives rings of sides 12 and 2.
        for (const auto &piece : grown) {
            Out.push_back(ToRing(piece->outer_boundary()));
            for (auto h = piece->holes_begin(); h != piece->holes_end(); ++h)
                Out.push_back(ToRing(*h));
        }
    }
    return true;
}

} // namespace vorn::nc
