// One Catmull-Clark and one Loop step of a 50 000-face mesh by the kernel
// (GMSubCatmullClark, GMSubLoop: polygons in, polygons out) against CGAL's
// own Subdivision_method_3, two ways:
//   - alone, on a Surface_mesh already built (its mesh copied before each
//     run, not timed), the new points left in that mesh;
//   - with the kernel's polygons in and out, as the kernel first called it:
//     the polygons welded into a polygon soup, checked and made a
//     Surface_mesh, subdivided, and written back as polygon records.
// The meshes: a wavy torus of 250 x 200 quads, and of 250 x 100 squares
// cut into 50 000 triangles along alternating diagonals (interior valences
// 4 and 8). The ratios printed at the end are the medians of the per-round
// ratios of thread CPU time, the sides alternating (freeing the results not
// counted): CGAL's time / ours, above 1 we are faster.
#include <benchmark/benchmark.h>

#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Subdivision_method_3/subdivision_methods_3.h>
#include <CGAL/Surface_mesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

#include "geom.h"
#include "geom_subdiv.h"
#include "vp.h"

namespace
{

using Kernel = CGAL::Simple_cartesian<double>;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
constexpr double kPi = 3.14159265358979323846;

// CPU time of the calling thread alone, in seconds, so waiting and other processes do not count.
// Only the difference of two calls on the same thread means anything; work handed to another
// thread would not show in it.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The common source of both sides' input: each face lists zero-based indices into Points, so
// ObjectOf and MeshOf start from identical doubles and the same winding.
struct Soup {
    std::vector<std::array<double, 3>> Points;
    std::vector<std::vector<int>> Faces;
};

// The torus grid of I x J squares, cut into triangles when Triangles.
Soup Torus(int I, int J, bool Triangles)
{
    Soup s;
    for (int i = 0; i < I; i++)
        for (int j = 0; j < J; j++) {
            const double a = 2 * kPi * i / I, b = 2 * kPi * j / J;
            // The tube has radius 1 about a circle of radius 3. The wave in z makes 7 whole turns
            // over a, so it meets itself at the seam.
            s.Points.push_back({(3 + std::cos(b)) * std::cos(a), (3 + std::cos(b)) * std::sin(a),
                                std::sin(b) + 0.1 * std::sin(7 * a)});
        }
    // Points were pushed with j running fastest, hence i * J + j. The remainders join the last row
    // and column to the first and close the surface: with I = 250 and J = 200, at(250, 3) is 3.
    auto at = [&](int i, int j) { return (i % I) * J + (j % J); };
    for (int i = 0; i < I; i++)
        for (int j = 0; j < J; j++) {
            const int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if (!Triangles)
                s.Faces.push_back({a, b, c, d});
            else if ((i + j) % 2 == 0)
                s.Faces.push_back({a, b, c}), s.Faces.push_back({a, c, d});
            else
                s.Faces.push_back({a, b, d}), s.Faces.push_back({b, c, d});
        }
    return s;
}

// Builds the kernel's form of the mesh. Every corner gets a vertex record of its own, so the faces
// share points only by equal coordinates, which is what TimeCgalPolygons later welds on.
VPObjectStruct *ObjectOf(const Soup &S)
{
    VPPolygonStruct *pls = nullptr;
    // Both loops run backwards because each new record is put in front of the list so far; the
    // finished lists then have the order of the soup.
    for (auto f = S.Faces.rbegin(); f != S.Faces.rend(); ++f) {
        VPVertexStruct *head = nullptr;
        for (auto i = f->rbegin(); i != f->rend(); ++i) {
            head = VPAllocVertex2(head);
            const auto &p = S.Points[static_cast<size_t>(*i)];
            std::copy(p.begin(), p.end(), head->Coord);
        }
        pls = VPAllocPolygon(0, head, pls);
    }
    return VPGenPOLYObject(pls);
}

Mesh MeshOf(const Soup &S)
{
    Mesh m;
    // Maps a soup index to the mesh's own vertex handle, so all points must be added before the
    // first face.
    std::vector<Mesh::Vertex_index> vs;
    for (const auto &p : S.Points)
        vs.push_back(m.add_vertex(Kernel::Point_3(p[0], p[1], p[2])));
    for (const auto &f : S.Faces) {
        std::vector<Mesh::Vertex_index> face;
        for (int i : f)
            face.push_back(vs[static_cast<size_t>(i)]);
        m.add_face(face);
    }
    return m;
}

// One mesh in both forms, with the scheme to run on it: Loop picks Loop's step, otherwise
// Catmull-Clark. The timing functions take it as const and reuse it in every round, so neither
// form may be changed by a run.
struct Case {
    VPObjectStruct *Obj;
    Mesh Ref;
    bool Loop;
};

// Built at the first call and kept until the program ends. Callers pass the result as an argument,
// so the building is over before a timing function reads its clock. 250 x 200 gives the 50 000
// quads.
Case &Quads()
{
    static Case c{ObjectOf(Torus(250, 200, false)), MeshOf(Torus(250, 200, false)), false};
    return c;
}

// Half as many squares as Quads, each cut in two: 250 x 100 x 2 = 50 000 triangles. Loop's scheme
// works on triangles, so the flag and the mesh must change together.
Case &Triangles()
{
    static Case c{ObjectOf(Torus(250, 100, true)), MeshOf(Torus(250, 100, true)), true};
    return c;
}

double TimeOurs(const Case &C)
{
    const double t0 = ThreadCpuSeconds();
    VPObjectStruct *out = C.Loop ? GMSubLoop(C.Obj) : GMSubCatmullClark(C.Obj);
    // The clock is read before the result is checked and freed, so neither is counted. After a
    // null result the time is still returned, with only the line on stderr to tell.
    const double t = ThreadCpuSeconds() - t0;
    if (out == nullptr)
        std::fprintf(stderr, "the kernel refused the mesh\n");
    VPFreeObject(out);
    return t;
}

double TimeCgal(const Case &C)
{
    // CGAL subdivides in place, so each run needs a fresh copy, made before the clock starts. The
    // return value is computed before m is destroyed, which leaves its release out as well.
    Mesh m(C.Ref);
    const double t0 = ThreadCpuSeconds();
    if (C.Loop)
        CGAL::Subdivision_method_3::Loop_subdivision(m, CGAL::parameters::number_of_iterations(1));
    else
        CGAL::Subdivision_method_3::CatmullClark_subdivision(m, CGAL::parameters::number_of_iterations(1));
    return ThreadCpuSeconds() - t0;
}

// CGAL's step with the kernel's polygons in and out.
double TimeCgalPolygons(const Case &C)
{
    namespace PMP = CGAL::Polygon_mesh_processing;
    const double t0 = ThreadCpuSeconds();
    std::vector<Kernel::Point_3> points;
    std::vector<std::vector<std::size_t>> polys;
    // Welds corners by exact coordinates, with no tolerance. That is enough here because ObjectOf
    // copied the same doubles into each corner of a point.
    std::map<std::array<double, 3>, std::size_t> index;
    for (const VPPolygonStruct *pl = C.Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        std::vector<std::size_t> poly;
        const VPVertexStruct *v = pl->PVertex;
        do {
            const std::array<double, 3> key = {v->Coord[0], v->Coord[1], v->Coord[2]};
            auto it = index.find(key);
            if (it == index.end()) {
                // The index is taken before the point is appended, so points.size() is the place
                // the new point is about to get.
                it = index.emplace(key, points.size()).first;
                points.emplace_back(key[0], key[1], key[2]);
            }
            poly.push_back(it->second);
            // The loop ends at a null link or back at the first vertex, so open and closed vertex
            // lists are both read once through.
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
        polys.push_back(std::move(poly));
    }
    Mesh m;
    if (!PMP::is_polygon_soup_a_polygon_mesh(polys))
        std::fprintf(stderr, "no polygon mesh\n");
    PMP::polygon_soup_to_polygon_mesh(points, polys, m);
    if (C.Loop)
        CGAL::Subdivision_method_3::Loop_subdivision(m, CGAL::parameters::number_of_iterations(1));
    else
        CGAL::Subdivision_method_3::CatmullClark_subdivision(m, CGAL::parameters::number_of_iterations(1));
    // link points at the slot the next polygon goes into, first head and then the last polygon's
    // Pnext; this appends in face order with no special case for the first. vlink does the same
    // for the vertices.
    VPPolygonStruct *head = nullptr, **link = &head;
    for (Mesh::Face_index f : m.faces()) {
        VPVertexStruct *first = nullptr, **vlink = &first;
        for (Mesh::Vertex_index v : CGAL::vertices_around_face(m.halfedge(f), m)) {
            *vlink = VPAllocVertex2(nullptr);
            const auto &p = m.point(v);
            (*vlink)->Coord[0] = p.x();
            (*vlink)->Coord[1] = p.y();
            (*vlink)->Coord[2] = p.z();
            vlink = &(*vlink)->Pnext;
        }
        *link = VPAllocPolygon(0, first, nullptr);
        // The plane is worked out inside the timed span, as part of the cost of handing back
        // kernel polygons.
        GMUpdatePolygonPlane(*link);
        link = &(*link)->Pnext;
    }
    VPObjectStruct *out = VPGenPOLYObject(head);
    const double t = ThreadCpuSeconds() - t0;
    VPFreeObject(out);
    return t;
}

// The six benchmarks report the time returned by the timing function. The wall time of an
// iteration would also hold the mesh copy, the freeing and, at first use, the building of the
// case.
void BM_KernelCatmullClark(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeOurs(Quads()));
}
void BM_CgalCatmullClark(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeCgal(Quads()));
}
void BM_KernelLoop(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeOurs(Triangles()));
}
void BM_CgalLoop(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeCgal(Triangles()));
}
void BM_CgalPolygonsCatmullClark(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeCgalPolygons(Quads()));
}
void BM_CgalPolygonsLoop(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeCgalPolygons(Triangles()));
}
// UseManualTime is what makes the library use the seconds given to SetIterationTime; each
// registration needs it.
BENCHMARK(BM_KernelCatmullClark)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalCatmullClark)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalPolygonsCatmullClark)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalPolygonsLoop)->UseManualTime()->Unit(benchmark::kMillisecond);

// Takes a copy, so sorting leaves the caller's rounds in order. V must not be empty; for an even
// count this is the upper of the two middle values.
double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

void Ratio(const char *Name, const Case &C, int Rounds)
{
    std::vector<double> ours, cgal, cgalPolys, ratios, ratiosPolys;
    TimeOurs(C), TimeCgal(C), TimeCgalPolygons(C); // warm the heap and caches
    for (int r = 0; r < Rounds; r++) {
        // The three sides run one after another within a round, so a slow spell of the machine
        // tends to hit all of them and largely cancels in that round's ratios.
        const double a = TimeOurs(C), b = TimeCgal(C), c = TimeCgalPolygons(C);
        ours.push_back(a), cgal.push_back(b), cgalPolys.push_back(c);
        ratios.push_back(b / a), ratiosPolys.push_back(c / a);
    }
    // The ratio printed is the median of the rounds' ratios, not the quotient of the printed
    // times. Rounds of 10/30, 20/40 and 12/24 ms give ratios 3, 2 and 2, so 2.00x, though the
    // medians 12 and 30 would give 2.5.
    std::printf("  %-28s %8.2f ms %8.2f ms %6.2fx %8.2f ms %6.2fx\n", Name, 1e3 * Median(ours),
                1e3 * Median(cgal), Median(ratios), 1e3 * Median(cgalPolys), Median(ratiosPolys));
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // An odd count, so that each median is a value really measured.
    const int rounds = 11;
    std::printf("\nOne subdivision step, kernel against CGAL (thread CPU, median of %d rounds)\n",
                rounds);
    std::printf("  %-28s %11s %11s %7s %11s %7s\n", "case", "kernel", "CGAL", "ratio",
                "CGAL+polys", "ratio");
    // These comparisons run whatever benchmarks the command line selected, and do their own timing
    // apart from the library.
    Ratio("Catmull-Clark, 50 000 quads", Quads(), rounds);
    Ratio("Loop, 50 000 triangles", Triangles(), rounds);
    benchmark::Shutdown();
    return 0;
}
