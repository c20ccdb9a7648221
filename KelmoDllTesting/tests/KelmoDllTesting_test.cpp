// The testing-helpers plug-in on the headless harness: where Save writes, the
// unique-id fallback, Load's rename, the transformations, and the paths it
// refuses.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "KelmoDllTestingPaths.h"
#include "KelmoPluginHarness.h"
#include "geom.h"
#include "prim.h"

namespace
{

namespace fs = std::filesystem;

// Each test runs the plug-in's functions by id on a headless host, giving the parameters as one
// string of typed values, each ended by a semicolon, and then looks at the files, the logged
// messages or the scene. SetUp builds a fresh folder, loads the plug-in, points the host at that
// folder and clears the save path; TearDown deletes the folder. AddBox returns the name the scene
// gave the box, which the tests put into parameter strings and hand to Centre to measure the
// result.
class TestingPluginTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Process id and test name together keep tests run in parallel out of each other's
        // folders.
        Folder = fs::temp_directory_path() / ("kelmo_testing_" + std::to_string(::getpid()) + "_" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would make the file checks pass
        // or fail wrongly.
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
        // The object returned is the caller's to free, which happens as soon as the box is
        // computed.
        VPObjectStruct *moved = Host.TransformedObject(Name);
        // An ASSERT cannot be used in a function that returns a value, hence the EXPECT followed
        // by an early return.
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
        for (const std::string &text : Host.Messages(2))
            if (text.find(Part) != std::string::npos)
                return true;
        return false;
    }

    KelmoPluginHarness Host;
    fs::path Folder;
};

TEST_F(TestingPluginTest, RegistersItsFourFunctionsInOneGroup)
{
    for (const char *strId : {"VRN_MDLR_TESTING_SET_SAVE_FILES_PATH", "VRN_MDLR_TESTING_SAVE",
                              "VRN_MDLR_TESTING_LOAD_GEOMETRY", "VRN_MDLR_TESTING_TRANSFORM"})
        EXPECT_NE(Host.Row(strId), nullptr) << strId;
    // The object, the kind of transformation and three numbers, as in the strings
    // "O...;s1;R2;R2;R2;" below.
    EXPECT_EQ(Host.Row("VRN_MDLR_TESTING_TRANSFORM")->NumParams, 5);
}

TEST_F(TestingPluginTest, SaveWithoutAPathWritesBelowTheTestingFolderAndASetPathMovesIt)
{
    AddBox(0, 0, 0, 1);
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", ""));
    // The extension is added to the default name even though that already ends in ".vtd", hence
    // the double ending.
    EXPECT_TRUE(fs::is_regular_file(Folder / "Tests" / "KelmoTestingPrim.vtd.vtd"));

    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SET_SAVE_FILES_PATH", "G\"Out/Run1\";"));
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", "G\"Scene\";"));
    // The set path takes the place of "Tests" instead of going below it, and nothing in the test
    // creates Out/Run1 beforehand.
    EXPECT_TRUE(fs::is_regular_file(Folder / "Out" / "Run1" / "Scene.vtd"));
}

TEST_F(TestingPluginTest, RefusedPathsReadAndWriteNothing)
{
    AddBox(0, 0, 0, 1);
    // Run still returns true for a refused path; the refusal shows only in the log and in the
    // absence of files.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SET_SAVE_FILES_PATH", "G\"../x\";"));
    EXPECT_TRUE(Logged("The save path \"../x\" must be relative"));
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", "G\"../escape\";"));
    EXPECT_TRUE(Logged("must be a plain name"));
    // The name alone has 500 characters, under the limit of 511, so the folder in front of it must
    // count too.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", "G\"" + std::string(500, 'n') + "\";"));
    EXPECT_TRUE(Logged("is longer than 511 characters"));
    // Nothing was written anywhere below (or beside) the testing folder.
    EXPECT_FALSE(fs::exists(Folder / "Tests"));
    EXPECT_FALSE(fs::exists(Folder.parent_path() / "escape.vtd"));
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_LOAD_GEOMETRY", "U\"../Data/x.vtd\";G\"y\";"));
    EXPECT_TRUE(Logged("nothing loaded"));
}

TEST_F(TestingPluginTest, SaveByANameWithAChangedUniqueIdNeedsCanIgnore)
{
    const std::string name = AddBox(0, 0, 0, 1);
    const size_t at = name.find("_@");
    // Without this check a name lacking "_@" would go on to substr with npos and be taken whole.
    ASSERT_NE(at, std::string::npos) << name;
    const std::string changed = name.substr(0, at) + "_@999999";

    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", "G\"" + changed + "\";B0;B0;"));
    EXPECT_FALSE(fs::exists(Folder / "Tests" / (changed + ".vtd")));
    EXPECT_TRUE(Logged("Error writing to"));
    // Only the last flag differs from the failed call. The file is named after the id asked for,
    // not the one the box really has.
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_SAVE", "G\"" + changed + "\";B0;B1;"));
    EXPECT_TRUE(fs::is_regular_file(Folder / "Tests" / (changed + ".vtd")));
}

TEST_F(TestingPluginTest, LoadRenamesWhatItLoadedToTheUpperCasedName)
{
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Load reads it.
    std::ofstream(Folder / "Data" / "ball.vtd") << "[OBJECT ball\n    [POINT 1 2 3]\n]\n";
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_LOAD_GEOMETRY", "U\"ball.vtd\";G\"myBall_@000042\";"));
    bool renamed = false;
    // Only the start of the name is compared; what follows "MYBALL" is not checked.
    for (const std::string &name : Host.SceneNames())
        renamed = renamed || name.rfind("MYBALL", 0) == 0;
    EXPECT_TRUE(renamed) << ::testing::PrintToString(Host.SceneNames());
}

TEST_F(TestingPluginTest, ScaleAboutTheXYCentreAndRotationAboutTheFullCentre)
{
    // A unit box centred at (0.5, 0.5, 5).
    const std::string scaled = AddBox(0, 0, 4.5, 1);
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_TRANSFORM", "O\"" + scaled + "\";s1;R2;R2;R2;"));
    const auto s = Centre(scaled);
    EXPECT_NEAR(s[0], 0.5, 1e-9);
    EXPECT_NEAR(s[1], 0.5, 1e-9);
    // The scaling centre has z = 0, so the height doubles from 5 to 10, while x and y stay at 0.5.
    EXPECT_NEAR(s[2], 10.0, 1e-9);

    // A new box for each transformation, so that no matrix builds on an earlier one.
    const std::string rotated = AddBox(2, 0, 4.5, 1);
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_TRANSFORM", "O\"" + rotated + "\";s2;R90;R45;R30;"));
    const auto r = Centre(rotated);
    EXPECT_NEAR(r[0], 2.5, 1e-9);
    EXPECT_NEAR(r[1], 0.5, 1e-9);
    // Turning about the box's own centre (2.5, 0.5, 5) leaves it in place; a centre at z = 0, as
    // for scaling, would move it.
    EXPECT_NEAR(r[2], 5.0, 1e-9);

    const std::string moved = AddBox(0, 0, 0, 1);
    ASSERT_TRUE(Host.Run("VRN_MDLR_TESTING_TRANSFORM", "O\"" + moved + "\";s0;R1;R-2;R3;"));
    const auto t = Centre(moved);
    // The centre starts at (0.5, 0.5, 0.5), so the shift by (1, -2, 3) gives (1.5, -1.5, 3.5).
    EXPECT_NEAR(t[0], 1.5, 1e-9);
    EXPECT_NEAR(t[1], -1.5, 1e-9);
    EXPECT_NEAR(t[2], 3.5, 1e-9);
}

TEST(TestingPathsTest, PlainNamesAndRelativePaths)
{
    const struct {
        const char *Path;
        bool Plain, Relative;
    } cases[] = {{"a.vtd", true, true},  {"a/b", false, true},  {"..", false, false},
                 {"../x", false, false}, {"x/../y", false, false}, {"/abs", false, false},
                 {"", false, false},     {"..a", true, true}};
    // Only a whole ".." part is refused: "..a" passes, while "x/../y" fails although it would stay
    // inside the folder.
    for (const auto &c : cases) {
        EXPECT_EQ(KelmoTestingIsPlainName(c.Path), c.Plain) << c.Path;
        EXPECT_EQ(KelmoTestingIsRelativePath(c.Path), c.Relative) << c.Path;
    }
    std::string why;
    EXPECT_EQ(KelmoTestingSavePath("/t", "", "n.vtd", &why), "/t/Tests/n.vtd.vtd");
    // A base name that is too long comes back empty, not cut short.
    EXPECT_EQ(KelmoTestingBaseName(std::string(300, 'b') + ".vtd", &why), "");
    // Only the last extension is dropped.
    EXPECT_EQ(KelmoTestingBaseName("ball.part.vtd", &why), "ball.part");
}

} // namespace
