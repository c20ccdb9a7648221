// The print files of FPRINTFILE and FPRINTF, the vocabulary of IQUERY on the
// standard output, and HELP reading a help file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "InterpTestFixture.h"
#include "VornBuiltinsQuery.h"
#include "VornFuncTables.h"

namespace {

namespace fs = std::filesystem;

class BuiltinFiles : public InterpTest
{
  protected:
    void SetUp() override
    {
        InterpTest::SetUp();
        // The process id in the name keeps test programs running side by side out of each other's
        // folder.
        Dir = fs::temp_directory_path() / ("vorn_builtin_files_" + std::to_string(::getpid()));
        fs::create_directories(Dir);
    }
    void TearDown() override
    {
        fs::remove_all(Dir);
        // The help file name outlives a test, so it is put back to the default for the tests that
        // follow.
        VornSetHelpFileName("vorn.hlp");
        InterpTest::TearDown();
    }

    static std::string Contents(const fs::path &Path)
    {
        std::ifstream in(Path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Quoted(const char *Name) const { return "\"" + (Dir / Name).string() + "\""; }

    fs::path Dir;
};

TEST_F(BuiltinFiles, SlotsAreTakenLowestFirstClosedAndReused)
{
    Run("a = fprintfile(" + Quoted("a.txt") + ");");
    Run("b = fprintfile(" + Quoted("b.txt") + ");");
    EXPECT_EQ(Number("A"), 0);
    EXPECT_EQ(Number("B"), 1);
    // The list supplies the values of the format in order: 7 for %d and x for %s give 7-x.
    Run("fprintf(a, \"%d-%s\\\\n\", list(7, \"x\"));");
    Run("fprintf(1, \"second\", nil());");
    // A bare number closes the slot of that handle. Slot 1 stays open, so b.txt is read only after
    // its own close at the end.
    Run("c = fprintfile(0);");
    EXPECT_EQ(Number("C"), 0);
    EXPECT_EQ(Contents(Dir / "a.txt"), "7-x\n");

    Host.Clear();
    // Slot 0 is already free, so a second close gives -1 and a message, and printing to it is
    // refused as well.
    Run("d = fprintfile(0);");
    EXPECT_EQ(Number("D"), -1);
    EXPECT_NE(Host.AllText().find("PrinFile: Invalid file handle to close."), std::string::npos);
    Run("fprintf(0, \"lost\", nil());");
    EXPECT_NE(Output().find("FPRINTF: Invalid file handle to print to.\n"), std::string::npos);

    Run("e = fprintfile(" + Quoted("e.txt") + ");");
    EXPECT_EQ(Number("E"), 0) << "the freed slot is taken again";
    // A file that cannot be opened gives -1 in place of a handle.
    Run("x = fprintfile(" + Quoted("missing/dir/f.txt") + ");");
    EXPECT_EQ(Number("X"), -1);
    Run("fprintfile(1); fprintfile(0);");
    EXPECT_EQ(Contents(Dir / "b.txt"), "second");
}

TEST_F(BuiltinFiles, APrintFileTakesTheOldOnesPlaceOnlyWhenClosedWhole)
{
    const fs::path kept = Dir / "kept.txt";
    // The unnamed stream is destroyed at the end of the statement, so the old text is on disk
    // before FPRINTFILE runs.
    std::ofstream(kept) << "old text";
    Run("k = fprintfile(" + Quoted("kept.txt") + ");");
    Run("fprintf(k, \"new\", nil());");
    EXPECT_EQ(Contents(kept), "old text") << "the old file stays while the new one is written";
    Run("r = fprintfile(k);");
    EXPECT_EQ(Number("R"), 0);
    EXPECT_EQ(Contents(kept), "new");

    // A disk that takes no more than 16 bytes a file: the text cannot be
    // written whole, so closing fails and keeps the old file.
    std::ofstream(kept, std::ios::trunc) << "old text";
    Run("k = fprintfile(" + Quoted("kept.txt") + ");");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard one stays as it was, so the process may raise the
    // soft limit again afterwards without special rights.
    rlimit small = saved;
    small.rlim_cur = 16;
    // Going over the limit raises SIGXFSZ, whose default action ends the process. With the signal
    // ignored the write fails with an error instead, the File too large that is looked for below.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Host.Clear();
    // The text is 31 bytes against a limit of 16. The failure is looked for at the close, whose
    // result is R.
    Run("fprintf(k, \"more than sixteen bytes of text\", nil());");
    Run("r = fprintfile(k);");
    // The limit covers any file this process writes, so it is lifted before the checks, whose own
    // output may go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Number("R"), -1) << "a failed save is not reported as a closed file";
    EXPECT_EQ(Contents(kept), "old text");
    EXPECT_NE(Host.AllText().find("PrinFile: Failed to save given file; the old file is kept."),
              std::string::npos);
    EXPECT_NE(Host.AllText().find("PrinFile: File too large"), std::string::npos) << Host.AllText();
    // One entry, kept.txt itself, may remain; a leftover partial file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1)
        << "nothing is left beside the file";
}

TEST_F(BuiltinFiles, QueryListsTheVocabularyOnTheStandardOutput)
{
    // IQUERY writes to the standard output of the process and not to the host, so the text has to
    // be captured there. A capture must be read back before the next one starts.
    testing::internal::CaptureStdout();
    Run("iquery(1);");
    const std::string all = testing::internal::GetCapturedStdout();
    // The hexadecimal numbers are type masks, the returned kind first and the arguments in
    // brackets. Bit 1 is a number, so ACOS takes and returns 00002; BOX below returns a poly,
    // 00001, and takes a vector, 00008, and three numbers.
    EXPECT_EQ(all.substr(0, all.find('\n')), "<<GUI>> DEFFUNC 00002 ACOS         1 [00002]");
    EXPECT_NE(all.find("<<GUI>> DEFFUNC 00001 BOX          4 [00008 00002 00002 00002]\n"),
              std::string::npos);
    EXPECT_NE(all.find("<<GUI>> DEFFUNC 00000 EXIT         0 []\n"), std::string::npos);
    EXPECT_NE(all.find("<<GUI>> DEFCONST PI         3.141592653589793\n"), std::string::npos);

    Run("f = function(a, b): return = a + b;");
    testing::internal::CaptureStdout();
    Run("iquery(2.4);");
    const std::string names = testing::internal::GetCapturedStdout();
    // One line a name, 646 in all; a name added to or dropped from the vocabulary changes this
    // sum.
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 30 + 485 + 41 + 90);
    testing::internal::CaptureStdout();
    Run("iquery(1);");
    // The parameters of a script's own function carry no type, so its masks have all 19 bits set,
    // 7ffff.
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "<<GUI>> DEFUFUNC 7ffff F            2 [7ffff 7ffff]\n"),
              std::string::npos);
    testing::internal::CaptureStdout();
    Run("iquery(3);");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(BuiltinFiles, HelpPrintsATopicUpToTheNextDollarLine)
{
    // The sample holds the edge cases of the format: one leading blank is dropped from a text line
    // and further ones are kept, a carriage return before the newline is dropped, and the last
    // topic ends with the file, without a dollar line.
    std::ofstream(Dir / "test.hlp") << "Commands\n  All commands.\n More.\n$\n"
                                       "box\n BOX(pt, w, h, d)\r\n$\nlast\n tail line\n";
    VornSetHelpFileName((Dir / "test.hlp").string());
    Run("help(\"\");");
    EXPECT_EQ(Output(), " All commands.\nMore.\n");
    Host.Clear();
    // The heading in the file is in lower case, so this finds it only if case is ignored.
    Run("help(\"BOX\");");
    EXPECT_EQ(Output(), "BOX(pt, w, h, d)\n");
    Host.Clear();
    Run("help(\"last\");");
    EXPECT_EQ(Output(), "tail line\n");
    Host.Clear();
    Run("help(\"sphere\");");
    EXPECT_EQ(Output(), "No help on sphere\n");

    VornSetHelpFileName((Dir / "none.hlp").string());
    Host.Clear();
    Run("help(\"box\");");
    EXPECT_EQ(Output(), "Cannot open help file \"" + (Dir / "none.hlp").string() + "\".\n");
}

fs::path ShippedHelpFile()
{
    return fs::path(KELMO_SCRIPT_CASES_DIR) / ".." / ".." / ".." / ".." / "KelmoData" / "vorn.hlp";
}

TEST_F(BuiltinFiles, TheShippedHelpFileHasTheDefaultTopic)
{
    VornSetHelpFileName(ShippedHelpFile().string());
    Run("help(\"\");");
    // The length given to substr is that of the expected text, 62 here and 19 below; change the
    // two together.
    EXPECT_EQ(Output().substr(0, 62),
              "The script language of Kelmo. HELP(\"topic\") shows a topic; the");
    Host.Clear();
    Run("help(\"booleans\");");
    EXPECT_EQ(Output().substr(0, 19), "On solids: a + b un");
}

// The kinds a call form names for a type mask, in bit order; the Commands
// topic lists the same words.
std::string KindsOf(VornParamTypeMask Mask)
{
    // Both shorthand words need an exact match of the mask; a mask with one bit more or less is
    // spelled out kind by kind.
    if (Mask == TYPE_MASK_ANY)
        return "any";
    constexpr VornParamTypeMask kGeometry = 0x3fecd; // all but number, plane, matrix, string
    if (Mask == kGeometry)
        return "geometry";
    // The index of a word is its bit, so the order must follow the type masks. Mask 0xa has bits 1
    // and 3 set and gives number/vector; mask 0 gives an empty text, which the caller takes as no
    // returned kind.
    static const char *const kWords[] = {
        "poly",   "number",  "point",   "vector",   "plane",  "matrix",  "curve",
        "surface", "string", "list",    "ctlpt",    "trimsrf", "trivar", "instance",
        "trisrf", "model",   "multivar", "vmodel",  "voxels"};
    std::string kinds;
    for (int bit = 0; bit < 19; bit++)
        if ((Mask & (1u << bit)) != 0)
            kinds += (kinds.empty() ? "" : "/") + std::string(kWords[bit]);
    return kinds;
}

std::vector<std::string> Lines(const std::string &Text)
{
    std::vector<std::string> lines;
    std::istringstream in(Text);
    // A newline at the very end adds no empty line, while blank lines in between are kept and
    // counted.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// HELP on every built-in's own name finds its topic: the call form names each
// argument with the kinds its row accepts, then the kind it returns, and a
// text follows that says whether the built-in can be used yet.
TEST_F(BuiltinFiles, EveryBuiltInHasATopicWithItsCallForm)
{
    VornSetHelpFileName(ShippedHelpFile().string());
    // Returns is the kind shared by a whole table; a null pointer means that each row's own
    // ReturnType decides.
    const struct {
        const VornInptPrsrFuncTableStruct *Rows;
        int Size;
        const char *Returns;
    } tables[] = {{NumFuncTable, VORN_NUM_FUNC_TABLE_SIZE, "number"},
                  {ObjFuncTable, VORN_OBJ_FUNC_TABLE_SIZE, nullptr},
                  {GenFuncTable, VORN_GEN_FUNC_TABLE_SIZE, ""}};
    for (const auto &table : tables)
        for (int i = 0; i < table.Size; i++) {
            const VornInptPrsrFuncTableStruct &row = table.Rows[i];
            SCOPED_TRACE(row.Name);
            Host.Clear();
            Run(std::string("help(\"") + row.Name + "\");");
            const std::vector<std::string> lines = Lines(Output());
            ASSERT_GE(lines.size(), 2u) << Output();
            const std::string &call = lines[0];
            const std::string open = std::string(row.Name) + "(";
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            ASSERT_EQ(call.rfind(open, 0), 0u) << call;
            const size_t close = call.rfind(')');
            ASSERT_NE(close, std::string::npos) << call;

            // A mask of any kind reads object as a result but any as an argument, so it is handled
            // before KindsOf.
            std::string returns = table.Returns != nullptr ? table.Returns
                                  : row.ReturnType == TYPE_MASK_ANY ? "object"
                                                                    : KindsOf(row.ReturnType);
            EXPECT_EQ(call.substr(close + 1), returns.empty() ? "" : " -> " + returns);
            // Rows with a variable number of arguments have no fixed list of kinds to compare
            // with.
            if (row.NumParams != VORN_VAR_FUNC_PARAMS) {
                std::vector<std::string> args;
                std::istringstream list(call.substr(open.size(), close - open.size()));
                // The arguments are split at commas, so neither a kind nor a name may hold one.
                // Empty brackets yield no argument at all, which matches a row of 0 parameters.
                for (std::string arg; std::getline(list, arg, ',');)
                    args.push_back(arg[0] == ' ' ? arg.substr(1) : arg);
                // This has to stop the test on a mismatch, since the loop below indexes args by
                // the row's own count.
                ASSERT_EQ(static_cast<int>(args.size()), row.NumParams) << call;
                for (int a = 0; a < row.NumParams; a++) {
                    // The blank at the end makes the whole kind match: for a mask of list alone,
                    // list Pts passes and list/poly Pts does not.
                    const std::string kinds = KindsOf(row.ParamTypes[a]) + " ";
                    EXPECT_EQ(args[a].rfind(kinds, 0), 0u) << "argument " << a << ": " << call;
                    EXPECT_GT(args[a].size(), kinds.size()) << "argument " << a << " has no name";
                }
            }
            // Lines are joined with a blank so that the phrase is found even where the help text
            // wraps in the middle of it.
            std::string text;
            for (size_t l = 1; l < lines.size(); l++)
                text += lines[l] + " ";
            // The check works both ways: a built-in that is not available must say so, and an
            // available one must not.
            EXPECT_EQ(text.find("Not available yet") != std::string::npos,
                      !VornFuncRowIsAvailable(&row))
                << "the help file is made by tools/make-script-help from the tables: " << text;
        }
}

TEST_F(BuiltinFiles, HelpOnANameOrASubjectPrintsItsOwnTopic)
{
    VornSetHelpFileName(ShippedHelpFile().string());
    Run("help(\"cos\");");
    EXPECT_EQ(Output(), "COS(number Angle) -> number\nThe cosine of Angle, given in radians.\n");
    // A subject whose name begins with a built-in's is still its own topic,
    // and the other way round.
    const struct {
        const char *Topic, *Starts;
    } cases[] = {{"lists", "LIST(a, b, ...) holds"},
                 {"list", "LIST(Obj1, Obj2, ...) -> list"},
                 {"environment", "SYSTEM(\"command\") runs"},
                 {"system", "SYSTEM(string Command)"},
                 {"cbsp_fit", "CBSP_FIT(list Pts"},
                 {"cbspline", "CBSPLINE(number Order, list Pts, list Knots) -> curve"}};
    for (const auto &c : cases) {
        Host.Clear();
        Run(std::string("help(\"") + c.Topic + "\");");
        EXPECT_EQ(Output().rfind(c.Starts, 0), 0u) << c.Topic << ": " << Output();
    }
}

} // namespace
