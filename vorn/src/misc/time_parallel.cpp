// Sleeping, process CPU time and the kernel's thread count.
#include "misc.h"

#include <omp.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

double ProcessCPUSeconds()
{
    timespec ts{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0)
        return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::atomic<double> CPUTimeOrigin{0.0};

// 0 means the kernel's loops run on the calling thread only.
std::atomic<int> ParallelThreads{0};

} // namespace

extern "C" {

void VornSleep(int MilliSeconds)
{
    if (MilliSeconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(MilliSeconds));
}

// CPU seconds used by the process since the last reset (or since it started);
// with Reset the count starts again from now.
double VornCPUTime(VornBType Reset)
{
    double now = ProcessCPUSeconds();
    double elapsed = now - CPUTimeOrigin.load();
    if (Reset)
        CPUTimeOrigin.store(now);
    return elapsed;
}

// Returns the previous count. A negative value (VORN_QUERY_INT_VALUE among
// them) only queries; 0 turns parallel execution off; a positive count is also
// handed to OpenMP.
int VornSetVornParallelExec(int NumThreads)
{
    if (NumThreads < 0)
        return ParallelThreads.load();
    if (NumThreads > 0)
        omp_set_num_threads(NumThreads);
    return ParallelThreads.exchange(NumThreads);
}

} // extern "C"
