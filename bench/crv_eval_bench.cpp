// Curve evaluation throughput and knot refinement cost.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "cagd.h"

namespace {

// A B-spline of 50 points with random coordinates (and weights).
CagdCrvStruct *MakeCurve(int Order, bool Rational)
{
    const int length = 50;
    CagdCrvStruct *crv = BspCrvNew(length, Order, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    // The fixed seed repeats the same random sequence on each call, so runs with the same
    // arguments time the same points.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0);
    for (int i = 0; i < length; ++i) {
        const double w = Rational ? weight(rng) : 1.0;
        // Rational points are stored as w, wx, wy, wz, which is why the coordinates below are
        // multiplied by the weight. Weights from 0.5 to 2 stay clear of zero.
        if (Rational)
            crv->Points[0][i] = w;
        for (int c = 1; c <= 3; ++c)
            crv->Points[c][i] = w * coord(rng);
    }
    return crv;
}

// Args: order, rational (0/1). Reports evaluated points per second.
void BM_CrvEval(benchmark::State &State)
{
    CagdCrvStruct *crv = MakeCurve(static_cast<int>(State.range(0)), State.range(1) != 0);
    constexpr int kPoints = 1000;
    double point[CAGD_MAX_PT_SIZE];
    for (auto _ : State) {
        for (int i = 0; i < kPoints; ++i) {
            // The parameters run evenly from 0 to 1, both included: i = 999 gives 999 / 999.0 = 1.
            CagdCrvEvalToData(crv, i / (kPoints - 1.0), point);
            benchmark::DoNotOptimize(point);
        }
    }
    State.SetItemsProcessed(State.iterations() * kPoints); // items/s = points per second
    CagdCrvFree(crv);
}
// The product of the two lists gives four runs: orders 4 and 6, each without and with weights.
BENCHMARK(BM_CrvEval)->ArgsProduct({{4, 6}, {0, 1}})->ArgNames({"order", "rational"});

// Inserting 100 distinct knots in one refinement.
void BM_CrvRefine100(benchmark::State &State)
{
    CagdCrvStruct *crv = MakeCurve(static_cast<int>(State.range(0)), State.range(1) != 0);
    std::vector<double> knots(100);
    // Gives 0.005, 0.015 and so on up to 0.995: ascending, distinct and strictly between 0 and 1.
    for (int i = 0; i < 100; ++i)
        knots[static_cast<size_t>(i)] = (i + 0.5) / 100.0;
    for (auto _ : State) {
        CagdCrvStruct *refined = CagdCrvRefineAtParams(crv, FALSE, knots.data(), 100);
        benchmark::DoNotOptimize(refined);
        // The refined curve is freed inside the timed loop, so the figure includes that cost and
        // memory doesn't pile up over the iterations.
        CagdCrvFree(refined);
    }
    CagdCrvFree(crv);
}
BENCHMARK(BM_CrvRefine100)->ArgsProduct({{4, 6}, {0, 1}})->ArgNames({"order", "rational"});

} // namespace

BENCHMARK_MAIN();
