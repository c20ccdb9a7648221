// Subdivision surfaces: Catmull-Clark and Loop with CGAL's masks on our
// index mesh (subdiv_mesh.cpp: polygons in, polygons out, without building
// CGAL's half-edge mesh from them and back, which took two to five times
// as long);
// Loop of polygons that are not all triangles and the butterfly scheme (a
// mask of ours) on CGAL's triangle host after CGAL's triangulation. Nothing
// of CGAL, nor anything it throws, leaves this file.
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Subdivision_method_3/subdivision_methods_3.h>
#include <CGAL/Surface_mesh.h>

#include <array>
#include <map>
#include <vector>

#include "common/exception_guard.h"
#include "geom.h"
#include "geom_subdiv.h"
#include "misc.h"
#include "subdiv_mesh.h"

namespace vorn_geom_subdiv
{

using Kernel = CGAL::Simple_cartesian<double>;
using Point = Kernel::Point_3;
using Mesh = CGAL::Surface_mesh<Point>;
namespace PMP = CGAL::Polygon_mesh_processing;
namespace SM3 = CGAL::Subdivision_method_3;

// The polygons of Obj as a mesh; false when they make none.
bool MeshOf(const VPObjectStruct *Obj, Mesh &M)
{
    if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj))
        return false;
    std::vector<Point> points;
    std::vector<std::vector<std::size_t>> polys;
    std::map<std::array<double, 3>, std::size_t> index;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        std::vector<std::size_t> poly;
        const VPVertexStruct *v = pl->PVertex;
        do {
            if (v == nullptr)
                break;
            const std::array<double, 3> key = {v->Coord[0], v->Coord[1], v->Coord[2]};
            auto it = index.find(key);
            if (it == index.end()) {
                it = index.emplace(key, points.size()).first;
                points.emplace_back(key[0], key[1], key[2]);
            }
            if (poly.empty() || poly.back() != it->second)
                poly.push_back(it->second);
            v = v->Pnext;
        } while (v != pl->PVertex);
        while (poly.size() > 1 && poly.front() == poly.back())
            poly.pop_back();
        if (poly.size() >= 3)
            polys.push_back(std::move(poly));
    }
    if (polys.empty() || !PMP::is_polygon_soup_a_polygon_mesh(polys))
        return false;
    PMP::polygon_soup_to_polygon_mesh(points, polys, M);
    return !M.is_empty();
}

VPObjectStruct *PolygonsOf(const Mesh &M)
{
    VPPolygonStruct *head = nullptr, **link = &head;
    for (Mesh::Face_index f : M.faces()) {
        VPVertexStruct *first = nullptr, **vlink = &first;
        for (Mesh::Vertex_index v : CGAL::vertices_around_face(M.halfedge(f), M)) {
            *vlink = VPAllocVertex2(nullptr);
            const Point &p = M.point(v);
            (*vlink)->Coord[0] = p.x();
            (*vlink)->Coord[1] = p.y();
            (*vlink)->Coord[2] = p.z();
            vlink = &(*vlink)->Pnext;
        }
        *link = VPAllocPolygon(0, first, nullptr);
        GMUpdatePolygonPlane(*link);
        link = &(*link)->Pnext;
    }
    return head != nullptr ? VPGenPOLYObject(head) : nullptr;
}

// The butterfly stencil on the triangle host (PTQ): vertices kept, edge
// points from the eight-point stencil where it is whole.
class ButterflyMask : public CGAL::PQQ_stencil_3<Mesh, Mesh::Property_map<Mesh::Vertex_index, Point>>
{
    using Base = CGAL::PQQ_stencil_3<Mesh, Mesh::Property_map<Mesh::Vertex_index, Point>>;
    using Halfedge = Mesh::Halfedge_index;

  public:
    ButterflyMask(Mesh *M, double W) : Base(M, M->points()), Tension(W) {}

    void edge_node(Halfedge E, Point &Pt)
    {
        const Mesh &m = *pmesh;
        const Point &p1 = m.point(m.target(E)), &p2 = m.point(m.source(E));
        const Halfedge o = m.opposite(E);
        std::vector<const Point *> q, r;
        for (Halfedge h : {E, o}) {
            if (m.is_border(h))
                break;
            q.push_back(&m.point(m.target(m.next(h))));
            for (Halfedge side : {m.next(h), m.prev(h)}) {
                const Halfedge beyond = m.opposite(side);
                if (!m.is_border(beyond))
                    r.push_back(&m.point(m.target(m.next(beyond))));
            }
        }
        const double w = Tension;
        double c[3];
        for (int k = 0; k < 3; k++) {
            c[k] = (p1[k] + p2[k]) / 2;
            if (q.size() == 2 && r.size() == 4)
                c[k] += 2 * w * ((*q[0])[k] + (*q[1])[k]) -
                        w * ((*r[0])[k] + (*r[1])[k] + (*r[2])[k] + (*r[3])[k]);
        }
        Pt = Point(c[0], c[1], c[2]);
    }
    void vertex_node(Mesh::Vertex_index V, Point &Pt) { Pt = pmesh->point(V); }
    void border_node(Halfedge E, Point &Ept, Point &Vpt)
    {
        const Mesh &m = *pmesh;
        const Point &a = m.point(m.target(E)), &b = m.point(m.source(E));
        Ept = CGAL::midpoint(a, b);
        Vpt = a;
    }

  private:
    double Tension;
};

} // namespace vorn_geom_subdiv

namespace vgs = vorn_geom_subdiv;

extern "C" {

VPObjectStruct *GMSubCatmullClark(const VPObjectStruct *PolyObj)
try {
    vorn::geom::IndexMesh &m = vorn::geom::ThreadIndexMesh();
    VPObjectStruct *out = nullptr;
    if (vorn::geom::BuildIndexMesh(PolyObj, m))
        out = vorn::geom::CatmullClarkStep(m);
    else
        VornFatalError("GMSubCatmullClark: the polygons are no manifold mesh");
    vorn::geom::ThreadIndexMesh(); // a large mesh's memory goes back now
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *GMSubLoop(const VPObjectStruct *PolyObj)
try {
    {
        vorn::geom::IndexMesh &im = vorn::geom::ThreadIndexMesh();
        const bool mesh = vorn::geom::BuildIndexMesh(PolyObj, im);
        VPObjectStruct *out = mesh && im.AllTriangles ? vorn::geom::LoopStep(im) : nullptr;
        const bool done = !mesh || im.AllTriangles;
        vorn::geom::ThreadIndexMesh(); // a large mesh's memory goes back now
        if (!mesh)
            VornFatalError("GMSubLoop: the polygons are no manifold mesh");
        if (done)
            return out;
    }
    // Other polygons are first cut into triangles as CGAL cuts them.
    vgs::Mesh m;
    if (!vgs::MeshOf(PolyObj, m)) {
        VornFatalError("GMSubLoop: the polygons are no manifold mesh");
        return nullptr;
    }
    vgs::PMP::triangulate_faces(m);
    vgs::SM3::Loop_subdivision(m, CGAL::parameters::number_of_iterations(1));
    return vgs::PolygonsOf(m);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *GMSubButterfly(const VPObjectStruct *PolyObj, double W)
try {
    vgs::Mesh m;
    if (!vgs::MeshOf(PolyObj, m)) {
        VornFatalError("GMSubButterfly: the polygons are no manifold mesh");
        return nullptr;
    }
    vgs::PMP::triangulate_faces(m);
    vgs::ButterflyMask mask(&m, W);
    vgs::SM3::PTQ(m, mask, 1);
    return vgs::PolygonsOf(m);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
