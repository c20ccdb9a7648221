// Points sent through a trivariate, as deformation and aggregation do it,
// against evaluating the same volume at the same points one by one with the
// kernel's plain evaluator (the reference, measured in the same run):
//   - TrivFFDObjectTV on a 100 000-vertex mesh (33 282 triangles), through
//     a wavy tricubic B-spline volume and through a volume shaped as the
//     bend-and-twist sweep (orders 2 x 2 x 4, 12 sections);
//   - the bend-and-twist deformation itself (Deform3DCtrlApply on a saddle
//     of 100 000 vertices, the far end twisted 90 degrees and bent) against
//     evaluating its swept volume at the saddle's points in the controller's
//     frame and mapping them back;
//   - a polygonal tile composed into one Bezier cell
//     (UserMicroComposeObjectInCell, exact) against MvarMVEvalToData.
// The ratios printed at the end are the medians of the per-round ratios of
// thread CPU time, the two sides alternating (freeing the result not
// counted). Above 1 the mapping costs more than the evaluation alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "KelmoDllDeform3DGeom.h"
#include "mvar.h"
#include "prim.h"
#include "triv.h"
#include "triv_ffd.h"
#include "user_micro_compose.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr int kSquares = 129; // 129 x 129 squares in two triangles: 99 846 vertices

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// A sheet of triangles over [X0, X1] x [Y0, Y1] at height Z(x, y).
VPObjectStruct *TriangleSheet(double X0, double X1, double Y0, double Y1,
                              const std::function<double(double, double)> &Z)
{
    VPPolygonStruct *polys = nullptr;
    auto at = [&](int i, int j, double P[3]) {
        P[0] = X0 + (X1 - X0) * i / kSquares;
        P[1] = Y0 + (Y1 - Y0) * j / kSquares;
        P[2] = Z(P[0], P[1]);
    };
    for (int i = 0; i < kSquares; i++)
        for (int j = 0; j < kSquares; j++) {
            double a[3], b[3], c[3], d[3];
            at(i, j, a), at(i + 1, j, b), at(i + 1, j + 1, c), at(i, j + 1, d);
            polys = PrimGenPolygon3Vrtx(a, b, c, nullptr, nullptr, polys);
            polys = PrimGenPolygon3Vrtx(a, c, d, nullptr, nullptr, polys);
        }
    return VPGenPOLYObject(polys);
}

std::vector<double> VertexCoords(const VPObjectStruct *Obj)
{
    std::vector<double> xyz;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            xyz.insert(xyz.end(), v->Coord, v->Coord + 3);
            if (v->Pnext == pl->PVertex)
                break;
        }
    return xyz;
}

void UniformKnots(double *KV, int Length, int Order)
{
    BspKnotUniformOpen(Length, Order, KV);
}

// A B-spline volume over [0, 1]^3 near the identity, its points moved by a
// wave of amplitude Wave.
TrivTVStruct *WavyVolume(const int Len[3], const int Order[3], double Wave)
{
    TrivTVStruct *tv =
        TrivBspTVNew(Len[0], Len[1], Len[2], Order[0], Order[1], Order[2], CAGD_PT_E3_TYPE);
    UniformKnots(tv->UKnotVector, Len[0], Order[0]);
    UniformKnots(tv->VKnotVector, Len[1], Order[1]);
    UniformKnots(tv->WKnotVector, Len[2], Order[2]);
    for (int k = 0; k < Len[2]; k++)
        for (int j = 0; j < Len[1]; j++)
            for (int i = 0; i < Len[0]; i++) {
                const int at = i + Len[0] * (j + Len[1] * k);
                const double x = static_cast<double>(i) / (Len[0] - 1),
                             y = static_cast<double>(j) / (Len[1] - 1),
                             z = static_cast<double>(k) / (Len[2] - 1);
                tv->Points[1][at] = x + Wave * std::sin(3 * z + y);
                tv->Points[2][at] = y + Wave * std::cos(2 * x - z);
                tv->Points[3][at] = z + Wave * std::sin(x * y * 5);
            }
    return tv;
}

VPObjectStruct *WavySheet()
{
    return TriangleSheet(0.01, 0.99, 0.01, 0.99, [](double x, double y) {
        return 0.5 + 0.3 * std::sin(2 * kPi * x) * std::cos(2 * kPi * y);
    });
}

// One side of a comparison: Run maps or evaluates once and hands back what
// Done frees (untimed).
struct Side {
    std::function<void *()> Run;
    std::function<void(void *)> Done;
};

double TimeOnce(const Side &S)
{
    const double t0 = ThreadCpuSeconds();
    void *out = S.Run();
    const double t = ThreadCpuSeconds() - t0;
    S.Done(out);
    return t;
}

void Measure(benchmark::State &State, const Side &S)
{
    for (auto _ : State) {
        void *out = S.Run();
        benchmark::DoNotOptimize(out);
        State.PauseTiming();
        S.Done(out);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * 2 * 3 * kSquares * kSquares);
}

void FreeObj(void *Obj)
{
    VPFreeObject(static_cast<VPObjectStruct *>(Obj));
}

void KeepArray(void *) {}

// TV at every point of Xyz (clamped to its domain, as the deformation
// does) into Out.
void EvalEach(const TrivTVStruct *TV, const std::vector<double> &Xyz, std::vector<double> &Out)
{
    double min[3], max[3];
    TrivTVDomain(TV, &min[0], &max[0], &min[1], &max[1], &min[2], &max[2]);
    for (size_t i = 0; i < Xyz.size(); i += 3) {
        const double *p = TrivTVEval(TV, std::clamp(Xyz[i], min[0], max[0]),
                                     std::clamp(Xyz[i + 1], min[1], max[1]),
                                     std::clamp(Xyz[i + 2], min[2], max[2]));
        Out[i] = p[0], Out[i + 1] = p[1], Out[i + 2] = p[2];
    }
}

// TrivFFDObjectTV of a mesh through TV against TrivTVEval at its vertices.
struct FFDCase {
    VPObjectStruct *Mesh;
    TrivTVStruct *TV;
    std::vector<double> Xyz, Out;

    FFDCase(VPObjectStruct *M, TrivTVStruct *T)
        : Mesh(M), TV(T), Xyz(VertexCoords(M)), Out(Xyz.size())
    {
    }
    ~FFDCase()
    {
        VPFreeObject(Mesh);
        TrivTVFree(TV);
    }
    Side Mapping()
    {
        return {[this] { return static_cast<void *>(TrivFFDObjectTV(Mesh, TV)); }, FreeObj};
    }
    Side Reference()
    {
        return {[this] {
                    EvalEach(TV, Xyz, Out);
                    return static_cast<void *>(Out.data());
                },
                KeepArray};
    }
};

FFDCase *Tricubic()
{
    const int len[3] = {8, 8, 8}, order[3] = {4, 4, 4};
    static FFDCase c(WavySheet(), WavyVolume(len, order, 0.05));
    return &c;
}

FFDCase *SweepShaped()
{
    const int len[3] = {2, 2, 12}, order[3] = {2, 2, 4};
    static FFDCase c(WavySheet(), WavyVolume(len, order, 0.05));
    return &c;
}

// The bend-and-twist deformation of a 4 x 1 saddle of triangles with the
// right end of its controller twisted 90 degrees and bent, against the
// swept volume evaluated at the saddle's points in the controller's frame
// and mapped back to the world.
struct TwistCase {
    VPObjectStruct *Bar;
    Deform3DControllerStruct Controller;
    TrivTVStruct *TV = nullptr;
    VornHmgnMatType ToWorld, ToLocal;
    std::vector<double> Local, Out;

    TwistCase()
    {
        Bar = TriangleSheet(-2, 2, -0.5, 0.5, [](double x, double y) { return 0.25 * x * y; });
        Deform3DCtrlInit(&Controller, Bar);
        VornHmgnMatType view;
        MatGenUnitMat(view);
        // 0.25 turns the end by 90 degrees (twist), then 0.1 bends it by 36.
        Deform3DCtrlDrag(&Controller, kDeform3DRightNH, true, false, 0.25, 0, 1, view);
        Deform3DCtrlSaveState(&Controller);
        Deform3DCtrlDrag(&Controller, kDeform3DRightNC, true, false, 0.1, 0, 1, view);
        Deform3DCtrlFrame(&Controller, ToWorld, ToLocal);
        Deform3DControllerStruct canonical;
        Deform3DCtrlCanonical(&Controller, &canonical, ToLocal);
        TV = Deform3DSweptTV(&canonical);
        const std::vector<double> world = VertexCoords(Bar);
        Local.resize(world.size());
        Out.resize(world.size());
        for (size_t i = 0; i < world.size(); i += 3)
            MatMultPtby4by4(&Local[i], &world[i], ToLocal);
    }
    ~TwistCase()
    {
        VPFreeObject(Bar);
        TrivTVFree(TV);
    }
    Side Mapping()
    {
        return {[this] { return static_cast<void *>(Deform3DCtrlApply(&Controller, Bar, 0)); },
                FreeObj};
    }
    Side Reference()
    {
        return {[this] {
                    EvalEach(TV, Local, Out);
                    for (size_t i = 0; i < Out.size(); i += 3) {
                        const double local[3] = {Out[i], Out[i + 1], Out[i + 2]};
                        MatMultPtby4by4(&Out[i], local, ToWorld);
                    }
                    return static_cast<void *>(Out.data());
                },
                KeepArray};
    }
};

TwistCase *Twist()
{
    static TwistCase c;
    return &c;
}

// A polygonal tile (the wavy sheet in the unit cube) composed into one
// tricubic Bezier cell against MvarMVEvalToData at its points.
struct CellCase {
    VPObjectStruct *Tile = WavySheet();
    MvarMVStruct *Cell = nullptr;
    std::vector<double> Xyz = VertexCoords(Tile), Out = std::vector<double>(Xyz.size());

    CellCase()
    {
        const int lengths[3] = {4, 4, 4};
        Cell = MvarBzrMVNew(3, lengths, CAGD_PT_E3_TYPE);
        for (int k = 0; k < 4; k++)
            for (int j = 0; j < 4; j++)
                for (int i = 0; i < 4; i++) {
                    const int at = i + 4 * (j + 4 * k);
                    Cell->Points[1][at] = i / 3.0 + 0.05 * std::sin(k + j);
                    Cell->Points[2][at] = j / 3.0 + 0.05 * std::cos(i - k);
                    Cell->Points[3][at] = k / 3.0 + 0.05 * std::sin(i * j);
                }
    }
    ~CellCase()
    {
        VPFreeObject(Tile);
        MvarMVFree(Cell);
    }
    Side Mapping()
    {
        return {[this] {
                    const double scale[3] = {1, 1, 1}, shift[3] = {0, 0, 0};
                    return static_cast<void *>(
                        UserMicroComposeObjectInCell(Tile, Cell, scale, shift, TRUE));
                },
                FreeObj};
    }
    Side Reference()
    {
        return {[this] {
                    double value[CAGD_MAX_PT_SIZE];
                    for (size_t i = 0; i < Xyz.size(); i += 3) {
                        MvarMVEvalToData(Cell, &Xyz[i], value);
                        Out[i] = value[0], Out[i + 1] = value[1], Out[i + 2] = value[2];
                    }
                    return static_cast<void *>(Out.data());
                },
                KeepArray};
    }
};

CellCase *Cell()
{
    static CellCase c;
    return &c;
}

void BM_FFDTricubic(benchmark::State &S) { Measure(S, Tricubic()->Mapping()); }
void BM_EvalTricubic(benchmark::State &S) { Measure(S, Tricubic()->Reference()); }
void BM_FFDSweepShaped(benchmark::State &S) { Measure(S, SweepShaped()->Mapping()); }
void BM_EvalSweepShaped(benchmark::State &S) { Measure(S, SweepShaped()->Reference()); }
void BM_Deform3DTwist(benchmark::State &S) { Measure(S, Twist()->Mapping()); }
void BM_EvalTwistVolume(benchmark::State &S) { Measure(S, Twist()->Reference()); }
void BM_ComposeTileInCell(benchmark::State &S) { Measure(S, Cell()->Mapping()); }
void BM_EvalCell(benchmark::State &S) { Measure(S, Cell()->Reference()); }
BENCHMARK(BM_FFDTricubic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvalTricubic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFDSweepShaped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvalSweepShaped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deform3DTwist)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvalTwistVolume)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeTileInCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvalCell)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

void Ratio(const char *Name, const Side &Mapping, const Side &Reference, int Rounds)
{
    std::vector<double> ratios, ours, reference;
    TimeOnce(Mapping), TimeOnce(Reference); // warm the heap and caches
    for (int r = 0; r < Rounds; r++) {
        const double a = TimeOnce(Mapping), b = TimeOnce(Reference);
        ours.push_back(a), reference.push_back(b), ratios.push_back(a / b);
    }
    std::printf("  %-44s %7.2f ms %7.2f ms %6.2fx\n", Name, 1e3 * Median(ours),
                1e3 * Median(reference), Median(ratios));
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const int rounds = 11;
    std::printf("\nMapping against point-by-point evaluation (thread CPU, median of %d rounds)\n",
                rounds);
    std::printf("  %-44s %10s %10s %7s\n", "case", "mapping", "reference", "ratio");
    Ratio("TrivFFDObjectTV, tricubic 8x8x8", Tricubic()->Mapping(), Tricubic()->Reference(),
          rounds);
    Ratio("TrivFFDObjectTV, orders 2x2x4, 2x2x12", SweepShaped()->Mapping(),
          SweepShaped()->Reference(), rounds);
    Ratio("Deform3DCtrlApply, twisted and bent saddle", Twist()->Mapping(),
          Twist()->Reference(), rounds);
    Ratio("UserMicroComposeObjectInCell, polygon tile", Cell()->Mapping(), Cell()->Reference(),
          rounds);
    benchmark::Shutdown();
    return 0;
}
