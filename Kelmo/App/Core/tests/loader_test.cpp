// Loading plug-ins from an extensions folder: the listing, the messages and
// counts, the ids in path order, and a fixture function run through the
// dispatcher.
#include <sys/stat.h>
#include <unistd.h>

#include "AppCoreTestSupport.h"
#include "VrnDspActionDispatch.h"
#include "VrnDspPluginLoader.h"
#include "VrnDspProcess.h"
#include "VrnMdlrRegistry.h"

namespace
{

// Runs the plug-in scan, the choice between debug and release builds, and the loading itself
// against temporary folders filled with copies of fixture libraries or plain text files. A typical
// test puts its files into Extensions, calls the loader on that folder, then reads back the logged
// messages or the rows in the global function registry. The dispatch tests build on this: they
// load one fixture plug-in during set-up, install a recording host, look up the plug-in's function
// ids by string id and run them through the dispatcher.
class LoaderTest : public ShellFixture
{
  protected:
    TempFolder Extensions;
};

TEST_F(LoaderTest, ListsLibrariesBelowTheFolderSortedWithoutHiddenOrOutsideLinks)
{
    const std::string &dir = Extensions.Path;
    WriteText(dir, "b/Second_64.so", "");
    // The upper-case suffix counts as a library too. It is written after b/Second_64.so but
    // expected before it, so the list follows the paths and not the order of creation.
    WriteText(dir, "a_64.SO", "");
    WriteText(dir, "notes.txt", "");
    WriteText(dir, ".Hidden_64.so", "");
    // The file's own name is not hidden here, only its folder's, so the scan has to skip hidden
    // folders as a whole.
    WriteText(dir, ".cache/Inside_64.so", "");
    TempFolder outside;
    const std::string target = WriteText(outside.Path, "Outside_64.so", "");
    // Both links look like plug-ins by name. Linked_64.so leads out of the folder and must not be
    // listed; c_64.so leads to a_64.SO inside it and is listed under the link's own name.
    ASSERT_EQ(symlink(target.c_str(), (dir + "/Linked_64.so").c_str()), 0);
    ASSERT_EQ(symlink((dir + "/a_64.SO").c_str(), (dir + "/c_64.so").c_str()), 0);

    EXPECT_EQ(VrnDspListPluginFiles(dir),
              (std::vector<std::string>{dir + "/a_64.SO", dir + "/b/Second_64.so",
                                        dir + "/c_64.so"}));
    // A missing folder gives an empty list instead of an exception.
    EXPECT_TRUE(VrnDspListPluginFiles(dir + "/missing").empty());
}

TEST(LoaderFolderTest, RelativeFolderLiesBesideTheProgramNeverInTheCurrentFolder)
{
    // The test programs sit in the build tree's top folder, beside its data folder.
    const std::string beside = VrnDspExecutableDir() + "/KelmoData/Extensions";
    ASSERT_TRUE(std::filesystem::is_directory(beside));
    EXPECT_EQ(VrnDspFindExtensionsDir("KelmoData/Extensions"), beside);

    TempFolder current;
    // The relative path does exist below the current folder, so a lookup that tried it there would
    // find it and return a path.
    std::filesystem::create_directories(current.Path + "/Planted/Extensions");
    // The current folder belongs to the whole process, so it is changed for the one lookup only
    // and put back before the results are checked.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(current.Path);
    const std::string found = VrnDspFindExtensionsDir("Planted/Extensions");
    std::filesystem::current_path(before);
    EXPECT_EQ(found, "");
    // An absolute folder is returned as given, wherever it lies.
    EXPECT_EQ(VrnDspFindExtensionsDir((current.Path + "/Planted/Extensions").c_str()),
              current.Path + "/Planted/Extensions");
}

TEST(LoaderNameTest, DebugBuildsEndExactlyInD64)
{
    EXPECT_TRUE(VrnDspIsDebugPluginName("/x/KelmoDllCurves_D64.so"));
    EXPECT_FALSE(VrnDspIsDebugPluginName("/x/KelmoDllCurves_64.so"));
    // The match is case-sensitive in both the D and the suffix. Names such as these count as
    // release builds, which is why Shouting_D64.SO loads in both kinds of program in the next
    // test.
    EXPECT_FALSE(VrnDspIsDebugPluginName("/x/KelmoDllCurves_D64.SO"));
    EXPECT_FALSE(VrnDspIsDebugPluginName("/x/KelmoDllCurves_d64.so"));
}

// A release program loads release builds only; a debug program loads its
// own debug builds, release builds without a debug twin, and never both
// builds of one plug-in.
TEST(LoaderNameTest, EachProgramLoadsItsOwnBuildOfAPluginOnce)
{
    const std::vector<std::string> listed = {
        "/x/Both_64.so", "/x/Both_D64.so", "/x/DebugOnly_D64.so", "/x/Fixture.so",
        "/x/ReleaseOnly_64.so", "/x/Shouting_D64.SO", "/y/Both_D64.so"};
    // The three names ending in _D64.so drop out. Fixture.so has neither ending and counts as a
    // release build.
    EXPECT_EQ(VrnDspPluginsToLoad(listed, false),
              (std::vector<std::string>{"/x/Both_64.so", "/x/Fixture.so", "/x/ReleaseOnly_64.so",
                                        "/x/Shouting_D64.SO"}));
    // /x/Both_64.so gives way to its debug twin. /y/Both_D64.so stays beside /x/Both_D64.so, so
    // equal file names in different folders do not exclude each other.
    EXPECT_EQ(VrnDspPluginsToLoad(listed, true),
              (std::vector<std::string>{"/x/Both_D64.so", "/x/DebugOnly_D64.so", "/x/Fixture.so",
                                        "/x/ReleaseOnly_64.so", "/x/Shouting_D64.SO",
                                        "/y/Both_D64.so"}));
}

TEST_F(LoaderTest, ReportsEachKindOfFileAndCountsTheRegisteredOnes)
{
    const std::string &dir = Extensions.Path;
    const std::string release = CopyInto(dir, "KelmoDllShellFixture_64.so", KELMO_FIXTURE_PLUGIN);
    const std::string noExport = CopyInto(dir, "KelmoDllShellNoExport_64.so", KELMO_FIXTURE_NO_EXPORT);
    const std::string debug = CopyInto(dir, "KelmoDllShellFixture_D64.so", KELMO_FIXTURE_PLUGIN);
    // Of the fixture's two builds the program's own kind loads.
    const std::string good = kVrnDspDebugProgram ? debug : release;
    const std::string broken = WriteText(dir, "Broken_64.so", "not a library\n");

    // Three files are tried, since one of the two fixture builds is passed over. The broken one
    // does not open and the one without the export opens but does not register, which leaves a
    // count of 1.
    EXPECT_EQ(VrnDspLoadPluginDllsFrom(dir), 1);

    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 3u);
    // Messages come in path order, so Broken_64.so is first. Searching with rfind from position 0
    // tests for a prefix; the error number and the system's own text are left unchecked.
    EXPECT_EQ(errors[0].rfind("Loading error ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(", DLL \"" + broken + "\": "), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "Failed to load Kelmo DLL extension \"" + broken + "\".\n");
    EXPECT_EQ(errors[2], "\tFailed to register Kelmo DLL ext. \"" + noExport + "\".\n");
    // Opening and registering are reported separately: the library without the export has its
    // "Loaded" line here and its failure among the errors.
    EXPECT_EQ(Infos(), (std::vector<std::string>{
                           "Loaded Kelmo DLL extension \"" + good + "\":\n",
                           "\tRegistered \"Shell Fixture\".\n",
                           "Loaded Kelmo DLL extension \"" + noExport + "\":\n"}));
}

TEST_F(LoaderTest, FunctionIdsFollowThePathOrder)
{
    const std::string &dir = Extensions.Path;
    CopyInto(dir, "b/KelmoDllShellFixture_64.so", KELMO_FIXTURE_PLUGIN);
    CopyInto(dir, "a/KelmoDllShellFixtureOther_64.so", KELMO_FIXTURE_OTHER_PLUGIN);
    // The expected ids are absolute, so they hold only if the registry has no rows when the load
    // starts.
    const int first = VRN_MDLR_FIRST_FUNC_ID;
    // The question comes up during the load, so its answer must be queued beforehand; the next
    // test shows the refusal without one.
    VrnDspTestMode::QueueAnswer("Yes"); // the older group of the other fixture

    EXPECT_EQ(VrnDspLoadPluginDllsFrom(dir), 2);

    VrnMdlrRegistryClass &registry = VrnMdlrRegistry();
    // Folder a comes first although it was copied second: it takes first to first + 2, and b
    // starts at first + 3. The next free id, first + 10, leaves seven ids to b.
    EXPECT_EQ(registry.GetFuncTableById(first)->MenuLabel, std::string("Other Count"));
    EXPECT_EQ(registry.GetFuncTableById(first + 1)->MenuLabel, std::string("Other"));
    EXPECT_EQ(registry.GetFuncTableById(first + 2)->MenuLabel, std::string("Older"));
    EXPECT_EQ(registry.GetFuncTableById(first + 3)->MenuLabel, std::string("Fixture Count"));
    EXPECT_EQ(registry.GetFuncTableById(first + 5)->MenuLabel, std::string("Fixture Option"));
    EXPECT_EQ(registry.GetFuncTableById(first + 7)->MenuLabel, std::string("Fixture Fault Ok"));
    EXPECT_EQ(registry.NextFuncId(), first + 10);
}

TEST_F(LoaderTest, RefusedOlderGroupMakesTheRegistrationFail)
{
    const std::string other = CopyInto(Extensions.Path, "KelmoDllShellFixtureOther_64.so",
                                       KELMO_FIXTURE_OTHER_PLUGIN);
    StderrCapture prompts; // the question is logged in test mode
    EXPECT_EQ(VrnDspLoadPluginDllsFrom(Extensions.Path), 0);
    EXPECT_NE(prompts.Text().find("Older Kelmo Dll extension named\nOlder Fixture\n"
                                  "was detected.  Really load it?"),
              std::string::npos);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"\tFailed to register Kelmo DLL ext. \"" +
                                                  other + "\".\n"}));
}

TEST_F(LoaderTest, MissingFolderLoadsNothingAndAnEmptyOneCountsZero)
{
    EXPECT_EQ(VrnDspLoadPluginDllsFrom(Extensions.Path + "/missing"), 0);
    EXPECT_EQ(VrnDspLoadPluginDllsFrom(Extensions.Path), 0);
    EXPECT_TRUE(Log.Frame.Outputs.empty());
}

// A plug-in that is built against the API header registers its group, and
// its function without parameters runs from the dispatcher with event 0.
class PluginDispatchTest : public LoaderTest
{
  protected:
    class RecordingHost : public VrnDspDispatchHost
    {
      public:
        bool OpenFunctionPanel(int Id) override
        {
            // The id is noted before the answer is given, so a panel that does not open is
            // recorded as well.
            Panels.push_back(Id);
            return Opens;
        }
        std::vector<int> Panels;
        bool Opens = true;
    };

    void SetUp() override
    {
        LoaderTest::SetUp();
        CopyInto(Extensions.Path, "KelmoDllShellFixture_64.so", KELMO_FIXTURE_PLUGIN);
        ASSERT_EQ(VrnDspLoadPluginDllsFrom(Extensions.Path), 1);
        // Drops the messages of the load, so that a test sees only what its own calls log.
        Log.Frame.Outputs.clear();
        VrnDspSetDispatchHost(&Host);
    }
    void TearDown() override
    {
        // The dispatcher holds a pointer to a member of this fixture, so it must be cleared before
        // the fixture is destroyed.
        VrnDspSetDispatchHost(nullptr);
        LoaderTest::TearDown();
    }
    // The id of the fixture's row with that string id in this test's load.
    static int IdOf(const char *StrId)
    {
        VrnMdlrRegistryClass &registry = VrnMdlrRegistry();
        // Searches from the newest id down, so that rows with the same string id from an earlier
        // load lose to the latest. An id may have no row, hence the null test.
        for (int id = registry.NextFuncId() - 1; id >= VRN_MDLR_FIRST_FUNC_ID; id--) {
            const VrnMdlrFuncTableStruct *row = registry.GetFuncTableById(id);
            if (row != nullptr && std::string(row->StrId) == StrId)
                return id;
        }
        return -1;
    }

    RecordingHost Host;
};

TEST_F(PluginDispatchTest, FunctionWithoutParametersRunsWithEventZero)
{
    VrnDspExecuteAction(IdOf("VRN_MDLR_FIXTURE_COUNT"), nullptr, nullptr);
    const std::vector<std::string> lines = Infos();
    ASSERT_EQ(lines.size(), 1u);
    // The call number after this prefix is not compared.
    EXPECT_EQ(lines[0].rfind("[Fixture Count]: called with event 0 (call ", 0), 0u) << lines[0];
    EXPECT_TRUE(Host.Panels.empty());
}

TEST_F(PluginDispatchTest, MenuControlAnswersAQueryAndAFunctionWithParametersOpensItsPanel)
{
    VrnDspActionArgStruct query{};
    query.Query = true;
    int kind = 0;
    VrnDspExecuteAction(IdOf("VRN_MDLR_FIXTURE_OPTION"), &kind, &query);
    EXPECT_EQ(kind, VRN_MDLR_MENU_CHECKBOX);
    // The line shows that the query reaches the plug-in's own function, which reports its kind
    // through the integer.
    EXPECT_EQ(Infos(), (std::vector<std::string>{"[Fixture Option]: option with event 0\n"}));

    const int box = IdOf("VRN_MDLR_FIXTURE_BOX");
    // Cleared because the first query left the check box kind in it; otherwise the check for 0
    // would fail.
    kind = 0;
    VrnDspExecuteAction(box, &kind, &query); // a query opens nothing
    EXPECT_EQ(kind, 0);
    VrnDspExecuteAction(box, nullptr, nullptr);
    Host.Opens = false;
    VrnDspExecuteAction(box, nullptr, nullptr);
    // Both runs asked the host, including the one it turned down; the query did not.
    EXPECT_EQ(Host.Panels, (std::vector<int>{box, box}));
    EXPECT_EQ(Bindings.RecentIcons, (std::vector<int>{box})); // only the panel that opened
}

} // namespace
