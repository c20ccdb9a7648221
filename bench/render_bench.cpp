// Rendering: building the rendering cache of a million-triangle mesh and of
// a 64 x 64 bicubic surface (triangles per second), and drawing frames of
// them in a real view window with the fixed-function renderer (frames per
// second); the same frames of 100 000 two-point curves, and of a
// 5 000 000-triangle mesh while the view turns (made only when its
// benchmarks run: about 1.6 GB of kernel records). Each kind of frame
// has its reference draw in the same window: the same triangles or
// segments uploaded once into one vertex buffer and drawn by one call, this
// machine's limit for such a frame. Needs a display: run under
// tools/xvfb-run-tests.
#include "GlHeaders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "ObjectBatches.h"
#include "Ogl1Renderer.h"
#include "OglWindow.h"
#include "RenderCacheBuild.h"
#include "RenderingCache.h"
#include "VrnDB.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspTestMode.h"
#include "ViewCamera.h"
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
    VrnDspDbObjectClass *Curves = nullptr; // a folder of 100 000 two-point curves
    VrnDspDbObjectClass *BigMesh = nullptr; // 5 000 000 triangles, made on demand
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
    VrnDspOglObjectPropsClass &p = object->OglProps.Edit();
    p.DrwPgns.Value = p.DrwSolid.Value = p.DrwFFace.Value = 1;
    p.DrwBFace.Value = p.DrwWrfrm.Value = p.DrwSIsos.Value = p.DrwKnotLns.Value = 0;
    p.Visible.Value = 0;
    return object;
}

void Show(VrnDspDbObjectClass *Object)
{
    if (Bench->BigMesh != nullptr)
        Bench->BigMesh->OglProps.Edit().Visible.Value = Object == Bench->BigMesh;
    Bench->Mesh->OglProps.Edit().Visible.Value = Object == Bench->Mesh;
    Bench->Surface->OglProps.Edit().Visible.Value = Object == Bench->Surface;
    for (VrnDspDbObjectClass *curve : Bench->Curves->Children)
        curve->OglProps.Edit().Visible.Value = Object == Bench->Curves;
}

constexpr int kCurves = 100000, kCurveColumns = 400;

// Curve I of the folder: a segment in cell (I % 400, I / 400) of a grid over
// [-1, 1] x [-0.625, 0.625].
void CurveEnds(int I, double A[3], double B[3])
{
    const double step = 2.0 / kCurveColumns;
    const double x = -1 + step * (I % kCurveColumns), y = -0.625 + step * (I / kCurveColumns);
    A[0] = x, A[1] = y, A[2] = 0.0;
    B[0] = x + 0.5 * step, B[1] = y + 0.25 * step, B[2] = 0.0;
}

VrnDspDbObjectClass *AddCurves()
{
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("Curves", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, nullptr, false, false);
    Bench->Scene->GeomRoot->AddChild(folder, false);
    for (int i = 0; i < kCurves; i++) {
        CagdCrvStruct *crv = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
        BspKnotUniformOpen(2, 2, crv->KnotVector);
        double a[3], b[3];
        CurveEnds(i, a, b);
        for (int c = 0; c < 3; c++) {
            crv->Points[c + 1][0] = a[c];
            crv->Points[c + 1][1] = b[c];
        }
        const std::string name = "C" + std::to_string(i);
        auto *object = new VrnDspDbObjectClass(VPGenCRVObject(crv), kVrnDspDbKindGeometry, folder,
                                               false, false);
        object->SetName(name.c_str());
        folder->AddChild(object, false);
        object->OglProps.Edit().Visible.Value = 0;
    }
    return folder;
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
// 60 unchanged frames); ClientArrays: kept dynamic, drawn from client memory;
// both with the vertex buffers of big meshes off. Buffered: as the program
// draws it, a big mesh from its vertex buffer from the first frame.
enum class Path { Static, ClientArrays, Buffered };

void Frames(benchmark::State &State, VrnDspDbObjectClass *Object, Path How)
{
    const size_t threshold = gr::BufferedMeshThreshold();
    if (How != Path::Buffered)
        gr::SetBufferedMeshThreshold(SIZE_MAX);
    Show(Object);
    Object->DrawState.LstNeedsUpd = true; // rebuilt at the next frame, dynamic
    for (int i = 0; i < (How == Path::Static ? 62 : 1); i++)
        Bench->View->Render();
    auto *cache = dynamic_cast<gr::Ogl1RenderingCache *>(Object->RenderCache.get());
    const bool ready = cache != nullptr &&
                       (How == Path::ClientArrays ? cache->Usage == gr::kGlDynamicDraw
                        : How == Path::Static     ? cache->Usage == gr::kGlStaticDraw && cache->VertexBuffer == 0
                                                  : cache->VertexBuffer != 0);
    if (!ready) {
        gr::SetBufferedMeshThreshold(threshold);
        State.SkipWithError("the cache is not in the expected state");
        return;
    }
    for (auto _ : State) {
        if (How == Path::ClientArrays)
            cache->FrameCounter = 0; // stays dynamic
        Bench->View->Render();
        glFinish();
    }
    gr::SetBufferedMeshThreshold(threshold);
    Object->DrawState.LstNeedsUpd = true;
    State.counters["frames/s"] = benchmark::Counter(static_cast<double>(State.iterations()),
                                                    benchmark::Counter::kIsRate);
    State.counters["triangles"] = Object->RenderedPolygons;
}

void BM_FramesMillionTrianglesStatic(benchmark::State &State)
{
    Frames(State, Bench->Mesh, Path::Static);
}
BENCHMARK(BM_FramesMillionTrianglesStatic)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_FramesMillionTrianglesClientArrays(benchmark::State &State)
{
    Frames(State, Bench->Mesh, Path::ClientArrays);
}
BENCHMARK(BM_FramesMillionTrianglesClientArrays)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_FramesMillionTrianglesBuffered(benchmark::State &State)
{
    Frames(State, Bench->Mesh, Path::Buffered);
}
BENCHMARK(BM_FramesMillionTrianglesBuffered)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_FramesBicubic64Static(benchmark::State &State)
{
    Frames(State, Bench->Surface, Path::Static);
}
BENCHMARK(BM_FramesBicubic64Static)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A mouse event as the view's window gets it.
void Mouse(wxEventType Type, int X, int Y, bool Left)
{
    wxMouseEvent event(Type);
    event.SetEventObject(Bench->View);
    event.SetId(Bench->View->GetId());
    event.m_x = X;
    event.m_y = Y;
    event.m_leftDown = Left;
    Bench->View->HandleWindowEvent(event);
}

// Frames of the 100 000 curves as the program draws them: from shared
// batches (rebuilt only when a curve in them changes), or, OneByOne, each
// curve from its own cache (static after 60 unchanged frames), as before
// small objects were batched.
void CurveFrames(benchmark::State &State, size_t BatchThreshold, bool Turning, bool OneChanged)
{
    Show(Bench->Curves);
    const size_t saved = gr::ObjectBatchingThreshold();
    gr::SetObjectBatchingThreshold(BatchThreshold);
    for (int i = 0; i < 62; i++)
        Bench->View->Render();
    const gr::CameraRecord camera = Bench->View->Camera();
    const float up[3] = {0.0f, 0.8f, 0.6f};
    // A turning view is dragged: the left button pressed in it and held
    // while the pointer moves, as the program gets a drag.
    int x = 320;
    if (Turning) {
        Mouse(wxEVT_MOTION, x, 240, false);
        Mouse(wxEVT_LEFT_DOWN, x, 240, true);
        Mouse(wxEVT_MOTION, ++x, 240, true);
        Bench->View->Render();
        if (!Bench->View->IsDragging()) {
            State.SkipWithError("the view took no drag");
            return;
        }
    }
    const gr::ObjectBatchCounts before = gr::GetObjectBatchCounts();
    size_t changed = 0;
    int primitives = 0;
    for (auto _ : State) {
        if (Turning) { // what each motion event of a rotating drag does to the camera
            Mouse(wxEVT_MOTION, ++x, 240, true);
            gr::CameraRotate(Bench->View->Camera(), up, 0.01f);
        }
        if (OneChanged) {
            Bench->Curves->Children[changed]->GetSetLstNeedsUpd(1);
            changed = (changed + 4099) % kCurves;
        }
        primitives = 0;
        Bench->View->Render(&primitives);
        glFinish();
    }
    const gr::ObjectBatchCounts after = gr::GetObjectBatchCounts();
    if (Turning)
        Mouse(wxEVT_LEFT_UP, x, 240, false);
    gr::SetObjectBatchingThreshold(saved);
    Bench->View->Camera() = camera;
    State.counters["frames/s"] = benchmark::Counter(static_cast<double>(State.iterations()),
                                                    benchmark::Counter::kIsRate);
    const double frames = static_cast<double>(std::max<int64_t>(State.iterations(), 1));
    State.counters["batched/frame"] = static_cast<double>(after.ObjectsDrawnBatched - before.ObjectsDrawnBatched) / frames;
    State.counters["rebuilt/frame"] = static_cast<double>(after.ObjectsBuilt - before.ObjectsBuilt) / frames;
    // Display records read again because they changed (or are animated).
    State.counters["records/frame"] = static_cast<double>(after.RecordsRead - before.RecordsRead) / frames;
    State.counters["primitives"] = primitives;
}

void BM_Frames100kCurves(benchmark::State &State)
{
    CurveFrames(State, gr::ObjectBatchingThreshold(), false, false);
}
BENCHMARK(BM_Frames100kCurves)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The view dragged by the mouse and turning a little before each frame.
void BM_Frames100kCurvesTurning(benchmark::State &State)
{
    CurveFrames(State, gr::ObjectBatchingThreshold(), true, false);
}
BENCHMARK(BM_Frames100kCurvesTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// One curve (another each frame) marked changed before each frame.
void BM_Frames100kCurvesOneChanged(benchmark::State &State)
{
    CurveFrames(State, gr::ObjectBatchingThreshold(), false, true);
}
BENCHMARK(BM_Frames100kCurvesOneChanged)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_Frames100kCurvesOneByOne(benchmark::State &State)
{
    CurveFrames(State, SIZE_MAX, false, false);
}
BENCHMARK(BM_Frames100kCurvesOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The reference draw: Vertices (x, y, z and a normal each) uploaded once into
// one vertex buffer and drawn as Mode by one call a frame, lit by one light,
// in the same window and viewport, with the buffers swapped as a view does.
void ReferenceFrames(benchmark::State &State, const std::vector<float> &Vertices, GLenum Mode)
{
    Show(nullptr);
    gr::OglWindow *view = Bench->View;
    view->MakeCurrent();
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.size() * sizeof(float)),
                 Vertices.data(), GL_STATIC_DRAW);
    const GLsizei count = static_cast<GLsizei>(Vertices.size() / 6);
    const wxSize size = view->GetClientSize();
    for (auto _ : State) {
        glViewport(0, 0, size.GetWidth(), size.GetHeight());
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.3, 1.3, -1.0, 1.0, -10.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(-37.0, 1.0, 0.0, 0.0);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), nullptr);
        glNormalPointer(GL_FLOAT, 6 * sizeof(float), reinterpret_cast<const void *>(3 * sizeof(float)));
        glDrawArrays(Mode, 0, count);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        view->SwapBuffers();
        glFinish();
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    glDisable(GL_LIGHTING);
    State.counters["frames/s"] = benchmark::Counter(static_cast<double>(State.iterations()),
                                                    benchmark::Counter::kIsRate);
    State.counters["primitives"] = Mode == GL_TRIANGLES ? count / 3 : count / 2;
}

void PushVertex(std::vector<float> &Out, const double P[3], const double N[3])
{
    for (int c = 0; c < 3; c++)
        Out.push_back(static_cast<float>(P[c]));
    for (int c = 0; c < 3; c++)
        Out.push_back(static_cast<float>(N[c]));
}

void BM_FramesMillionTrianglesReference(benchmark::State &State)
{
    std::vector<float> vertices;
    for (const VPPolygonStruct *pl = Bench->Mesh->KernelObj->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            PushVertex(vertices, v->Coord, pl->Plane);
    ReferenceFrames(State, vertices, GL_TRIANGLES);
}
BENCHMARK(BM_FramesMillionTrianglesReference)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_Frames100kSegmentsReference(benchmark::State &State)
{
    std::vector<float> vertices;
    const double up[3] = {0.0, 0.0, 1.0};
    for (int i = 0; i < kCurves; i++) {
        double a[3], b[3];
        CurveEnds(i, a, b);
        PushVertex(vertices, a, up);
        PushVertex(vertices, b, up);
    }
    ReferenceFrames(State, vertices, GL_LINES);
}
BENCHMARK(BM_Frames100kSegmentsReference)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

constexpr int kBigMeshCells = 1582; // 2 x 1582^2 = 5 005 448 triangles

VrnDspDbObjectClass *BigMesh()
{
    if (Bench->BigMesh == nullptr)
        Bench->BigMesh = AddSolid(TriangleGrid(kBigMeshCells));
    return Bench->BigMesh;
}

// Frames of the 5 000 000-triangle mesh while the view turns a little before
// each, as a rotating drag does. The first frame builds the cache and
// uploads it (its time is the counter first_frame_ms); the mesh is then
// drawn from its vertex buffer, which no later frame uploads again.
void BM_FramesFiveMillionTrianglesTurning(benchmark::State &State)
{
    VrnDspDbObjectClass *mesh = BigMesh();
    Show(mesh);
    mesh->DrawState.LstNeedsUpd = true;
    const auto start = std::chrono::steady_clock::now();
    Bench->View->Render();
    glFinish();
    const double first =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto *cache = dynamic_cast<gr::Ogl1RenderingCache *>(mesh->RenderCache.get());
    if (cache == nullptr || cache->VertexBuffer == 0) {
        State.SkipWithError("the mesh is not drawn from a vertex buffer");
        return;
    }
    const uint64_t uploads = gr::BufferedMeshUploads();
    const gr::CameraRecord camera = Bench->View->Camera();
    const float up[3] = {0.0f, 0.8f, 0.6f};
    for (auto _ : State) {
        gr::CameraRotate(Bench->View->Camera(), up, 0.01f);
        Bench->View->Render();
        glFinish();
    }
    Bench->View->Camera() = camera;
    if (gr::BufferedMeshUploads() != uploads)
        State.SkipWithError("a turning frame uploaded the mesh again");
    State.counters["first_frame_ms"] = first;
    State.counters["frames/s"] = benchmark::Counter(static_cast<double>(State.iterations()),
                                                    benchmark::Counter::kIsRate);
    State.counters["triangles"] = mesh->RenderedPolygons;
}
BENCHMARK(BM_FramesFiveMillionTrianglesTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_FramesFiveMillionTrianglesReference(benchmark::State &State)
{
    std::vector<float> vertices;
    vertices.reserve(static_cast<size_t>(kBigMeshCells) * kBigMeshCells * 2 * 3 * 6);
    for (const VPPolygonStruct *pl = BigMesh()->KernelObj->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            PushVertex(vertices, v->Coord, pl->Plane);
    ReferenceFrames(State, vertices, GL_TRIANGLES);
}
BENCHMARK(BM_FramesFiveMillionTrianglesReference)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_FramesBicubic64ClientArrays(benchmark::State &State)
{
    Frames(State, Bench->Surface, Path::ClientArrays);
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
    fixture.Surface->OglProps.Edit().PgnOAprx.Value = 1;
    fixture.Surface->OglProps.Edit().PlgnFnns.Value = 0.002;
    fixture.Curves = AddCurves();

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
