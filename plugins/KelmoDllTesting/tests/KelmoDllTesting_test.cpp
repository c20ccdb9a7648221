// The testing-helpers plug-in on the headless harness: where Save writes, the
// unique-id fallback, Load's rename, the transformations, the recorded events
// Play Events pushes, and the paths and files it refuses.
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "KelmoDllTesting.h"
#include "KelmoDllTestingPaths.h"
#include "KelmoPluginHarness.h"
#include "geom.h"
#include "prim.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

namespace fs = std::filesystem;

class TestingPluginTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        Folder = fs::temp_directory_path() / ("kelmo_testing_" + std::to_string(::getpid()) + "_" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same name may have left, since several tests
        // check that a file does not exist.
        fs::remove_all(Folder);
        fs::create_directories(Folder / "Data");
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.SetTestingPath(Folder.string());
        // The save path is the host's, kept across calls: start from none.
        ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SET_SAVE_FILES_PATH", "G\"\";"));
    }
    void TearDown() override { fs::remove_all(Folder); }

    // A box with its lower corner at Corner and edges Size, in the scene.
    std::string AddBox(double X, double Y, double Z, double Size)
    {
        const VornVecType corner = {X, Y, Z};
        return Host.AddObject(PrimGenBOXObject(corner, Size, Size, Size));
    }
    // The bounding-box centre of the scene object with its matrix applied.
    std::array<double, 3> Centre(const std::string &Name)
    {
        // The harness hands over a copy that the caller must free, which happens once its box has
        // been measured.
        VPObjectStruct *moved = Host.TransformedObject(Name);
        // EXPECT and a plain return, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_NE(moved, nullptr);
        if (moved == nullptr)
            return {0, 0, 0};
        GMBBBboxStruct box;
        GMBBComputeBboxObject(moved, &box, false);
        VPFreeObject(moved);
        return {(box.Min[0] + box.Max[0]) / 2, (box.Min[1] + box.Max[1]) / 2,
                (box.Min[2] + box.Max[2]) / 2};
    }
    bool Logged(const std::string &Part)
    {
        // The 2 is the same number the plug-in passes to KelmoMdlrDllPrintf for its messages.
        for (const std::string &text : Host.Messages(2))
            if (text.find(Part) != std::string::npos)
                return true;
        return false;
    }

    KelmoPluginHarness Host;
    fs::path Folder;
};

TEST_F(TestingPluginTest, RegistersItsFunctionsInOneGroup)
{
    for (const char *strId : {"VRN_MDLR_TESTING_SET_SAVE_FILES_PATH", "VRN_MDLR_TESTING_SAVE",
                              "VRN_MDLR_TESTING_LOAD_GEOMETRY", "VRN_MDLR_TESTING_TRANSFORM",
                              "VRN_MDLR_TESTING_PLAY_EVENTS"})
        EXPECT_NE(Host.Row(strId), nullptr) << strId;
    // One for each row of kTransformParams.
    EXPECT_EQ(Host.Row("VRN_MDLR_TESTING_TRANSFORM")->NumParams, 5);
}

TEST_F(TestingPluginTest, SaveWithoutAPathWritesBelowTheTestingFolderAndASetPathMovesIt)
{
    AddBox(0, 0, 0, 1);
    // No parameters, so the defaults apply: the geometry folder is saved, and the default name,
    // which already ends in ".vtd", gets a second one.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", ""));
    EXPECT_TRUE(fs::is_regular_file(Folder / "Tests" / "KelmoTestingPrim.vtd.vtd"));

    // Two levels that do not exist yet, so Save has to create both. "Scene" then names only the
    // file, because the folder flag keeps its default of true.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SET_SAVE_FILES_PATH", "G\"Out/Run1\";"));
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", "G\"Scene\";"));
    EXPECT_TRUE(fs::is_regular_file(Folder / "Out" / "Run1" / "Scene.vtd"));
}

TEST_F(TestingPluginTest, RefusedPathsReadAndWriteNothing)
{
    AddBox(0, 0, 0, 1);
    // Run succeeds even when the function refuses its input, so the refusal has to be read from
    // the messages. The host's path stays empty, which makes "Tests" the folder the saves below
    // would have used.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SET_SAVE_FILES_PATH", "G\"../x\";"));
    EXPECT_TRUE(Logged("The save path \"../x\" must be relative"));
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", "G\"../escape\";"));
    EXPECT_TRUE(Logged("must be a plain name"));
    // "/Tests/", 500 characters and ".vtd" already make 511, so the path is over the limit
    // whatever the testing folder is called.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", "G\"" + std::string(500, 'n') + "\";"));
    EXPECT_TRUE(Logged("is longer than 511 characters"));
    // Nothing was written anywhere below (or beside) the testing folder.
    EXPECT_FALSE(fs::exists(Folder / "Tests"));
    EXPECT_FALSE(fs::exists(Folder.parent_path() / "escape.vtd"));
    // This path would lead back into Data/, yet it is refused for its slash. "nothing loaded" is
    // the text of a refusal; a file that fails to load is reported in other words.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_LOAD_GEOMETRY", "U\"../Data/x.vtd\";G\"y\";"));
    EXPECT_TRUE(Logged("nothing loaded"));
}

TEST_F(TestingPluginTest, SaveByANameWithAChangedUniqueIdNeedsCanIgnore)
{
    const std::string name = AddBox(0, 0, 0, 1);
    // The name the scene gave the box carries its unique id after "_@". Replacing the id leaves a
    // name whose base still matches but whose whole does not.
    const size_t at = name.find("_@");
    ASSERT_NE(at, std::string::npos) << name;
    const std::string changed = name.substr(0, at) + "_@999999";

    // The first B0 asks for an object by name instead of the geometry folder, the second forbids
    // the search by base name. Only the latter differs in the next call.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", "G\"" + changed + "\";B0;B0;"));
    EXPECT_FALSE(fs::exists(Folder / "Tests" / (changed + ".vtd")));
    EXPECT_TRUE(Logged("Error writing to"));
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", "G\"" + changed + "\";B0;B1;"));
    EXPECT_TRUE(fs::is_regular_file(Folder / "Tests" / (changed + ".vtd")));
}

TEST_F(TestingPluginTest, LoadRenamesWhatItLoadedToTheUpperCasedName)
{
    // The object in the file is called "ball" like the file itself, because Load finds what it
    // loaded by the file's base name.
    std::ofstream(Folder / "Data" / "ball.vtd") << "[OBJECT ball\n    [POINT 1 2 3]\n]\n";
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_LOAD_GEOMETRY", "U\"ball.vtd\";G\"myBall_@000042\";"));
    bool renamed = false;
    // rfind with position 0 is a prefix test. The id part after "MYBALL" is left open; the upper
    // case is what shows that the name went through Load's rename.
    for (const std::string &name : Host.SceneNames())
        renamed = renamed || name.rfind("MYBALL", 0) == 0;
    EXPECT_TRUE(renamed) << ::testing::PrintToString(Host.SceneNames());
}

TEST_F(TestingPluginTest, ScaleAboutTheXYCentreAndRotationAboutTheFullCentre)
{
    // Unit boxes from the corner (X, Y, Z), transformed with the coding's tail.
    struct Case {
        const char *What;
        double X, Y, Z;
        // The parameters after the object: s and the type's number, then R with X, Y and Z.
        const char *Coding;
        double Centre[3];
    };
    // The first box is centred at (0.5, 0.5, 5): doubling keeps x and y and takes z to 10. The
    // second turns about its own centre, so (2.5, 0.5, 5) must stay whatever the angles. The third
    // moves (0.5, 0.5, 0.5) by (1, -2, 3) to (1.5, -1.5, 3.5).
    const Case cases[] = {
        {"scaled, z about 0", 0, 0, 4.5, "s1;R2;R2;R2;", {0.5, 0.5, 10.0}},
        {"rotated about its own centre", 2, 0, 4.5, "s2;R90;R45;R30;", {2.5, 0.5, 5.0}},
        {"translated", 0, 0, 0, "s0;R1;R-2;R3;", {1.5, -1.5, 3.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        // A new box for each case, as transformations of one object would add up.
        const std::string box = AddBox(c.X, c.Y, c.Z, 1);
        ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_TRANSFORM", "O\"" + box + "\";" + c.Coding));
        const auto centre = Centre(box);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(centre[k], c.Centre[k], 1e-9) << k;
    }
}

TEST(TestingPathsTest, PlainNamesAndRelativePaths)
{
    // "a/b" separates the two checks: a valid save folder but not a plain file name. "..a" shows
    // that two leading dots alone are no reason to refuse.
    const struct {
        const char *Path;
        bool Plain, Relative;
    } cases[] = {{"a.vtd", true, true},  {"a/b", false, true},  {"..", false, false},
                 {"../x", false, false}, {"x/../y", false, false}, {"/abs", false, false},
                 {"", false, false},     {"..a", true, true}};
    for (const auto &c : cases) {
        EXPECT_EQ(KelmoTestingIsPlainName(c.Path), c.Plain) << c.Path;
        EXPECT_EQ(KelmoTestingIsRelativePath(c.Path), c.Relative) << c.Path;
    }
    std::string why;
    EXPECT_EQ(KelmoTestingSavePath("/t", "", "n.vtd", &why), "/t/Tests/n.vtd.vtd");
    // 300 characters before the dot are over the limit of 255, so the result is empty and not a
    // shortened name.
    EXPECT_EQ(KelmoTestingBaseName(std::string(300, 'b') + ".vtd", &why), "");
    EXPECT_EQ(KelmoTestingBaseName("ball.part.vtd", &why), "ball.part");
}

// Recordings as Play Events reads them: one spatial event a line, blank
// lines and comments skipped; any other line refuses the whole recording.
TEST(TestingSpatialRecording, ReadsSpatialEventLinesAndRefusesAnyOtherLine)
{
    struct Case {
        const char *Text;
        bool Reads;
        // Count is 0 for a refused recording, even when good lines came before the bad one.
        // BadLine counts from 1 and stays 0 on success, since the reader sets it only when it
        // refuses.
        int Count, BadLine;
    };
    const Case cases[] = {
        {"# a stroke\n3 2 0 0 0\n\n3 3 0.5 -1 2 # grab\n3 6 1 1 1\n", true, 3, 0},
        {"", true, 0, 0},
        {"3 3 0 0 0\n4 3 0 0 0\n", false, 0, 2}, // another kind
        {"3 3 0 0\n", false, 0, 1},              // a coordinate missing
        {"3 3 0 0 0 9\n", false, 0, 1},          // one field too many
        {"3 3 0 0 zero\n", false, 0, 1},
    };
    for (const Case &c : cases) {
        std::istringstream in(c.Text);
        // Starts with one element, so the counts hold only if the reader empties the vector first.
        std::vector<KelmoTestingSpatialEvent> events(1);
        int bad = 0;
        EXPECT_EQ(KelmoTestingReadSpatialEvents(in, &events, &bad), c.Reads) << c.Text;
        EXPECT_EQ(static_cast<int>(events.size()), c.Count) << c.Text;
        EXPECT_EQ(bad, c.BadLine) << c.Text;
    }
    // Distinct values, so that a swapped or shifted field would be noticed.
    std::istringstream in("3 3 0.5 -1 2\n");
    std::vector<KelmoTestingSpatialEvent> events;
    int bad = 0;
    ASSERT_TRUE(KelmoTestingReadSpatialEvents(in, &events, &bad));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Code, 3);
    EXPECT_EQ(events[0].Pos[0], 0.5);
    EXPECT_EQ(events[0].Pos[1], -1);
    EXPECT_EQ(events[0].Pos[2], 2);
}

// The recording is pushed once, on OK, event by event in its order, each a
// spatial event of the first hand; a refused recording pushes nothing.
TEST_F(TestingPluginTest, PlayEventsPushesARecordingOnOkOnly)
{
    std::ofstream(Folder / "Data" / "hand.txt") << "3 2 0 0 0\n3 3 1 2 3\n3 6 4 5 6\n";
    // The first line is good and the second lacks a coordinate. Nothing may be pushed for this
    // file, which holds because the whole recording is read before the first push.
    std::ofstream(Folder / "Data" / "bad.txt") << "3 2 0 0 0\n3 3 1 2\n";
    // An intermediate event in place of OK: the parameters are set, but nothing may be played.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_PLAY_EVENTS", "U\"hand.txt\";",
                         {VRN_MDLR_EVENT_INTERMEDIATE}));
    EXPECT_EQ(Host.Pump(), 0) << "played before OK";

    // Static so that the handler below can use it without a capture. It outlives the test, hence
    // the clear before use.
    static std::vector<std::array<double, 4>> seen;
    seen.clear();
    // Its address is the key under which the handler is registered and, at the end, removed.
    VrnMdlrFuncInfoStruct owner{};
    KelmoMdlrDllPushGenericEventFunc(
        &owner,
        [](VrnMdlrGenericEventStruct *Event) {
            const auto *payload =
                reinterpret_cast<const VrnMdlrSpatialMMouseEventStruct *>(Event->Data);
            // Events of another kind or count are left out of seen, so they would make the
            // comparison below fail.
            if (Event->Type == 3 && payload->NumOfEvents == 1)
                seen.push_back({double(payload->EventCode[0]), payload->Pos[0][0],
                                payload->Pos[0][1], payload->Pos[0][2]});
            return 1;
        },
        false, &owner, 0, 1.0);
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_PLAY_EVENTS", "U\"hand.txt\";"));
    EXPECT_EQ(Host.Pump(), 3);
    // Code, x, y and z of the three lines of hand.txt, in the file's order.
    const std::vector<std::array<double, 4>> expected = {{2, 0, 0, 0}, {3, 1, 2, 3}, {6, 4, 5, 6}};
    EXPECT_EQ(seen, expected);

    seen.clear();
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_PLAY_EVENTS", "U\"bad.txt\";"));
    EXPECT_EQ(Host.Pump(), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(Logged("Line 2 of"));
    // The name is refused for its slash before any file is opened.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_PLAY_EVENTS", "U\"../hand.txt\";"));
    EXPECT_TRUE(Logged("nothing played"));
    // Removes the handler while owner, a local, still exists.
    KelmoMdlrDllPopGenericEventFunc(&owner);
}

} // namespace

TEST_F(TestingPluginTest, TransformsOfOnePlacedObjectAddUp)
{
    // The second call is handed the moved box's transformed copy: the move
    // still lands on the box in the scene.
    const std::string box = AddBox(0, 0, 0, 1);
    // Two moves of 1 along x take the centre from 0.5 to 2.5. If the second replaced the first, it
    // would end at 1.5.
    for (int call = 0; call < 2; call++)
        ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_TRANSFORM", "O\"" + box + "\";s0;R1;R0;R0;"));
    EXPECT_NEAR(Centre(box)[0], 2.5, 1e-9);
    // This message appears when the matrix cannot be set because the object is not one of the
    // scene's.
    EXPECT_FALSE(Logged("not moved"));
}
