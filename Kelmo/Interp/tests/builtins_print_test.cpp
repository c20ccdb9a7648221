// The print files of FPRINTFILE and FPRINTF, the vocabulary of IQUERY on the
// standard output, and HELP reading a help file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "InterpTestFixture.h"
#include "VornBuiltinsQuery.h"

namespace {

namespace fs = std::filesystem;

class BuiltinFiles : public InterpTest
{
  protected:
    void SetUp() override
    {
        InterpTest::SetUp();
        Dir = fs::temp_directory_path() / ("vorn_builtin_files_" + std::to_string(::getpid()));
        fs::create_directories(Dir);
    }
    void TearDown() override
    {
        fs::remove_all(Dir);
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
    Run("fprintf(a, \"%d-%s\\\\n\", list(7, \"x\"));");
    Run("fprintf(1, \"second\", nil());");
    Run("c = fprintfile(0);");
    EXPECT_EQ(Number("C"), 0);
    EXPECT_EQ(Contents(Dir / "a.txt"), "7-x\n");

    Host.Clear();
    Run("d = fprintfile(0);");
    EXPECT_EQ(Number("D"), -1);
    EXPECT_NE(Host.AllText().find("PrinFile: Invalid file handle to close."), std::string::npos);
    Run("fprintf(0, \"lost\", nil());");
    EXPECT_NE(Output().find("FPRINTF: Invalid file handle to print to.\n"), std::string::npos);

    Run("e = fprintfile(" + Quoted("e.txt") + ");");
    EXPECT_EQ(Number("E"), 0) << "the freed slot is taken again";
    Run("x = fprintfile(" + Quoted("missing/dir/f.txt") + ");");
    EXPECT_EQ(Number("X"), -1);
    Run("fprintfile(1); fprintfile(0);");
    EXPECT_EQ(Contents(Dir / "b.txt"), "second");
}

TEST_F(BuiltinFiles, QueryListsTheVocabularyOnTheStandardOutput)
{
    testing::internal::CaptureStdout();
    Run("iquery(1);");
    const std::string all = testing::internal::GetCapturedStdout();
    EXPECT_EQ(all.substr(0, all.find('\n')), "<<GUI>> DEFFUNC 00002 ACOS         1 [00002]");
    EXPECT_NE(all.find("<<GUI>> DEFFUNC 00001 BOX          4 [00008 00002 00002 00002]\n"),
              std::string::npos);
    EXPECT_NE(all.find("<<GUI>> DEFFUNC 00000 EXIT         0 []\n"), std::string::npos);
    EXPECT_NE(all.find("<<GUI>> DEFCONST PI         3.141592653589793\n"), std::string::npos);

    Run("f = function(a, b): return = a + b;");
    testing::internal::CaptureStdout();
    Run("iquery(2.4);");
    const std::string names = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 30 + 485 + 41 + 90);
    testing::internal::CaptureStdout();
    Run("iquery(1);");
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "<<GUI>> DEFUFUNC 7ffff F            2 [7ffff 7ffff]\n"),
              std::string::npos);
    testing::internal::CaptureStdout();
    Run("iquery(3);");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(BuiltinFiles, HelpPrintsATopicUpToTheNextDollarLine)
{
    std::ofstream(Dir / "test.hlp") << "Commands\n  All commands.\n More.\n$\n"
                                       "box\n BOX(pt, w, h, d)\r\n$\nlast\n tail line\n";
    VornSetHelpFileName((Dir / "test.hlp").string());
    Run("help(\"\");");
    EXPECT_EQ(Output(), " All commands.\nMore.\n");
    Host.Clear();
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

TEST_F(BuiltinFiles, TheShippedHelpFileHasTheDefaultTopic)
{
    const fs::path shipped =
        fs::path(KELMO_SCRIPT_CASES_DIR) / ".." / ".." / ".." / ".." / "KelmoData" / "vorn.hlp";
    VornSetHelpFileName(shipped.string());
    Run("help(\"\");");
    EXPECT_EQ(Output().substr(0, 62),
              "The script language of Kelmo. HELP(\"topic\") shows a topic; the");
    Host.Clear();
    Run("help(\"booleans\");");
    EXPECT_EQ(Output().substr(0, 19), "On solids: a + b un");
}

} // namespace
