// Script cases damaged at random and run through the interpreter: it never
// crashes or throws (the sanitizer build also catches bad memory use and
// leaks), the damage reaches both a clean run and a reported error, and the
// interpreter still computes correctly afterwards. A fixed number of inputs
// from a fixed seed; tests/fuzz/script_fuzzer runs the same for as long as
// wanted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ScriptFuzzRun.h"
#include "mutation_support.h"

namespace
{

namespace fs = std::filesystem;

// Cases that compute without touching files or the scene, cheap enough to
// run many times.
const char *const kSeedCases[] = {
    "core/001-arithmetic.vrn",     "core/002-errors.vrn",
    "core/003-comments.vrn",       "core/004-statement-ends.vrn",
    "builtins-lists/001-nth.vrn",  "builtins-lists/002-build.vrn",
    "builtins-lists/003-coord.vrn", "builtins-matrices/001-recompose.vrn",
    "builtins-matrices/003-homomat.vrn", "builtins-matrices/005-power.vrn",
};

std::string ReadSeed(const fs::path &Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ScriptFuzz, DamagedScriptsEndCleanOrWithAnErrorAndLeaveTheInterpreterSound)
{
    std::vector<std::string> seeds;
    for (const char *name : kSeedCases) {
        seeds.push_back(ReadSeed(fs::path(KELMO_SCRIPT_CASES_DIR) / name));
        ASSERT_FALSE(seeds.back().empty()) << name;
    }

    static constexpr char kAlphabet[] = "();,=+-*/^[]{}\"#@ \n0123456789.abcdefxyz";
    fuzz_test::MutationStyle style;
    style.Alphabet = std::string_view(kAlphabet, sizeof(kAlphabet) - 1);
    // Counts stay small here: a loop bound of 2^31 is the count ceilings'
    // business, and this loop must end in seconds.
    style.ReplaceInteger = [](std::string &Data, size_t At, int Value) {
        fuzz_test::ReplaceDecimalInteger(Data, At, Value > 65 ? 65 : Value);
    };
    std::mt19937 rng(20261215);
    RecordingInterpHost host;
    constexpr int kInputs = 600;
    int clean = 0;
    for (int run = 0; run < kInputs; ++run) {
        const std::string &seed = seeds[rng() % seeds.size()];
        clean += interp_test::RunFuzzedScript(host, fuzz_test::Mutate(seed, rng, style)) ? 1 : 0;
    }
    EXPECT_GT(clean, 0);
    EXPECT_LT(clean, kInputs);

    // Whatever the damage left behind (open runs, pending errors, state
    // variables), a plain script runs and computes.
    ASSERT_TRUE(interp_test::RunFuzzedScript(host, "a = 2 + 3 * 4;\nb = a / 2;\n"))
        << host.AllText();
    VPObjectStruct *b = VornDBFindObject("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->U.R, 7.0);
}

} // namespace
