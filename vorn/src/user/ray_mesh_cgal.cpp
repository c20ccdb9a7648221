// Ray and line queries against triangles through CGAL's AABB tree.
#include "user/ray_mesh.h"

#include <algorithm>
#include <iterator>

#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>

namespace vorn::raymesh {

namespace {
using RayMeshKernel = CGAL::Simple_cartesian<double>;
using Tri3 = RayMeshKernel::Triangle_3;
using Iter = std::vector<Tri3>::const_iterator;
using Primitive = CGAL::AABB_triangle_primitive<RayMeshKernel, Iter>;
using Tree = CGAL::AABB_tree<CGAL::AABB_traits<RayMeshKernel, Primitive>>;

// Reads three consecutive doubles, which lets the constructor take a triangle's corners at offsets
// 0, 3 and 6 of its nine values.
RayMeshKernel::Point_3 Pt(const double *P) { return RayMeshKernel::Point_3(P[0], P[1], P[2]); }
} // namespace

// Tris and Index run in parallel. The tree's primitives hold iterators into Tris, so Tris must not
// grow or move once T is filled.
struct RayMesh::Impl {
    std::vector<Tri3> Tris;
    std::vector<int> Index; // of each kept triangle in the caller's list
    Tree T;
};

RayMesh::RayMesh(const std::vector<Triangle> &Triangles) : P(std::make_unique<Impl>())
{
    // Degenerate triangles would trouble the tree's intersection tests.
    for (std::size_t i = 0; i < Triangles.size(); ++i) {
        const Triangle &t = Triangles[i];
        const Tri3 tri(Pt(&t[0]), Pt(&t[3]), Pt(&t[6]));
        // Skipping shifts the positions: if triangle 1 of 0, 1, 2 is degenerate, Tris[1] is the
        // caller's triangle 2 and Index[1] holds 2.
        if (tri.is_degenerate())
            continue;
        P->Tris.push_back(tri);
        P->Index.push_back(static_cast<int>(i));
    }
    // Tris must be complete here, as a later push_back could invalidate the iterators the tree
    // keeps.
    P->T.insert(P->Tris.begin(), P->Tris.end());
    P->T.build();
}

RayMesh::~RayMesh() = default;

bool RayMesh::Hits(const double From[3], const double Dir[3]) const
{
    // Holds for an empty input and also when every triangle was degenerate.
    if (P->Tris.empty())
        return false;
    const RayMeshKernel::Ray_3 ray(Pt(From), RayMeshKernel::Vector_3(Dir[0], Dir[1], Dir[2]));
    return P->T.do_intersect(ray);
}

std::vector<std::pair<double, int>> RayMesh::Crossings(const double From[3],
                                                        const double Dir[3]) const
{
    std::vector<std::pair<double, int>> out;
    if (P->Tris.empty())
        return out;
    const RayMeshKernel::Point_3 o = Pt(From);
    const RayMeshKernel::Vector_3 d(Dir[0], Dir[1], Dir[2]);
    const RayMeshKernel::Line_3 line(o, d);
    using Hit = Tree::Intersection_and_primitive_id<RayMeshKernel::Line_3>::Type;
    std::vector<Hit> hits;
    P->T.all_intersections(line, std::back_inserter(hits));
    // Dividing the projection on d by d * d gives t in units of Dir, so Dir must not be zero. With
    // d = (2, 0, 0), a point 6 along x has t = 12 / 4 = 3.
    const double dd = d * d;
    for (const Hit &h : hits) {
        // The primitive's id is an iterator into Tris; its offset finds the caller's index.
        const int index = P->Index[static_cast<std::size_t>(h.second - P->Tris.begin())];
        double t = 0;
        if (const RayMeshKernel::Point_3 *p = boost::get<RayMeshKernel::Point_3>(&h.first)) {
            t = ((*p - o) * d) / dd;
        } else if (const RayMeshKernel::Segment_3 *s = boost::get<RayMeshKernel::Segment_3>(&h.first)) {
            // The smaller t wins, which is the end met first along Dir and not the one closest to
            // From: ends at -5 and -2 give -5.
            t = std::min((s->source() - o) * d, (s->target() - o) * d) / dd;
        } else {
            continue;
        }
        out.emplace_back(t, index);
    }
    // Equal t are ordered by triangle index.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace vorn::raymesh
