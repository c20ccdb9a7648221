// Surface evaluation and knot refinement throughput: points per second for
// bicubic and biquintic B-spline surfaces, polynomial and rational, and the
// cost of refining every row of a surface.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "cagd.h"

namespace
{

// A B-spline surface of Length x Length points with uniform open knots and
// random coordinates (weights in [0.5, 2] when rational).
CagdSrfStruct *MakeSurface(int Order, int Length, bool Rational)
{
    CagdSrfStruct *srf =
        BspSrfNew(Length, Length, Order, Order, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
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

// Args: order, rational (0/1). One iteration evaluates a 64 x 64 grid.
void BM_SrfEvalToData(benchmark::State &State)
{
    const int order = static_cast<int>(State.range(0));
    CagdSrfStruct *srf = MakeSurface(order, 24, State.range(1) != 0);
    double u0, u1, v0, v1;
    CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
    constexpr int kGrid = 64;
    double point[CAGD_MAX_PT_SIZE];
    for (auto _ : State) {
        for (int j = 0; j < kGrid; ++j) {
            const double v = v0 + (v1 - v0) * j / (kGrid - 1);
            for (int i = 0; i < kGrid; ++i) {
                CagdSrfEvalToData(srf, u0 + (u1 - u0) * i / (kGrid - 1), v, point);
                benchmark::DoNotOptimize(point[0]);
            }
        }
    }
    State.SetItemsProcessed(State.iterations() * kGrid * kGrid);
    State.SetLabel(State.range(1) ? "rational points" : "polynomial points");
    CagdSrfFree(srf);
}
BENCHMARK(BM_SrfEvalToData)
    ->ArgNames({"order", "rational"})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({6, 0})
    ->Args({6, 1});

// Args: order, number of knots inserted in u (one per interior span, spread
// evenly). Items: control points of the refined surface.
void BM_SrfRefineU(benchmark::State &State)
{
    const int order = static_cast<int>(State.range(0)), count = static_cast<int>(State.range(1));
    CagdSrfStruct *srf = MakeSurface(order, 64, true);
    std::vector<double> knots(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        knots[static_cast<size_t>(i)] = (i + 0.5) / count;
    int refinedPoints = 0;
    for (auto _ : State) {
        CagdSrfStruct *refined =
            CagdSrfRefineAtParams(srf, CAGD_CONST_U_DIR, FALSE, knots.data(), count);
        refinedPoints = refined->ULength * refined->VLength;
        CagdSrfFree(refined);
    }
    State.SetItemsProcessed(State.iterations() * refinedPoints);
    CagdSrfFree(srf);
}
BENCHMARK(BM_SrfRefineU)
    ->ArgNames({"order", "knots"})
    ->Args({4, 64})
    ->Args({4, 256})
    ->Args({6, 64});

} // namespace

BENCHMARK_MAIN();
