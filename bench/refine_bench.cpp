// Knot refinement as the number of inserted knots grows: the time per
// (inserted knot x control point) should stay flat. Surfaces are refined
// along u (rows, contiguous) and along v (columns, strided), curves with
// thousands of knots at once; a Bezier patch takes the conversion path.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "cagd.h"

namespace
{

// A bicubic-or-higher B-spline of Length x Length random points with uniform
// open knots (weights in [0.5, 2] when rational).
CagdSrfStruct *MakeSurface(int Order, int Length, bool Rational)
{
    CagdSrfStruct *srf =
        BspSrfNew(Length, Length, Order, Order, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(Length, Order, srf->UKnotVector);
    BspKnotUniformOpen(Length, Order, srf->VKnotVector);
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0);
    for (int i = 0; i < Length * Length; ++i) {
        const double w = Rational ? weight(rng) : 1.0;
        if (Rational)
            srf->Points[0][i] = w;
        for (int c = 1; c <= 3; ++c)
            srf->Points[c][i] = w * coord(rng);
    }
    return srf;
}

// Count distinct knots spread over the open domain [0, 1].
std::vector<double> SpreadKnots(int Count)
{
    std::vector<double> knots(static_cast<size_t>(Count));
    for (int i = 0; i < Count; ++i)
        knots[static_cast<size_t>(i)] = (i + 0.37) / Count;
    return knots;
}

// Args: direction (0 u, 1 v), knots inserted. A 64 x 64 rational bicubic.
// Items: inserted knots x control points of the input.
void BM_SrfRefineScaling(benchmark::State &State)
{
    const int dir = static_cast<int>(State.range(0)), count = static_cast<int>(State.range(1));
    CagdSrfStruct *srf = MakeSurface(4, 64, true);
    const std::vector<double> knots = SpreadKnots(count);
    for (auto _ : State) {
        CagdSrfStruct *refined = CagdSrfRefineAtParams(
            srf, dir == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR, FALSE, knots.data(), count);
        benchmark::DoNotOptimize(refined);
        CagdSrfFree(refined);
    }
    State.SetItemsProcessed(State.iterations() * count * 64 * 64);
    CagdSrfFree(srf);
}
BENCHMARK(BM_SrfRefineScaling)
    ->ArgNames({"dir", "knots"})
    ->ArgsProduct({{0, 1}, {16, 256, 4096}})
    ->Unit(benchmark::kMicrosecond);

// A biquintic Bezier patch refined in v: the conversion path.
void BM_BzrSrfRefine(benchmark::State &State)
{
    const int count = static_cast<int>(State.range(0));
    CagdSrfStruct *srf = BzrSrfNew(6, 6, CAGD_PT_E3_TYPE);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-1.0, 1.0);
    for (int c = 1; c <= 3; ++c)
        for (int i = 0; i < 36; ++i)
            srf->Points[c][i] = coord(rng);
    const std::vector<double> knots = SpreadKnots(count);
    for (auto _ : State) {
        CagdSrfStruct *refined =
            CagdSrfRefineAtParams(srf, CAGD_CONST_V_DIR, FALSE, knots.data(), count);
        benchmark::DoNotOptimize(refined);
        CagdSrfFree(refined);
    }
    State.SetItemsProcessed(State.iterations() * count * 36);
    CagdSrfFree(srf);
}
BENCHMARK(BM_BzrSrfRefine)->Arg(64)->Arg(1024)->Unit(benchmark::kMicrosecond);

// Args: knots inserted into a rational cubic of 64 points. Items: knots.
void BM_CrvRefineScaling(benchmark::State &State)
{
    const int count = static_cast<int>(State.range(0));
    CagdCrvStruct *crv = BspCrvNew(64, 4, CAGD_PT_P3_TYPE);
    BspKnotUniformOpen(64, 4, crv->KnotVector);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0);
    for (int i = 0; i < 64; ++i) {
        crv->Points[0][i] = weight(rng);
        for (int c = 1; c <= 3; ++c)
            crv->Points[c][i] = crv->Points[0][i] * coord(rng);
    }
    const std::vector<double> knots = SpreadKnots(count);
    for (auto _ : State) {
        CagdCrvStruct *refined = CagdCrvRefineAtParams(crv, FALSE, knots.data(), count);
        benchmark::DoNotOptimize(refined);
        CagdCrvFree(refined);
    }
    State.SetItemsProcessed(State.iterations() * count);
    CagdCrvFree(crv);
}
BENCHMARK(BM_CrvRefineScaling)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
