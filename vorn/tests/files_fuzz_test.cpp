// Random mutations of valid text and binary data: the reader never crashes
// (the AddressSanitizer build also catches bad memory use and leaks), a
// failure is one report and a null result, and whatever it accepts writes
// back to a form that rereads to the same thing.
#include <chrono>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "files_samples.h"
#include "vp_test_support.h"

using namespace files_test;

namespace {

constexpr auto kTimePerForm = std::chrono::seconds(5);
constexpr int kMaxIterations = 20000;

// Bytes that matter to the grammar are inserted more often than others.
char RandomByte(std::mt19937 &Rng, bool Binary)
{
    static const char kText[] = "[]\"\\# \n0123456789.-+eE_ainfOBJECT";
    static const char kBinary[] = "[]WSIRH\x00\x01\x7f\xff";
    std::uniform_int_distribution<int> any(0, 255), coin(0, 1);
    if (coin(Rng) != 0)
        return static_cast<char>(any(Rng));
    return Binary ? kBinary[Rng() % (sizeof(kBinary) - 1)] : kText[Rng() % (sizeof(kText) - 1)];
}

// Counts at the edges of what the reader must refuse or accept.
int EdgeInteger(std::mt19937 &Rng)
{
    static const int kValues[] = {0, 1, -1, 2, 3, 64, 65, 65536, 1000000, 2147483647, -2147483647};
    return kValues[Rng() % (sizeof(kValues) / sizeof(kValues[0]))];
}

// Replaces the integer at or after At with an edge value: a text digit run,
// or the payload of a binary integer token.
void ReplaceInteger(std::string &Data, size_t At, std::mt19937 &Rng, bool Binary)
{
    const int value = EdgeInteger(Rng);
    if (Binary) {
        const size_t tag = Data.find('I', At);
        if (tag == std::string::npos || tag + 5 > Data.size())
            return;
        for (int i = 0; i < 4; ++i)
            Data[tag + 1 + i] = static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xff);
        return;
    }
    const size_t start = Data.find_first_of("0123456789", At);
    if (start == std::string::npos)
        return;
    const size_t end = Data.find_first_not_of("0123456789", start);
    Data.replace(start, (end == std::string::npos ? Data.size() : end) - start, std::to_string(value));
}

// One to three flips, insertions, deletions, duplications or integer
// replacements. The binary header is left alone half of the time so that
// mutations reach the tokens.
std::string Mutate(std::string Data, std::mt19937 &Rng, bool Binary)
{
    const size_t keep = Binary && Rng() % 2 == 0 ? 12 : 0;
    const int edits = 1 + static_cast<int>(Rng() % 3);
    for (int e = 0; e < edits && Data.size() > keep; ++e) {
        const size_t at = keep + Rng() % (Data.size() - keep);
        const size_t span = 1 + Rng() % 8;
        switch (Rng() % 5) {
        case 4:
            ReplaceInteger(Data, at, Rng, Binary);
            break;
        case 0:
            Data[at] = RandomByte(Rng, Binary);
            break;
        case 1:
            Data.insert(Data.begin() + static_cast<std::ptrdiff_t>(at), RandomByte(Rng, Binary));
            break;
        case 2:
            Data.erase(at, span);
            break;
        default:
            Data.insert(at, Data.substr(at, span));
            break;
        }
    }
    return Data;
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
        const auto deadline = std::chrono::steady_clock::now() + kTimePerForm;
        int iterations = 0, accepted = 0;
        for (; iterations < kMaxIterations && std::chrono::steady_clock::now() < deadline;
             ++iterations) {
            const std::string input = Mutate(seeds[rng() % seeds.size()], rng, Binary);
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
        // Enough inputs of both outcomes to mean something.
        EXPECT_GT(iterations, 200);
        EXPECT_GT(accepted, 0);
        EXPECT_LT(accepted, iterations);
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
