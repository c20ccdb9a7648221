// Crossings of the polygons of one soup: candidate triangle pairs by their
// boxes (CGAL's box self-intersection), each pair intersected exactly.
// Nothing of CGAL leaves this file.
#include "bool/self_inter.h"

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/box_intersection_d.h>
#include <CGAL/intersections.h>

#include <algorithm>

namespace vorn::boolean
{

namespace
{

using EK = CGAL::Exact_predicates_exact_constructions_kernel;
using SelfInterBox = CGAL::Box_intersection_d::Box_with_handle_d<double, 3, std::size_t,
                                                         CGAL::Box_intersection_d::ID_EXPLICIT>;

// A fan triangle as soup point ids, with the index of its polygon. The visitor compares Poly to
// skip pieces of one polygon and V to recognise neighbours.
struct Tri {
    std::array<int, 3> V;
    std::size_t Poly;
};

// Coordinates stay exact up to this point and are rounded to double only here, on the way out.
std::array<double, 6> SegmentOf(const EK::Point_3 &A, const EK::Point_3 &B)
{
    return {CGAL::to_double(A.x()), CGAL::to_double(A.y()), CGAL::to_double(A.z()),
            CGAL::to_double(B.x()), CGAL::to_double(B.y()), CGAL::to_double(B.z())};
}

} // namespace

std::vector<std::array<double, 6>> SoupSelfCrossings(const PolySoup &Soup)
{
    std::vector<Tri> tris;
    for (std::size_t p = 0; p < Soup.Polygons.size(); p++) {
        const std::vector<int> &poly = Soup.Polygons[p];
        // Corners 0 to 4 give the triangles (0,1,2), (0,2,3) and (0,3,4). Writing the test as k +
        // 1 < size keeps an empty polygon from wrapping the unsigned count.
        for (std::size_t k = 1; k + 1 < poly.size(); k++)
            tris.push_back({{poly[0], poly[k], poly[k + 1]}, p});
    }
    auto point = [&](int i) {
        return EK::Point_3(Soup.Points[3 * i], Soup.Points[3 * i + 1], Soup.Points[3 * i + 2]);
    };
    std::vector<SelfInterBox> boxes;
    boxes.reserve(tris.size());
    for (std::size_t t = 0; t < tris.size(); t++) {
        double lo[3], hi[3];
        for (int k = 0; k < 3; k++) {
            lo[k] = hi[k] = Soup.Points[3 * tris[t].V[0] + k];
            for (int c = 1; c < 3; c++) {
                lo[k] = std::min(lo[k], Soup.Points[3 * tris[t].V[c] + k]);
                hi[k] = std::max(hi[k], Soup.Points[3 * tris[t].V[c] + k]);
            }
        }
        // The handle is the triangle's index in tris. The box search may reorder boxes, so a box's
        // position says nothing about its triangle.
        boxes.emplace_back(lo, hi, t);
    }
    std::vector<std::array<double, 6>> segments;
    auto visit = [&](const SelfInterBox &A, const SelfInterBox &B) {
        const Tri &a = tris[A.handle()], &b = tris[B.handle()];
        // Triangles fanned from one polygon meet along its diagonals, which are no crossings.
        if (a.Poly == b.Poly)
            return;
        // Neighbours meet along their shared points; only polygons apart cross.
        for (int i : a.V)
            if (std::find(b.V.begin(), b.V.end(), i) != b.V.end())
                return;
        const EK::Triangle_3 ta(point(a.V[0]), point(a.V[1]), point(a.V[2]));
        const EK::Triangle_3 tb(point(b.V[0]), point(b.V[1]), point(b.V[2]));
        // Collinear or repeated corners leave a triangle without a plane, and the intersection
        // below expects proper triangles.
        if (ta.is_degenerate() || tb.is_degenerate())
            return;
        const auto meet = CGAL::intersection(ta, tb);
        if (!meet)
            return;
        // The result is a point, a segment, a triangle or a list of polygon corners. A point
        // matches no branch, which is how a touch at one point adds nothing.
        if (const EK::Segment_3 *s = boost::get<EK::Segment_3>(&*meet)) {
            segments.push_back(SegmentOf(s->source(), s->target()));
        } else if (const EK::Triangle_3 *t = boost::get<EK::Triangle_3>(&*meet)) {
            // CGAL takes the vertex index modulo 3, so vertex(3) is the first corner again and
            // closes the outline.
            for (int k = 0; k < 3; k++)
                segments.push_back(SegmentOf(t->vertex(k), t->vertex(k + 1)));
        } else if (const auto *pts = boost::get<std::vector<EK::Point_3>>(&*meet)) {
            for (std::size_t k = 0; k < pts->size(); k++)
                segments.push_back(SegmentOf((*pts)[k], (*pts)[(k + 1) % pts->size()]));
        }
    };
    // Overlapping boxes only make a pair a candidate; visit decides whether the triangles really
    // meet. Each pair is handed over once, so its crossing is not recorded twice. tris must stay
    // unchanged during the search because the handles index it.
    CGAL::box_self_intersection_d(boxes.begin(), boxes.end(), visit);
    return segments;
}

} // namespace vorn::boolean
