// Scenes of many small objects, headless: a scene file of N two-point curves
// (written once per size to a temporary folder) loaded into a fresh
// database, with the time and the heap it takes per object, and picking one
// curve in a scene of 100 000 of them.
//
// Counters: "ms_per_1k" (load time per 1000 objects), "bytes_per_object"
// (heap in use after the load less before, divided by N), "file_bytes".
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "VrnDB.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFrameServices.h"
#include "VrnDspPickIndex.h"
#include "VrnDspPickRecord.h"
#include "VrnDspSceneFileKeys.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspTestMode.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "vp.h"

namespace
{

// The output window, counting the lines instead of showing them.
class CountingFrame : public VrnDspFrameServices
{
  public:
    void PrintToOutput(const char *, const KelmoLogColour &, int) override { ++Lines; }
    void CloseFrame() override {}
    std::string GetMainLayout() override { return {}; }
    std::string GetCurrentWindowSetupName() override { return {}; }
    void SetWindowDisplayColour(const char *, int, int, int) override {}
    void SetWindowDisplayReal(const char *, double) override {}
    bool HasActiveSceneObjectDefaults() override { return false; }
    void SetObjectDefaultReal(const char *, double) override {}
    void SetObjectDefaultBool(const char *, bool) override {}
    void SetGeometryPickMask(int) override {}
    long Lines = 0;
};

CountingFrame Frame;

// Curves lie on a grid of this many columns, one unit apart.
constexpr int kColumns = 400;

VPObjectStruct *TwoPointCurve(int Index)
{
    CagdCrvStruct *crv = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, crv->KnotVector);
    const double x = Index % kColumns, y = Index / kColumns;
    crv->Points[1][0] = x;
    crv->Points[2][0] = y;
    crv->Points[1][1] = x + 0.5;
    crv->Points[2][1] = y + 0.25;
    crv->Points[3][0] = crv->Points[3][1] = 0.0;
    VPObjectStruct *object = VPGenCRVObject(crv);
    const std::string name = "Crv_@" + std::to_string(Index + 1);
    VPSetObjectName(object, name.c_str());
    return object;
}

std::unique_ptr<VrnDBClass> FreshDatabase()
{
    VrnDspSetDB(nullptr);
    auto db = std::make_unique<VrnDBClass>();
    VrnDspSetDB(db.get());
    VrnDspDbSetIdCounter(1);
    return db;
}

// KELMO_SCENE_BENCH_FOLDER names a folder that keeps the scene files (to load
// them in the program too); without it they go to a temporary folder that is
// removed at the end.
const char *KeptFolder() { return std::getenv("KELMO_SCENE_BENCH_FOLDER"); }

std::string Folder()
{
    static std::string folder = [] {
        if (KeptFolder() != nullptr && *KeptFolder() != '\0')
            return std::string(KeptFolder());
        char pattern[] = "/tmp/kelmo_scene_bench_XXXXXX";
        const char *made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return folder;
}

// The scene file of Count curves (written on first use).
const std::string &SceneFile(int Count)
{
    static std::map<int, std::string> files;
    auto found = files.find(Count);
    if (found != files.end())
        return found->second;
    const std::string path = Folder() + "/curves" + std::to_string(Count) + ".ktd";
    {
        std::unique_ptr<VrnDBClass> db = FreshDatabase();
        VrnDspDbObjectSceneClass *scene =
            db->AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Main"));
        db->SetActiveScene(scene);
        for (int i = 0; i < Count; ++i) {
            auto *object = new VrnDspDbObjectClass(TwoPointCurve(i), kVrnDspDbKindGeometry,
                                                   nullptr, false, false);
            scene->GeomRoot->AddChild(object, false);
        }
        VrnDspDbSetIdCounter(Count + 1);
        if (!VrnDspDbSaveFile(db.get(), path.c_str(), nullptr, kVrnDspSaveModeScene, nullptr))
            std::fprintf(stderr, "could not write %s\n", path.c_str());
        db.reset();
        VrnDspSetDB(nullptr);
    }
    return files.emplace(Count, path).first->second;
}

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

bool Load(VrnDBClass *Db, const std::string &Path)
{
    return VrnDspDbLoadFile(Db, Path.c_str(), kVrnDspDbKindGeometry, kVrnDspLoadSceneFilesOnly,
                            nullptr, nullptr);
}

void SetUpProgram()
{
    VrnDspTestMode::Set(true);
    VrnDspSetFrameServices(&Frame);
}

void BM_SceneLoad(benchmark::State &State)
{
    SetUpProgram();
    const int count = static_cast<int>(State.range(0));
    const std::string &path = SceneFile(count);
    Frame.Lines = 0; // the lines of the load alone
    double bytes = 0.0, seconds = 0.0;
    for (auto _ : State) {
        State.PauseTiming();
        std::unique_ptr<VrnDBClass> db = FreshDatabase();
        malloc_trim(0);
        const size_t before = HeapInUse();
        State.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!Load(db.get(), path))
            State.SkipWithError("the scene file did not load");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        State.PauseTiming();
        bytes = static_cast<double>(HeapInUse()) - static_cast<double>(before);
        if (db->GetActiveScene() == nullptr ||
            db->GetActiveScene()->GeomRoot->Children.size() != static_cast<size_t>(count))
            State.SkipWithError("the loaded scene lacks objects");
        db.reset();
        VrnDspSetDB(nullptr);
        State.ResumeTiming();
    }
    struct stat info {};
    stat(path.c_str(), &info);
    State.counters["bytes_per_object"] = bytes / count;
    State.counters["file_bytes"] = static_cast<double>(info.st_size);
    State.counters["ms_per_1k"] = seconds * 1e6 / count;
    State.counters["output_lines"] = static_cast<double>(Frame.Lines);
    Frame.Lines = 0;
}
BENCHMARK(BM_SceneLoad)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A pick at the middle of curve 50 000 of 100 000 in a view showing them all;
// with the argument 1 each pick follows a change to the scene, so that it
// rebuilds the pick's bounding-box tree first.
void BM_PickIn100kScene(benchmark::State &State)
{
    const bool afterChange = State.range(0) != 0;
    SetUpProgram();
    constexpr int kCount = 100000;
    std::unique_ptr<VrnDBClass> db = FreshDatabase();
    if (!Load(db.get(), SceneFile(kCount))) {
        State.SkipWithError("the scene file did not load");
        return;
    }
    // Curves are picked by the polylines their drawing leaves on them; the
    // views are not run here, so each gets the polyline a view would draw.
    for (VrnDspDbObjectClass *object : db->GetActiveScene()->GeomRoot->Children) {
        const CagdCrvStruct *crv = object->KernelObj->U.Crvs;
        VPVertexStruct *end = VPAllocVertex2(nullptr);
        VPVertexStruct *start = VPAllocVertex2(end);
        for (int c = 0; c < 3; ++c) {
            start->Coord[c] = crv->Points[c + 1][0];
            end->Coord[c] = crv->Points[c + 1][1];
        }
        VPObjectStruct *polyline =
            VPGenPolylineObject("", VPAllocPolygon(0, start, nullptr), nullptr);
        AttrIDSetObjectObjAttrib(object->KernelObj, VORN_ATTR_ID_POLYLINE_CACHE, polyline, FALSE);
    }
    // World (x, y) in [0, 400] x [0, 250] to normalised [-1, 1].
    VornHmgnMatType scale, move, view;
    MatGenMatTrans(-200.0, -125.0, 0.0, move);
    MatGenMatUnifScale(1.0 / 200.0, scale);
    MatMultTwo4by4(view, move, scale);
    const int target = kCount / 2;
    const double wx = target % kColumns + 0.25, wy = target / kColumns + 0.125;
    const double x = (wx - 200.0) / 200.0, y = (wy - 125.0) / 200.0;
    for (auto _ : State) {
        if (afterChange)
            VrnDspNoteSceneChange();
        VrnDspPickRecordStruct record;
        record.Construct(x, y, view, false, 0xC7FF, 0x3DFFF);
        record.Tolerance = 0.001;
        db->PickObject(&record);
        const VPObjectStruct *hit =
            record.SceneObject != nullptr ? record.SceneObject->KernelObj : nullptr;
        if (hit == nullptr || !VP_IS_CRV_OBJ(hit) || hit->U.Crvs->Points[1][0] != wx - 0.25 ||
            hit->U.Crvs->Points[2][0] != wy - 0.125)
            State.SkipWithError("the pick missed the curve under the pointer");
        record.Free();
    }
}
BENCHMARK(BM_PickIn100kScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (KeptFolder() != nullptr && *KeptFolder() != '\0')
        return 0;
    std::string command = "rm -rf " + Folder();
    if (Folder() != "/tmp" && std::system(command.c_str()) != 0)
        return 1;
    return 0;
}
