// The command-line parser against the program's own control string, plus the
// parts of the syntax the program does not use.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "misc.h"
#include "misc_test_support.h"

namespace {

using vorn_test::CapturedMessages;

// Each entry is a letter, then %- for an optional option or !- for a required one, then argument
// names split by |, then the argument kinds. A kind after ! must be given and one after % may be
// left out: D takes a word and perhaps an integer. Quotes keep a | inside a name. The leading
// blank leaves the program's name out; the next constant adds it.
const char *const kKelmoOptions =
    " s%- n%- N%- i%- I%-#IsoLines!s c%- m%- a%- D%-RunDLLImmediate!s%d F%-PlgnOpti|PlgnFineNess!d!F "
    "f%-PllnOpti|PllnFineNess!d!F E%-RelLowRes!F p%-!F l%-LineWidth!d r%- A%-Shader!d B%- "
    "L%-NormalLen!F 4%- b%-\"R,B,G|(background)\"!s O%-PickObjType!d Z%-ZMin|ZMax!F!F M%- "
    "W%-WireSetup!d P%- o%- e%- t%- h%- T%-";

const std::string kKelmoCtrlStr = std::string("Kelmo") + kKelmoOptions;

// Command-line words, with argv[0] added; argv keeps pointers into Words.
struct CommandLine {
    explicit CommandLine(std::vector<std::string> Args) : Words(std::move(Args))
    {
        // The name goes in before any pointer is taken, because inserting can move the strings.
        // Words must not change once Argv is filled.
        Words.insert(Words.begin(), "Kelmo");
        for (std::string &word : Words)
            Argv.push_back(word.data());
        // A null ends the array as it does for main; Argc does not count it.
        Argv.push_back(nullptr);
    }
    int Argc() const { return static_cast<int>(Words.size()); }
    std::vector<std::string> Words;
    std::vector<char *> Argv;
};

// The program's variables, each starting from a value the parser never
// produces so that "untouched" can be told apart.
struct KelmoFlags {
    // The real-valued variables start from it too, and -99 is exact as a double, so they can be
    // compared with ==.
    static constexpr int kUnset = -99;
    // Splash starts at 1 instead, standing for a value already set before parsing.
    int Splash = 1, VNormals = kUnset, PNormals = kUnset, InternalEdges = kUnset;
    int IsoFlag = kUnset;
    char *IsoText = nullptr;
    int DepthCue = kUnset, Echo = kUnset, AntiAlias = kUnset;
    int RunFlag = kUnset;
    char *RunName = nullptr;
    int RunMode = kUnset;
    int PolyFlag = kUnset, PolyMethod = kUnset;
    double PolyFineness = kUnset;
    int PllnFlag = kUnset, PllnMethod = kUnset;
    double PllnFineness = kUnset;
    int LowResFlag = kUnset;
    double LowRes = kUnset;
    int PointFlag = kUnset;
    double PointWidth = kUnset;
    int LineFlag = kUnset, LineWidth = kUnset;
    int Solid = kUnset, ShaderFlag = kUnset, Shader = kUnset, BackFace = kUnset;
    int NormalFlag = kUnset;
    double NormalLength = kUnset;
    int Four = kUnset, BgFlag = kUnset;
    char *Background = nullptr;
    int PickFlag = kUnset, PickMask = kUnset;
    int ZFlag = kUnset;
    double ZMin = kUnset, ZMax = kUnset;
    int Mesh = kUnset, WireFlag = kUnset, Wire = kUnset, Poly = kUnset, Flip = kUnset;
    int Execute = kUnset, Testing = kUnset, Help = kUnset, AntNest = kUnset;

    // The pointers go through a variable argument list, so the compiler cannot check them. They
    // must follow the control string exactly: for each letter its flag, then one pointer per
    // argument, such as RunFlag, RunName and RunMode for D. A new option needs its pointer at the
    // same place here.
    int Parse(CommandLine &Line)
    {
        return GAGetArgs(Line.Argc(), Line.Argv.data(), kKelmoCtrlStr.c_str(), &Splash, &VNormals,
                         &PNormals, &InternalEdges, &IsoFlag, &IsoText, &DepthCue, &Echo,
                         &AntiAlias, &RunFlag, &RunName, &RunMode, &PolyFlag, &PolyMethod,
                         &PolyFineness, &PllnFlag, &PllnMethod, &PllnFineness, &LowResFlag,
                         &LowRes, &PointFlag, &PointWidth, &LineFlag, &LineWidth, &Solid,
                         &ShaderFlag, &Shader, &BackFace, &NormalFlag, &NormalLength, &Four,
                         &BgFlag, &Background, &PickFlag, &PickMask, &ZFlag, &ZMin, &ZMax, &Mesh,
                         &WireFlag, &Wire, &Poly, &Flip, &Execute, &Testing, &Help, &AntNest);
    }
};

// Only the code is passed in, yet the text names the option and argument, so the details come from
// the last GAGetArgs call. Call this before parsing anything else.
std::string ErrorText(int Code)
{
    char buf[1024];
    return GAStringErrMsg(Code, buf);
}

} // namespace

TEST(GAGetArgs, KelmoCommandLinesThatParse)
{
    struct Case {
        std::vector<std::string> Args;
        std::function<void(const KelmoFlags &)> Check;
    };
    // A local copy that the lambdas capture by value.
    const int unset = KelmoFlags::kUnset;
    const std::vector<Case> cases = {
        {{}, [=](const KelmoFlags &f) {
             EXPECT_EQ(f.Splash, 1); // the configuration file's value holds
             EXPECT_EQ(f.VNormals, unset);
             EXPECT_EQ(f.RunName, nullptr);
         }},
        {{"-s-", "-n", "-N", "-i", "-c", "-m", "-a", "-r", "-B", "-4", "-M", "-P", "-o", "-e", "-t",
          "-h", "-T"},
         [](const KelmoFlags &f) {
             // A minus after the letter turns the flag off, so -s- stores 0 while the plain
             // letters store 1.
             EXPECT_EQ(f.Splash, 0);
             for (int flag : {f.VNormals, f.PNormals, f.InternalEdges, f.DepthCue, f.Echo,
                              f.AntiAlias, f.Solid, f.BackFace, f.Four, f.Mesh, f.Poly, f.Flip,
                              f.Execute, f.Testing, f.Help, f.AntNest})
                 EXPECT_EQ(flag, 1);
             // Letters are case sensitive: -i was given, -I was not.
             EXPECT_EQ(f.IsoFlag, KelmoFlags::kUnset);
         }},
        {{"-r-", "-B-"}, [](const KelmoFlags &f) {
             EXPECT_EQ(f.Solid, 0);
             EXPECT_EQ(f.BackFace, 0);
         }},
        {{"-I", "5,7"}, [](const KelmoFlags &f) {
             EXPECT_EQ(f.IsoFlag, 1);
             EXPECT_STREQ(f.IsoText, "5,7");
         }},
        {{"-D", "MyFunc"}, [=](const KelmoFlags &f) {
             EXPECT_EQ(f.RunFlag, 1);
             EXPECT_STREQ(f.RunName, "MyFunc");
             // The optional integer was left out, so its variable keeps its old value although the
             // flag is set.
             EXPECT_EQ(f.RunMode, unset);
         }},
        {{"-D", "MyFunc", "1", "-s"}, [](const KelmoFlags &f) {
             EXPECT_STREQ(f.RunName, "MyFunc");
             // The 1 is taken as the optional mode, and -s after it is still read as an option.
             EXPECT_EQ(f.RunMode, 1);
             EXPECT_EQ(f.Splash, 1);
         }},
        {{"-D", "MyFunc", "scene.vrn"}, [=](const KelmoFlags &f) {
             EXPECT_EQ(f.RunMode, unset); // a file name is not the optional mode
         }},
        {{"-F", "1", "0.01", "-f", "0", "2.5e-3", "-E", "4"}, [](const KelmoFlags &f) {
             EXPECT_EQ(f.PolyMethod, 1);
             EXPECT_EQ(f.PolyFineness, 0.01);
             EXPECT_EQ(f.PllnMethod, 0);
             EXPECT_EQ(f.PllnFineness, 2.5e-3);
             EXPECT_EQ(f.LowRes, 4.0);
         }},
        {{"-p", "0.05", "-l", "3", "-L", "-.5", "-O", "384"}, [](const KelmoFlags &f) {
             EXPECT_EQ(f.PointWidth, 0.05);
             EXPECT_EQ(f.LineWidth, 3);
             // "-.5" starts like an option but reads as a number, so it serves as the argument.
             EXPECT_EQ(f.NormalLength, -0.5);
             EXPECT_EQ(f.PickMask, 384);
         }},
        {{"-A", "4"}, [](const KelmoFlags &f) { EXPECT_EQ(f.Shader, 4); }},
        {{"-A", "5"}, [](const KelmoFlags &f) { EXPECT_EQ(f.Shader, 5); }}, // range is the program's
        {{"-W", "6"}, [](const KelmoFlags &f) {
             EXPECT_EQ(f.WireFlag, 1);
             EXPECT_EQ(f.Wire, 6);
         }},
        {{"-b", "10,20,30"}, [](const KelmoFlags &f) { EXPECT_STREQ(f.Background, "10,20,30"); }},
        {{"-b", "10 20 30"}, [](const KelmoFlags &f) { EXPECT_STREQ(f.Background, "10 20 30"); }},
        {{"-Z", "-5", "5"}, [](const KelmoFlags &f) {
             EXPECT_EQ(f.ZFlag, 1);
             // "-5" is likewise a value here, while in the place of an option it is refused as
             // unknown.
             EXPECT_EQ(f.ZMin, -5.0);
             EXPECT_EQ(f.ZMax, 5.0);
         }},
        {{"scene.vrn", "-n", "model.vtd", "-l", "2", "script.vrn"}, [](const KelmoFlags &f) {
             // File names may stand before, between and after the options; they are passed over
             // without ending the parse.
             EXPECT_EQ(f.VNormals, 1);
             EXPECT_EQ(f.LineWidth, 2);
         }},
        {{"-", "--", "-q", "-Z"}, [=](const KelmoFlags &f) {
             // A lone "-" also counts as a file name. Without the "--", -q would be unknown and -Z
             // would lack its arguments.
             EXPECT_EQ(f.ZFlag, unset); // after "--" every word is a file name
         }},
    };
    for (const Case &c : cases) {
        // The line is declared first and lives as long as the checks, since text results may point
        // into its words. Fresh flags keep one case from affecting the next.
        CommandLine line(c.Args);
        KelmoFlags flags;
        std::string shown;
        for (const std::string &word : c.Args)
            shown += word + " ";
        SCOPED_TRACE(shown);
        int code = flags.Parse(line);
        // ASSERT leaves the whole test at the first line that fails to parse, so later cases are
        // not run. The trace above tells which line it was.
        ASSERT_EQ(code, GA_ERR_NO_ERROR) << ErrorText(code);
        c.Check(flags);
    }
}

// Each line is refused with a code and an exact message. An argument without a name is called by
// its number, as in "#1" for -p, and one-letter options cannot be joined, so -sn is a single
// unknown option.
TEST(GAGetArgs, KelmoCommandLinesThatFailSayWhy)
{
    struct Case {
        std::vector<std::string> Args;
        int Code;
        std::string Text;
    };
    const std::vector<Case> cases = {
        {{"-q"}, GA_ERR_UNKNOWN_OPTION, "Unknown option -q"},
        {{"-sn"}, GA_ERR_UNKNOWN_OPTION, "Unknown option -sn"},
        {{"-5"}, GA_ERR_UNKNOWN_OPTION, "Unknown option -5"},
        {{"-Z", "1"}, GA_ERR_MISSING_ARG, "Option -Z: missing argument ZMax"},
        {{"-Z", "1", "-s"}, GA_ERR_MISSING_ARG, "Option -Z: missing argument ZMax"},
        {{"-A"}, GA_ERR_MISSING_ARG, "Option -A: missing argument Shader"},
        {{"-p"}, GA_ERR_MISSING_ARG, "Option -p: missing argument #1"},
        {{"-I", "-s"}, GA_ERR_MISSING_ARG, "Option -I: missing argument #IsoLines"},
        {{"-l", "abc"}, GA_ERR_WRONG_ARG_KIND,
         "Option -l: argument LineWidth must be an integer, not \"abc\""},
        {{"-l", "12x"}, GA_ERR_WRONG_ARG_KIND,
         "Option -l: argument LineWidth must be an integer, not \"12x\""},
        {{"-l", "2.5"}, GA_ERR_WRONG_ARG_KIND,
         "Option -l: argument LineWidth must be an integer, not \"2.5\""},
        {{"-F", "1", "fine"}, GA_ERR_WRONG_ARG_KIND,
         "Option -F: argument PlgnFineNess must be a real number, not \"fine\""},
        {{"-s", "-n", "-s-"}, GA_ERR_REPEATED_OPTION, "Option -s given more than once"},
    };
    for (const Case &c : cases) {
        CommandLine line(c.Args);
        KelmoFlags flags;
        SCOPED_TRACE(c.Text);
        // Has to come before ErrorText, which describes the most recent parse.
        EXPECT_EQ(flags.Parse(line), c.Code);
        EXPECT_EQ(ErrorText(c.Code), c.Text);
        // Nothing is stored from a line that does not parse.
        EXPECT_EQ(flags.Splash, 1);
        // Values are stored only once the whole line has been accepted. In the last case -n is
        // valid and comes before the repeated -s, yet VNormals stays unset; with "-Z 1" the good
        // first number does not reach ZMin either.
        EXPECT_EQ(flags.VNormals, KelmoFlags::kUnset);
        EXPECT_EQ(flags.ZMin, KelmoFlags::kUnset);
    }
}

TEST(GAGetArgs, MandatoryFlagsWordListsAndOtherConversions)
{
    // Covers what the program's string lacks: d is required, *s collects a list of words as a
    // count and an array, f stores a float, and %F is an optional double.
    const char *ctrl = "tool d!-Depth!d w%-Files!*s g%-!f x%-Scale%F";
    int depthFlag = 0, depth = 0, filesFlag = 0, count = -1, gFlag = 0, xFlag = 0;
    char **files = nullptr;
    float gain = 0.0f;
    double scale = -1.0;

    CommandLine missing({"-w", "a"});
    EXPECT_EQ(GAGetArgs(missing.Argc(), missing.Argv.data(), ctrl, &depthFlag, &depth, &filesFlag,
                        &count, &files, &gFlag, &gain, &xFlag, &scale),
              GA_ERR_MISSING_OPTION);
    EXPECT_EQ(ErrorText(GA_ERR_MISSING_OPTION), "Option -d is required");
    // A refused line leaves the pointer null although -w had a word, so there is no list to free.
    EXPECT_EQ(files, nullptr);

    CommandLine full({"-w", "a.vtd", "b.vtd", "-7", "-d", "3", "-g", "1.5", "-x", "-2.25"});
    ASSERT_EQ(GAGetArgs(full.Argc(), full.Argv.data(), ctrl, &depthFlag, &depth, &filesFlag, &count,
                        &files, &gFlag, &gain, &xFlag, &scale),
              GA_ERR_NO_ERROR);
    EXPECT_EQ(depth, 3);
    ASSERT_EQ(count, 3); // "-7" is a number, so it belongs to the list
    EXPECT_STREQ(files[0], "a.vtd");
    EXPECT_STREQ(files[2], "-7");
    // The array ends with a null that count leaves out.
    EXPECT_EQ(files[3], nullptr);
    EXPECT_EQ(files[0], full.Argv[2]); // the words themselves are argv's
    // Only the array belongs to the caller. Its words are argv's own and must not be freed.
    VornFree(files);
    // 1.5 and -2.25 are exact in binary, so plain equality holds.
    EXPECT_EQ(gain, 1.5f);
    EXPECT_EQ(scale, -2.25);

    // -g follows -w at once, so the list is empty. The parser still allocates an array holding
    // just the final null, and it has to be freed like any other.
    CommandLine empty({"-d", "1", "-w", "-g", "2"});
    ASSERT_EQ(GAGetArgs(empty.Argc(), empty.Argv.data(), ctrl, &depthFlag, &depth, &filesFlag,
                        &count, &files, &gFlag, &gain, &xFlag, &scale),
              GA_ERR_NO_ERROR);
    EXPECT_EQ(count, 0);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files[0], nullptr);
    VornFree(files);

    // 1e300 fits a double but not a float, whose largest value is about 3.4e38, so it is refused
    // instead of becoming infinity.
    CommandLine huge({"-d", "1", "-g", "1e300"});
    EXPECT_EQ(GAGetArgs(huge.Argc(), huge.Argv.data(), ctrl, &depthFlag, &depth, &filesFlag, &count,
                        &files, &gFlag, &gain, &xFlag, &scale),
              GA_ERR_WRONG_ARG_KIND);
}

TEST(GAGetArgs, MalformedControlStringsAreReported)
{
    const char *cases[] = {
        "p a%-!x",          // unknown conversion
        "p a%-Name",        // a name with no argument
        "p a%- b%- a%-",    // a letter twice
        "p a%-!d%d!s",      // an argument after the optional number
        "p a%-X|Y|Z!d!d",   // more names than arguments
        "p a%-\"open!s",    // unterminated quote
        "p a%-%s",          // the optional value must be a number
        "p -%-",            // '-' cannot be an option letter
    };
    for (const char *ctrl : cases) {
        // A new capture for each string, so the count of 1 below belongs to this string alone.
        CapturedMessages messages;
        CommandLine line({"-a"});
        int flag = 0;
        // One variable can stand in for all the pointers, because these strings are refused before
        // anything is stored. It stays 0 although -a is on the line.
        EXPECT_EQ(GAGetArgs(line.Argc(), line.Argv.data(), ctrl, &flag, &flag, &flag),
                  GA_ERR_BAD_CTRL_STR) << ctrl;
        EXPECT_EQ(messages.Messages.size(), 1u) << ctrl;
        // Only the start is compared, as the rest depends on where the string goes wrong.
        EXPECT_EQ(ErrorText(GA_ERR_BAD_CTRL_STR).rfind("Malformed control string near", 0), 0u);
        EXPECT_EQ(flag, 0);
    }
}

TEST(GAGetArgs, UsageTextNamesEveryOptionAndItsArguments)
{
    char buf[4096];
    std::string usage = GAStringHowTo(kKelmoCtrlStr.c_str(), buf);
    EXPECT_EQ(usage.rfind("Usage: Kelmo [-s] [-n] [-N] [-i] [-I #IsoLines] [-c]", 0), 0u) << usage;
    // Arguments without a name are shown by their kind, such as Real or Int, and an optional
    // argument gets its own inner brackets.
    for (const char *part : {"[-D RunDLLImmediate [Int]]", "[-F PlgnOpti PlgnFineNess]",
                             "[-p Real]", "[-l LineWidth]", "[-b \"R,B,G|(background)\"]",
                             "[-Z ZMin ZMax]", "[-T]", "(as in -s-) is turned off"})
        EXPECT_NE(usage.find(part), std::string::npos) << part << "\n" << usage;
    size_t start = 0;
    // Steps from one line break to the next and allows at most 79 characters between them. Text
    // after the last break is not measured.
    for (size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);

    // The program passes the option list alone: the process's name stands in.
    usage = GAStringHowTo(kKelmoOptions, buf);
    // The expected name is that of the test executable, so renaming it breaks this check.
    EXPECT_EQ(usage.rfind("Usage: vorn_tests [-s]", 0), 0u) << usage;
    // A required option is listed without brackets.
    EXPECT_NE(std::string(GAStringHowTo("t d!-Depth!d", buf)).find("Usage: t -d Depth\n"),
              std::string::npos);
}

TEST(GAGetArgs, TextsNeverOverrunTheCallersBuffer)
{
    // The '#' filling shows how far a text was written: the first byte past the limit must still
    // hold it.
    std::vector<char> buf(5000, '#');
    std::string longWord = "-" + std::string(3000, 'q');
    CommandLine line({longWord});
    int flag = 0;
    ASSERT_EQ(GAGetArgs(line.Argc(), line.Argv.data(), "p a%-", &flag), GA_ERR_UNKNOWN_OPTION);
    GAStringErrMsg(GA_ERR_UNKNOWN_OPTION, buf.data());
    // 999 characters and the closing null fill bytes 0 to 999, so a buffer of 1000 is enough for
    // an error text. The word alone has 3001 characters and must be cut.
    EXPECT_EQ(std::strlen(buf.data()), 999u);
    EXPECT_EQ(buf[1000], '#');

    std::string ctrl = "p";
    // 26 options with names of 200 letters need over 5200 characters, more than the usage text may
    // take.
    for (char letter = 'a'; letter <= 'z'; letter++)
        ctrl += std::string(" ") + letter + "%-" + std::string(200, 'N') + "!s";
    // Filled again so that nothing of the error text is left when the second limit is checked.
    std::fill(buf.begin(), buf.end(), '#');
    GAStringHowTo(ctrl.c_str(), buf.data());
    // With its null the usage text takes 4096 bytes at most, the size of the buffer in the usage
    // test above.
    EXPECT_EQ(std::strlen(buf.data()), 4095u);
    EXPECT_EQ(buf[4096], '#');
}
