// Runs every script case under scripts/<group>/: each "<name>.vrn" is
// interpreted from a fresh state and everything the interpreter writes, at
// every output level, together with the kernel's notes of the status bar
// ("Vorn Warning: ..."), must equal "<name>.out" exactly. The list of cases
// is made by CMake from the folder.
#include <gtest/gtest.h>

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

class ScriptCase : public InterpTest, public testing::WithParamInterface<fs::path>
{
  protected:
    void SetUp() override
    {
        InterpTest::SetUp();
        Host.TranscribeKernelNotes = true;
    }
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
