// Peak memory of loading a large text STL file: the readers take a file in
// bounded blocks, so the peak should be the loaded objects and little more
// (not the file on top of them). A text STL of 5 million facets (about 800
// MB; KELMO_STL_BENCH_FACETS changes the count) is written to a temporary
// folder first and removed afterwards. Reported: the objects' memory (resident
// size after loading less before), the peak while loading (less before) and
// their ratio; a ratio of 2 or more fails the benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "vp.h"

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long StatusKilobytes(const std::string &Field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(Field + ":", 0) == 0)
            return std::strtol(line.c_str() + Field.size() + 1, nullptr, 10);
    return -1;
}

// Starts the peak resident size afresh from the current one.
bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear);
}

long FacetCount()
{
    const char *text = std::getenv("KELMO_STL_BENCH_FACETS");
    const long count = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return count > 0 ? count : 5000000;
}

// A strip of facets over a wavy grid, as CAD programs write them.
void WriteTextStl(const std::string &Path, long Facets)
{
    FILE *file = std::fopen(Path.c_str(), "w");
    std::fprintf(file, "solid strip\n");
    const long columns = 2000;
    for (long f = 0; f < Facets; ++f) {
        const long cell = f / 2, i = cell % columns, j = cell / columns;
        const double x0 = i * 0.01, y0 = j * 0.01, x1 = x0 + 0.01, y1 = y0 + 0.01;
        const double z = 0.001 * static_cast<double>((i * 7 + j * 3) % 11);
        if (f % 2 == 0)
            std::fprintf(file,
                         " facet normal 0.000000e+00 0.000000e+00 1.000000e+00\n  outer loop\n"
                         "   vertex %e %e %e\n   vertex %e %e %e\n   vertex %e %e %e\n"
                         "  endloop\n endfacet\n",
                         x0, y0, z, x1, y0, z, x1, y1, z);
        else
            std::fprintf(file,
                         " facet normal 0.000000e+00 0.000000e+00 1.000000e+00\n  outer loop\n"
                         "   vertex %e %e %e\n   vertex %e %e %e\n   vertex %e %e %e\n"
                         "  endloop\n endfacet\n",
                         x0, y0, z, x1, y1, z, x0, y1, z);
    }
    std::fprintf(file, "endsolid strip\n");
    std::fclose(file);
}

void BM_TextStlPeakMemory(benchmark::State &State)
{
    const long facets = FacetCount();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kelmo_stl_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "strip.stl").string();
    WriteTextStl(path, facets);
    const double fileMB = static_cast<double>(std::filesystem::file_size(path)) / 1048576.0;
    for (auto _ : State) {
        const long before = StatusKilobytes("VmRSS");
        if (!ResetPeak()) {
            State.SkipWithError("cannot reset the peak resident size (/proc/self/clear_refs)");
            break;
        }
        const VPSTLLoadParamsStruct params = {0, 0, 0, 0};
        VPObjectStruct *loaded = VPSTLLoadFile(path.c_str(), &params);
        const long peak = StatusKilobytes("VmHWM");
        const long after = StatusKilobytes("VmRSS");
        if (loaded == nullptr) {
            State.SkipWithError("the file did not load");
            break;
        }
        State.PauseTiming();
        VPFreeObject(loaded);
        const double objectsMB = (after - before) / 1024.0, peakMB = (peak - before) / 1024.0;
        State.counters["file_MB"] = fileMB;
        State.counters["objects_MB"] = objectsMB;
        State.counters["peak_MB"] = peakMB;
        State.counters["peak_per_objects"] = peakMB / objectsMB;
        State.counters["bytes_per_facet"] = objectsMB * 1048576.0 / static_cast<double>(facets);
        if (!(peakMB < 2.0 * objectsMB))
            State.SkipWithError("the peak while loading is twice the loaded objects or more");
        State.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_TextStlPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
