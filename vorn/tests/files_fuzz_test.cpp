// Random mutations of valid text and binary data: the reader never crashes
// (the AddressSanitizer build also catches bad memory use and leaks), a
// failure is one report and a null result, and whatever it accepts writes
// back to a form that rereads to the same thing.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "files_samples.h"
#include "mutation_support.h"
#include "vp_test_support.h"

using namespace files_test;

namespace {

// A fixed number of inputs from a fixed seed: every run checks the same
// inputs, however busy the machine.
constexpr int kInputsPerForm = 3000;

// Bytes that matter to the grammar are inserted more often than others; in
// binary data an integer is the payload after an 'I' token, and the header is
// left alone half of the time so that mutations reach the tokens.
fuzz_test::MutationStyle Style(bool Binary)
{
    static constexpr char kText[] = "[]\"\\# \n0123456789.-+eE_ainfOBJECT";
    static constexpr char kBinary[] = "[]WSIRH\x00\x01\x7f\xff";
    fuzz_test::MutationStyle style;
    if (!Binary) {
        style.Alphabet = std::string_view(kText, sizeof(kText) - 1);
        return style;
    }
    style.Alphabet = std::string_view(kBinary, sizeof(kBinary) - 1);
    style.KeepPrefix = 12;
    style.ReplaceInteger = [](std::string &Data, size_t At, int Value) {
        const size_t tag = Data.find('I', At);
        if (tag == std::string::npos || tag + 5 > Data.size())
            return;
        for (int i = 0; i < 4; ++i)
            Data[tag + 1 + i] = static_cast<char>((static_cast<unsigned>(Value) >> (8 * i)) & 0xff);
    };
    return style;
}

class FilesFuzz : public ::testing::Test {
protected:
    std::string LastReport() const { return reports.Fatals.empty() ? "" : reports.Fatals.back(); }
    std::string AllReports() const
    {
        std::string all;
        for (const std::string &report : reports.Fatals)
            all += report;
        return all;
    }

    // Every accepted object must write and reread to the identical form.
    void ExpectStable(const VPObjectStruct *Objects, bool Binary)
    {
        for (const VPObjectStruct *obj = Objects; obj != nullptr; obj = obj->Pnext) {
            if (Binary) {
                const std::string bytes = ToBinary(obj);
                ASSERT_FALSE(bytes.empty()) << LastReport();
                Obj again(VPBinaryToObjects(reinterpret_cast<const unsigned char *>(bytes.data()),
                                            bytes.size(), "again.vbd"));
                ASSERT_NE(again, nullptr);
                ASSERT_EQ(ToBinary(again.get()), bytes);
            } else {
                const std::string text = ToText(obj);
                ASSERT_FALSE(text.empty()) << LastReport();
                Obj again(VPStringToObjects(text.c_str(), "again.vtd"));
                ASSERT_NE(again, nullptr) << text;
                ASSERT_EQ(ToText(again.get()), text);
            }
        }
    }

    void Run(bool Binary)
    {
        std::vector<std::string> seeds;
        for (const Obj &sample : AllKindSamples())
            seeds.push_back(Binary ? ToBinary(sample.get()) : ToText(sample.get()));
        std::mt19937 rng(Binary ? 1234 : 4321);
        int accepted = 0;
        for (int iteration = 0; iteration < kInputsPerForm; ++iteration) {
            const std::string input =
                fuzz_test::Mutate(seeds[rng() % seeds.size()], rng, Style(Binary));
            reports.Clear();
            Obj result(Binary ? VPBinaryToObjects(reinterpret_cast<const unsigned char *>(input.data()),
                                                  input.size(), "fuzz.vbd")
                              : VPStringToObjects(input.c_str(), "fuzz.vtd"));
            if (result == nullptr && VPHasError() == nullptr) {
                ASSERT_TRUE(reports.Fatals.empty()) << AllReports(); // no objects at all
                continue;
            }
            if (result == nullptr) {
                ASSERT_EQ(reports.Fatals.size(), 1u) << AllReports() << "input:\n" << input;
                ASSERT_NE(VPHasError(), nullptr);
                ASSERT_EQ(reports.Fatals[0], VPHasError());
                ASSERT_EQ(reports.Fatals[0].rfind(Binary ? "fuzz.vbd, byte " : "fuzz.vtd, line ", 0), 0u)
                    << reports.Fatals[0];
                continue;
            }
            ++accepted;
            ASSERT_EQ(VPHasError(), nullptr);
            ASSERT_TRUE(reports.Fatals.empty()) << LastReport();
            ExpectStable(result.get(), Binary);
            if (HasFatalFailure())
                return;
        }
        // The inputs reach both outcomes.
        EXPECT_GT(accepted, 0);
        EXPECT_LT(accepted, kInputsPerForm);
    }

    ReaderSettings settings;
    vp_test::ReportRecorder reports;
};

} // namespace

TEST_F(FilesFuzz, MutatedTextFailsCleanlyOrRereadsStably)
{
    Run(false);
}

TEST_F(FilesFuzz, MutatedBinaryFailsCleanlyOrRereadsStably)
{
    Run(true);
}
