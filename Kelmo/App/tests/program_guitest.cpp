// The program itself, started as a child process on the test's display:
// its window, what its General Output reports, the single action, a testing
// run, missing data folders, and its end when the window is closed.
#include <filesystem>

#include <wx/log.h>

#include "AppCoreTestSupport.h"
#include "ProgramTestSupport.h"
#include "WxGuiSuite.h"

namespace
{

namespace fs = std::filesystem;

constexpr double kStartSeconds = 30.0;
constexpr const char *kFirstFrame = "Kelmo: the first frame was drawn ";

class ProgramTest : public WxGuiSuite
{
  protected:
    static void SetUpTestSuite()
    {
        WxGuiSuite::SetUpTestSuite();
        wxInitAllImageHandlers();
        // A toolkit message would wait in a box at the end of the suite.
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }

    void SetUp() override
    {
        WxGuiSuite::SetUp();
        if (IsSkipped())
            return;
        Data = Folder.Path + "/KelmoData";
        for (const char *sub : {"Auxiliary", "ToolBars", "Extensions", "Objects"})
            fs::create_directories(Data + "/" + sub);
        CopyInto(Data + "/Extensions", "KelmoDllShellFixture_64.so", KELMO_FIXTURE_PLUGIN);
    }

    // The configuration file, with the data folders of the test and Extra.
    std::string WriteConfig(const std::string &Extra)
    {
        std::string text;
        for (const char *key : {"Auxiliary", "ToolBars", "Extensions", "Objects", "Temp"})
            text += std::string("App") + (std::string(key) == "Temp" ? "Help" : key) + "Dir \"" +
                    Data + "/" + key + "\"\n";
        text += "KelmoUNXGuiCfg \"" + Folder.Path + "\"\n" + Extra;
        return WriteText(Folder.Path, "Test.cfg", text);
    }

    std::unique_ptr<ChildProgram> Start(const std::vector<std::string> &Arguments)
    {
        auto child = std::make_unique<ChildProgram>(
            KELMO_PROGRAM, Arguments,
            std::vector<std::string>{"KELMO_TEST_MODE=1", "HOME=" + Folder.Path}, Folder.Path);
        EXPECT_TRUE(child->Started());
        return child;
    }

    // Closes the program's window and expects it to end with status 0.
    void CloseAndExpectZero(ChildProgram &Child)
    {
        XDisplay display;
        ASSERT_TRUE(display.IsOpen());
        const XDisplay::WindowId window = display.FindWindow(Child.Id(), "Kelmo");
        ASSERT_NE(window, 0ul) << Child.Err();
        display.RequestClose(window);
        EXPECT_EQ(Child.WaitForExit(kStartSeconds), 0) << Child.Err();
        // Under the sanitizer build: nothing to report either.
        EXPECT_EQ(Child.Err().find("Sanitizer"), std::string::npos) << Child.Err();
        EXPECT_EQ(Child.Err().find("runtime error:"), std::string::npos) << Child.Err();
    }

    TempFolder Folder;
    std::string Data;
};

TEST_F(ProgramTest, StartsWithItsWindowReportsThePluginsAndEndsWithZeroWhenClosed)
{
    auto child = Start({"-m", WriteConfig("")});
    ASSERT_TRUE(child->WaitForErr(kFirstFrame, kStartSeconds)) << child->Err();
    const std::string err = child->Err();
    const std::string plugin = Data + "/Extensions/KelmoDllShellFixture_64.so";
    EXPECT_NE(err.find("Loaded Kelmo DLL extension \"" + plugin + "\":\n"
                       "\tRegistered \"Shell Fixture\".\n"
                       "1 Kelmo DLL extensions loaded successfully.\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("does not exist"), std::string::npos) << err;

    XDisplay display;
    ASSERT_TRUE(display.IsOpen());
    const XDisplay::WindowId window = display.FindWindow(child->Id(), "Kelmo");
    ASSERT_NE(window, 0ul);
    const wxImage shot = display.Grab(window);
    ASSERT_TRUE(shot.IsOk());
    fs::create_directories(KELMO_SCREENSHOT_DIR);
    shot.SaveFile(std::string(KELMO_SCREENSHOT_DIR) + "/kelmo_main_window.png", wxBITMAP_TYPE_PNG);
    // The view fills the top left of the window with its dark background
    // (and the grid's lines), not the toolkit's light grey.
    int dark = 0, total = 0;
    for (int y = 20; y < shot.GetHeight() / 3; y += 7)
        for (int x = 20; x < shot.GetWidth() / 3; x += 7, total++)
            dark += shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) < 300 ? 1 : 0;
    EXPECT_GT(dark, total * 3 / 4) << dark << " of " << total;

    CloseAndExpectZero(*child);
    // Buffered output is flushed before the fast exit.
    EXPECT_NE(child->Out().find(" and Stdout in Kelmo...\n"), std::string::npos) << child->Out();
}

TEST_F(ProgramTest, MissingDataFoldersAreReportedInOrderWithoutWaiting)
{
    fs::remove_all(Data);
    auto child = Start({WriteConfig("")});
    ASSERT_TRUE(child->WaitForErr(kFirstFrame, kStartSeconds)) << child->Err();
    const std::string err = child->Err();
    const std::vector<std::string> expected = {
        "The Root directory '" + Data + "' does not exist.",
        "The Auxiliary data directory '" + Data + "/Auxiliary' does not exist.",
        "The Toolbars data directory '" + Data + "/ToolBars' does not exist.",
        "The Extension DLLs directory '" + Data + "/Extensions' does not exist.",
        "The Objects data directory '" + Data + "/Objects' does not exist."};
    size_t at = 0;
    for (const std::string &message : expected) {
        at = err.find("Directory does not exist: " + message, at);
        ASSERT_NE(at, std::string::npos) << message << "\n" << err;
    }
    CloseAndExpectZero(*child);
}

TEST_F(ProgramTest, SingleActionRunsAPluginFunctionAtStart)
{
    auto child = Start({"-m", WriteConfig("RunDLLImmediate \"VRN_MDLR_FIXTURE_COUNT\"\n")});
    ASSERT_TRUE(child->WaitForErr(kFirstFrame, kStartSeconds)) << child->Err();
    EXPECT_NE(child->Err().find("[Fixture Count]: called with event 0 (call 1)\n"),
              std::string::npos)
        << child->Err();
    CloseAndExpectZero(*child);
}

TEST_F(ProgramTest, SingleActionThatIsNoFunctionEndsTheProgramWithAnError)
{
    for (const char *name : {"VRN_DSP_EXIT", "VRN_MDLR_NOWHERE"}) {
        SCOPED_TRACE(name);
        auto child = Start({"-m", WriteConfig(std::string("RunDLLImmediate \"") + name + "\"\n")});
        EXPECT_EQ(child->WaitForExit(kStartSeconds), 1) << child->Err();
        EXPECT_NE(child->Err().find(
                      "Configuration: Single action must be a regular modeler function.\n"),
                  std::string::npos)
            << child->Err();
    }
}

TEST_F(ProgramTest, SingleActionOfAMenuControlIsReportedAndTheProgramStarts)
{
    auto child = Start({"-m", WriteConfig("RunDLLImmediate \"VRN_MDLR_FIXTURE_OPTION\"\n")});
    ASSERT_TRUE(child->WaitForErr(kFirstFrame, kStartSeconds)) << child->Err();
    EXPECT_NE(child->Err().find("Configuration: Single action must be a regular modeler function.\n"),
              std::string::npos);
    CloseAndExpectZero(*child);
}

TEST_F(ProgramTest, TestingRunWithoutItsScriptEndsWithStatusOne)
{
    auto child = Start({"-m", "-t", WriteConfig("KelmoTestingPath \"" + Folder.Path + "\"\n")});
    EXPECT_EQ(child->WaitForExit(kStartSeconds), 1) << child->Err();
    const std::string err = child->Err();
    EXPECT_NE(err.find("Starting Kelmo testing procedure (might take a few minutes).\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("Testing: cannot open the test script \"" + Folder.Path +
                       "/KelmoTesting.tst\".\n"),
              std::string::npos)
        << err;
}

// The testing run plays "KelmoTesting.tst" of the testing folder against the
// fixture plug-in: a script that runs to its end ends the program with 0, a
// script that stops at a malformed line with 1.
TEST_F(ProgramTest, TestingRunPlaysItsScriptAndEndsWithItsOutcome)
{
    const std::string opening = "Action=\"VRN_MDLR_FIXTURE_BOX\"\n"
                                "IWidgetMajor=0 String=\"Crate\"\n"
                                "IWidgetMajor=1 Numeric=2\n"
                                "IWidgetMajor=2 Vector=1 2 3\n";
    const std::string config = WriteConfig("KelmoTestingPath \"" + Folder.Path + "\"\n");
    WriteText(Folder.Path, "KelmoTesting.tst", opening + "CnstrctState=\"OK\"");
    auto passing = Start({"-m", "-t", config});
    EXPECT_EQ(passing->WaitForExit(kStartSeconds), 0) << passing->Err();
    // The object made on Ok, with the parameters of the script in its coding.
    EXPECT_NE(passing->Err().find("inserted Crate coded FVRN_MDLR_FIXTURE_BOX;G\"Crate\";R2;V1 2 3;"),
              std::string::npos)
        << passing->Err();

    // Named on the command line, the script plays and the program goes on.
    const std::string named = WriteText(Folder.Path, "Named.tst", opening + "CnstrctState=\"OK\"\n");
    auto playing = Start({"-m", config, named});
    EXPECT_TRUE(playing->WaitForErr("inserted Crate coded FVRN_MDLR_FIXTURE_BOX;", kStartSeconds))
        << playing->Err();
    CloseAndExpectZero(*playing);

    WriteText(Folder.Path, "KelmoTesting.tst",
              opening + "IWidgetMajor=1 Numeric=wide\nCnstrctState=\"OK\"\n");
    auto failing = Start({"-m", "-t", config});
    EXPECT_EQ(failing->WaitForExit(kStartSeconds), 1) << failing->Err();
    const std::string err = failing->Err();
    EXPECT_NE(err.find("Testing: Numeric failed to parse in \"Numeric=wide\" (line: 5).\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("inserted Crate"), std::string::npos) << "stopped before Ok";

    // Named beside -t, a failing script or one of unreadable lines only ends
    // the run with 1 even while the default script would pass.
    WriteText(Folder.Path, "KelmoTesting.tst", opening + "CnstrctState=\"OK\"");
    const std::pair<const char *, std::string> named_cases[] = {
        {"Stops.tst", opening + "IWidgetMajor=1 Numeric=wide\nCnstrctState=\"OK\"\n"},
        {"Unread.tst", "nothing to read here\nnor here\n"},
    };
    for (const auto &[name, text] : named_cases) {
        auto run = Start({"-m", "-t", config, WriteText(Folder.Path, name, text)});
        EXPECT_EQ(run->WaitForExit(kStartSeconds), 1) << name << "\n" << run->Err();
    }
    auto namedPassing = Start({"-m", "-t", config, named});
    EXPECT_EQ(namedPassing->WaitForExit(kStartSeconds), 0) << namedPassing->Err();
}

// A plug-in function that throws during the testing run is reported and the
// run ends with status 1, whether it runs at once or through its panel's Ok;
// the lines after it are not played.
TEST_F(ProgramTest, TestingRunWithAThrowingFunctionEndsWithStatusOne)
{
    const std::string config = WriteConfig("KelmoTestingPath \"" + Folder.Path + "\"\n");
    const struct {
        const char *Script;
        const char *Function;
        int Line;
    } cases[] = {
        {"Action=\"VRN_MDLR_FIXTURE_FAULT\"\n", "Throws", 1},
        {"Action=\"VRN_MDLR_FIXTURE_FAULT_OK\"\nIWidgetMajor=0 Numeric=2\nCnstrctState=\"OK\"\n",
         "Throws on Ok", 3},
    };
    for (const auto &row : cases) {
        WriteText(Folder.Path, "KelmoTesting.tst",
                  std::string(row.Script) + "Action=\"VRN_MDLR_FIXTURE_COUNT\"\n");
        auto child = Start({"-m", "-t", config});
        EXPECT_EQ(child->WaitForExit(kStartSeconds), 1) << child->Err();
        const std::string err = child->Err();
        EXPECT_NE(err.find(std::string("Unexpected fatal error occurred during a modeler function \"") +
                           row.Function + "\"! Modeling function aborted.\n"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("failed in line " + std::to_string(row.Line) + ".\n"),
                  std::string::npos)
            << err;
        EXPECT_EQ(err.find("[Fixture Count]: called"), std::string::npos) << "stopped there";
    }
}

TEST_F(ProgramTest, WithoutAnyConfigurationItEndsWithAnInitError)
{
    // No program name and no ".cfg" argument: no configuration can be built.
    ChildProgram child(KELMO_PROGRAM, {"-m"}, {"KELMO_TEST_MODE=1", "HOME=" + Folder.Path},
                       Folder.Path, "");
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.WaitForExit(kStartSeconds), 1) << child.Err();
    EXPECT_NE(child.Err().find("Init Error: Cannot load the application, configuration is "
                               "NULL.\nPress Enter to exit:"),
              std::string::npos)
        << child.Err();
}

} // namespace

// A testing run that opens the Ant Nest pane and adds a real slider to it
// ends with 0: both commands have handlers and the canvas takes the slider.
TEST_F(ProgramTest, TestingRunOpensTheAntNestAndAddsASlider)
{
    const std::string config = WriteConfig("KelmoTestingPath \"" + Folder.Path + "\"\n");
    WriteText(Folder.Path, "KelmoTesting.tst",
              "Action=\"VRN_DSP_SYSTEM_LAUNCH_ANT_NEST\"\n"
              "Action=\"VRN_DSP_ANT_NEST_REAL_SLIDER\"\n");
    auto child = Start({"-m", "-t", config});
    EXPECT_EQ(child->WaitForExit(kStartSeconds), 0) << child->Err();
    EXPECT_EQ(child->Err().find("not available"), std::string::npos) << child->Err();
}
