// The convex hull and the smallest circle of 10^6 plane points by the kernel
// (GMConvexHull, GMMinSpanCirc) against CGAL's convex_hull_2 (exact
// predicates) and Min_circle_2 (double traits, randomised), two point sets
// from fixed seeds: uniform in a square, and on a circle (every point a hull
// corner, the hull's worst case). Before any timing each case checks that
// both sides give the same hull (the same corners in the same order) and the
// same circle (1e-12). The ratios printed at the end are the medians of the
// per-round ratios of thread CPU time, the sides alternating: CGAL's time /
// ours, above 1 we are faster. The kernel's hull works in place, so its
// input is copied before each run, outside the timing.
#include <benchmark/benchmark.h>

// Min_circle_2's support-point arrays are filled as it goes; GCC cannot see
// that and warns inside CGAL's headers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Min_circle_2.h>
#include <CGAL/Min_circle_2_traits_2.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/convex_hull_2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <random>
#include <vector>

#include "geom_hulls.h"

namespace
{

using HullKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SpanKernel = CGAL::Simple_cartesian<double>;
using CgalMinCircle = CGAL::Min_circle_2<CGAL::Min_circle_2_traits_2<SpanKernel>>;
// Both the point count handed to the kernel and the size of each stored set. The flat array holds
// 2 * kCount = 2000000 doubles, and every index into it is computed as an int, so a larger count
// must keep 2 * kCount within int.
constexpr int kCount = 1000000;
constexpr double kPi = 3.14159265358979323846;

// CPU time charged to the calling thread, in seconds. Time spent waiting or descheduled is not
// counted, and neither is work done on other threads. Only the difference of two readings means
// anything.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One point set stored three times, once per layout the libraries read. Point i is the same pair
// of doubles in each, so no conversion falls inside a timed stretch.
struct Case {
    std::vector<double> Flat; // x0, y0, x1, y1, ...
    std::vector<HullKernel::Point_2> HullPts;
    std::vector<SpanKernel::Point_2> SpanPts;
};

Case Make(bool OnCircle)
{
    // Each set has its own fixed seed, so every run of the program measures the same points.
    std::mt19937_64 rng(OnCircle ? 2 : 1);
    std::uniform_real_distribution<double> u(-1, 1), a(0, 2 * kPi);
    Case c;
    c.Flat.resize(2 * kCount);
    for (int i = 0; i < kCount; i++) {
        double x, y;
        if (OnCircle) {
            const double t = a(rng);
            // Centre (3, -1), radius 2: t = 0 gives (5, -1). The cosine and sine are rounded, so
            // the points lie on the circle only to within double precision.
            x = 3 + 2 * std::cos(t), y = -1 + 2 * std::sin(t);
        }
        else
            x = u(rng), y = u(rng);
        c.Flat[2 * i] = x, c.Flat[2 * i + 1] = y;
        c.HullPts.emplace_back(x, y);
        c.SpanPts.emplace_back(x, y);
    }
    return c;
}

// The set is built on the first call and lives until the program ends, so references to it stay
// valid. CheckSame makes that first call, which keeps the building out of the benchmarks.
const Case &Square()
{
    static const Case c = Make(false);
    return c;
}
const Case &OnCircle()
{
    static const Case c = Make(true);
    return c;
}

// Views the flat array as rows of two: row i is V[2 * i], V[2 * i + 1]. Nothing is copied, so the
// pointer holds only until the vector reallocates.
double (*AsPts(std::vector<double> &V))[2]
{
    return reinterpret_cast<double (*)[2]>(V.data());
}

// N goes in as the number of points and comes back as the number of corners. The corners then fill
// the first N rows of Out, whose size stays at 2 * kCount, so callers must go by N and not by
// Out.size().
double TimeOurHull(const Case &C, std::vector<double> &Out, int &N)
{
    Out = C.Flat;
    N = kCount;
    const double t = ThreadCpuSeconds();
    const bool ok = GMConvexHull(AsPts(Out), &N);
    const double dt = ThreadCpuSeconds() - t;
    if (!ok)
        std::abort();
    return dt;
}
double TimeOurHull(const Case &C)
{
    std::vector<double> out;
    int n;
    return TimeOurHull(C, out, n);
}

// The corners are appended while the clock runs, so any growth of Out counts towards CGAL's time.
// The overload below passes a new, empty vector on every run.
double TimeCgalHull(const Case &C, std::vector<HullKernel::Point_2> &Out)
{
    Out.clear();
    const double t = ThreadCpuSeconds();
    CGAL::convex_hull_2(C.HullPts.begin(), C.HullPts.end(), std::back_inserter(Out));
    return ThreadCpuSeconds() - t;
}
double TimeCgalHull(const Case &C)
{
    std::vector<HullKernel::Point_2> out;
    return TimeCgalHull(C, out);
}

// Unlike the hull, this runs on the shared points without a copy. The cast only fits the kernel's
// parameter type: the call must leave the points unchanged, since later runs read the same array.
double TimeOurCircle(const Case &C, double Center[2], double &R)
{
    const double t = ThreadCpuSeconds();
    const bool ok = GMMinSpanCirc(AsPts(const_cast<std::vector<double> &>(C.Flat)), kCount,
                                  Center, &R);
    const double dt = ThreadCpuSeconds() - t;
    if (!ok)
        std::abort();
    return dt;
}
double TimeOurCircle(const Case &C)
{
    double c[2], r;
    return TimeOurCircle(C, c, r);
}

double TimeCgalCircle(const Case &C, double Center[2], double &R)
{
    const double t = ThreadCpuSeconds();
    // The constructor does the whole computation; true asks for the points to be shuffled first.
    // Reading the result is left until the clock has stopped.
    const CgalMinCircle mc(C.SpanPts.begin(), C.SpanPts.end(), true);
    const double dt = ThreadCpuSeconds() - t;
    Center[0] = mc.circle().center().x(), Center[1] = mc.circle().center().y();
    // CGAL keeps the squared radius, so the root is needed to compare with the kernel's R.
    R = std::sqrt(mc.circle().squared_radius());
    return dt;
}
double TimeCgalCircle(const Case &C)
{
    double c[2], r;
    return TimeCgalCircle(C, c, r);
}

// Both sides must agree before either is timed.
void CheckSame(const char *Name, const Case &C)
{
    std::vector<double> ours;
    int n = 0;
    std::vector<HullKernel::Point_2> cgal;
    // The returned times are dropped here; only the hulls and circles matter.
    TimeOurHull(C, ours, n);
    TimeCgalHull(C, cgal);
    // Unequal counts stop the loop below before it starts, so it cannot index past the shorter
    // hull. Corners are compared index by index, so both hulls must also start at the same corner
    // and run the same way round.
    bool same = n == static_cast<int>(cgal.size());
    for (int i = 0; same && i < n; i++)
        same = std::fabs(ours[2 * i] - cgal[i].x()) <= 1e-12 &&
               std::fabs(ours[2 * i + 1] - cgal[i].y()) <= 1e-12;
    double oc[2], cc[2], orad, crad;
    TimeOurCircle(C, oc, orad);
    TimeCgalCircle(C, cc, crad);
    const double dc = std::hypot(oc[0] - cc[0], oc[1] - cc[1]), dr = std::fabs(orad - crad);
    std::printf("%s: hull %d corners (CGAL %zu), %s; circle (%.15g, %.15g) r %.15g, centres %.1e "
                "apart, radii %.1e\n",
                Name, n, cgal.size(), same ? "the same" : "DIFFERENT", oc[0], oc[1], orad, dc, dr);
    // The figures are printed before this test, so they are still seen when the program exits with
    // status 1.
    if (!same || dc > 1e-12 || dr > 1e-12) {
        std::fprintf(stderr, "%s: the two sides disagree\n", Name);
        std::exit(1);
    }
}

// The loop body also copies the points and allocates, but only the seconds passed to
// SetIterationTime are reported. The other benchmarks follow the same pattern.
void BM_KernelHullSquare(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeOurHull(Square()));
}
void BM_CgalHullSquare(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeCgalHull(Square()));
}
void BM_KernelHullCircle(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeOurHull(OnCircle()));
}
void BM_CgalHullCircle(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeCgalHull(OnCircle()));
}
void BM_KernelMinCircSquare(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeOurCircle(Square()));
}
void BM_CgalMinCircSquare(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeCgalCircle(Square()));
}
void BM_KernelMinCircCircle(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeOurCircle(OnCircle()));
}
void BM_CgalMinCircCircle(benchmark::State &State)
{
    for (auto _ : State)
        State.SetIterationTime(TimeCgalCircle(OnCircle()));
}
// UseManualTime must stay on each registration: without it the library would report its own timing
// of the loop body, including the untimed copy.
BENCHMARK(BM_KernelHullSquare)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalHullSquare)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelHullCircle)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalHullCircle)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelMinCircSquare)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalMinCircSquare)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelMinCircCircle)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalMinCircCircle)->UseManualTime()->Unit(benchmark::kMillisecond);

// Sorts its own copy, so the caller's order is kept. For 11 values it returns index 5, the sixth;
// for an even count, the upper of the middle two. V must not be empty.
double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

// The printed ratio need not equal the quotient of the two printed times. With rounds (10, 20),
// (20, 60), (30, 30) the ratios are 2, 3 and 1, median 2, while the median times 20 and 30 would
// give 1.5.
template <class Ours, class Cgal> void Ratio(const char *Name, Ours O, Cgal G, int Rounds)
{
    std::vector<double> ours, cgal, ratios;
    O(), G(); // warm the heap and caches
    for (int r = 0; r < Rounds; r++) {
        // Declarators are evaluated left to right, so the kernel runs first in each round and CGAL
        // right after it.
        const double a = O(), b = G();
        ours.push_back(a), cgal.push_back(b), ratios.push_back(b / a);
    }
    std::printf("  %-34s %9.2f ms %9.2f ms %7.2fx\n", Name, 1e3 * Median(ours), 1e3 * Median(cgal),
                Median(ratios));
}

} // namespace

int main(int argc, char **argv)
{
    // A disagreement ends the program here, before any benchmark starts.
    CheckSame("square", Square());
    CheckSame("circle", OnCircle());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // An odd count makes each median a value that was really measured.
    const int rounds = 11;
    std::printf("\n10^6 points, kernel against CGAL (thread CPU, median of %d rounds)\n", rounds);
    std::printf("  %-34s %12s %12s %8s\n", "case", "kernel", "CGAL", "ratio");
    const Case &s = Square(), &c = OnCircle();
    Ratio("hull, uniform in a square", [&] { return TimeOurHull(s); },
          [&] { return TimeCgalHull(s); }, rounds);
    Ratio("hull, on a circle", [&] { return TimeOurHull(c); }, [&] { return TimeCgalHull(c); },
          rounds);
    Ratio("smallest circle, uniform in a square", [&] { return TimeOurCircle(s); },
          [&] { return TimeCgalCircle(s); }, rounds);
    Ratio("smallest circle, on a circle", [&] { return TimeOurCircle(c); },
          [&] { return TimeCgalCircle(c); }, rounds);
    benchmark::Shutdown();
    return 0;
}
