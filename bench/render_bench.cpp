// Rendering: building the rendering cache of a million-triangle mesh and of
// a 64 x 64 bicubic surface (triangles per second), and drawing frames of
// them in a real view window with the fixed-function renderer (frames per
// second). Needs a display: run under tools/xvfb-run-tests.
#include "GlHeaders.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "OglWindow.h"
#include "RenderCacheBuild.h"
#include "RenderingCache.h"
#include "VrnDB.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspTestMode.h"
#include "VrnDspViewFrame.h"
#include "cagd.h"
#include "vg.h"
#include "vp.h"

namespace
{

class BenchFrame : public wxFrame, public VrnDspViewFrame
{
  public:
    BenchFrame() : wxFrame(nullptr, wxID_ANY, "render bench")
    {
        VrnDspSetViewFrame(this);
        SetClientSize(640, 480);
    }
};

struct Fixture {
    std::unique_ptr<VrnDBClass> Db;
    VrnDspDbObjectSceneClass *Scene = nullptr;
    BenchFrame *Frame = nullptr;
    gr::OglWindow *View = nullptr;
    VrnDspDbObjectClass *Mesh = nullptr;
    VrnDspDbObjectClass *Surface = nullptr;
};

Fixture *Bench = nullptr;

double Height(double X, double Y)
{
    return 0.05 * std::sin(3.0 * X) * std::cos(2.0 * Y);
}

VPVertexStruct *Vertex(double X, double Y, VPVertexStruct *Next)
{
    VPVertexStruct *v = VPAllocVertex2(Next);
    v->Coord[0] = X, v->Coord[1] = Y, v->Coord[2] = Height(X, Y);
    return v;
}

// N x N cells of two triangles each over [-1, 1]^2, counter-clockwise from +z.
VPObjectStruct *TriangleGrid(int N)
{
    VPPolygonStruct *polygons = nullptr;
    const double step = 2.0 / N;
    for (int j = 0; j < N; j++)
        for (int i = 0; i < N; i++) {
            const double x0 = -1 + i * step, y0 = -1 + j * step, x1 = x0 + step, y1 = y0 + step;
            VPVertexStruct *a = Vertex(x0, y0, Vertex(x1, y0, Vertex(x1, y1, nullptr)));
            VPVertexStruct *b = Vertex(x0, y0, Vertex(x1, y1, Vertex(x0, y1, nullptr)));
            polygons = VPAllocPolygon(VP_POLY_CONVEX_TAG, a, polygons);
            polygons = VPAllocPolygon(VP_POLY_CONVEX_TAG, b, polygons);
        }
    return VPGenPolyObject("Mesh", polygons, nullptr);
}

// A wavy 64 x 64 bicubic B-spline surface over [-1, 1]^2.
VPObjectStruct *Bicubic64()
{
    const int n = 64;
    CagdSrfStruct *srf = BspSrfNew(n, n, 4, 4, CAGD_PT_E3_TYPE);
    for (int dir = 0; dir < 2; dir++) {
        double *kv = dir == 0 ? srf->UKnotVector : srf->VKnotVector;
        for (int k = 0; k < n + 4; k++)
            kv[k] = std::clamp(k - 3, 0, n - 3);
    }
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            const double x = -1 + 2.0 * i / (n - 1), y = -1 + 2.0 * j / (n - 1);
            srf->Points[1][j * n + i] = x;
            srf->Points[2][j * n + i] = y;
            srf->Points[3][j * n + i] = 4 * Height(x, y);
        }
    return VPGenSrfObject("Bicubic", srf, nullptr);
}

VrnDspDbObjectClass *AddSolid(VPObjectStruct *Kernel)
{
    auto *object = new VrnDspDbObjectClass(Kernel, kVrnDspDbKindGeometry, nullptr, false, false);
    Bench->Scene->GeomRoot->AddChild(object, false);
    VrnDspOglObjectPropsClass &p = object->OglProps;
    p.DrwPgns.Value = p.DrwSolid.Value = p.DrwFFace.Value = 1;
    p.DrwBFace.Value = p.DrwWrfrm.Value = p.DrwSIsos.Value = p.DrwKnotLns.Value = 0;
    p.Visible.Value = 0;
    return object;
}

void Show(VrnDspDbObjectClass *Object)
{
    Bench->Mesh->OglProps.Visible.Value = Object == Bench->Mesh;
    Bench->Surface->OglProps.Visible.Value = Object == Bench->Surface;
}

void CacheBuild(benchmark::State &State, VrnDspDbObjectClass *Object, bool Tessellate)
{
    gr::GridPlanesRecord planes{};
    VrnDspOglWindowPropsClass window;
    gr::RenderBuildBuffer buffer;
    int64_t triangles = 0;
    for (auto _ : State) {
        if (Tessellate)
            VGActiveFreePolyIsoAttribute(Object->KernelObj, 1, 1, 0, 0);
        buffer.Reset();
        VrnDspBuildRenderCache(Object, planes, window, buffer);
        triangles += buffer.PrimitiveCount;
        benchmark::DoNotOptimize(buffer.Batches.data());
    }
    State.counters["triangles/s"] = benchmark::Counter(static_cast<double>(triangles),
                                                       benchmark::Counter::kIsRate);
    State.counters["triangles"] = static_cast<double>(buffer.PrimitiveCount);
}

void BM_CacheMillionTriangles(benchmark::State &State)
{
    CacheBuild(State, Bench->Mesh, false);
}
BENCHMARK(BM_CacheMillionTriangles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CacheBicubic64Tessellated(benchmark::State &State)
{
    CacheBuild(State, Bench->Surface, true);
}
BENCHMARK(BM_CacheBicubic64Tessellated)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CacheBicubic64FromKernelCache(benchmark::State &State)
{
    CacheBuild(State, Bench->Surface, false);
}
BENCHMARK(BM_CacheBicubic64FromKernelCache)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Frames of one object. Static: the cache compiled into display lists (after
// 60 unchanged frames); ClientArrays: kept dynamic, drawn from client memory.
void Frames(benchmark::State &State, VrnDspDbObjectClass *Object, bool Static)
{
    Show(Object);
    Object->OglProps.LstNeedsUpd.Value = 1; // rebuilt at the next frame, dynamic
    for (int i = 0; i < (Static ? 62 : 1); i++)
        Bench->View->Render();
    auto *cache = dynamic_cast<gr::OglRenderingCacheBase *>(Object->RenderCache.get());
    if (cache == nullptr || cache->Usage != (Static ? gr::kGlStaticDraw : gr::kGlDynamicDraw)) {
        State.SkipWithError("the cache is not in the expected state");
        return;
    }
    for (auto _ : State) {
        if (!Static)
            cache->FrameCounter = 0; // stays dynamic
        Bench->View->Render();
        glFinish();
    }
    State.counters["frames/s"] = benchmark::Counter(static_cast<double>(State.iterations()),
                                                    benchmark::Counter::kIsRate);
    State.counters["triangles"] = Object->RenderedPolygons;
}

void BM_FramesMillionTrianglesStatic(benchmark::State &State)
{
    Frames(State, Bench->Mesh, true);
}
BENCHMARK(BM_FramesMillionTrianglesStatic)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_FramesMillionTrianglesClientArrays(benchmark::State &State)
{
    Frames(State, Bench->Mesh, false);
}
BENCHMARK(BM_FramesMillionTrianglesClientArrays)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_FramesBicubic64Static(benchmark::State &State)
{
    Frames(State, Bench->Surface, true);
}
BENCHMARK(BM_FramesBicubic64Static)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_FramesBicubic64ClientArrays(benchmark::State &State)
{
    Frames(State, Bench->Surface, false);
}
BENCHMARK(BM_FramesBicubic64ClientArrays)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    VrnDspTestMode::Set(true);
    // The benchmark's own flags go first; the toolkit would refuse them.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fputs("render_bench: no display (run it under tools/xvfb-run-tests)\n", stderr);
        return 1;
    }
    Fixture fixture;
    Bench = &fixture;
    fixture.Db = std::make_unique<VrnDBClass>();
    VrnDspSetDB(fixture.Db.get());
    fixture.Db->GridShadowSettings.ShowXYPlane = 0;
    fixture.Scene = fixture.Db->AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Bench"));
    fixture.Db->SetActiveScene(fixture.Scene);
    auto *light = new VrnDspDbObjectLightClass(nullptr, nullptr, false, false);
    fixture.Scene->Lights->AddChild(light, false);
    fixture.Mesh = AddSolid(TriangleGrid(708)); // 1 002 528 triangles
    fixture.Surface = AddSolid(Bicubic64());
    fixture.Surface->OglProps.PgnOAprx.Value = 1;
    fixture.Surface->OglProps.PlgnFnns.Value = 0.002;

    fixture.Frame = new BenchFrame();
    fixture.Frame->Show();
    fixture.View = new gr::OglWindow(fixture.Frame, wxPoint(0, 0), wxSize(640, 480));
    for (int i = 0; i < 5; i++) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    gr::CameraRecord &camera = fixture.View->Camera();
    camera.EyeOffset[0] = 0.0f, camera.EyeOffset[1] = -1.5f, camera.EyeOffset[2] = 2.0f;
    camera.Up[0] = 0.0f, camera.Up[1] = 0.8f, camera.Up[2] = 0.6f;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    fixture.View->MakeCurrent();
    fixture.Db.reset();
    VrnDspSetDB(nullptr);
    fixture.Frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
