// The script language's loop against the same loop in Python, in one run:
// a million calls of a user function, timed in the interpreter and (when
// python3 is on the PATH) in Python, which times itself so that its start
// does not count. The rounds alternate; the ratio printed at the end is the
// median of the per-round ratios of CPU time.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "VornInterpEntry.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjDB.h"

namespace {

const char *const kScript =
    "f = function(x): return = x + 1; s = 0; for(i = 1, 1, 1000000, s = f(s));";

const char *const kPython = "python3 -c '\n"
                            "import time\n"
                            "def f(x):\n"
                            "    return x + 1\n"
                            "t = time.process_time()\n"
                            "s = 0\n"
                            "for i in range(1, 1000001):\n"
                            "    s = f(s)\n"
                            "print(time.process_time() - t, s)\n"
                            "' 2>/dev/null";

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void Prepare()
{
    VrnDspInstallKernelHandlers();
    VornReset();
}

// Seconds of CPU for the script; checks that s came out right.
double RunScript()
{
    const double t0 = CpuSeconds();
    VornInterpretText(kVornInterpKind, kScript);
    const double t = CpuSeconds() - t0;
    VPObjectStruct *s = VornDBFindObject("s");
    if (s == nullptr || s->ObjType != VP_OBJ_NUMERIC || s->U.R != 1000000.0)
        std::fprintf(stderr, "the script did not compute s = 1000000\n");
    return t;
}

// Seconds Python reports for its loop, or a negative number without python3.
double RunPython()
{
    FILE *p = popen(kPython, "r");
    if (p == nullptr)
        return -1.0;
    double seconds = -1.0, s = 0.0;
    if (std::fscanf(p, "%lf %lf", &seconds, &s) != 2 || s != 1000000.0)
        seconds = -1.0;
    pclose(p);
    return seconds;
}

void BM_ScriptCallLoop(benchmark::State &State)
{
    Prepare();
    for (auto _ : State)
        VornInterpretText(kVornInterpKind, kScript);
    State.SetItemsProcessed(State.iterations() * 1000000);
}
BENCHMARK(BM_ScriptCallLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    return V.empty() ? 0.0 : V[V.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Prepare();
    std::vector<double> ours, python, ratios;
    for (int round = 0; round < 5; ++round) {
        const double a = RunScript(), b = RunPython();
        if (b <= 0.0) {
            std::printf("\npython3 not found: no comparison (script loop %.3f s)\n", a);
            return 0;
        }
        ours.push_back(a);
        python.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf("\nA million calls of a user function (CPU seconds, median of 5 rounds)\n");
    std::printf("  script loop %.3f s, Python %.3f s: %.2fx Python's time\n", Median(ours),
                Median(python), Median(ratios));
    benchmark::Shutdown();
    return 0;
}
