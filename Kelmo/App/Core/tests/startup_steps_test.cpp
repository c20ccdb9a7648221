// Start-up steps without a window: command-line files, the single action,
// the data folders and the temporary folder.
#include <fcntl.h>
#include <omp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AppCoreTestSupport.h"
#include "VrnDspProcess.h"
#include "VrnDspStartupSteps.h"
#include "misc.h"

namespace
{

namespace fs = std::filesystem;

// Classification uses the argument's text alone; the test creates none of these files. "PART.VTD"
// must give the same kind as "part.vtd", while an option such as "-e", an unlisted name and a null
// pointer all give None.
TEST(CmdLineFileTest, FirstMatchingSubstringOfTheLowerCasedArgumentDecides)
{
    const std::vector<std::pair<const char *, VrnDspCmdLineFileKind>> cases = {
        {"part.vtd", VrnDspCmdLineFileKind::Geometry},
        {"PART.VTD", VrnDspCmdLineFileKind::Geometry},
        {"part.ncdata", VrnDspCmdLineFileKind::Geometry},
        {"scene.ktd", VrnDspCmdLineFileKind::Geometry},
        {"net.anxml", VrnDspCmdLineFileKind::AntNest},
        {"run.vrn", VrnDspCmdLineFileKind::Script},
        {"console.py", VrnDspCmdLineFileKind::Script},
        {"session.tst", VrnDspCmdLineFileKind::TestScript},
        {"Kelmo.cfg", VrnDspCmdLineFileKind::None},
        {"-e", VrnDspCmdLineFileKind::None},
        {nullptr, VrnDspCmdLineFileKind::None}};
    // A null argument is printed as "null" because streaming a null char pointer is undefined
    // behaviour.
    for (const auto &[argument, kind] : cases)
        EXPECT_EQ(VrnDspClassifyCmdLineFile(argument), kind) << (argument ? argument : "null");
}

TEST(ParallelSettingTest, CountGoesToTheKernelAndAPositiveOneToOpenMp)
{
    // Passing -1 serves as a query here: the checks below use it to read back the value last set.
    // Both settings are process-wide, so their old values are kept for the end of the test.
    const int kernelBefore = VornSetVornParallelExec(-1);
    const int openMpBefore = omp_get_max_threads();
    VrnDspApplyParallelSetting("3");
    EXPECT_EQ(VornSetVornParallelExec(-1), 3);
    EXPECT_EQ(omp_get_max_threads(), 3);
    VrnDspApplyParallelSetting("0");
    EXPECT_EQ(VornSetVornParallelExec(-1), 0);
    EXPECT_EQ(omp_get_max_threads(), 3) << "0 leaves the thread count";
    VrnDspApplyParallelSetting("many");
    EXPECT_EQ(VornSetVornParallelExec(-1), 0) << "not a number reads as 0";
    // A null setting must be accepted and leave the kernel at 0.
    VrnDspApplyParallelSetting(nullptr);
    EXPECT_EQ(VornSetVornParallelExec(-1), 0);
    // EXPECT failures do not stop the test, so these two restoring calls run even after a failed
    // check; an ASSERT above them could skip them and leak the setting into later tests.
    VornSetVornParallelExec(kernelBefore);
    omp_set_num_threads(openMpBefore);
}

TEST(InitErrorTest, ReportsAndEndsWithOneWithoutWaitingForInput)
{
    // The hook stands in for the real process end, so the test carries on after the call and can
    // see which status was passed.
    std::vector<int> ends;
    VrnDspSetProcessEndHook([&ends](int Status) { ends.push_back(Status); });
    // Standard input is no terminal here: nothing may be read from it.
    const int savedInput = dup(STDIN_FILENO);
    // Reads from /dev/null meet end of file at once, so even a stray read could not block the
    // test.
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    StderrCapture err;
    VrnDspInitErrorExit("Cannot load the application, configuration is NULL.");
    const std::string text = err.Text();
    // The saved descriptor has to be copied back before it is closed, or the original standard
    // input would be lost for the later tests.
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
    close(devNull);
    // The hook holds a reference to the local vector "ends", so it must be removed before the test
    // returns.
    VrnDspSetProcessEndHook(nullptr);
    EXPECT_EQ(text, "Init Error: Cannot load the application, configuration is NULL.\n"
                    "Press Enter to exit:");
    // One entry means that the end was requested exactly once, with status 1.
    EXPECT_EQ(ends, (std::vector<int>{1}));
}

// Registers two functions for the test: row 0 with an icon as the regular one, row 1 without an
// icon and with the checkbox flag as the one to be turned down.
class SingleActionTest : public ShellFixture
{
  protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_SINGLE_RUN", "VRN_MDLR_SINGLE_MENU"});
        rows[1].Icon = nullptr;
        rows[1].Flags = VRN_MDLR_MENU_CHECKBOX;
        rows[0].Icon = kIcon;
        // A fatal failure in SetUp keeps the test body from running, so the body can rely on both
        // functions being registered.
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 2, "Single", nullptr, 1082));
        RunId = static_cast<int>(rows[0].Id);
    }
    // A minimal XPM picture: one pixel wide, one high, one colour, one character per pixel, with
    // "." standing for black.
    static constexpr const char *kIcon[] = {"1 1 1 1", ". c #000000", "."};
    FixtureRows Rows;
    int RunId = 0;
};

TEST_F(SingleActionTest, RegularFunctionRunsOthersAreReported)
{
    // Starts at -1, so that the comparison with RunId shows the Run decision wrote the id.
    int id = -1;
    EXPECT_EQ(VrnDspDecideSingleAction("", id), VrnDspSingleAction::None);
    EXPECT_EQ(VrnDspDecideSingleAction("VRN_MDLR_SINGLE_RUN", id), VrnDspSingleAction::Run);
    EXPECT_EQ(id, RunId);
    EXPECT_TRUE(Errors().empty());

    EXPECT_EQ(VrnDspDecideSingleAction("VRN_MDLR_SINGLE_MENU", id), VrnDspSingleAction::NotARegular);
    EXPECT_EQ(VrnDspDecideSingleAction("VRN_MDLR_NOWHERE", id), VrnDspSingleAction::EndProgram);
    const std::string single = "Configuration: Single action must be a regular modeler function.\n";
    // The checkbox function gives the first message. The unknown name gives the other two: its own
    // "illegal command" line, then the general one again.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            single, "Configuration: illegal command \"VRN_MDLR_NOWHERE\" ().\n",
                            single}));
}

class DataFolderTest : public ShellFixture
{
  protected:
    // Replaces a configured path in place. The old string is freed and the new one allocated with
    // the kernel's own pair of functions, so that a later VornFree of the setting still matches
    // its allocation.
    void Configure(char *&Key, const std::string &Path)
    {
        VornFree(Key);
        Key = VornStrdup(Path.c_str());
    }
    TempFolder Data;
};

TEST_F(DataFolderTest, MissingFoldersAreReportedInTheirOrder)
{
    VrnDspConfigMainSettings &main = VrnDspConfigMain();
    const std::string root = Data.Path + "/KelmoData";
    // Creates the root and ToolBars only, so the other three folders must be reported and these
    // two must not.
    fs::create_directories(root + "/ToolBars");
    Configure(main.AppAuxiliaryDir, root + "/Auxiliary");
    Configure(main.AppToolBarsDir, root + "/ToolBars");
    Configure(main.AppExtensionsDir, root + "/Extensions");
    Configure(main.AppObjectsDir, root + "/Objects");

    std::vector<std::string> messages;
    for (const VrnDspMissingDataDir &missing : VrnDspFindMissingDataDirs())
        messages.push_back(missing.Message);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "The Auxiliary data directory '" + root + "/Auxiliary' does not exist.\n",
                            "The Extension DLLs directory '" + root + "/Extensions' does not exist.\n",
                            "The Objects data directory '" + root + "/Objects' does not exist.\n"}));

    fs::remove_all(root);
    // With the root gone, its message comes first; five entries match the root plus the four
    // folders configured above.
    EXPECT_EQ(VrnDspFindMissingDataDirs().size(), 5u);
    EXPECT_EQ(VrnDspFindMissingDataDirs()[0].Message,
              "The Root directory '" + root + "' does not exist.\n");
}

TEST_F(DataFolderTest, TemporaryFolderIsPrivateAndOnlyItsOwnFilesArePurged)
{
    VrnDspConfigMainSettings &main = VrnDspConfigMain();
    const std::string temp = Data.Path + "/KelmoData/Temp";
    Configure(main.AppHelpDir, temp);
    ASSERT_TRUE(VrnDspCreateTempDir(temp));
    struct stat info;
    ASSERT_EQ(stat(temp.c_str(), &info), 0);
    // The mask drops the file-type bits and keeps the permissions: full access for the owner, none
    // for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    WriteText(temp, "page.html", "x");
    WriteText(temp, "icon.png", "x");
    WriteText(temp, "kept/inner.txt", "x");
    const std::string outside = WriteText(Data.Path, "outside.txt", "x");
    // A link inside the folder to a file outside it: the purge must neither delete the link nor
    // follow it.
    ASSERT_EQ(symlink(outside.c_str(), (temp + "/link").c_str()), 0);

    // Counts page.html and icon.png; the subfolder with its file and the link are left alone and
    // not counted.
    EXPECT_EQ(VrnDspPurgeTempDir(temp), 2);
    EXPECT_FALSE(fs::exists(temp + "/page.html"));
    EXPECT_TRUE(fs::exists(temp + "/kept/inner.txt"));
    // Tests the link itself, where fs::exists would follow it to its target.
    EXPECT_TRUE(fs::is_symlink(temp + "/link"));
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(DataFolderTest, PurgeRefusesFoldersThatAreNotTheProgramsOwn)
{
    VrnDspConfigMainSettings &main = VrnDspConfigMain();
    Configure(main.AppHelpDir, "KelmoData/Temp");
    const std::string foreign = Data.Path + "/Documents";
    WriteText(foreign, "letter.txt", "x");
    fs::create_directories(Data.Path + "/real/Temp");
    WriteText(Data.Path + "/real/Temp", "kept.txt", "x");
    // The link carries the name Temp and leads to a folder that is accepted under its real path
    // below, so being a link is what gets it refused.
    ASSERT_EQ(symlink((Data.Path + "/real/Temp").c_str(), (Data.Path + "/Temp").c_str()), 0);

    for (const std::string &path :
         {std::string(), std::string("/"), foreign, Data.Path + "/Temp" /* a link */}) {
        EXPECT_FALSE(VrnDspTempDirIsOwn(path)) << path;
        // A refused folder must also purge nothing, so the ownership rule holds even when a caller
        // does not check it first.
        EXPECT_EQ(VrnDspPurgeTempDir(path), 0) << path;
    }
    EXPECT_TRUE(fs::exists(foreign + "/letter.txt"));
    EXPECT_TRUE(fs::exists(Data.Path + "/real/Temp/kept.txt"));
    EXPECT_TRUE(VrnDspTempDirIsOwn(Data.Path + "/real/Temp"));
    // The home folder, or a folder that holds it, is never the program's own.
    fs::create_directories(Data.Path + "/real/Temp/user");
    // First the folder itself is the home, then a folder inside it. Either one turns the path
    // accepted just above into a refused one.
    for (const std::string &home : {Data.Path + "/real/Temp", Data.Path + "/real/Temp/user"}) {
        ScopedEnv homeEnv("HOME", home.c_str());
        EXPECT_FALSE(VrnDspTempDirIsOwn(Data.Path + "/real/Temp")) << home;
    }
}

} // namespace
