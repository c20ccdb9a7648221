// Intersections on the multivariate zero solver: curve-curve (two cubics
// crossing nine times, and two long wavy B-splines crossing many times) and
// surface-surface (a sphere cut by a plane, two wavy bicubic patches).
#include <cmath>

#include <benchmark/benchmark.h>

#include "mvar.h"

namespace {

// The cubic graph (t, f(t)) or (f(t), t), f(t) = 0.5 + 40 (t - .2)(t - .5)(t - .8).
CagdCrvStruct *Cubic(bool Swap)
{
    const double f[4] = {-2.7, 26.4, -60.0, 40.0};
    const double b[4] = {f[0], f[0] + f[1] / 3.0, f[0] + 2.0 * f[1] / 3.0 + f[2] / 3.0, f[0] + f[1] + f[2] + f[3]};
    CagdCrvStruct *c = BzrCrvNew(4, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 4; ++i) {
        c->Points[Swap ? 2 : 1][i] = i / 3.0;
        c->Points[Swap ? 1 : 2][i] = b[i];
    }
    return c;
}

// A cubic B-spline of Length points running along x with a sine of Waves
// periods in y (phase shifted), so that two of them cross about 2 Waves times.
CagdCrvStruct *Wave(int Length, double Waves, double Phase)
{
    CagdCrvStruct *c = BspCrvNew(Length, 4, CAGD_PT_E2_TYPE);
    for (int i = 0; i < Length; ++i) {
        const double x = i / (Length - 1.0);
        c->Points[1][i] = x;
        c->Points[2][i] = std::sin(2.0 * M_PI * Waves * x + Phase);
    }
    return c;
}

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
    CagdCrvStruct *a = Wave(60, 5.0, 0.0), *b = Wave(60, 5.0, 1.5);
    for (int i = 0; i < b->Length; ++i)
        b->Points[2][i] *= -1.0;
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
    const double centre[3] = {0.0, 0.0, 0.0};
    CagdSrfStruct *sphere = CagdPrimSphereSrf(centre, 1.0, TRUE);
    CagdSrfStruct *plane = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double c = std::cos(0.4), s = std::sin(0.4);
    const double corners[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
    for (int i = 0; i < 4; ++i) {
        plane->Points[1][i] = corners[i][0];
        plane->Points[2][i] = c * corners[i][1];
        plane->Points[3][i] = s * corners[i][1];
    }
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
    auto wavy = [](double Phase) {
        CagdSrfStruct *s = BspSrfNew(8, 8, 4, 4, CAGD_PT_E3_TYPE);
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i) {
                const double x = i / 7.0, y = j / 7.0;
                s->Points[1][j * 8 + i] = x;
                s->Points[2][j * 8 + i] = y;
                s->Points[3][j * 8 + i] = 0.2 * std::sin(6.0 * x + Phase) * std::cos(5.0 * y);
            }
        return s;
    };
    CagdSrfStruct *a = wavy(0.0), *b = wavy(1.0);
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
