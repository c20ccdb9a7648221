// Catmull-Clark and Loop steps against CGAL's Subdivision_method_3 run on
// the same polygons: every new face, with its corners in order, is one of
// CGAL's (points to 1e-12), on closed meshes and open ones (border rules),
// with valences from 2 to 8, quads mixed with triangles, positions equal
// but for the sign of a zero. And what is no
// manifold mesh is refused.
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Subdivision_method_3/subdivision_methods_3.h>
#include <CGAL/Surface_mesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "geom.h"
#include "geom_subdiv.h"
#include "vp.h"

namespace {

using P3 = std::array<double, 3>;
using Kernel = CGAL::Simple_cartesian<double>;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;

struct Soup {
    std::vector<P3> Points;
    std::vector<std::vector<int>> Faces;
};

// The polygons of S; with NegativeZeros every other face writes its zero
// coordinates as -0.0 (they must still weld with the other faces' 0.0).
VPObjectStruct *ObjectOf(const Soup &S, bool NegativeZeros = false)
{
    VPPolygonStruct *pls = nullptr;
    for (auto f = S.Faces.rbegin(); f != S.Faces.rend(); ++f) {
        const bool negate = NegativeZeros && (S.Faces.rend() - f) % 2 == 0;
        VPVertexStruct *head = nullptr;
        for (auto i = f->rbegin(); i != f->rend(); ++i) {
            head = VPAllocVertex2(head);
            const P3 &p = S.Points[static_cast<size_t>(*i)];
            std::copy(p.begin(), p.end(), head->Coord);
            for (double &c : head->Coord)
                if (negate && c == 0.0)
                    c = -0.0;
        }
        pls = VPAllocPolygon(0, head, pls);
    }
    return VPGenPOLYObject(pls);
}

// Faces as point lists, corners in order.
using Faces = std::vector<std::vector<P3>>;

Faces FacesOf(const VPObjectStruct *Obj)
{
    Faces out;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        out.emplace_back();
        const VPVertexStruct *v = pl->PVertex;
        do {
            out.back().push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    return out;
}

Faces CgalStep(const Soup &S, bool Loop)
{
    Mesh m;
    std::vector<Mesh::Vertex_index> vs;
    for (const P3 &p : S.Points)
        vs.push_back(m.add_vertex(Kernel::Point_3(p[0], p[1], p[2])));
    for (const auto &f : S.Faces) {
        std::vector<Mesh::Vertex_index> face;
        for (int i : f)
            face.push_back(vs[static_cast<size_t>(i)]);
        EXPECT_NE(m.add_face(face), Mesh::null_face());
    }
    if (Loop)
        CGAL::Subdivision_method_3::Loop_subdivision(m, CGAL::parameters::number_of_iterations(1));
    else
        CGAL::Subdivision_method_3::CatmullClark_subdivision(m, CGAL::parameters::number_of_iterations(1));
    Faces out;
    for (Mesh::Face_index f : m.faces()) {
        out.emplace_back();
        for (Mesh::Vertex_index v : CGAL::vertices_around_face(m.halfedge(f), m)) {
            const auto &p = m.point(v);
            out.back().push_back({p.x(), p.y(), p.z()});
        }
    }
    return out;
}

// Each face of Got is a face of Want with the same cyclic order of corners
// (to 1e-12), one for one.
void ExpectSameFaces(const Faces &Got, const Faces &Want)
{
    ASSERT_EQ(Got.size(), Want.size());
    std::vector<P3> points;
    auto id = [&points](const P3 &p) {
        for (size_t i = 0; i < points.size(); i++)
            if (std::fabs(p[0] - points[i][0]) < 1e-12 && std::fabs(p[1] - points[i][1]) < 1e-12 &&
                std::fabs(p[2] - points[i][2]) < 1e-12)
                return static_cast<int>(i);
        points.push_back(p);
        return static_cast<int>(points.size() - 1);
    };
    auto canonical = [&id](const Faces &F) {
        std::vector<std::vector<int>> out;
        for (const auto &f : F) {
            std::vector<int> ids;
            for (const P3 &p : f)
                ids.push_back(id(p));
            std::rotate(ids.begin(), std::min_element(ids.begin(), ids.end()), ids.end());
            out.push_back(ids);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto want = canonical(Want);
    const size_t known = points.size();
    const auto got = canonical(Got);
    EXPECT_EQ(points.size(), known) << "points that CGAL does not make";
    EXPECT_EQ(got, want);
}

// Every new polygon carries the plane that GMUpdatePolygonPlane finds from
// its vertices (the step sets it from the points it writes), and none where
// it finds none. Gives the number of polygons without a plane.
int ExpectPlanesOfTheirVertices(VPObjectStruct *Obj)
{
    int wrong = 0, flat = 0;
    for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const int tags = pl->Tags;
        double plane[4];
        std::copy(pl->Plane, pl->Plane + 4, plane);
        pl->Tags &= ~VP_POLY_PLANE_TAG;
        const bool found = GMUpdatePolygonPlane(pl);
        flat += !found;
        wrong += pl->Tags != tags || (found && !std::equal(plane, plane + 4, pl->Plane));
    }
    EXPECT_EQ(wrong, 0);
    return flat;
}

// A grid of I x J squares over a wavy height (closed into a torus when
// Closed), squares split into two triangles where Split(i, j) says, along
// alternating diagonals.
Soup Grid(int I, int J, bool Closed, const std::function<bool(int, int)> &Split)
{
    Soup s;
    const int ni = Closed ? I : I + 1, nj = Closed ? J : J + 1;
    for (int i = 0; i < ni; i++)
        for (int j = 0; j < nj; j++) {
            const double a = 2 * M_PI * i / I, b = 2 * M_PI * j / J;
            if (Closed)
                s.Points.push_back({(3 + std::cos(b)) * std::cos(a), (3 + std::cos(b)) * std::sin(a),
                                    std::sin(b) + 0.1 * std::sin(3 * a)});
            else
                s.Points.push_back({i + 0.1 * std::sin(j), j + 0.05 * i * i, 0.3 * std::sin(i * j)});
        }
    auto at = [&](int i, int j) { return (i % ni) * nj + (j % nj); };
    for (int i = 0; i < I; i++)
        for (int j = 0; j < J; j++) {
            const int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if (!Split(i, j))
                s.Faces.push_back({a, b, c, d});
            else if ((i + j) % 2 == 0)
                s.Faces.push_back({a, b, c}), s.Faces.push_back({a, c, d});
            else
                s.Faces.push_back({a, b, d}), s.Faces.push_back({b, c, d});
        }
    return s;
}

TEST(SubdivisionAgainstCgal, CatmullClarkAndLoopMakeCgalsFaces)
{
    const auto none = [](int, int) { return false; };
    const auto some = [](int i, int j) { return (i * 7 + j * 3) % 5 == 0; };
    const auto all = [](int, int) { return true; };
    // Faces that share no vertex: more vertices than the welding table is
    // first sized for.
    Soup apart;
    for (int k = 0; k < 40; k++) {
        const double x = k, y = 0.5 * std::sin(k);
        const int first = static_cast<int>(apart.Points.size());
        apart.Points.insert(apart.Points.end(),
                            {{x, y, 0}, {x + 0.7, y, 0.2}, {x + 0.1, y + 0.8, -0.1}});
        apart.Faces.push_back({first, first + 1, first + 2});
    }
    // One of them flat to a line: the new polygons of that face have no
    // plane, beside others that have one (their planes are found four
    // polygons at a time, and that face's three quads straddle two fours).
    Soup apartOneFlat = apart;
    apartOneFlat.Points[21 * 3] = {21, 0, 0};
    apartOneFlat.Points[21 * 3 + 1] = {21.3, 0, 0};
    apartOneFlat.Points[21 * 3 + 2] = {22, 0, 0};
    struct Case {
        const char *Name;
        Soup S;
        bool Loop;
        bool NegativeZeros = false;
        int Flat = 0; // new polygons with no plane
    } cases[] = {
        {"closed quads", Grid(8, 6, true, none), false},
        {"closed quads and triangles", Grid(8, 6, true, some), false},
        {"open quads", Grid(5, 4, false, none), false},
        {"open quads and triangles", Grid(5, 4, false, some), false},
        {"closed triangles", Grid(8, 6, true, all), true},
        {"open triangles", Grid(5, 4, false, all), true},
        {"open quads, zeros of both signs", Grid(5, 4, false, none), false, true},
        {"open triangles, zeros of both signs", Grid(5, 4, false, all), true, true},
        {"triangles apart", apart, true},
        {"triangles apart, one flat, Catmull-Clark", apartOneFlat, false, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        VPObjectStruct *obj = ObjectOf(c.S, c.NegativeZeros);
        VPObjectStruct *ours = c.Loop ? GMSubLoop(obj) : GMSubCatmullClark(obj);
        ASSERT_NE(ours, nullptr);
        ExpectSameFaces(FacesOf(ours), CgalStep(c.S, c.Loop));
        EXPECT_EQ(ExpectPlanesOfTheirVertices(ours), c.Flat);
        VPFreeObject(ours);
        VPFreeObject(obj);
    }
}

TEST(SubdivisionAgainstCgal, NoManifoldMeshIsRefused)
{
    // Three triangles on one edge; two faces of opposite orientations; two
    // fans meeting at one vertex; a polygon through one vertex twice; two
    // closed tetrahedra sharing a vertex (no border anywhere, but the faces
    // about that vertex make two fans).
    const std::vector<P3> pts = {{0, 0, 0}, {1, 0, 0},  {0, 1, 0},  {0, -1, 0},
                                 {0, 0, 1}, {-1, 0, 0}, {-1, 1, 0}, {0, 0, -1}};
    const std::vector<std::vector<std::vector<int>>> bad = {
        {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}},
        {{0, 1, 2}, {0, 1, 3}},
        {{0, 1, 2}, {0, 5, 6}},
        {{0, 1, 2, 0, 3}},
        {{0, 2, 1}, {0, 1, 4}, {0, 4, 2}, {1, 2, 4}, {0, 5, 3}, {0, 3, 7}, {0, 7, 5}, {3, 5, 7}},
    };
    for (const auto &faces : bad) {
        VPObjectStruct *obj = ObjectOf(Soup{pts, faces});
        EXPECT_EQ(GMSubCatmullClark(obj), nullptr);
        EXPECT_EQ(GMSubLoop(obj), nullptr);
        VPFreeObject(obj);
    }
}

} // namespace
