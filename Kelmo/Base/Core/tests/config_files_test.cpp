/*
 * Checks how the main file and the GUI-state file are found, read into the settings, and written
 * back. Two key tables tie each key name to the variable it fills; the tests turn those variables
 * into text to compare defaults, loaded values and values read again after a save. Constructing a
 * VrnDspConfigClass does the loading, so environment variables, a recording frame or a capture of
 * standard error must be in place before it. The variables are shared by all configuration
 * objects, which is why the defaults are restored between a save and the second read: only the
 * file can then supply the values.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDspConfig.h"
#include "misc.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspGuiConfig.h"
#include "VrnDspSettingsRecords.h"
#include "vg.h"

namespace
{

const std::string kDataDir = KELMO_TEST_DATA_DIR;
// The GUI-state file belonging to this main file is looked up below HOME, in "gui". Tests choose
// which one is read by pointing HOME at the data folder or at a temporary one.
const std::string kFullMainFile = kDataDir + "/kelmo_full.cfg";

// A variable of a key table as text: numbers as printed by %g, texts as they
// are, lists joined with " | ", null as "(null)".
std::string ValueText(const VornConfigStruct &Key)
{
    char number[64];
    switch (Key.VarType) {
    case VORN_CFG_BOOLEAN:
    case VORN_CFG_INTEGER:
        // Both kinds are read through an int pointer, so the variable behind a boolean key must be
        // an int as well.
        return std::to_string(*static_cast<int *>(Key.VarData));
    case VORN_CFG_REAL:
        // %g prints six significant digits and drops trailing zeros, so 10.0 becomes "10"; values
        // that differ only beyond those digits compare equal.
        std::snprintf(number, sizeof number, "%g", *static_cast<double *>(Key.VarData));
        return number;
    case VORN_CFG_STRING: {
        // VarData is the address of the pointer, not the text itself. Null stays distinct from the
        // empty text, which is the default of several keys.
        const char *text = *static_cast<char **>(Key.VarData);
        return text != nullptr ? text : "(null)";
    }
    case VORN_CFG_STRING_LIST: {
        char **list = *static_cast<char ***>(Key.VarData);
        if (list == nullptr)
            return "(null)";
        std::string joined;
        // The list ends at a null entry. The separator goes before every item but the first, so an
        // empty list gives an empty text while a null list gives "(null)".
        for (char **item = list; *item != nullptr; item++)
            joined += (item == list ? "" : " | ") + std::string(*item);
        return joined;
    }
    }
    return "?";
}

// The texts are copies, so a snapshot stays valid after the settings are reset or their lists
// released.
std::vector<std::string> ValueTexts(VornConfigStruct *Table, int Count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < Count; i++)
        texts.push_back(ValueText(Table[i]));
    return texts;
}

// The default can only be read by resetting the live graphics state, so that state is saved first
// and put back before returning.
int KernelDefaultDrawKnotLines()
{
    VGGraphicsStateStruct current, defaults;
    VGGraphicsStateGet(&current);
    VGGraphicsStateResetDefault();
    VGGraphicsStateGet(&defaults);
    VGGraphicsStateSet(&current);
    return defaults.DrawKnotLines;
}

struct KeyRow {
    const char *Name;
    VornConfigType Type;
    // Written in the form ValueText produces, for example "-10" for a real and "(null)" for a list
    // that is not set.
    std::string Default;
};

void ExpectTable(VornConfigStruct *Table, int Count, const std::vector<KeyRow> &Expected)
{
    // A wrong count stops here, before the loop could index past the end of Expected. A fatal
    // check leaves only this helper, not the test that called it.
    ASSERT_EQ(static_cast<size_t>(Count), Expected.size());
    for (int i = 0; i < Count; i++) {
        SCOPED_TRACE(Expected[i].Name);
        ASSERT_NE(Table[i].VarName, nullptr);
        EXPECT_STREQ(Table[i].VarName, Expected[i].Name);
        EXPECT_STREQ(Table[i].SomeInfo, "");
        EXPECT_EQ(Table[i].VarType, Expected[i].Type);
        EXPECT_EQ(ValueText(Table[i]), Expected[i].Default);
        // Two keys on one variable would overwrite each other while both still showed the right
        // default. Looking only at earlier entries covers each pair once.
        for (int j = 0; j < i; j++)
            EXPECT_NE(Table[i].VarData, Table[j].VarData)
                << "shares a variable with " << Table[j].VarName;
    }
}

// Unlike ValueText, this gives the same empty result for a null list and for one without items.
std::vector<std::string> ReadList(char **List)
{
    std::vector<std::string> items;
    for (char **item = List; item != nullptr && *item != nullptr; item++)
        items.push_back(*item);
    return items;
}

class ConfigFiles : public testing::Test
{
  protected:
    void SetUp() override { VrnDspConfigResetDefaults(); }
    void TearDown() override
    {
        // Drops the configuration that a test may have installed from a command line, so the next
        // test starts without one.
        VrnDspSetConfig(nullptr);
        VrnDspConfigResetDefaults();
    }

    // The argument vector of a program started without flags.
    char ProgramName[6] = "Kelmo";
    // Goes with an argument count of 1, which leaves out the closing null.
    char *Argv[2] = {ProgramName, nullptr};
    ScopedEcho Echo{0};
    ScopedTestMode TestMode{true};
};

constexpr VornConfigType kBool = VORN_CFG_BOOLEAN;
constexpr VornConfigType kInt = VORN_CFG_INTEGER;
constexpr VornConfigType kReal = VORN_CFG_REAL;
constexpr VornConfigType kText = VORN_CFG_STRING;
constexpr VornConfigType kList = VORN_CFG_STRING_LIST;

TEST_F(ConfigFiles, MainKeyTableHasEveryKeyInFileOrderWithItsTypeAndDefault)
{
    // Taken from the kernel, because the default of this key follows the graphics state and is no
    // constant of the table.
    const std::string knotLines = std::to_string(KernelDefaultDrawKnotLines());
    // Rows are compared with the table position by position, so a new key needs its row at the
    // same place in this list.
    const std::vector<KeyRow> expected = {
        {"AppName", kText, "Kelmo"},
        {"AppObjectsDir", kText, "KelmoData/Objects"},
        {"AppHelpDir", kText, "KelmoData/Temp"},
        {"KelmoTestingPath", kText, ""},
        {"KelmoWINGuiCfg", kText, ""},
        {"KelmoUNXGuiCfg", kText, ""},
        {"GUIFontName", kText, ""},
        {"ANTNestFontName", kText, "Times New Roman"},
        {"AppToolBarsDir", kText, "KelmoData/ToolBars"},
        {"AppExtensionsDir", kText, "KelmoData/Extensions"},
        {"AppAuxiliaryDir", kText, "KelmoData/Auxiliary"},
        {"AppShadersDir", kText, "KelmoData/Shaders"},
        {"RunDLLImmediate", kText, ""},
        {"ThumbnailProperties", kText, "256, 90"},
        {"ToolBarActive", kBool, "0"},
        {"HierarchyActive", kBool, "1"},
        {"HistoryActive", kBool, "1"},
        {"InputWinHeight", kInt, "0"},
        {"OutputWinHeight", kInt, "0"},
        {"TabWinWidth", kInt, "230"},
        {"UseDisplayList", kBool, "1"},
        {"UseOpenGL32", kBool, "1"},
        {"SplashScreen", kBool, "1"},
        {"AutoHighlight", kBool, "1"},
        {"KeyMouseBinding", kList, "(null)"},
        {"GestureBinding", kList, "(null)"},
        {"MenuBinding", kList, "(null)"},
        {"ToolBarsBinding", kList, "(null)"},
        {"IconBinding", kList, "(null)"},
        {"ANColorBinding", kList, "(null)"},
        {"CurveConstructors", kList, "(null)"},
        {"SurfaceConstructors", kList, "(null)"},
        {"DrawSolid", kBool, "0"},
        {"DrawBackFace", kBool, "1"},
        {"DrawInternalEdges", kBool, "0"},
        {"DrawKnotLines", kBool, knotLines},
        {"DrawVerticesNormals", kBool, "0"},
        {"DrawPlanesNormals", kBool, "0"},
        {"Draw4PerFlat", kBool, "1"},
        {"DrawSurfaceMesh", kBool, "0"},
        {"DrawSurfacePoly", kBool, "0"},
        {"DrawSurfaceWire", kBool, "1"},
        {"DrawSurfaceSktc", kBool, "0"},
        {"FlipNormalsOrientation", kBool, "0"},
        {"DepthCue", kBool, "0"},
        {"NumberOfIsolinesU", kInt, "8"},
        {"NumberOfIsolinesV", kInt, "8"},
        {"NumberOfIsolinesW", kInt, "8"},
        {"LineWidth", kInt, "1"},
        {"ShadingModel", kInt, "3"},
        {"NormalLength", kReal, "0.1"},
        {"ClippingPlanesMinZ", kReal, "-10"},
        {"ClippingPlanesMaxZ", kReal, "10"},
        {"PolylineFineness", kReal, "0.001"},
        {"PolylineZOffset", kReal, "0.005"},
        {"PolygonFineness", kReal, "0.005"},
        {"PointWidth", kReal, "0.05"},
        {"VrnInterpKelmoStartFile", kText, "Kelmo/Kelmoinit.vrn"},
        {"KelmoTestScriptsFile", kText, "Kelmo/Scripts/test.vrn"},
    };
    ExpectTable(VrnDspConfigMainKeyTable(), kVrnDspConfigMainKeyCount, expected);
}

TEST_F(ConfigFiles, GuiKeyTableHasEveryKeyInFileOrderWithItsTypeAndDefault)
{
    // The Testing keys have the same size and position defaults as the plain ones. A key wired to
    // its twin's variable would pass the value check, and only the shared-variable check in
    // ExpectTable would tell.
    const std::vector<KeyRow> expected = {
        {"AppWidth", kInt, "1200"},
        {"AppHeight", kInt, "950"},
        {"AppPositionX", kInt, "0"},
        {"AppPositionY", kInt, "0"},
        {"GUIFontPointSize", kInt, "0"},
        {"OglSetup", kInt, "1"},
        {"OglManagerSetup", kText, ""},
        {"ToolBarsPositions", kText, ""},
        {"GridShadowPanel", kText, ""},
        {"AxesPanel", kText, ""},
        {"ConfigPanel", kText, ""},
        {"CameraPropertiesOgl", kList, "(null)"},
        {"MouseSensePanel", kText, ""},
        {"OpenGLWinPanels", kList, "(null)"},
        {"OpenGLObjDefValPanel", kText, ""},
        {"AnimationPanel", kText, ""},
        {"RcntLoadedFiles", kList, "(null)"},
        {"WindowsManagerSetups", kList, "(null)"},
        {"TestingCameraPropertiesOgl", kText, ""},
        {"TestingWindowManagerSetup", kText, ""},
        {"TestingAppWidth", kInt, "1200"},
        {"TestingAppHeight", kInt, "950"},
        {"TestingAppPositionX", kInt, "0"},
        {"TestingAppPositionY", kInt, "0"},
    };
    ExpectTable(VrnDspConfigGuiKeyTable(), kVrnDspConfigGuiKeyCount, expected);
}

TEST_F(ConfigFiles, BothFilesSetEveryKeyAndTheValuesReachTheirVariables)
{
    ScopedEnv home("HOME", kDataDir.c_str());
    // Both snapshots must be taken before the object below is built, since its constructor
    // overwrites the very variables they read.
    const std::vector<std::string> mainDefaults =
        ValueTexts(VrnDspConfigMainKeyTable(), kVrnDspConfigMainKeyCount);
    const std::vector<std::string> guiDefaults =
        ValueTexts(VrnDspConfigGuiKeyTable(), kVrnDspConfigGuiKeyCount);

    VrnDspConfigClass config(1, Argv, kFullMainFile.c_str());

    ASSERT_NE(config.MainFileName(), nullptr);
    // Compared as paths, so a doubled separator does not count as a difference.
    EXPECT_EQ(std::filesystem::path(config.MainFileName()), std::filesystem::path(kFullMainFile));
    ASSERT_NE(config.GuiFileName(), nullptr);
    EXPECT_EQ(std::filesystem::path(config.GuiFileName()),
              std::filesystem::path(kDataDir + "/gui/KelmoGui64.cfg"));
    const std::vector<std::string> mainValues =
        ValueTexts(VrnDspConfigMainKeyTable(), kVrnDspConfigMainKeyCount);
    const std::vector<std::string> guiValues =
        ValueTexts(VrnDspConfigGuiKeyTable(), kVrnDspConfigGuiKeyCount);
    // A key that is not read keeps its default, so the data files must give every key a different
    // value. A key added to a table needs such a line in its file too.
    for (int i = 0; i < kVrnDspConfigMainKeyCount; i++)
        EXPECT_NE(mainValues[i], mainDefaults[i]) << VrnDspConfigMainKeyTable()[i].VarName;
    for (int i = 0; i < kVrnDspConfigGuiKeyCount; i++)
        EXPECT_NE(guiValues[i], guiDefaults[i]) << VrnDspConfigGuiKeyTable()[i].VarName;

    // Keys whose variables sit side by side, read through the named fields.
    const VrnDspConfigDisplayDefaults &display = VrnDspConfigDisplay();
    // Neighbouring variables get different numbers, so two keys that were swapped would show here,
    // while the loops above would still pass.
    EXPECT_EQ(display.NumberOfIsolines[0], 3);
    EXPECT_EQ(display.NumberOfIsolines[1], 4);
    EXPECT_EQ(display.NumberOfIsolines[2], 5);
    EXPECT_EQ(display.ClippingPlanesMinZ, -20.5);
    EXPECT_EQ(display.ClippingPlanesMaxZ, 30.5);
    EXPECT_EQ(display.PolylineFineness, 0.01);
    EXPECT_EQ(display.PolylineZOffset, 0.02);
    EXPECT_EQ(display.PolygonFineness, 0.03);
    EXPECT_EQ(display.UseOpenGL32, 0);
    const VrnDspConfigMainSettings &main = VrnDspConfigMain();
    EXPECT_STREQ(main.KelmoWINGuiCfg, "USERPROFILE\\Kelmo");
    EXPECT_EQ(
        ReadList(main.KeyMouseBinding),
        (std::vector<std::string>{"C-s", "OPENGL", "VRN_DSP_SAVE", "F-1", "TXT", "VRN_DSP_HELP"}));
    const VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    EXPECT_EQ(gui.AppPositionX, 40);
    EXPECT_EQ(gui.AppPositionY, 30);
    EXPECT_EQ(gui.TestingAppPositionX, 5);
    EXPECT_EQ(gui.TestingAppPositionY, 6);
}

TEST_F(ConfigFiles, RecentFilesAndWindowSetupsAreTakenAsWideTexts)
{
    ScopedEnv home("HOME", kDataDir.c_str());
    VrnDspConfigClass config(1, Argv, kFullMainFile.c_str());

    // The order of the file is kept, and the non-ASCII letter must arrive as one wide character,
    // not as its separate bytes.
    EXPECT_EQ(config.RecentFiles(),
              (std::vector<std::wstring>{L"/home/ann/models/teapot.ktd",
                                         L"/home/ann/models/k\u00e4fer.vtd", L"/tmp/a.vtd",
                                         L"/tmp/b.vtd", L"/tmp/c.vtd"}));
    // The names keep the order of the file; the layout text is looked up by name in WindowSetups.
    EXPECT_EQ(config.WindowSetupNames(),
              (std::vector<std::wstring>{L"Modelling", L"Entw\u00fcrfe", L"Render"}));
    EXPECT_EQ(config.WindowSetups().at(L"Entw\u00fcrfe"), L"layout2|drafts|");
    EXPECT_EQ(config.WindowSetups().size(), 3u);
}

TEST_F(ConfigFiles, SavedGuiStateReadsBackWithEqualValues)
{
    TempFolder home;
    std::filesystem::create_directories(home.Path + "/gui");
    // Saving writes back to the file that was loaded, so the test works on a copy and leaves the
    // data folder unchanged.
    std::filesystem::copy_file(kDataDir + "/gui/KelmoGui64.cfg", home.Path + "/gui/KelmoGui64.cfg");
    ScopedEnv homeEnv("HOME", home.Path.c_str());
    std::vector<std::string> readValues;
    {
        VrnDspConfigClass config(1, Argv, kFullMainFile.c_str());
        // Taken before the save, because saving leaves the recent-file and window-setup lists
        // null.
        readValues = ValueTexts(VrnDspConfigGuiKeyTable(), kVrnDspConfigGuiKeyCount);
        InstalledRecordingFrame installed;
        // The frame reports the setup that already stands first in the file, with its stored
        // layout, so the save has nothing to alter.
        installed.Frame.MainLayout = "layout2|modelling|";
        installed.Frame.CurrentSetup = "Modelling";
        ASSERT_TRUE(config.SaveGuiConfig());
        EXPECT_EQ(installed.Frame.TextsAt(kKelmoLogInfo),
                  (std::vector<std::string>{"Configuration: saved \"KelmoGui*.cfg\" to \"" +
                                            home.Path + "/gui/KelmoGui64.cfg\".\n"}));
        EXPECT_EQ(VrnDspGuiConfig().RcntLoadedFiles, nullptr) << "the temporary list is released";
        EXPECT_EQ(VrnDspGuiConfig().WindowsManagerSetups, nullptr);
    }
    // Without this reset the old values would still be in the variables and the comparison would
    // pass even if nothing were read.
    VrnDspConfigResetDefaults();
    VrnDspConfigClass again(1, Argv, kFullMainFile.c_str());
    ASSERT_NE(again.GuiFileName(), nullptr);
    EXPECT_EQ(ValueTexts(VrnDspConfigGuiKeyTable(), kVrnDspConfigGuiKeyCount), readValues);
}

TEST_F(ConfigFiles, SavingMakesTheCurrentSetupTheFirstWithTheCurrentLayout)
{
    TempFolder home;
    std::filesystem::create_directories(home.Path + "/gui");
    std::filesystem::copy_file(kDataDir + "/gui/KelmoGui64.cfg", home.Path + "/gui/KelmoGui64.cfg");
    ScopedEnv homeEnv("HOME", home.Path.c_str());
    {
        VrnDspConfigClass config(1, Argv, kFullMainFile.c_str());
        // The file already holds five entries, so this makes six, one more than is saved.
        config.RecentFiles().insert(config.RecentFiles().begin(), L"/tmp/newest.vtd");
        InstalledRecordingFrame installed;
        installed.Frame.MainLayout = "layout2|render-now|";
        // The current setup is the last of the three in the file, so bringing it to the front is a
        // visible change of order.
        installed.Frame.CurrentSetup = "Render";
        ASSERT_TRUE(config.SaveGuiConfig());
    }
    VrnDspConfigResetDefaults();
    VrnDspConfigClass again(1, Argv, kFullMainFile.c_str());
    // The saved list alternates name and layout. Render and Modelling have changed places and the
    // middle setup stays where it was; moving the others down would have put Modelling second.
    // Render's layout is the one the frame reported, not the one loaded.
    EXPECT_EQ(ReadList(VrnDspGuiConfig().WindowsManagerSetups),
              (std::vector<std::string>{"Render", "layout2|render-now|", "Entw\u00fcrfe",
                                        "layout2|drafts|", "Modelling", "layout2|modelling|"}));
    EXPECT_EQ(again.RecentFiles().size(), VrnDspConfigClass::kMaxRecentFiles);
    EXPECT_EQ(again.RecentFiles().front(), L"/tmp/newest.vtd");
    EXPECT_EQ(again.RecentFiles().back(), L"/tmp/b.vtd") << "the oldest of six is not saved";
}

TEST_F(ConfigFiles, SavingIntoTheDefaultFolderCreatesIt)
{
    TempFolder xdg;
    // Without a main file there is no folder setting to follow, and the GUI state goes to "Kelmo"
    // below XDG_CONFIG_HOME.
    ScopedEnv configHome("XDG_CONFIG_HOME", xdg.Path.c_str());
    StderrCapture err; // the GUI-state file is missing at first
    VrnDspConfigClass config(1, Argv, nullptr);
    // Differs from the default of 1200, so finding it again after the reset proves that it came
    // from the saved file. No frame is installed, so saving must also work without a layout to ask
    // for.
    VrnDspGuiConfig().AppWidth = 1234;

    ASSERT_TRUE(config.SaveGuiConfig());
    const std::string saved = xdg.Path + "/Kelmo/KelmoGui64.cfg";
    ASSERT_TRUE(std::filesystem::exists(saved));
    VrnDspConfigResetDefaults();
    VrnDspConfigClass again(1, Argv, nullptr);
    EXPECT_EQ(VrnDspGuiConfig().AppWidth, 1234);
}

TEST_F(ConfigFiles, FailedSaveIsReportedAtLevelTwo)
{
    TempFolder home;
    ScopedEnv homeEnv("HOME", home.Path.c_str()); // holds no "gui" folder
    InstalledRecordingFrame installed;
    VrnDspConfigClass config(1, Argv, kFullMainFile.c_str());
    // Removes whatever was logged during construction, so that only the message of the save is
    // compared.
    installed.Frame.Outputs.clear();

    EXPECT_FALSE(config.SaveGuiConfig());
    EXPECT_EQ(installed.Frame.TextsAt(kKelmoLogError),
              (std::vector<std::string>{"Configuration: failed to save \"KelmoGui*.cfg\" to \"" +
                                        home.Path +
                                        "/gui/KelmoGui64.cfg\".\nMake sure directory exists.\n"}));
    // A folder named by the configuration is not created on saving, in contrast to the default
    // folder.
    EXPECT_FALSE(std::filesystem::exists(home.Path + "/gui"));
}

TEST_F(ConfigFiles, MissingFilesAreReportedAndTheDefaultsStay)
{
    TempFolder home;
    ScopedEnv homeEnv("HOME", home.Path.c_str());
    // With this variable out of the way, the default folder is ".config/Kelmo" below HOME, as the
    // path expected at the end shows.
    ScopedEnv configHome("XDG_CONFIG_HOME", nullptr);
    InstalledRecordingFrame installed;
    VrnDspConfigClass config(1, Argv, "/nonexistent/folder/mine.cfg");

    // Both names stay null when nothing was loaded; the path that was tried for the GUI state is
    // available only through MissingGuiFile.
    EXPECT_EQ(config.MainFileName(), nullptr);
    EXPECT_EQ(config.GuiFileName(), nullptr);
    EXPECT_STREQ(VrnDspConfigMain().AppName, "Kelmo");
    EXPECT_EQ(VrnDspGuiConfig().AppWidth, 1200);
    // A GUI-state file that does not exist yet is the first start, not an
    // error: it is remembered for the start-up's information line.
    EXPECT_EQ(installed.Frame.TextsAt(kKelmoLogError),
              (std::vector<std::string>{"Configuration: Failed to load \"Kelmo.cfg\" for "
                                        "\"/nonexistent/folder/mine.cfg\".\n"}));
    EXPECT_EQ(config.MissingGuiFile(), home.Path + "/.config/Kelmo/KelmoGui64.cfg");
}

TEST_F(ConfigFiles, MessagesBeforeTheFrameExistsGoToStandardErrorInTestMode)
{
    // Must exist before the configuration is built, as the message is written by the constructor.
    StderrCapture err;
    VrnDspConfigClass config(1, Argv, "/nonexistent/folder/mine.cfg");
    const std::string text = err.Text();
    // Searched for instead of compared whole, so further lines on standard error do not matter.
    EXPECT_NE(text.find("Failed to load \"Kelmo.cfg\" for \"/nonexistent/folder/mine.cfg\""),
              std::string::npos)
        << text;
}

TEST_F(ConfigFiles, TheLastArgumentContainingCfgIsInForce)
{
    ScopedEnv home("HOME", kDataDir.c_str());
    std::string first = kDataDir + "/first.cfg";
    // The name only contains ".cfg" and does not end in it, which is enough for the argument to
    // count.
    std::string second = kDataDir + "/second.cfg.bak";
    char program[] = "/usr/local/bin/Kelmo";
    char model[] = "model.vtd";
    char *argv[] = {program, first.data(), model, second.data(), nullptr};

    // The count is 4, without the closing null. The model name between the two files is passed
    // over.
    EXPECT_EQ(VrnDspConfigCreateFromCommandLine(4, argv), std::nullopt);
    ASSERT_NE(VrnDspGetConfig(), nullptr);
    ASSERT_NE(VrnDspGetConfig()->MainFileName(), nullptr);
    EXPECT_EQ(std::filesystem::path(VrnDspGetConfig()->MainFileName()).filename(),
              "second.cfg.bak");
    EXPECT_STREQ(VrnDspConfigMain().AppName, "Second");
    // The default is 230, so 111 can only come from the first file: both files are read in turn
    // and the later one overrides just the keys it has.
    EXPECT_EQ(VrnDspConfigMain().TabWinWidth, 111) << "a key the second file lacks keeps its value";
}

TEST_F(ConfigFiles, WithoutCfgArgumentTheProgramNameIsTheFileToRead)
{
    TempFolder home;
    ScopedEnv homeEnv("HOME", home.Path.c_str());
    InstalledRecordingFrame installed;
    // The message below names only the last part of this path, so the folder is cut off before the
    // search.
    char program[] = "/opt/nowhere/KelmoNoSuchConfig";
    char *argv[] = {program, nullptr};
    EXPECT_EQ(VrnDspConfigCreateFromCommandLine(1, argv), std::nullopt);
    ASSERT_NE(VrnDspGetConfig(), nullptr);
    ASSERT_FALSE(installed.Frame.TextsAt(kKelmoLogError).empty());
    EXPECT_EQ(installed.Frame.TextsAt(kKelmoLogError)[0],
              "Configuration: Failed to load \"Kelmo.cfg\" for \"KelmoNoSuchConfig\".\n");

    // Removes the configuration just installed; otherwise the null check at the end would find
    // that one.
    VrnDspSetConfig(nullptr);
    char empty[] = "";
    char *emptyArgv[] = {empty, nullptr};
    VrnDspConfigCreateFromCommandLine(1, emptyArgv);
    EXPECT_EQ(VrnDspGetConfig(), nullptr) << "an empty program name builds no configuration";
}

TEST_F(ConfigFiles, ProgramNameReadsItsCfgFileNotTheProgram)
{
    TempFolder home;
    ScopedEnv homeEnv("HOME", home.Path.c_str());
    TempFolder folder;
    // The program itself lies on the search path beside its configuration.
    std::ofstream(folder.Path + "/KelmoSelf") << "\x7f" "ELF binary\n";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the program name is looked up.
    std::ofstream(folder.Path + "/KelmoSelf.cfg") << "AppName \"Self\"\n";
    VornSearchPathAddDir(folder.Path.c_str());
    // The folder here is not the one holding the files, so they can be found only through the
    // search path.
    char program[] = "/opt/bin/KelmoSelf";
    char *argv[] = {program, nullptr};
    EXPECT_EQ(VrnDspConfigCreateFromCommandLine(1, argv), std::nullopt);
    // The search path is shared by the whole process. It is cleared before the fatal check below,
    // which would leave the test at once and skip anything after it.
    VornSearchPathClear();
    ASSERT_NE(VrnDspGetConfig()->MainFileName(), nullptr);
    EXPECT_EQ(std::filesystem::path(VrnDspGetConfig()->MainFileName()).filename(), "KelmoSelf.cfg");
    EXPECT_STREQ(VrnDspConfigMain().AppName, "Self");
}

TEST(ConfigProgramName, IsTheFileNameWithoutItsFolder)
{
    // A backslash separates folders only when the argument has no "/": "C:\\Kelmo\\Kelmo.exe" is
    // cut at its last backslash, while "build/a\\b" keeps its own. The extension is not removed.
    const struct {
        const char *Argument;
        const char *BaseName;
    } rows[] = {
        {"/usr/bin/Kelmo", "Kelmo"}, {"C:\\Kelmo\\Kelmo.exe", "Kelmo.exe"},
        {"build/a\\b", "a\\b"}, // "/" counts first
        {"Kelmo", "Kelmo"},          {"", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(VrnDspConfigProgramBaseName(row.Argument), row.BaseName) << row.Argument;
}

TEST_F(ConfigFiles, ThumbnailSettingNeedsTwoNumbers)
{
    // Both numbers are used or neither: "512" alone gives 256 and 90, not 512 and 90. 99999999999
    // does not fit a 32-bit int, so that row falls back as a whole, although its 5 is readable.
    const struct {
        const char *Text;
        int Edge;
        int Quality;
    } rows[] = {
        {"256, 90", 256, 90},   {"128,75", 128, 75},         {"512", 256, 90},
        {"big, good", 256, 90}, {"99999999999, 5", 256, 90},
    };
    for (const auto &row : rows) {
        // A reference to the pointer, so the assignment below changes the setting itself. The
        // setting owns its text, so the old one is freed and the new one comes from the matching
        // allocator, ready for the next reset to release.
        char *&text = VrnDspConfigMain().ThumbnailProperties;
        VornFree(text);
        text = VornStrdup(row.Text);
        VrnDspThumbnailSetting setting = VrnDspConfigThumbnailSetting();
        EXPECT_EQ(setting.Edge, row.Edge) << row.Text;
        EXPECT_EQ(setting.Quality, row.Quality) << row.Text;
    }
}

// The records decode their own texts; what the file holds must reach them
// unchanged, and a bad text is refused with the expected count first.
TEST_F(ConfigFiles, RecordTextsFromTheFileAreTakenOrRefusedByTheRecords)
{
    ScopedEnv home("HOME", kDataDir.c_str());
    InstalledRecordingFrame installed;
    VrnDspConfigClass config(1, Argv, kFullMainFile.c_str());
    // What the constructor logged is dropped, so the list at the end holds only the two refusals.
    installed.Frame.Outputs.clear();
    const VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();

    VrnDspGridShadowPropsStruct grid{};
    VrnDspAxesPropsStruct axes{};
    VrnDspConfigPanelPropsStruct panel{};
    VrnDspMouseSensePropsStruct mouse{};
    EXPECT_TRUE(VrnDspGridShadowPropsFromHex(&grid, gui.GridShadowPanel));
    // Encoding the decoded record must give the file's text again, so a field lost or changed on
    // the way in would show up here.
    EXPECT_EQ(VrnDspGridShadowPropsToHex(grid), gui.GridShadowPanel);
    EXPECT_TRUE(VrnDspAxesPropsFromHex(&axes, gui.AxesPanel));
    EXPECT_FALSE(VrnDspConfigPanelPropsFromHex(&panel, gui.ConfigPanel));    // 927 digits
    EXPECT_FALSE(VrnDspMouseSensePropsFromHex(&mouse, gui.MouseSensePanel)); // 64 characters, one a G

    // The second message reports 64 of 64, because the length is right and a single character is
    // not a hex digit. The length and the digits are therefore both grounds for refusal under the
    // same wording.
    EXPECT_EQ(
        installed.Frame.TextsAt(kKelmoLogError),
        (std::vector<std::string>{
            "Inconsistent decoded configuration data (Configuration) ignored. 928 expected, found "
            "927\n",
            "Inconsistent decoded configuration data (Mouse) ignored. 64 expected, found 64\n"}));
}

} // namespace
