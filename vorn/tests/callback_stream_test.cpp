// Streams over callbacks: what the writer hands over (blocks of at most
// VP_CALLBACK_BLOCK_SIZE bytes with their NUL) reads back through the reader
// to the same objects; damaged, cut and endless texts from the reader are
// refused with a report, never a crash.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files_samples.h"
#include "mutation_support.h"
#include "vp_callback_io.h"
#include "vp_test_support.h"

using namespace files_test;

namespace {

// The callbacks take no context: the test's source and sink live here.
struct CallbackIO {
    // Read hands this text out one character at a time; a NUL inside it ends the input just as its
    // real end does.
    static std::string Source;
    static size_t At;
    // Counts each entry into Read, whether it gives a character, the end mark or an endless digit.
    static long long Calls;
    static bool Endless;
    // Set once Read has returned 0, so that a further call can be recognised and counted in
    // CallsAfterEnd.
    static bool Ended;
    static int CallsAfterEnd;
    // Copies of the accepted blocks without their NUL, so the size as handed over is size() + 1.
    static std::vector<std::string> Blocks;
    static bool BlockLengthsRight;
    static int FailAfter; // blocks accepted before the writer fails; -1 never

    static int Read()
    {
        ++Calls;
        // Endless mode returns before the end handling, so Source, At and Ended play no part in
        // it.
        if (Endless)
            return '7';
        // Tested before Ended is set below, so the call that first meets the end is not counted,
        // only the second and later ones.
        if (Ended)
            ++CallsAfterEnd;
        // At stays where it is, so repeated calls at the end give 0 again instead of running past
        // Source.
        if (At >= Source.size() || Source[At] == '\0') {
            Ended = true;
            return 0;
        }
        // The cast fixes the sign on every platform: byte 0xE9 comes out as -23 whether plain char
        // is signed or not.
        return static_cast<signed char>(Source[At++]);
    }
    static VornBType Write(int, const char *Block, int Length)
    {
        // The flag is sticky: one wrong block keeps it false until Reset. Length is tested before
        // the cast, and a NUL inside the block would make strlen come out shorter than Length.
        BlockLengthsRight = BlockLengthsRight && Length >= 0 &&
                            std::strlen(Block) == static_cast<size_t>(Length);
        // With FailAfter 0 the first block is refused, with 2 the third. A refused block is not
        // stored, so the count stays put and later blocks are refused too.
        if (FailAfter >= 0 && static_cast<int>(Blocks.size()) >= FailAfter)
            return FALSE;
        Blocks.emplace_back(Block, Length);
        return TRUE;
    }
    // The state is static and outlives a test, so the fixture resets it before each one. This also
    // drops Blocks: take Written() before starting a read.
    static void Reset(const std::string &Text = std::string())
    {
        Source = Text;
        At = 0;
        Calls = 0;
        Endless = false;
        Ended = false;
        CallsAfterEnd = 0;
        Blocks.clear();
        BlockLengthsRight = true;
        FailAfter = -1;
    }
    static std::string Written()
    {
        std::string all;
        for (const std::string &b : Blocks)
            all += b;
        return all;
    }
};
// Static members that are not inline need one definition outside the class; the values match those
// Reset restores.
std::string CallbackIO::Source;
size_t CallbackIO::At = 0;
long long CallbackIO::Calls = 0;
bool CallbackIO::Endless = false;
bool CallbackIO::Ended = false;
int CallbackIO::CallsAfterEnd = 0;
std::vector<std::string> CallbackIO::Blocks;
bool CallbackIO::BlockLengthsRight = true;
int CallbackIO::FailAfter = -1;

// Writes Objects through a callback stream; false when a put failed.
bool WriteThroughCallback(const std::vector<const VPObjectStruct *> &Objects)
{
    const int h = VPOpenStreamFromCallBackIO(nullptr, CallbackIO::Write, 2, TRUE, FALSE);
    if (h < 0)
        return false;
    bool ok = true;
    // The put stands left of &&, so the remaining objects are still written after a failure while
    // ok stays false.
    for (const VPObjectStruct *obj : Objects)
        ok = VPPutObjectToHandler(h, obj) && ok;
    VPCloseStream(h, TRUE);
    return ok;
}

// Every object the reader gives for Text, one VPGetObjects at a time.
std::vector<Obj> ReadThroughCallback(const std::string &Text)
{
    // Must come before the open, so that the reader starts at the first character with its end
    // counters cleared.
    CallbackIO::Reset(Text);
    std::vector<Obj> objects;
    const int h = VPOpenStreamFromCallBackIO(CallbackIO::Read, nullptr, 2, TRUE, FALSE);
    if (h < 0)
        return objects;
    // The bound keeps a reader that never returns null from hanging the test; a text of more than
    // 100 objects would be cut here.
    for (int i = 0; i < 100; ++i) {
        // Null stands for both the end of the text and a refused object; callers tell them apart
        // through the recorded reports.
        Obj obj(VPGetObjects(h));
        if (obj == nullptr)
            break;
        objects.push_back(std::move(obj));
    }
    VPCloseStream(h, TRUE);
    return objects;
}

class CallbackStream : public ::testing::Test {
protected:
    void SetUp() override { CallbackIO::Reset(); }
    ReaderSettings settings{false, false, false, true};
    vp_test::ReportRecorder reports;
};

TEST_F(CallbackStream, EveryKindWritesAndReadsBackThroughTheCallbacks)
{
    const std::vector<Obj> samples = AllKindSamples();
    // Borrowed pointers: samples keeps ownership and has to outlive this vector.
    std::vector<const VPObjectStruct *> all;
    std::string expected;
    for (const Obj &s : samples) {
        all.push_back(s.get());
        expected += ToText(s.get());
    }
    ASSERT_TRUE(WriteThroughCallback(all));
    EXPECT_TRUE(CallbackIO::BlockLengthsRight);
    // Copied out first, because the read below resets the callbacks and empties Blocks.
    const std::string written = CallbackIO::Written();
    EXPECT_EQ(written, expected);

    const std::vector<Obj> back = ReadThroughCallback(written);
    ASSERT_EQ(back.size(), samples.size()) << (reports.Fatals.empty() ? "" : reports.Fatals[0]);
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(ToText(back[i].get()), ToText(samples[i].get())) << "object " << i;
}

TEST_F(CallbackStream, ALargeObjectIsHandedOverInBlocksOfAtMost64KB)
{
    const int length = 20000; // about 1 MB of text
    CagdCrvStruct *crv = BspCrvNew(length, 4, CAGD_PT_E3_TYPE);
    FillPoints(crv->Points, length, CAGD_PT_E3_TYPE, 5);
    FillKnots(crv->KnotVector, length + 4);
    Obj big(VPGenCrvObject("big", crv, nullptr));
    ASSERT_TRUE(WriteThroughCallback({big.get()}));
    // About 1 MB in 64 KB blocks makes some 16 of them, so 10 leaves room for shorter number
    // texts.
    ASSERT_GT(CallbackIO::Blocks.size(), 10u);
    for (const std::string &b : CallbackIO::Blocks)
        EXPECT_LE(b.size() + 1, static_cast<size_t>(VP_CALLBACK_BLOCK_SIZE));
    // The upper bound alone would also accept many tiny blocks; a first block of exactly the full
    // size shows that blocks are filled before they are handed over.
    EXPECT_EQ(CallbackIO::Blocks.front().size() + 1, static_cast<size_t>(VP_CALLBACK_BLOCK_SIZE));
    EXPECT_TRUE(CallbackIO::BlockLengthsRight);
    const std::vector<Obj> back = ReadThroughCallback(CallbackIO::Written());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(ToText(back[0].get()), ToText(big.get()));
}

TEST_F(CallbackStream, AWriterThatFailsFailsThePut)
{
    CallbackIO::FailAfter = 0;
    Obj num(VPGenNumObject("n", nullptr, nullptr));
    // Opening succeeds although the writer will refuse everything; the failure has to surface in
    // the put.
    const int h = VPOpenStreamFromCallBackIO(nullptr, CallbackIO::Write, 2, TRUE, TRUE);
    ASSERT_GE(h, 0);
    EXPECT_FALSE(VPPutObjectToHandler(h, num.get()));
    VPCloseStream(h, TRUE);
    EXPECT_TRUE(CallbackIO::Blocks.empty());
}

TEST_F(CallbackStream, OpeningNeedsOneCallbackAndTheTextFormat)
{
    struct Case {
        VPStreamReadCharFuncType Reader;
        VPStreamWriteBlockFuncType Writer;
        int Format;
    };
    // In turn: no callback, both callbacks, a reader with format 1 and a writer with format 0.
    const Case cases[] = {{nullptr, nullptr, 2},
                          {CallbackIO::Read, CallbackIO::Write, 2},
                          {CallbackIO::Read, nullptr, 1},
                          {nullptr, CallbackIO::Write, 0}};
    for (const Case &c : cases) {
        reports.Clear();
        EXPECT_EQ(VPOpenStreamFromCallBackIO(c.Reader, c.Writer, c.Format, TRUE, FALSE), -1);
        EXPECT_EQ(reports.Fatals.size(), 1u);
    }
}

// A bounded loop from a fixed seed: damaged and cut texts of every kind are
// refused with one report or read as objects; the reader is never called
// past the end it gave.
TEST_F(CallbackStream, DamagedAndCutTextsAreRefusedWithoutACrash)
{
    std::vector<std::string> seeds;
    for (const Obj &s : AllKindSamples())
        seeds.push_back(ToText(s.get()));
    static constexpr char kText[] = "[]\"\\# \n0123456789.-+eE_ainfOBJECT";
    fuzz_test::MutationStyle style;
    // The length leaves out the literal's closing NUL, which Read would take for the end of the
    // text.
    style.Alphabet = std::string_view(kText, sizeof(kText) - 1);
    std::mt19937 rng(2718);
    int refused = 0, read = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string input = fuzz_test::Mutate(seeds[rng() % seeds.size()], rng, style);
        // The new length lies in 0..size, so a text may vanish or stay whole; the + 1 also avoids
        // a modulo by zero when the mutation left nothing.
        if (i % 3 == 0)
            input.resize(rng() % (input.size() + 1)); // the peer vanished mid-object
        reports.Clear();
        const std::vector<Obj> got = ReadThroughCallback(input);
        // Both counters can rise for one input: a good object may be read before a later one is
        // refused.
        if (!reports.Fatals.empty())
            ++refused;
        if (!got.empty())
            ++read;
        ASSERT_EQ(CallbackIO::CallsAfterEnd, 0) << input;
    }
    // Guards the loop itself: mutations that were all refused or all harmless would test only one
    // path.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

TEST_F(CallbackStream, AnObjectThatNeverEndsIsRefusedAtItsCap)
{
    CallbackIO::Reset();
    CallbackIO::Endless = true; // "[OBJECT a [NUMBER 7777777..." for ever
    const std::string head = "[OBJECT a [NUMBER ";
    const int h = VPOpenStreamFromCallBackIO(
        [] {
            // A lambda converts to a plain function pointer only without captures, so its position
            // is static. The head is 18 characters long; after it each call falls through to the
            // endless digits.
            static size_t at = 0;
            if (at < 18)
                return static_cast<int>("[OBJECT a [NUMBER "[at++]);
            return CallbackIO::Read();
        },
        nullptr, 2, TRUE, FALSE);
    ASSERT_GE(h, 0);
    Obj obj(VPGetObjects(h));
    VPCloseStream(h, TRUE);
    EXPECT_EQ(obj, nullptr);
    ASSERT_EQ(reports.Fatals.size(), 1u);
    EXPECT_NE(reports.Fatals[0].find("more than 67108864 bytes"), std::string::npos)
        << reports.Fatals[0];
    // The 18 head characters come from the lambda and are missing from Calls, so they are added
    // here. 64 << 20 is 67108864, the figure in the report.
    EXPECT_LE(CallbackIO::Calls + static_cast<long long>(head.size()), 64LL << 20);
}

} // namespace
