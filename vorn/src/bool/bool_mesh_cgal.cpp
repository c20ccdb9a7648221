// The Boolean operations on triangle meshes with CGAL's corefinement (exact
// predicates, intersection points computed exactly and rounded once), and the
// classification of faces for the cases the corefinement operations do not
// cover (cuts, open sheets). Nothing of CGAL leaves this file; nothing thrown
// inside it leaves either.
#include "bool/bool_mesh.h"

#include <CGAL/AABB_face_graph_triangle_primitive.h>
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/compute_normal.h>
#include <CGAL/Polygon_mesh_processing/connected_components.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/intersection.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Side_of_triangle_mesh.h>
#include <CGAL/Surface_mesh.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <optional>

namespace vorn::boolean
{

namespace
{

namespace PMP = CGAL::Polygon_mesh_processing;
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_3;
using Mesh = CGAL::Surface_mesh<Point>;
using Face = Mesh::Face_index;
using Tree = CGAL::AABB_tree<CGAL::AABB_traits<Kernel, CGAL::AABB_face_graph_triangle_primitive<Mesh>>>;

struct BuildError {
    Failure Kind;
    std::string Detail;
};

// A triangulated mesh of the soup, or the reason there is none.
std::optional<Mesh> ToMesh(const PolySoup &Soup, const char *Which, BuildError &Error)
{
    std::vector<Point> points;
    points.reserve(Soup.Points.size() / 3);
    for (size_t i = 0; i + 2 < Soup.Points.size(); i += 3)
        points.emplace_back(Soup.Points[i], Soup.Points[i + 1], Soup.Points[i + 2]);
    std::vector<std::vector<std::size_t>> polygons;
    for (const std::vector<int> &poly : Soup.Polygons)
        polygons.emplace_back(poly.begin(), poly.end());
    if (polygons.empty()) {
        Error = {Failure::NotManifold, std::string(Which) + " has no polygons"};
        return std::nullopt;
    }
    if (!PMP::is_polygon_soup_a_polygon_mesh(polygons)) {
        Error = {Failure::NotManifold,
                 std::string(Which) + " is not a manifold (edges shared by more than two "
                                      "polygons, or polygons facing opposite ways)"};
        return std::nullopt;
    }
    Mesh mesh;
    PMP::polygon_soup_to_polygon_mesh(points, polygons, mesh);
    if (!PMP::triangulate_faces(mesh)) {
        Error = {Failure::NotManifold, std::string(Which) + " has polygons that cannot be split "
                                                            "into triangles"};
        return std::nullopt;
    }
    if (PMP::does_self_intersect(mesh)) {
        Error = {Failure::SelfIntersecting, std::string(Which) + " intersects itself"};
        return std::nullopt;
    }
    // A closed solid's inside is what it bounds, whichever way its polygons face.
    if (CGAL::is_closed(mesh) && !PMP::is_outward_oriented(mesh))
        PMP::reverse_face_orientations(mesh);
    return mesh;
}

void AppendFaces(const Mesh &M, PolySoup &Out, bool Reversed,
                 const std::function<bool(Face)> &Keep)
{
    std::map<Mesh::Vertex_index, int> index;
    for (Face f : M.faces()) {
        if (!Keep(f))
            continue;
        std::vector<int> poly;
        for (Mesh::Vertex_index v : CGAL::vertices_around_face(M.halfedge(f), M)) {
            auto [it, added] = index.try_emplace(v, static_cast<int>(Out.Points.size() / 3));
            if (added) {
                const Point &p = M.point(v);
                Out.Points.insert(Out.Points.end(), {p.x(), p.y(), p.z()});
            }
            poly.push_back(it->second);
        }
        if (Reversed)
            std::reverse(poly.begin(), poly.end());
        Out.Polygons.push_back(std::move(poly));
    }
}

Point Centroid(const Mesh &M, Face F)
{
    double x = 0, y = 0, z = 0;
    int n = 0;
    for (Mesh::Vertex_index v : CGAL::vertices_around_face(M.halfedge(F), M)) {
        x += M.point(v).x(), y += M.point(v).y(), z += M.point(v).z();
        ++n;
    }
    return Point(x / n, y / n, z / n);
}

// Where a point lies against a mesh: a closed mesh by inside and outside, an
// open sheet by the side its nearest face's normal points to.
class Classifier
{
  public:
    explicit Classifier(const Mesh &M) : Mesh_(M), Tree_(faces(M).first, faces(M).second, M)
    {
        Tree_.accelerate_distance_queries();
        if (CGAL::is_closed(M))
            Side_.emplace(M);
    }

    // +1 outside (on the side the normals point to), -1 inside, 0 on the
    // surface; on it, *Agrees tells whether the faces there look the way
    // Normal does.
    int Side(const Point &P, const Kernel::Vector_3 &Normal, bool *Agrees) const
    {
        const auto nearest = Tree_.closest_point_and_primitive(P);
        const Kernel::Vector_3 normal = PMP::compute_face_normal(nearest.second, Mesh_);
        *Agrees = Normal * normal > 0;
        if (Side_) {
            const CGAL::Bounded_side side = (*Side_)(P);
            return side == CGAL::ON_BOUNDED_SIDE ? -1 : side == CGAL::ON_UNBOUNDED_SIDE ? 1 : 0;
        }
        const double along = (P - nearest.first) * normal;
        return along > 0 ? 1 : along < 0 ? -1 : 0;
    }

    // In the part outside (as in a difference): strictly outside, or on the
    // surface facing against it.
    bool Outside(const Point &P, const Kernel::Vector_3 &Normal) const
    {
        bool agrees = false;
        const int side = Side(P, Normal, &agrees);
        return side > 0 || (side == 0 && !agrees);
    }

    // In the part inside (as in an intersection): strictly inside, or on the
    // surface facing the same way.
    bool Inside(const Point &P, const Kernel::Vector_3 &Normal) const
    {
        bool agrees = false;
        const int side = Side(P, Normal, &agrees);
        return side < 0 || (side == 0 && agrees);
    }

    bool StrictlyInside(const Point &P) const
    {
        bool agrees = false;
        return Side(P, Kernel::Vector_3(0, 0, 0), &agrees) < 0;
    }

  private:
    const Mesh &Mesh_;
    Tree Tree_;
    std::optional<CGAL::Side_of_triangle_mesh<Mesh, Kernel>> Side_;
};

Outcome ClosedBoolean(Mesh &A, Mesh &B, Operation Op, PolySoup &Result)
{
    Mesh out;
    bool ok = false;
    switch (Op) {
    case Operation::Union: ok = PMP::corefine_and_compute_union(A, B, out); break;
    case Operation::Intersection: ok = PMP::corefine_and_compute_intersection(A, B, out); break;
    case Operation::Difference: ok = PMP::corefine_and_compute_difference(A, B, out); break;
    case Operation::Cut: break;
    }
    if (!ok)
        return {Failure::Failed, "the result would not be a manifold solid"};
    AppendFaces(out, Result, false, [](Face) { return true; });
    return {};
}

// Whether a sheet cuts the (corefined) A apart: every region of A bounded by
// the curves where the sheet meets it lies wholly on one side, and something
// lies on each side. A sheet that stops inside A leaves a region reaching
// round the curve's open end onto both sides; one beside A cuts nothing off.
bool SheetSeparates(Mesh &A, Mesh::Property_map<Mesh::Edge_index, bool> OnCurve,
                    Mesh::Property_map<Face, bool> Kept)
{
    auto regions = A.add_property_map<Face, std::size_t>("f:region", 0).first;
    const std::size_t count =
        PMP::connected_components(A, regions, CGAL::parameters::edge_is_constrained_map(OnCurve));
    std::vector<int> side(count, -1); // -1 unseen, 0 dropped, 1 kept, 2 both
    bool anyKept = false, anyDropped = false;
    for (Face f : A.faces()) {
        const int s = Kept[f] ? 1 : 0;
        anyKept = anyKept || s == 1;
        anyDropped = anyDropped || s == 0;
        int &seen = side[regions[f]];
        if (seen == -1)
            seen = s;
        else if (seen != s)
            return false;
    }
    return anyKept && anyDropped;
}

// A and B corefined; faces kept by where they lie against the other operand.
Outcome ClassifiedBoolean(Mesh &A, Mesh &B, Operation Op, PolySoup &Result)
{
    const bool closedA = CGAL::is_closed(A), closedB = CGAL::is_closed(B);
    // A sheet subtracted from a sheet trims it, as from a solid.
    if (!closedA && !closedB && Op != Operation::Cut && Op != Operation::Difference)
        return {Failure::BothOpen, "neither object is a closed solid"};
    auto onCurve = A.add_property_map<Mesh::Edge_index, bool>("e:on_other", false).first;
    PMP::corefine(A, B, CGAL::parameters::edge_is_constrained_map(onCurve));
    const Classifier byB(B);
    // A keeps its part outside B (on the side B's normals point to), or inside
    // for an open A intersected with a closed B.
    const bool keepInside = !closedA && Op == Operation::Intersection;
    auto keptMap = A.add_property_map<Face, bool>("f:kept", false).first;
    for (Face f : A.faces()) {
        const Point c = Centroid(A, f);
        const Kernel::Vector_3 n = PMP::compute_face_normal(f, A);
        keptMap[f] = keepInside ? byB.Inside(c, n) : byB.Outside(c, n);
    }
    if (Op == Operation::Difference && !closedB && !SheetSeparates(A, onCurve, keptMap))
        return {}; // nothing is cut off: the empty result
    AppendFaces(A, Result, false, [&](Face f) { return keptMap[f]; });
    if (Op == Operation::Cut)
        return {};
    if (closedA) {
        // The sheet's part inside the solid caps what is kept; it faces away
        // from the kept side.
        const Classifier byA(A);
        AppendFaces(B, Result, true, [&](Face f) { return byA.StrictlyInside(Centroid(B, f)); });
    } else if (Op == Operation::Union) {
        AppendFaces(B, Result, false, [](Face) { return true; });
    }
    return {};
}

Outcome Fail(const BuildError &Error) { return {Error.Kind, Error.Detail}; }

} // namespace

namespace
{

// Builds both meshes and runs Work on them; nothing thrown gets out.
template <typename WorkFunc> Outcome WithMeshes(const PolySoup &A, const PolySoup &B, WorkFunc Work)
{
    try {
        BuildError error;
        std::optional<Mesh> a = ToMesh(A, "the first object", error);
        if (!a)
            return Fail(error);
        std::optional<Mesh> b = ToMesh(B, "the second object", error);
        if (!b)
            return Fail(error);
        return Work(*a, *b);
    } catch (const std::exception &e) {
        return {Failure::Failed, e.what()};
    } catch (...) {
        return {Failure::Failed, "the mesh operation failed"};
    }
}

} // namespace

Outcome MeshBoolean(const PolySoup &A, const PolySoup &B, Operation Op, PolySoup &Result)
{
    return WithMeshes(A, B, [&](Mesh &a, Mesh &b) {
        if (Op != Operation::Cut && CGAL::is_closed(a) && CGAL::is_closed(b))
            return ClosedBoolean(a, b, Op, Result);
        return ClassifiedBoolean(a, b, Op, Result);
    });
}

Outcome MeshIntersectionCurves(const PolySoup &A, const PolySoup &B,
                               std::vector<std::vector<double>> &Polylines)
{
    return WithMeshes(A, B, [&](Mesh &a, Mesh &b) {
        std::vector<std::vector<Point>> curves;
        PMP::surface_intersection(a, b, std::back_inserter(curves));
        for (const std::vector<Point> &curve : curves) {
            std::vector<double> line;
            for (const Point &p : curve)
                line.insert(line.end(), {p.x(), p.y(), p.z()});
            Polylines.push_back(std::move(line));
        }
        return Outcome{};
    });
}

} // namespace vorn::boolean
