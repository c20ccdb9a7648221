// Surface tessellation throughput: triangles per second for a rational
// sphere and a wavy bicubic B-spline (uniform grids and tolerance-driven),
// and a trimmed square with a hole.
#include <cmath>
#include <random>

#include <benchmark/benchmark.h>

#include "vg.h"

namespace {

// Half the square root of 2, or cos 45°, which is the weight a rational quadratic needs on the
// middle control point of a 90-degree arc.
constexpr double kHalfSqrt2 = 0.70710678118654752440;

// Builds a sphere of radius 1 about the origin by revolving a half circle around z. In u, nine
// points trace a full circle as four quarter arcs, the last point repeating the first to close it.
// In v, five points run from the pole at z = -1 to the pole at z = 1 as two arcs.
CagdSrfStruct *MakeSphere()
{
    CagdSrfStruct *s = BspSrfNew(9, 5, 3, 3, CAGD_PT_P3_TYPE);
    // A knot vector holds length plus order values, so 9 + 3 = 12 in u and 5 + 3 = 8 in v. Each
    // interior knot is doubled so that neighbouring arcs meet at a control point on the circle.
    const double ukv[12] = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    const double vkv[8] = {0, 0, 0, 0.5, 0.5, 1, 1, 1};
    for (int i = 0; i < 12; ++i)
        s->UKnotVector[i] = ukv[i];
    for (int i = 0; i < 8; ++i)
        s->VKnotVector[i] = vkv[i];
    const double cx[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1}, cy[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
    // Each row gives the distance from the axis, the height and the weight of one profile point; a
    // distance of 0 collapses the whole row into a pole.
    const double prof[5][3] = {{0, -1, 1}, {1, -1, kHalfSqrt2}, {1, 0, 1}, {1, 1, kHalfSqrt2}, {0, 1, 1}};
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 9; ++i) {
            // Odd columns are the corners between quarter arcs, and their weight multiplies that
            // of the profile. For i = 1, j = 1 it is 0.7071 * 0.7071 = 0.5, so the corner (1, 1,
            // -1) is stored premultiplied as 0.5, 0.5, -0.5.
            const double w = (i % 2 ? kHalfSqrt2 : 1.0) * prof[j][2];
            const int k = j * 9 + i;
            s->Points[0][k] = w;
            s->Points[1][k] = w * cx[i] * prof[j][0];
            s->Points[2][k] = w * cy[i] * prof[j][0];
            s->Points[3][k] = w * prof[j][1];
        }
    return s;
}

// A wavy bicubic B-spline of 20 x 20 control points.
CagdSrfStruct *MakeBicubic()
{
    CagdSrfStruct *s = BspSrfNew(20, 20, 4, 4, CAGD_PT_E3_TYPE);
    // The fixed seed gives both bicubic benchmarks the same surface, so their results can be
    // compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> bump(-0.3, 0.3);
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 20; ++i) {
            const int k = j * 20 + i;
            s->Points[1][k] = i;
            s->Points[2][k] = j;
            s->Points[3][k] = bump(rng);
        }
    return s;
}

// Counts list nodes, 0 for a null list; the result is a number of triangles only as long as the
// tessellator returns nothing but triangles.
int Count(const VPPolygonStruct *Pls)
{
    int n = 0;
    for (; Pls != nullptr; Pls = Pls->Pnext)
        ++n;
    return n;
}

// Arg: segments per direction. Items: triangles.
void BM_SphereUniform(benchmark::State &State)
{
    CagdSrfStruct *srf = MakeSphere();
    long triangles = 0;
    for (auto _ : State) {
        VPPolygonStruct *pls =
            CagdSrf2Polygons(srf, static_cast<double>(State.range(0)), TRUE, FALSE, TRUE);
        // The sum runs over all iterations, so it goes to SetItemsProcessed without a further
        // multiplication. Counting and freeing are inside the timed loop.
        triangles += Count(pls);
        VPFreePolygonList(pls);
    }
    State.SetItemsProcessed(triangles);
    CagdSrfFree(srf);
}
BENCHMARK(BM_SphereUniform)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

// Arg: tolerance as 10^-Arg.
void BM_SphereTolerance(benchmark::State &State)
{
    CagdSrfStruct *srf = MakeSphere();
    const double tol = std::pow(10.0, -static_cast<double>(State.range(0)));
    long triangles = 0;
    for (auto _ : State) {
        VPPolygonStruct *pls = CagdSrfAdap2Polygons(srf, tol, TRUE, FALSE, TRUE);
        triangles += Count(pls);
        VPFreePolygonList(pls);
    }
    State.SetItemsProcessed(triangles);
    CagdSrfFree(srf);
}
BENCHMARK(BM_SphereTolerance)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_BicubicUniform(benchmark::State &State)
{
    CagdSrfStruct *srf = MakeBicubic();
    long triangles = 0;
    for (auto _ : State) {
        VPPolygonStruct *pls = CagdSrf2Polygons(srf, 200, TRUE, TRUE, TRUE);
        triangles += Count(pls);
        VPFreePolygonList(pls);
    }
    State.SetItemsProcessed(triangles);
    CagdSrfFree(srf);
}
BENCHMARK(BM_BicubicUniform)->Unit(benchmark::kMillisecond);

// The wavy bicubic by tolerance (10^-Arg): many knot spans, curvature
// changing from span to span.
void BM_BicubicTolerance(benchmark::State &State)
{
    CagdSrfStruct *srf = MakeBicubic();
    const double tol = std::pow(10.0, -static_cast<double>(State.range(0)));
    long triangles = 0;
    for (auto _ : State) {
        VPPolygonStruct *pls = CagdSrfAdap2Polygons(srf, tol, TRUE, FALSE, TRUE);
        triangles += Count(pls);
        VPFreePolygonList(pls);
    }
    State.SetItemsProcessed(triangles);
    CagdSrfFree(srf);
}
BENCHMARK(BM_BicubicTolerance)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_TrimmedSquareWithHole(benchmark::State &State)
{
    CagdSrfStruct *sq = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double xy[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        sq->Points[1][k] = xy[k][0];
        sq->Points[2][k] = xy[k][1];
    }
    CagdCrvStruct *outer = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    // The first corner is repeated at the end because an order 2 curve joins its points by
    // straight lines and would otherwise stay open.
    const double loop[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        outer->Points[1][i] = loop[i][0];
        outer->Points[2][i] = loop[i][1];
    }
    const double centre[3] = {0.5, 0.5, 0.0};
    // The hole is chained behind the outer loop; with radius 0.25 about the centre it spans 0.25
    // to 0.75 and so stays clear of the square's edges.
    outer->Pnext = BspCrvCreateCircle(centre, 0.25);
    TrimSrfStruct *ts = TrimSrfNew2(sq, outer, TRUE);
    long triangles = 0;
    for (auto _ : State) {
        VPPolygonStruct *pls = TrimSrf2Polygons(ts, 100, FALSE, TRUE, FALSE, TRUE);
        triangles += Count(pls);
        VPFreePolygonList(pls);
    }
    State.SetItemsProcessed(triangles);
    TrimSrfFree(ts);
}
BENCHMARK(BM_TrimmedSquareWithHole)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
