// Reading a binary STL of 2 million triangles (about 100 MB, written to a
// temporary folder at run time; KELMO_STL_BENCH_TRIANGLES changes the count):
// the kernel's reader against a plain reader (the file read whole into flat
// vertex and normal arrays) and, when python3 has numpy-stl, against
// numpy-stl's reader timing itself, all in the same run. The kernel's OBJ
// reader on the same number of triangles as a grid of shared vertices.
//
// Counters: "seconds", "peak_mb" (growth of the peak resident size while
// reading), "kept_mb" (resident size after the read less before), "file_mb";
// numpy-stl (Debian's python3-stl, run by /usr/bin/python3) reports its own
// time and the growth of its peak resident size.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cagd.h"
#include "vp.h"
#include "vp_formats.h"

namespace
{

// The figures of one run, for the closing ratios.
double KernelSeconds = 0, KernelPeakMb = 0, NumpySeconds = 0, NumpyPeakMb = 0;

long TriangleCount()
{
    const char *text = std::getenv("KELMO_STL_BENCH_TRIANGLES");
    const long count = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return count > 0 ? count : 2000000;
}

// A wavy grid of triangles, two per cell.
const std::string &StlFile()
{
    static std::string path = [] {
        char pattern[] = "/tmp/kelmo_stl_bench_XXXXXX";
        const char *folder = mkdtemp(pattern);
        const std::string file = std::string(folder != nullptr ? folder : "/tmp") + "/mesh.stl";
        FILE *out = std::fopen(file.c_str(), "wb");
        if (out == nullptr)
            return file;
        char header[80] = "binary mesh";
        std::fwrite(header, 1, sizeof header, out);
        const uint32_t count = static_cast<uint32_t>(TriangleCount());
        std::fwrite(&count, 4, 1, out);
        const long columns = 1000;
        for (uint32_t t = 0; t < count; ++t) {
            const long cell = t / 2, i = cell % columns, j = cell / columns;
            const float x0 = i * 0.01f, y0 = j * 0.01f, x1 = x0 + 0.01f, y1 = y0 + 0.01f;
            const float z = 0.001f * static_cast<float>((i * 7 + j * 3) % 11);
            float record[12] = {0, 0, 1, x0, y0, z, x1, y0, z, x1, y1, z};
            if (t % 2 == 1) {
                record[6] = x1, record[7] = y1;
                record[9] = x0, record[10] = y1;
            }
            std::fwrite(record, 4, 12, out);
            const uint16_t attribute = 0;
            std::fwrite(&attribute, 2, 1, out);
        }
        std::fclose(out);
        return file;
    }();
    return path;
}

double FileMegabytes()
{
    return (84.0 + 50.0 * TriangleCount()) / 1048576.0;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long StatusKilobytes(const char *Field)
{
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(Field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

// The resident size now, with the peak started afresh from it.
long StartMeasure()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKilobytes("VmRSS");
}

void Report(benchmark::State &State, double Seconds, long BeforeKb)
{
    State.counters["seconds"] = Seconds;
    State.counters["peak_mb"] = (StatusKilobytes("VmHWM") - BeforeKb) / 1024.0;
    State.counters["kept_mb"] = (StatusKilobytes("VmRSS") - BeforeKb) / 1024.0;
    State.counters["file_mb"] = FileMegabytes();
}

void BM_KernelStlRead(benchmark::State &State)
{
    const std::string &path = StlFile();
    for (auto _ : State) {
        const long before = StartMeasure();
        const auto start = std::chrono::steady_clock::now();
        VPObjectStruct *mesh = VPSTLLoadFile(path.c_str(), nullptr);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Report(State, seconds, before);
        KernelSeconds = seconds;
        KernelPeakMb = State.counters["peak_mb"];
        if (mesh == nullptr || CagdListLength(mesh->U.Pl) != TriangleCount())
            State.SkipWithError("the kernel's reader did not read every triangle");
        VPFreeObject(mesh);
    }
}
BENCHMARK(BM_KernelStlRead)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same number of triangles as an OBJ file: a grid of 1000 columns of
// cells, two triangles each, on shared vertices.
const std::string &ObjFile()
{
    static std::string path = [] {
        const std::string file = StlFile().substr(0, StlFile().rfind('/')) + "/mesh.obj";
        FILE *out = std::fopen(file.c_str(), "w");
        if (out == nullptr)
            return file;
        const long columns = 1000, rows = (TriangleCount() + 2 * columns - 1) / (2 * columns);
        for (long j = 0; j <= rows; ++j)
            for (long i = 0; i <= columns; ++i)
                std::fprintf(out, "v %g %g %g\n", i * 0.01, j * 0.01, 0.001 * ((i * 7 + j * 3) % 11));
        long written = 0;
        for (long j = 0; j < rows; ++j)
            for (long i = 0; i < columns && written < TriangleCount(); ++i) {
                const long a = j * (columns + 1) + i + 1, b = a + 1, c = b + columns + 1, d = c - 1;
                std::fprintf(out, "f %ld %ld %ld\n", a, b, c);
                if (++written < TriangleCount()) {
                    std::fprintf(out, "f %ld %ld %ld\n", a, c, d);
                    ++written;
                }
            }
        std::fclose(out);
        return file;
    }();
    return path;
}

void BM_KernelObjRead(benchmark::State &State)
{
    const std::string &path = ObjFile();
    FILE *in = std::fopen(path.c_str(), "rb");
    double megabytes = 0;
    if (in != nullptr) {
        std::fseek(in, 0, SEEK_END);
        megabytes = std::ftell(in) / 1048576.0;
        std::fclose(in);
    }
    for (auto _ : State) {
        const long before = StartMeasure();
        const auto start = std::chrono::steady_clock::now();
        const VPOBJLoadParamsStruct quiet = {0, 0, 0, 0};
        VPObjectStruct *mesh = VPOBJLoadFile(path.c_str(), &quiet);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Report(State, seconds, before);
        State.counters["file_mb"] = megabytes;
        if (mesh == nullptr || !VP_IS_POLY_OBJ(mesh) || CagdListLength(mesh->U.Pl) != TriangleCount())
            State.SkipWithError("the kernel's OBJ reader did not read every triangle");
        VPFreeObject(mesh);
    }
}
BENCHMARK(BM_KernelObjRead)->Iterations(1)->Unit(benchmark::kMillisecond);

// The least a reader can do: the file in one read, its triangles copied into
// flat float arrays of vertices and normals.
void BM_PlainStlRead(benchmark::State &State)
{
    const std::string &path = StlFile();
    for (auto _ : State) {
        const long before = StartMeasure();
        const auto start = std::chrono::steady_clock::now();
        FILE *in = std::fopen(path.c_str(), "rb");
        std::vector<char> bytes;
        if (in != nullptr) {
            std::fseek(in, 0, SEEK_END);
            bytes.resize(static_cast<size_t>(std::ftell(in)));
            std::fseek(in, 0, SEEK_SET);
            if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size())
                bytes.clear();
            std::fclose(in);
        }
        uint32_t count = 0;
        if (bytes.size() >= 84)
            std::memcpy(&count, bytes.data() + 80, 4);
        std::vector<float> vertices(static_cast<size_t>(count) * 9), normals(static_cast<size_t>(count) * 3);
        for (uint32_t t = 0; t < count && 84 + 50 * (t + 1) <= bytes.size(); ++t) {
            const char *record = bytes.data() + 84 + 50 * static_cast<size_t>(t);
            std::memcpy(&normals[3 * t], record, 12);
            std::memcpy(&vertices[9 * t], record + 12, 36);
        }
        bytes = std::vector<char>();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Report(State, seconds, before);
        if (count != TriangleCount())
            State.SkipWithError("the plain reader did not read every triangle");
        benchmark::DoNotOptimize(vertices.data());
    }
}
BENCHMARK(BM_PlainStlRead)->Iterations(1)->Unit(benchmark::kMillisecond);

// numpy-stl in a python3 of its own, timing the read itself.
void BM_NumpyStlRead(benchmark::State &State)
{
    const std::string script =
        "import resource, sys, time\n"
        "from stl import mesh\n"
        "before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss\n"
        "start = time.perf_counter()\n"
        "m = mesh.Mesh.from_file(sys.argv[1])\n"
        "seconds = time.perf_counter() - start\n"
        "grown = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before\n"
        "print(len(m.vectors), seconds, grown / 1024.0)\n";
    const std::string command =
        "/usr/bin/python3 -c '" + script + "' " + StlFile() + " 2>/dev/null";
    for (auto _ : State) {
        FILE *pipe = popen(command.c_str(), "r");
        long count = 0;
        double seconds = 0.0, megabytes = 0.0;
        const int read = pipe != nullptr ? std::fscanf(pipe, "%ld %lf %lf", &count, &seconds, &megabytes) : 0;
        if (pipe != nullptr)
            pclose(pipe);
        if (read != 3 || count != TriangleCount()) {
            State.SkipWithError("numpy-stl is not installed or did not read the file");
            return;
        }
        State.counters["seconds"] = seconds;
        State.counters["peak_rss_growth_mb"] = megabytes;
        NumpySeconds = seconds;
        NumpyPeakMb = megabytes;
        State.counters["file_mb"] = FileMegabytes();
    }
}
BENCHMARK(BM_NumpyStlRead)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (KernelSeconds > 0 && NumpySeconds > 0)
        std::printf("kernel / numpy-stl: time %.2fx, peak memory %.2fx; kernel peak %.2fx the file\n",
                    KernelSeconds / NumpySeconds, KernelPeakMb / NumpyPeakMb,
                    KernelPeakMb / FileMegabytes());
    const std::string &file = StlFile();
    std::remove(file.c_str());
    std::remove((file.substr(0, file.rfind('/')) + "/mesh.obj").c_str());
    rmdir(file.substr(0, file.rfind('/')).c_str());
    return 0;
}
