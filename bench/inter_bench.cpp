// Intersections on the multivariate zero solver: curve-curve (two cubics
// crossing nine times, and two long wavy B-splines crossing many times) and
// surface-surface (a sphere cut by a plane, two wavy bicubic patches).
#include <benchmark/benchmark.h>

#include "inter_cases.h"
#include "mvar.h"

namespace {

using namespace inter_cases;

void BM_CrvCrvNineCrossings(benchmark::State &State)
{
    CagdCrvStruct *a = Cubic(false), *b = Cubic(true);
    for (auto _ : State) {
        MvarPtStruct *pts = MvarCrvCrvInter(a, b, 1e-6, 1e-12, FALSE);
        benchmark::DoNotOptimize(pts);
        MvarPtFreeList(pts);
    }
    CagdCrvFree(a);
    CagdCrvFree(b);
}
BENCHMARK(BM_CrvCrvNineCrossings)->Unit(benchmark::kMicrosecond);

// Args: Bezier pairs (0/1). Two 60-point cubic waves crossing about 20 times.
void BM_CrvCrvWaves(benchmark::State &State)
{
    CagdCrvStruct *a = Wave(false), *b = Wave(true);
    for (auto _ : State) {
        MvarPtStruct *pts = MvarCrvCrvInter(a, b, 1e-6, 1e-12, State.range(0) != 0);
        benchmark::DoNotOptimize(pts);
        MvarPtFreeList(pts);
    }
    CagdCrvFree(a);
    CagdCrvFree(b);
}
BENCHMARK(BM_CrvCrvWaves)->Arg(0)->Arg(1)->ArgName("pairs")->Unit(benchmark::kMillisecond);

// A unit sphere (rational) cut by a tilted plane through its centre.
void BM_SrfSrfSpherePlane(benchmark::State &State)
{
    CagdSrfStruct *sphere = Sphere(), *plane = TiltedPlane();
    for (auto _ : State) {
        MvarPolylineStruct *curves = MvarSrfSrfInter(sphere, plane, 0.01, 1e-3, 1e-10);
        benchmark::DoNotOptimize(curves);
        MvarPolylineFreeList(curves);
    }
    CagdSrfFree(sphere);
    CagdSrfFree(plane);
}
BENCHMARK(BM_SrfSrfSpherePlane)->Unit(benchmark::kMillisecond);

// Two bicubic B-spline patches of 8 x 8 points, wavy in z, crossing along
// several curves. Args: Bezier patch pairs (0/1).
void BM_SrfSrfWavy(benchmark::State &State)
{
    CagdSrfStruct *a = WavyPatch(0.0), *b = WavyPatch(1.0);
    for (auto _ : State) {
        MvarPolylineStruct *curves = State.range(0) ? MvarSrfSrfInterDisc(a, b, 0.01, 1e-3, 1e-10)
                                                    : MvarSrfSrfInter(a, b, 0.01, 1e-3, 1e-10);
        benchmark::DoNotOptimize(curves);
        MvarPolylineFreeList(curves);
    }
    CagdSrfFree(a);
    CagdSrfFree(b);
}
BENCHMARK(BM_SrfSrfWavy)->Arg(0)->Arg(1)->ArgName("pairs")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
