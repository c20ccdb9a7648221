// Reading scene files: which scene becomes active, records of the wrong
// length, cameras that update existing ones, damaged files that load
// nothing, and a time-bounded fuzz loop over saved scenes.
#include "SceneFilesTestSupport.h"

#include <random>

#include "VrnDspDbNames.h"
#include "VrnDspHexCodec.h"
#include "VrnDspSceneFileKeys.h"
#include "files_samples.h"
#include "mutation_support.h"

namespace
{

// A name without its id (the loader renumbers ids).
std::string WithoutId(const std::string &Name)
{
    return Name.substr(0, Name.find("_@"));
}

class SceneFileRead : public SceneFilesTest
{
  protected:
    bool LoadText(const std::string &Text)
    {
        const std::string path = File("input.ktd");
        WriteBytes(path, Text);
        return VrnDspDbLoadFile(Db.get(), path.c_str(), kVrnDspDbKindGeometry,
                                kVrnDspLoadSceneFilesOnly, nullptr, nullptr);
    }
    static std::string SceneText(const char *Name, const char *Extra = "",
                                 const char *Sections = "")
    {
        return std::string("[OBJECT\n") + Extra + "    [SCENE_NAME \"" + Name +
               "\"]\n    KELMO_SCENE\n" + Sections + "]\n";
    }
};

TEST_F(SceneFileRead, TheMarkedSceneOfAListBecomesActive)
{
    FreshDatabase();
    const std::string text = "[OBJECT KELMO_SCENES_LIST\n" + SceneText("One") +
                             SceneText("Two", "    [IsActiveScene 1]\n") + SceneText("Three") +
                             "]\n";
    ASSERT_TRUE(LoadText(text));
    ASSERT_EQ(Db->Scenes.size(), 3u);
    EXPECT_EQ(Db->GetActiveScene()->GetSceneName(), "Two");
}

TEST_F(SceneFileRead, ASingleSceneBecomesActiveWhateverItsMark)
{
    ASSERT_TRUE(LoadText(SceneText("Alone", "    [IsActiveScene 0]\n")));
    EXPECT_EQ(Db->GetActiveScene()->GetSceneName(), "Alone");
    EXPECT_EQ(Db->Scenes.size(), 2u);
}

// The dependency window walks every object when rebuilt: a load rebuilds it
// once at the end, not once per object it inserts (quadratic in the program).
class CountingTreeHooks : public VrnDspSceneTreeHooks
{
  public:
    void RebuildDependencyWindow() override { ++Rebuilds; }
    int Rebuilds = 0;
};

TEST_F(SceneFileRead, ALoadRebuildsTheDependencyWindowOnceForAllItsObjects)
{
    // The rebuilds while loading a file of Count triangles.
    const auto rebuildsLoading = [this](int Count) {
        FreshDatabase();
        Db->SetActiveScene(Db->AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Main")));
        for (int i = 0; i < Count; ++i)
            Insert(MakeTriangle(("Part" + std::to_string(i)).c_str(), 1.0 + i));
        const std::string path = File(("parts" + std::to_string(Count) + ".ktd").c_str());
        EXPECT_TRUE(
            VrnDspDbSaveFile(Db.get(), path.c_str(), nullptr, kVrnDspSaveModeScene, nullptr));
        FreshDatabase();
        CountingTreeHooks tree;
        VrnDspSetTreeHooks(&tree);
        EXPECT_TRUE(VrnDspDbLoadFile(Db.get(), path.c_str(), kVrnDspDbKindGeometry,
                                     kVrnDspLoadSceneFilesOnly, nullptr, nullptr));
        VrnDspSetTreeHooks(nullptr);
        EXPECT_EQ(Db->GetActiveScene()->GeomRoot->Children.size(), static_cast<size_t>(Count));
        return tree.Rebuilds;
    };
    EXPECT_EQ(rebuildsLoading(1), 1);
    EXPECT_EQ(rebuildsLoading(6), 1);
    // Outside a load each insertion still rebuilds it at once.
    CountingTreeHooks tree;
    VrnDspSetTreeHooks(&tree);
    Insert(MakeTriangle("Later", 7.0));
    VrnDspSetTreeHooks(nullptr);
    EXPECT_EQ(tree.Rebuilds, 1);
}

TEST_F(SceneFileRead, AGridRecordOfTheWrongLengthKeepsTheDefaults)
{
    Db->GridShadowSettings.ShowXZPlane = 1;
    const std::string grid = "    [GRID_SHADOW_PROPS \"" + std::string(575, 'A') + "\"]\n";
    ASSERT_TRUE(LoadText(SceneText("Gridded", grid.c_str())));
    VrnDspGridShadowPropsStruct defaults{};
    VrnDspGridShadowPropsInit(&defaults);
    EXPECT_EQ(std::memcmp(&Db->GridShadowSettings, &defaults, sizeof defaults), 0);
    bool reported = false;
    for (const auto &line : Log.Lines)
        reported = reported || line.first.rfind("Inconsistent decoded configuration data "
                                                "(Grid & Shadow) ignored. 576 expected",
                                                0) == 0;
    EXPECT_TRUE(reported);
    ASSERT_NE(Db->FindSceneByName("Gridded"), nullptr); // the rest of the scene loads
}

TEST_F(SceneFileRead, ACameraOfAnExistingNameUpdatesIt)
{
    VrnDspDbObjectClass *front = AddCamera(Scene, "Front", 0.0);
    VrnDspCameraParamsStruct params = VrnDspCameraParamsDefault();
    params.EyePos[1] = 9.0;
    VPObjectStruct *point = VrnDspCameraParamsToPointObject(params, "FRONT", false);
    const std::string pointText = files_test::ToText(point, 8);
    VPFreeObject(point);
    // Loaded into the same scene database, into a new scene: the file's
    // camera goes to the new scene; loading it as plain data updates.
    const std::string path = File("front.vtd");
    WriteBytes(path, pointText);
    ASSERT_TRUE(VrnDspDbLoadFile(Db.get(), path.c_str(), kVrnDspDbKindGeometry,
                                 kVrnDspLoadToActiveScene, nullptr, nullptr));
    EXPECT_EQ(Scene->Cameras->Children.size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<VrnDspDbObjectCameraClass *>(front)->Params.EyePos[1], 9.0);
}

TEST_F(SceneFileRead, DamagedFilesLoadNothingAndNameTheFile)
{
    const std::string cases[] = {
        "[OBJECT KELMO_SCENES_LIST [NUMBER 1.0]]\n",
        "[OBJECT KELMO_SCENES_LIST\n" + SceneText("Fine") + "[OBJECT NOT_A_SCENE]\n]\n",
        SceneText("BadCams", "", "    [OBJECT CAMERAS [OBJECT c [NUMBER 2.0]]]\n"),
        SceneText("Ids", "",
                  "    [OBJECT GEOMETRY [OBJECT A_@000001 [NUMBER 1.0]]"
                  " [OBJECT B_@99999999999999999 [NUMBER 1.0]]]\n"),
    };
    for (const std::string &text : cases) {
        SCOPED_TRACE(text);
        Log.Lines.clear();
        EXPECT_FALSE(LoadText(text));
        EXPECT_EQ(Db->Scenes.size(), 1u);
        bool named = false;
        for (const auto &line : Log.Lines)
            named = named || (line.second == kKelmoLogError &&
                              line.first.find(File("input.ktd")) != std::string::npos);
        EXPECT_TRUE(named);
    }
}

// Ids near the loader's limit would push the id counter where no later file
// could be renumbered: such a file (or a list one scene of which does) is
// refused whole, naming the file, and leaves the counter alone; a normal
// scene loaded after it is renumbered above the counter.
TEST_F(SceneFileRead, IdsNearTheLimitAreRefusedWholeAndLeaveTheCounter)
{
    const std::string nearLimit =
        SceneText("High", "",
                  "    [OBJECT GEOMETRY [OBJECT A_@1152921504606846900 [NUMBER 1.0]]"
                  " [OBJECT B_@1152921504606846975 [NUMBER 1.0]]]\n");
    const std::string cases[] = {
        nearLimit,
        "[OBJECT KELMO_SCENES_LIST\n" +
            SceneText("Low", "", "    [OBJECT GEOMETRY [OBJECT L_@000002 [NUMBER 1.0]]]\n") +
            nearLimit + "]\n",
    };
    for (const std::string &text : cases) {
        SCOPED_TRACE(text);
        const int64_t counter = VrnDspDbSetIdCounter(0);
        const size_t scenes = Db->Scenes.size();
        Log.Lines.clear();
        EXPECT_FALSE(LoadText(text));
        EXPECT_EQ(Db->Scenes.size(), scenes);
        EXPECT_EQ(VrnDspDbSetIdCounter(0), counter);
        EXPECT_TRUE(Log.HasText("The object ids of file \"" + File("input.ktd") +
                                "\" cannot be renumbered within the id counter's range. "
                                "Nothing loaded.\n"));
    }
    const int64_t counter = VrnDspDbSetIdCounter(0);
    ASSERT_TRUE(LoadText(
        SceneText("Later", "", "    [OBJECT GEOMETRY [OBJECT C_@000001 [NUMBER 1.0]]]\n")));
    VrnDspDbObjectSceneClass *later = Db->FindSceneByName("Later");
    ASSERT_NE(later, nullptr);
    ASSERT_EQ(later->GeomRoot->Children.size(), 1u);
    EXPECT_GT(later->GeomRoot->Children[0]->UniqueId, counter);
    EXPECT_GT(VrnDspDbSetIdCounter(0), counter);
    EXPECT_LT(VrnDspDbSetIdCounter(0), counter + 100);
}

// One object the reader cannot read (its knots go down) costs only itself,
// in a scene file and in a data file: the objects around it load, the log
// names it with its line and says how many were left out.
TEST_F(SceneFileRead, AnObjectThatCannotBeReadIsLeftOutAndNamed)
{
    const std::string objects =
        "        [OBJECT Before_@000001 [CURVE BSPLINE 2 2 E2 [KV 0 0 1 1] [0 0] [1 1]]]\n"
        "        [OBJECT Broken_@000002 [CURVE BSPLINE 2 3 E2 [KV 0 0 1 2 1.5] [0 0] [1 1] [2 0]]]\n"
        "        [OBJECT After_@000003 [CURVE BSPLINE 2 2 E2 [KV 0 0 1 1] [0 0] [2 2]]]\n";
    const struct {
        const char *File;
        std::string Text;
        int Line; // of the broken object
        bool Scene;
    } rows[] = {
        {"three.ktd", SceneText("Three", "", ("    [OBJECT GEOMETRY\n" + objects + "    ]\n").c_str()), 6,
         true},
        {"three.vtd", "[OBJECT parts\n" + objects + "]\n", 3, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.File);
        FreshDatabase();
        Db->SetActiveScene(Db->AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Main")));
        Log.Lines.clear();
        const std::string path = File(row.File);
        WriteBytes(path, row.Text);
        ASSERT_TRUE(VrnDspDbLoadFile(Db.get(), path.c_str(), kVrnDspDbKindGeometry,
                                     kVrnDspLoadToActiveScene, nullptr, nullptr));
        std::vector<std::string> names;
        VrnDspDbObjectSceneClass *scene = row.Scene ? Db->FindSceneByName("Three") : Db->GetActiveScene();
        ASSERT_NE(scene, nullptr);
        const std::vector<VrnDspDbObjectClass *> &top = scene->GeomRoot->Children;
        if (row.Scene) {
            for (VrnDspDbObjectClass *child : top)
                names.push_back(WithoutId(child->GetName()));
        } else {
            ASSERT_EQ(top.size(), 1u);
            for (int i = 0; VPObjectStruct *member = VPListObjectGet(top[0]->KernelObj, i); i++)
                names.push_back(WithoutId(VPGetObjectName(member)));
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Before", "After"}));
        const std::string left = path + ", line " + std::to_string(row.Line) +
                                 ": the object \"Broken_@000002\" cannot be read and is left out "
                                 "(line " + std::to_string(row.Line) +
                                 ": the knot vector decreases at knot 5)\n";
        EXPECT_TRUE(Log.Has(left, kKelmoLogWarning)) << left;
        EXPECT_TRUE(Log.Has("1 object of \"" + path +
                                "\" could not be read and was left out; the others are loaded.\n",
                            kKelmoLogWarning));
        int warnings = 0;
        for (const auto &line : Log.Lines)
            warnings += line.second == kKelmoLogWarning ? 1 : 0;
        EXPECT_EQ(warnings, 2);
    }
}

TEST_F(SceneFileRead, UnknownSectionsAreReportedAndSkipped)
{
    ASSERT_TRUE(LoadText(SceneText("Odd", "",
                                   "    [OBJECT EXTRAS [OBJECT x [NUMBER 1.0]]]\n"
                                   "    [OBJECT GEOMETRY [OBJECT Kept [NUMBER 2.0]]]\n")));
    EXPECT_TRUE(Log.HasText("Failed to process data named \"EXTRAS\".\n"));
    VrnDspDbObjectSceneClass *odd = Db->FindSceneByName("Odd");
    ASSERT_NE(odd, nullptr);
    ASSERT_EQ(odd->GeomRoot->Children.size(), 1u);
}

// Saved scenes, damaged at random: the reader never crashes (the sanitizer
// build also catches bad memory use and leaks) and either loads what of a
// file can be read or creates no scene at all. A fixed number of inputs from
// a fixed seed.
TEST_F(SceneFileRead, FuzzedSceneFilesNeverCrashOrLoadHalfway)
{
    Insert(MakeTriangle("Tri", 1.0));
    VPObjectStruct *folder = VPGenListObject("Folder", nullptr, nullptr);
    VPListObjectAppend(folder, MakeSegment("Seg", 2.0));
    Insert(folder);
    AddCamera(Scene, "Cam", 1.0);
    AddLight(Scene, "Lamp");
    Db->NewScene("Other", 1);
    const std::string path = File("seed.ktd");
    ASSERT_TRUE(VrnDspDbSaveFile(Db.get(), path.c_str(), nullptr, kVrnDspSaveModeScene, nullptr));
    const std::string seed = ReadBytes(path);

    static constexpr char kAlphabet[] = "[]\"\\# \n0123456789.-+_@OBJECTKELMO_SCENE";
    fuzz_test::MutationStyle style;
    style.Alphabet = std::string_view(kAlphabet, sizeof(kAlphabet) - 1);
    std::mt19937 rng(20240611);
    int loads = 0;
    for (int run = 0; run < 1000; ++run) {
        const std::string damaged = fuzz_test::Mutate(seed, rng, style);
        FreshDatabase();
        const bool loaded = LoadText(damaged);
        loads += loaded ? 1 : 0;
        if (!loaded) {
            ASSERT_TRUE(Db->Scenes.empty()) << damaged;
        }
        for (const auto &scene : Db->Scenes)
            ASSERT_NE(scene->GeomRoot, nullptr);
    }
    // The damage reaches both outcomes.
    EXPECT_GT(loads, 0);
    EXPECT_LT(loads, 1000);
}

} // namespace
