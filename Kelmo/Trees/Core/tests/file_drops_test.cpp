// Files dropped on the main window and on script windows, and names dropped
// on parameter lists.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VrnDspDbTestFixture.h"
#include "VrnDspFileDrops.h"
#include "VrnDspLog.h"
#include "VrnDspTestMode.h"
#include "cagd.h"

namespace
{

// Exercises the handling of dropped files through a host that loads nothing: each callback notes
// its path, and the tests compare those lists afterwards. The drop functions pick a callback by
// file extension, and for test and script files the queued yes or no answers steer the outcome, so
// answers must be queued before the drop. The last test needs no host. It asks whether an object's
// name, looked up in the scene database, suits a given kind of parameter list.
class RecordingDropHost : public VrnDspFileDropHost
{
  public:
    void PlayTestScript(const std::string &Path) override { Played.push_back(Path); }
    bool LoadAntNestDocument(const std::string &Path) override
    {
        AntNest.push_back(Path);
        return true;
    }
    bool LoadGeometry(const std::string &Path) override
    {
        Geometry.push_back(Path);
        // The path is recorded before the result is decided, so a file that fails to load still
        // shows up in Geometry and only its absence from Recent reveals the failure.
        return Path.find("broken") == std::string::npos;
    }
    void AddRecentFile(const std::string &Path) override { Recent.push_back(Path); }
    std::string ScriptExtension() override { return Extension; }
    void LoadScriptFile(const std::string &Path, bool Run) override
    {
        Scripts.emplace_back(Path, Run);
    }

    std::string Extension = ".vrn";
    std::vector<std::string> Played, AntNest, Geometry, Recent;
    std::vector<std::pair<std::string, bool>> Scripts;
};

class FileDropTest : public VrnDspDbTest
{
  protected:
    void TearDown() override
    {
        // Answers are queued through static calls and outlive the fixture, so one left over here
        // would answer a question in the next test.
        VrnDspTestMode::ClearAnswers();
        VrnDspDbTest::TearDown();
    }
    RecordingDropHost Host;
};

TEST(DroppedFileExtension, FromTheLastDotOfTheFileName)
{
    // The dot in "/a/b.c/model.itd" belongs to a directory and must not count, and ".VRN" comes
    // back with its case kept, so callers have to compare without regard to case.
    const std::pair<const char *, const char *> cases[] = {
        {"/home/j.doe/x.vrn", ".vrn"}, {"a.b.vrn", ".vrn"},  {"/tmp/Scene.VRN", ".VRN"},
        {"/home/j.doe/README", ""},    {"plain", ""},         {"/a/b.c/model.itd", ".itd"},
    };
    for (const auto &[path, extension] : cases)
        EXPECT_EQ(VrnDspDroppedFileExtension(path), extension) << path;
}

TEST_F(FileDropTest, ScriptsRunOnlyWhenTheAnswerIsYes)
{
    // Three answers serve four files: notes.txt has the wrong type and uses none up. A "No" still
    // loads the script, only with Run false.
    for (const char *answer : {"Yes", "No", "Yes"})
        VrnDspTestMode::QueueAnswer(answer);
    VrnDspDropFilesOnScript({"/s/one.vrn", "/s/two.vrn", "/s/Three.VRN", "/s/notes.txt"}, Host);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"/s/one.vrn", true}, {"/s/two.vrn", false}, {"/s/Three.VRN", true}};
    EXPECT_EQ(Host.Scripts, expected);
    EXPECT_TRUE(Log.HasText("File type is wrong, Active interpreter file type is \".vrn\".\n"));

    // Without a script window no file type is expected: nothing is loaded.
    Host.Extension.clear();
    Host.Scripts.clear();
    VrnDspDropFilesOnScript({"/s/one.vrn"}, Host);
    EXPECT_TRUE(Host.Scripts.empty());
    EXPECT_TRUE(
        Log.HasText("The active scene has no script window to load dropped files into.\n"));
}

TEST_F(FileDropTest, MainWindowSortsFilesByExtension)
{
    // One answer is used for each .tst file in drop order, so first.tst is declined and second.TST
    // played.
    VrnDspTestMode::QueueAnswer("No");
    VrnDspTestMode::QueueAnswer("Yes");
    VrnDspDropFilesOnMain({"/t/first.tst", "/t/second.TST", "/d/net.anxml", "/d/cube.itd",
                           "/d/broken.itd"},
                          Host);
    EXPECT_EQ(Host.Played, std::vector<std::string>{"/t/second.TST"});
    EXPECT_EQ(Host.AntNest, std::vector<std::string>{"/d/net.anxml"});
    EXPECT_EQ(Host.Geometry, (std::vector<std::string>{"/d/cube.itd", "/d/broken.itd"}));
    // Only a file that was read goes among the recent files.
    EXPECT_EQ(Host.Recent, std::vector<std::string>{"/d/cube.itd"});
}

TEST_F(FileDropTest, NamesFitOnlyTheirKindOfList)
{
    CagdCrvStruct *curve = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    // A curve of length 2 and order 2 needs four knots, which BspCrvNew allocates but does not
    // fill.
    BspKnotUniformOpen(2, 2, curve->KnotVector);
    auto *object = new VrnDspDbObjectClass(VPGenCrvObject("Arc_@000091", curve, nullptr),
                                           kVrnDspDbKindGeometry, nullptr, false, false);
    Geometry()->AddChild(object, false);
    AddPoint("Dot_@000092");

    EXPECT_TRUE(VrnDspDroppedNameFits(Db.get(), "Arc_@000091", kVrnDspDropOnCurveList));
    EXPECT_FALSE(VrnDspDroppedNameFits(Db.get(), "Arc_@000091", kVrnDspDropOnSurfaceList));
    EXPECT_FALSE(VrnDspDroppedNameFits(Db.get(), "Dot_@000092", kVrnDspDropOnCurveList));
    EXPECT_FALSE(VrnDspDroppedNameFits(Db.get(), "Nowhere", kVrnDspDropOnCurveList));
    // The name fits the curve list above, so only the list kind can be the reason for turning it
    // down here.
    EXPECT_FALSE(VrnDspDroppedNameFits(Db.get(), "Arc_@000091", 7));
}

} // namespace
