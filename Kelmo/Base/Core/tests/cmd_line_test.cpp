/*
 * Drives the command-line parser through whole argument vectors and compares the settings it
 * leaves behind. Parse builds the vector and returns the parser's result: empty to go on, or an
 * exit status. The settings are shared program state reached through accessors, so a test sets a
 * starting value, parses, then reads the same variables again, and the fixture resets them around
 * each test. Installing a recording frame changes the outcome of a rejected line: without one the
 * text goes to standard error with status 1, with one it is logged there and a close is requested.
 * Display values reach the frame through VrnDspConfigApplyCmdLineDisplay, called after the parse.
 */
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDspAnimRecord.h"
#include "VrnDspCmdLine.h"
#include "VrnDspConfigKeys.h"
#include "bool.h"
#include "vg.h"
#include "vp.h"

namespace
{

using Change = RecordingFrameServices::Change;

// An argument vector that owns its words: "Kelmo" and then the given ones.
class CommandLine
{
  public:
    // Pointers are taken only once Storage is complete, because a growing vector may move its
    // strings, and a short string keeps its characters inside the moved object.
    explicit CommandLine(const std::vector<const char *> &Words)
    {
        Storage.push_back("Kelmo");
        Storage.insert(Storage.end(), Words.begin(), Words.end());
        for (std::string &word : Storage)
            Pointers.push_back(word.data());
        // The closing null follows the argv convention. It is not counted, since Argc measures
        // Storage: the words "-I", "5" give 3.
        Pointers.push_back(nullptr);
    }
    int Argc() const { return static_cast<int>(Storage.size()); }
    char **Argv() { return Pointers.data(); }

  private:
    std::vector<std::string> Storage;
    // These point into Storage, so the object must outlive the use of Argv, and a copy would still
    // point at the strings of its source.
    std::vector<char *> Pointers;
};

// The words die when this returns, so a text that the parser keeps must be a copy of its own. The
// check of RunDLLImmediate after -D depends on that.
std::optional<int> Parse(std::initializer_list<const char *> Words)
{
    CommandLine line{std::vector<const char *>(Words)};
    return VrnDspConfigParseCmdLine(line.Argc(), line.Argv());
}

class CmdLine : public testing::Test
{
  protected:
    void SetUp() override { VrnDspConfigResetDefaults(); }
    void TearDown() override
    {
        VrnDspConfigResetDefaults();
        // Parsing a line without flags leaves the argument record and the kernel settings as a
        // plain start would, so flags of one test do not reach the next.
        Parse({});
    }

    // Bound when the fixture is constructed, before SetUp runs, so the reset has to refill this
    // same object for the tests to see the defaults.
    VrnDspConfigDisplayDefaults &Display = VrnDspConfigDisplay();
    ScopedEcho Echo{0};
    ScopedTestMode TestMode{true};
};

TEST_F(CmdLine, IsoLinesTakeOneTwoOrThreeNumbers)
{
    // One number fills all three directions, two set U and V, and three set each. Blank and comma
    // separate alike, and the numbers form a single argument, as the option takes one text.
    const struct {
        const char *Text;
        int U, V, W;
    } rows[] = {
        {"5", 5, 5, 5},   {"5,7", 5, 7, 6}, // W keeps the configured value
        {"5 7", 5, 7, 6}, {"5 7 9", 5, 7, 9}, {"5,7,9", 5, 7, 9},
    };
    for (const auto &row : rows) {
        // None of 3, 4 and 6 occurs in a row's text, so a 6 found in W can only be the value that
        // was there before the parse. The copy is repeated for each row because the previous one
        // has overwritten it.
        const int configured[3] = {3, 4, 6};
        std::memcpy(Display.NumberOfIsolines, configured, sizeof configured);
        StderrCapture err;
        EXPECT_EQ(Parse({"-I", row.Text}), std::nullopt) << row.Text;
        EXPECT_EQ(err.Text(), "") << row.Text;
        EXPECT_EQ(Display.NumberOfIsolines[0], row.U) << row.Text;
        EXPECT_EQ(Display.NumberOfIsolines[1], row.V) << row.Text;
        EXPECT_EQ(Display.NumberOfIsolines[2], row.W) << row.Text;
        EXPECT_EQ(VrnDspGetCmdLineArgs().IsoLinesGiven, 1);
    }
}

TEST_F(CmdLine, BadIsoLinesAreReportedWithTheUsageAndBecomeEight)
{
    // The default is 8 as well, so U is moved to 3 first; otherwise a value the parser never
    // touched would pass.
    Display.NumberOfIsolines[0] = 3;
    InstalledRecordingFrame installed;
    EXPECT_EQ(Parse({"-I", "x"}), std::nullopt);

    EXPECT_EQ(Display.NumberOfIsolines[0], 8);
    EXPECT_EQ(Display.NumberOfIsolines[1], 8);
    EXPECT_EQ(Display.NumberOfIsolines[2], 8);
    const std::vector<std::string> errors = installed.Frame.TextsAt(kKelmoLogError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Isolines specification incorrect\n" + VrnDspCmdLineUsage());
    // A bad value here is replaced and the start continues, unlike an unknown flag, which makes
    // the parser ask the frame to close.
    EXPECT_EQ(installed.Frame.CloseRequests, 0) << "start-up goes on";
}

TEST_F(CmdLine, FlagsOverrideTheConfigurationOnlyWhenGiven)
{
    // The trailing minus switches a flag off: "-s-" turns a configured 1 into 0 and "-s" turns 0
    // into 1, while the two null rows show that an absent flag changes neither value.
    const struct {
        const char *Flag; // null: not given
        VornBType Configured;
        VornBType Expected;
    } splash[] = {{"-s-", 1, 0}, {nullptr, 1, 1}, {nullptr, 0, 0}, {"-s", 0, 1}};
    for (const auto &row : splash) {
        VrnDspConfigMain().SplashScreen = row.Configured;
        // The parser runs for the null rows too, since they test that a parse itself leaves the
        // configured value alone.
        row.Flag != nullptr ? Parse({row.Flag}) : Parse({});
        EXPECT_EQ(VrnDspConfigMain().SplashScreen, row.Expected) << (row.Flag ? row.Flag : "none");
    }
    // -r only ever sets DrawSolid.
    const struct {
        const char *Flag;
        VornBType Configured;
        VornBType Expected;
    } solid[] = {{"-r-", 1, 1}, {"-r", 0, 1}, {"-r-", 0, 0}, {nullptr, 1, 1}};
    for (const auto &row : solid) {
        Display.DrawSolid = row.Configured;
        row.Flag != nullptr ? Parse({row.Flag}) : Parse({});
        EXPECT_EQ(Display.DrawSolid, row.Expected) << (row.Flag ? row.Flag : "none");
    }
}

TEST_F(CmdLine, FlagsWithArgumentsLandInTheirVariables)
{
    // The checks below follow the order of the flags on this line. "-5" after -Z has to be read as
    // a number although it starts like a flag.
    EXPECT_EQ(Parse({"-D",  "PrimSphere", "1",   "-F", "0",  "12", "-f",       "2",   "64",  "-E",
                     "0.5", "-p",         "0.2", "-l", "3",  "-L", "0.7",      "-Z",  "-5",  "50",
                     "-O",  "4100",       "-m",  "-n", "-N", "-i", "-c",       "-B-", "-4-", "-M",
                     "-P",  "-o",         "-e",  "-t", "-h", "-T", "scene.ktd"}),
              std::nullopt);
    const VrnDspCmdLineArgs &args = VrnDspGetCmdLineArgs();
    EXPECT_STREQ(VrnDspConfigMain().RunDLLImmediate, "PrimSphere");
    EXPECT_EQ(args.RunDllMode, 1);
    EXPECT_EQ(Display.PolygonOptimal, 0);
    EXPECT_EQ(Display.PolygonFineness, 12.0);
    // The method number is kept as given. It is reduced to optimal or not only on the way to the
    // frame, where 2 arrives as 0.
    EXPECT_EQ(Display.PolylineOptimal, 2);
    EXPECT_EQ(Display.PolylineFineness, 64.0);
    EXPECT_EQ(Display.RelLowRes, 0.5);
    EXPECT_EQ(Display.PointWidth, 0.2);
    EXPECT_EQ(Display.LineWidth, 3);
    EXPECT_EQ(Display.NormalLength, 0.7);
    EXPECT_EQ(Display.ClippingPlanesMinZ, -5.0);
    EXPECT_EQ(Display.ClippingPlanesMaxZ, 50.0);
    EXPECT_EQ(args.PickObjType, 4100);
    EXPECT_EQ(KelmoLogGetEcho(), 1);
    EXPECT_EQ(Display.DrawVerticesNormals, 1);
    EXPECT_EQ(Display.DrawPlanesNormals, 1);
    EXPECT_EQ(Display.DrawInternalEdges, 1);
    EXPECT_EQ(Display.DepthCue, 1);
    EXPECT_EQ(Display.DrawBackFace, 0);
    EXPECT_EQ(Display.Draw4PerFlat, 0);
    EXPECT_EQ(Display.DrawSurfaceMesh, 1);
    EXPECT_EQ(Display.DrawSurfacePoly, 1);
    EXPECT_EQ(Display.FlipNormalsOrientation, 1);
    // Four flags that each store 1 add up to 4, so one that was missed lowers the sum.
    EXPECT_EQ(args.ExecuteScripts + args.StartTesting + args.ShowHelp + args.OpenAntNest, 4);

    // The mode was 1 after the previous line, so the 0 below also shows that the argument record
    // does not carry over from one parse to the next.
    Parse({"-D", "PrimBox"});
    EXPECT_STREQ(VrnDspConfigMain().RunDLLImmediate, "PrimBox");
    EXPECT_EQ(VrnDspGetCmdLineArgs().RunDllMode, 0) << "the mode is optional";
}

TEST_F(CmdLine, AntiAliasingIsAtLeastOne)
{
    Parse({});
    EXPECT_EQ(Display.AntiAlias, 1);
    // Even the switched-off form ends at 1, the lowest value the parser leaves.
    Parse({"-a-"});
    EXPECT_EQ(Display.AntiAlias, 1);
}

TEST_F(CmdLine, WireSetupBitsGoToTheirSwitches)
{
    // The mask is a sum of bits: 6 is 2 + 4 and turns on boundary and silhouettes, 25 is 1 + 8 +
    // 16 and turns on wire, sketch and reflection.
    const struct {
        const char *Mask;
        bool Wire, Boundary, Silhouettes, Sketch, Reflection;
    } rows[] = {
        {"6", false, true, true, false, false},
        {"25", true, false, false, true, true},
        {"0", false, false, false, false, false},
    };
    for (const auto &row : rows) {
        // There is no reset between rows, so each mask must also clear what the one before it set;
        // 25 has to switch off the two that 6 switched on.
        Parse({"-W", row.Mask});
        // Compared as zero or not, so a switch may hold its mask bit instead of 1.
        EXPECT_EQ(Display.DrawSurfaceWire != 0, row.Wire) << row.Mask;
        EXPECT_EQ(Display.DrawBoundary != 0, row.Boundary) << row.Mask;
        EXPECT_EQ(Display.DrawSilhouettes != 0, row.Silhouettes) << row.Mask;
        EXPECT_EQ(Display.DrawSurfaceSktc != 0, row.Sketch) << row.Mask;
        EXPECT_EQ(Display.DrawReflectionLines != 0, row.Reflection) << row.Mask;
    }
}

TEST_F(CmdLine, BackgroundTakesBlankOrCommaSeparatedIntegers)
{
    // The colour is taken whole or not at all: "1 2 x" starts with two readable numbers, yet red
    // and green keep their defaults too.
    const struct {
        const char *Text;
        int Red, Green, Blue;
    } rows[] = {
        {"200 10 20", 200, 10, 20}, {"200,10,20", 200, 10, 20},
        {"7, 8, 9", 7, 8, 9},       {"1,2", 30, 50, 115}, // unchanged
        {"1 2 x", 30, 50, 115},                           // unchanged
    };
    for (const auto &row : rows) {
        // The refused rows expect the default colour, which an earlier accepted row would
        // otherwise have replaced.
        VrnDspConfigResetDefaults();
        Parse({"-b", row.Text});
        EXPECT_EQ(Display.BackgroundColour[0], row.Red) << row.Text;
        EXPECT_EQ(Display.BackgroundColour[1], row.Green) << row.Text;
        EXPECT_EQ(Display.BackgroundColour[2], row.Blue) << row.Text;
    }
}

TEST_F(CmdLine, ShadingModelAboveFourEndsTheProgramWithStatusOne)
{
    Display.ShadingModel = 2;
    EXPECT_EQ(Parse({"-A", "4"}), std::nullopt) << "Phong is accepted";
    EXPECT_EQ(Display.ShadingModel, 4);

    // The nearest values outside the range on either side. "-1" is a valid integer for the option,
    // so it is the range check that refuses it.
    for (const char *model : {"5", "-1"}) {
        Display.ShadingModel = 2;
        StderrCapture err;
        EXPECT_EQ(Parse({"-A", model}), 1) << model;
        const std::string text = err.Text();
        // The message comes first, then an empty line, then the usage, which starts with the
        // program name.
        EXPECT_NE(text.find("Shading Model between 0 (None) and 4 (Phong)\n\nKelmo "),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("Usage:"), std::string::npos) << text;
        EXPECT_EQ(Display.ShadingModel, 2) << "the rejected value is not kept";
    }
}

TEST_F(CmdLine, MalformedLinesEndTheProgramWithStatusOneAndTheUsage)
{
    const std::vector<std::vector<const char *>> lines = {
        {"-q"},          // unknown flag
        {"-I"},          // missing argument
        {"-l", "thick"}, // not an integer
        {"-s", "-s-"},   // given twice
        {"-Z", "1"},     // one of two reals
        {"-sn"},         // letters run together
    };
    for (const auto &words : lines) {
        // Starting from 1 makes an early write visible: in the row with both forms, "-s-" would
        // have left 0 if flags were stored as they were met.
        VrnDspConfigMain().SplashScreen = 1;
        // Parse takes only a braced list, so these stored words go through CommandLine directly.
        CommandLine line(words);
        StderrCapture err;
        EXPECT_EQ(VrnDspConfigParseCmdLine(line.Argc(), line.Argv()), 1) << words[0];
        const std::string text = err.Text();
        EXPECT_NE(text.find("Usage:"), std::string::npos) << text;
        EXPECT_EQ(VrnDspConfigMain().SplashScreen, 1) << "nothing is written from a rejected line";
    }
}

TEST_F(CmdLine, RejectedLineClosesTheFrameWhenItExists)
{
    InstalledRecordingFrame installed;
    // With a frame present the same line that would end with status 1 returns no status; the end
    // of the program is left to the close request.
    EXPECT_EQ(Parse({"-q"}), std::nullopt);
    EXPECT_EQ(installed.Frame.CloseRequests, 1);
    const std::vector<std::string> errors = installed.Frame.TextsAt(kKelmoLogError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("-q"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\nUsage:"), std::string::npos) << errors[0];

    EXPECT_EQ(Parse({"-A", "9"}), std::nullopt);
    // The frame counts over its whole life, so 2 means one more request for the second rejected
    // line.
    EXPECT_EQ(installed.Frame.CloseRequests, 2);
}

TEST_F(CmdLine, EveryParseLeavesTheKernelSettingsTheProgramRelyOn)
{
    // Each setting is first moved to a value that differs from the one expected after the parse,
    // so a setting the parser skips is noticed.
    VPSetFlattenObjects(TRUE);
    Cagd2PolyClipPolysAtPoles(5);
    CagdSrf2PolygonMergeCoplanar(1);
    BspMultComputationMethod(0);
    VPSetFloatFormat("%8.3f");
    BoolSetHandleCoplanarPoly(0);
    VPSetPolyListCirc(FALSE);
    GMAnimationStruct &record = VrnDspProgramAnimRecord();
    record.FinalT = 42.0;
    record.Loop = TRUE;
    // This configured value is what the parse must pass to the kernel, replacing the 5 set above.
    Display.ClipAtPoles = 1;

    Parse({});

    // The settings are read through the setters' return values: Cagd2PolyClipPolysAtPoles(0) gives
    // back 1, the value in force before the call. Each check therefore overwrites what it reads
    // and can be made only once.
    EXPECT_EQ(VPSetFlattenObjects(FALSE), FALSE);
    EXPECT_EQ(Cagd2PolyClipPolysAtPoles(0), 1);
    EXPECT_EQ(CagdSrf2PolygonMergeCoplanar(0), 0);
    EXPECT_EQ(BspMultComputationMethod(2), 2);
    EXPECT_STREQ(VPSetFloatFormat("%-16.14lg"), "%-16.14lg");
    EXPECT_EQ(BoolSetHandleCoplanarPoly(1), 1);
    EXPECT_EQ(VPSetPolyListCirc(TRUE), TRUE);
    // The expected animation values come from the kernel's own reset, so this test needs no copy
    // of them.
    GMAnimationStruct defaults;
    GMAnimResetAnimStruct(&defaults);
    EXPECT_EQ(record.FinalT, defaults.FinalT);
    EXPECT_EQ(record.Loop, defaults.Loop);
    Cagd2PolyClipPolysAtPoles(0);
}

TEST_F(CmdLine, PickMaskReachesTheFrameAfterTheParseOrOnceItExists)
{
    // No frame exists yet, so the mask has to wait in the argument record until the apply call
    // sends it.
    Parse({"-O", "136"});
    {
        InstalledRecordingFrame installed;
        VrnDspConfigApplyCmdLineDisplay();
        EXPECT_EQ(installed.Frame.PickMasks, std::vector<int>{136});
    }
    InstalledRecordingFrame installed;
    // Here the frame is already installed and the parse sends the mask itself, without an apply
    // call.
    Parse({"-O", "8"});
    EXPECT_EQ(installed.Frame.PickMasks, std::vector<int>{8});
}

TEST_F(CmdLine, DisplayFlagsGoToTheWindowAndTheActiveScenesObjectDefaults)
{
    Parse({"-b", "1 2 3", "-Z", "-5", "50", "-I", "4", "-F", "0", "0.5", "-f", "1", "0.02", "-l",
           "3", "-L", "0.7"});
    InstalledRecordingFrame installed;
    VrnDspConfigApplyCmdLineDisplay();

    // Both lists are compared in order. The colour travels as one change with three values,
    // whereas the two clipping planes are separate changes.
    EXPECT_EQ(
        installed.Frame.WindowChanges,
        (std::vector<Change>{{"BgClr", {1, 2, 3}}, {"ClipPlnNear", {-5}}, {"ClipPlnFar", {50}}}));
    // The single number of "-I 4" has already been spread over U, V and W, so it arrives as three
    // changes.
    EXPECT_EQ(installed.Frame.ObjectChanges, (std::vector<Change>{{"NumIsosU", {4}},
                                                                  {"NumIsosV", {4}},
                                                                  {"NumIsosW", {4}},
                                                                  {"PgnOAprx", {0}},
                                                                  {"PlgnFnns", {0.5}},
                                                                  {"PlnOAprx", {1}},
                                                                  {"PllnFnns", {0.02}},
                                                                  {"LineWidth", {3}},
                                                                  {"NrmlLen", {0.7}}}));
}

TEST_F(CmdLine, DisplayFlagsChangeOnlyWhatWasGiven)
{
    Parse({"-f", "2", "0.1"});
    InstalledRecordingFrame installed;
    VrnDspConfigApplyCmdLineDisplay();
    EXPECT_TRUE(installed.Frame.WindowChanges.empty());
    EXPECT_EQ(installed.Frame.ObjectChanges,
              (std::vector<Change>{{"PlnOAprx", {0}}, {"PllnFnns", {0.1}}}))
        << "method 2 is not the optimal one";

    // The frame keeps adding to its lists, so the earlier polyline changes must go before the list
    // can be expected empty.
    installed.Frame.ObjectChanges.clear();
    installed.Frame.HasObjectDefaults = false;
    Parse({"-b", "9,9,9", "-l", "5"});
    VrnDspConfigApplyCmdLineDisplay();
    // Parse and apply together record the colour once, and the window gets it even though "-l 5"
    // finds no object defaults to go to.
    EXPECT_EQ(installed.Frame.WindowChanges, (std::vector<Change>{{"BgClr", {9, 9, 9}}}));
    EXPECT_TRUE(installed.Frame.ObjectChanges.empty()) << "no active scene with object defaults";
}

TEST(CmdLineText, ControlStringIsTheProgramNameAndTheOptionList)
{
    // In an option, the part after "!" gives the argument types and "|" separates the names shown
    // to the user: "ZMin|ZMax!F!F" is two reals and appears in the usage as "[-Z ZMin ZMax]".
    EXPECT_EQ(VrnDspCmdLineControlString(),
              "Kelmo s%- n%- N%- i%- I%-#IsoLines!s c%- m%- a%- D%-RunDLLImmediate!s%d "
              "F%-PlgnOpti|PlgnFineNess!d!F f%-PllnOpti|PllnFineNess!d!F E%-RelLowRes!F p%-!F "
              "l%-LineWidth!d r%- A%-Shader!d B%- L%-NormalLen!F 4%- b%-\"R,B,G|(background)\"!s "
              "O%-PickObjType!d Z%-ZMin|ZMax!F!F M%- W%-WireSetup!d P%- o%- e%- t%- h%- T%-");
    const std::string usage = VrnDspCmdLineUsage();
    EXPECT_NE(usage.find("[-I #IsoLines]"), std::string::npos) << usage;
    EXPECT_NE(usage.find("[-Z ZMin ZMax]"), std::string::npos) << usage;
}

} // namespace
