// INCLUDE: the search order of script files, the echo of their lines and the
// nesting limit.
#include <fstream>
#include <filesystem>

#include <stdlib.h>
#include <unistd.h>

#include "BaseTestSupport.h"
#include "InterpTestFixture.h"

namespace
{

namespace fs = std::filesystem;

class IncludeTest : public InterpTest
{
  protected:
    void SetUp() override
    {
        InterpTest::SetUp();
        Root = Folder.Path;
        fs::create_directories(Root / "a");
        fs::create_directories(Root / "b");
        fs::create_directories(Root / "c");
        OldDir = fs::current_path();
    }
    void TearDown() override
    {
        fs::current_path(OldDir);
        unsetenv("VORN_INCLUDE");
        InterpTest::TearDown();
    }
    void Write(const fs::path &Path, const std::string &Text)
    {
        std::ofstream(Path) << Text;
    }

    TempFolder Folder;
    fs::path Root, OldDir;
};

TEST_F(IncludeTest, ChainAcrossTwoFoldersFollowsTheSearchOrder)
{
    // main (folder a) includes sub, found through VORN_INCLUDE in folder b;
    // sub includes leaf, which is in b (the including file's folder) and in
    // a (on VORN_INCLUDE): b's is taken.
    Write(Root / "a" / "main.vrn", "include(\"sub\");\n");
    Write(Root / "b" / "sub.vrn", "\tq = 1;\ninclude(\"leaf\");\n");
    Write(Root / "b" / "leaf.vrn", "w = 2;\n");
    Write(Root / "a" / "leaf.vrn", "w = 3;\n");
    std::string path = (Root / "a").string() + ":" + (Root / "b").string();
    setenv("VORN_INCLUDE", path.c_str(), 1);
    VornStateSetEchoSource(1);
    fs::current_path(Root / "c");
    Run("include(\"" + (Root / "a" / "main").string() + "\");");
    EXPECT_EQ(Number("Q"), 1.0);
    EXPECT_EQ(Number("W"), 2.0);
    // Echoed behind the file's name, the tab expanded to the next 8 columns.
    EXPECT_NE(Output().find("sub >         q = 1;\n"), std::string::npos) << Output();
    EXPECT_NE(Output().find("main > include(\"sub\");\n"), std::string::npos);

    // A file of that name in the current folder comes first.
    Write(Root / "c" / "leaf.vrn", "w = 4;\n");
    Run("include(\"" + (Root / "b" / "sub.VRN").string() + "\");"); // no ".vrn" appended
    EXPECT_EQ(Number("W"), 2.0) << "sub.VRN does not exist; nothing ran";
    Run("include(\"" + (Root / "b" / "sub").string() + "\");");
    EXPECT_EQ(Number("W"), 4.0);
}

TEST_F(IncludeTest, EleventhNestedIncludeIsRefused)
{
    std::string self = (Root / "a" / "rec").string();
    Write(Root / "a" / "rec.vrn", "n = n + 1;\ninclude(\"" + self + "\");\n");
    Run("n = 0;");
    Run("include(\"" + self + "\");");
    EXPECT_NE(Output().find("File nesting too deep - ignored\n"), std::string::npos) << Output();
    EXPECT_EQ(Number("N"), 10.0);
}

TEST_F(IncludeTest, MissingFileIsReported)
{
    Run("include(\"no_such_script\");");
    EXPECT_NE(Output().find("Cannt open file no_such_script - ignored\n"), std::string::npos)
        << Output();
}

} // namespace
