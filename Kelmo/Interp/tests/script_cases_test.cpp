// Runs every script case under scripts/<group>/: each "<name>.vrn" is
// interpreted from a fresh state and everything the interpreter writes, at
// every output level, together with the kernel's notes of the status bar
// ("Vorn Warning: ..."), must equal "<name>.out" exactly. The list of cases
// is made by CMake from the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "InterpTestFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCasesDir = KELMO_SCRIPT_CASES_DIR;

std::vector<fs::path> FindCases()
{
    static const char *const kCases[] = {
#include "script_cases_list.inc"
        nullptr};
    std::vector<fs::path> cases;
    for (const char *const *c = kCases; *c != nullptr; ++c)
        cases.push_back(kCasesDir / *c);
    return cases;
}

std::string ReadFile(const fs::path &Path, bool &Found)
{
    std::ifstream in(Path, std::ios::binary);
    Found = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "core/001-numbers.vrn" -> "core_001_numbers": a name gtest accepts.
std::string CaseName(const testing::TestParamInfo<fs::path> &Info)
{
    std::string name = fs::relative(Info.param, kCasesDir).replace_extension().string();
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Each case runs in a folder of its own, removed afterwards, so that the
// files a script writes (images, saved objects) land neither in the sources
// nor where another run writes at the same time.
class ScriptCase : public InterpTest, public testing::WithParamInterface<fs::path>
{
  protected:
    void SetUp() override
    {
        InterpTest::SetUp();
        Host.TranscribeKernelNotes = true;
        Previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "kelmo-script-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Scratch = pattern;
        fs::current_path(Scratch);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::current_path(Previous, ignored);
        fs::remove_all(Scratch, ignored);
        InterpTest::TearDown();
    }

  private:
    fs::path Previous, Scratch;
};

TEST_P(ScriptCase, PrintsExactlyTheExpectedOutput)
{
    bool found = false;
    const std::string script = ReadFile(GetParam(), found);
    ASSERT_TRUE(found) << GetParam();
    fs::path expectedPath = GetParam();
    expectedPath.replace_extension(".out");
    const std::string expected = ReadFile(expectedPath, found);

    Run(script);
    const std::string actual = Host.AllText();
    ASSERT_TRUE(found) << expectedPath << " is missing; the script printed:\n" << actual;
    EXPECT_EQ(expected, actual) << "case " << GetParam() << "\n--- expected ---\n"
                                << expected << "--- actual ---\n"
                                << actual;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptCase, testing::ValuesIn(FindCases()), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScriptCase);

} // namespace
