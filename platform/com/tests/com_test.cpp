// The COM-style layer: identifiers as registry text, the streams' reads,
// writes and seeks at their ends, interface lookup, and bitmap rows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ComInterfaces.h"
#include "ComStreams.h"

namespace
{

// Makes a single Read call and cuts the text to the count it reports, so a short read shows as a
// shorter string. The code of that call goes to Result for the caller to check.
std::string ReadAll(IStream *Stream, ULONG Bytes, HRESULT &Result)
{
    std::string text(Bytes, '\0');
    ULONG got = 0;
    Result = Stream->Read(text.data(), Bytes, &got);
    text.resize(got);
    return text;
}

TEST(ComIds, AreWrittenAsRegistryText)
{
    // The first two bytes of Data4 form the fourth group (b01f) and the other six the last one.
    EXPECT_EQ(ComGuidToString(IID_IThumbnailProvider), "{e357fccd-a995-4576-b01f-234630154e96}");
    EXPECT_EQ(ComGuidToString(IID_IInitializeWithStream), "{b824b49d-22ac-4161-ac8a-9916e8fa3f7f}");
    EXPECT_EQ(ComGuidToString(IID_IUnknown), "{00000000-0000-0000-c000-000000000046}");
    // These two identifiers differ in Data1 alone, so equality must look beyond the shared tail.
    EXPECT_FALSE(IID_IUnknown == IID_IClassFactory);
    EXPECT_EQ(static_cast<std::uint32_t>(ComResultFromSystemError(2)), 0x80070002u);
    EXPECT_EQ(ComResultFromSystemError(0), S_OK);
}

// The steps share one stream, and each relies on the position and contents left by the one before,
// so their order matters.
TEST(ComMemoryStream, ReadsWritesAndSeeksWithinAndPastItsEnd)
{
    IStream *stream = ComCreateMemoryStream("hello world", 11);
    ASSERT_NE(stream, nullptr);
    HRESULT result = S_OK;
    std::uint64_t position = 0;
    ASSERT_EQ(stream->Seek(6, STREAM_SEEK_SET, &position), S_OK);
    EXPECT_EQ(position, 6u);
    // Fewer bytes than asked: the end came first.
    EXPECT_EQ(ReadAll(stream, 10, result), "world");
    EXPECT_EQ(result, S_FALSE);
    // At the very end a read gives no bytes and S_FALSE, which is still a success code.
    EXPECT_EQ(ReadAll(stream, 4, result), "");
    EXPECT_EQ(result, S_FALSE);
    // Before the start is refused and the position stays.
    EXPECT_EQ(stream->Seek(-100, STREAM_SEEK_CUR, &position), STG_E_INVALIDFUNCTION);
    // Counted back from the end: 11 - 5 = 6.
    ASSERT_EQ(stream->Seek(-5, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position, 6u);
    // Written past the end: the gap reads as zero bytes.
    ASSERT_EQ(stream->Seek(2, STREAM_SEEK_END, nullptr), S_OK);
    ULONG written = 0;
    // The position is 13, two past the 11 bytes, so this one byte makes the stream 14 long.
    ASSERT_EQ(stream->Write("!", 1, &written), S_OK);
    EXPECT_EQ(written, 1u);
    ASSERT_EQ(stream->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
    // The length is given because a string built from the bare literal would stop at the first
    // zero byte. All 14 bytes asked for arrive, hence S_OK.
    EXPECT_EQ(ReadAll(stream, 14, result), std::string("hello world\0\0!", 14));
    EXPECT_EQ(result, S_OK);
    // 7 is none of the three seek origins.
    EXPECT_EQ(stream->Seek(0, 7, nullptr), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->Release(), 0u);
}

TEST(ComFileStream, ReadsTheFileAndRefusesWrites)
{
    // The process number in the name keeps test processes running at the same time off each
    // other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kelmo-com-" + std::to_string(getpid()) + ".txt"))
                                 .string();
    // The temporary ofstream is destroyed at the end of this statement, so the digits are flushed
    // and the file closed before the stream opens it.
    std::ofstream(path) << "0123456789";
    IStream *stream = ComCreateFileStream(path);
    ASSERT_NE(stream, nullptr);
    std::uint64_t size = 0;
    ASSERT_EQ(stream->Seek(0, STREAM_SEEK_END, &size), S_OK);
    EXPECT_EQ(size, 10u);
    // From 10 back to 6: the next read takes "678" and leaves only "9" for the one after.
    ASSERT_EQ(stream->Seek(-4, STREAM_SEEK_CUR, nullptr), S_OK);
    HRESULT result = S_OK;
    EXPECT_EQ(ReadAll(stream, 3, result), "678");
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(ReadAll(stream, 3, result), "9");
    EXPECT_EQ(result, S_FALSE);
    // Starts nonzero so that the check below proves a refused write sets the count to 0.
    ULONG written = 5;
    EXPECT_EQ(stream->Write("x", 1, &written), STG_E_ACCESSDENIED);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(stream->Seek(-1, STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
    stream->Release();
    std::filesystem::remove(path);
    EXPECT_EQ(ComCreateFileStream(path), nullptr);
}

TEST(ComQueryInterface, AnswersTheObjectsInterfacesAndCountsReferences)
{
    IStream *stream = ComCreateMemoryStream();
    ASSERT_NE(stream, nullptr);
    void *asked = nullptr;
    ASSERT_EQ(stream->QueryInterface(IID_IStream, &asked), S_OK);
    EXPECT_EQ(asked, stream);
    ASSERT_EQ(stream->QueryInterface(IID_IUnknown, &asked), S_OK);
    EXPECT_EQ(asked, stream);
    // Preset to a non-null pointer, so the null afterwards shows that a failed lookup clears it.
    asked = stream;
    EXPECT_EQ(stream->QueryInterface(IID_IClassFactory, &asked), E_NOINTERFACE);
    EXPECT_EQ(asked, nullptr);
    // With nowhere to put the answer the call fails and adds no reference, as the counts below
    // confirm.
    EXPECT_EQ(stream->QueryInterface(IID_IStream, nullptr), E_POINTER);
    // Three references now: ours and the two answers.
    EXPECT_EQ(stream->Release(), 2u);
    EXPECT_EQ(stream->AddRef(), 3u);
    EXPECT_EQ(stream->Release(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    // The count reaches 0 only after the creating reference and both lookup answers are given
    // back; the stream must not be used after this.
    EXPECT_EQ(stream->Release(), 0u);
}

TEST(ComBitmapRecord, RowsArePaddedToWordsAndOrderedAsAsked)
{
    struct Case {
        int Width, Bits;
        size_t RowBytes;
    };
    // Rows round up to a multiple of 4 bytes: 13 pixels of 24 bits are 39 bytes, padded to 40,
    // while 4 pixels fill 12 exactly. At 32 bits no padding is needed.
    for (const Case &c : {Case{1, 24, 4}, Case{4, 24, 12}, Case{13, 24, 40}, Case{13, 32, 52}}) {
        EXPECT_EQ(ComBitmapRowBytes(c.Width, c.Bits), c.RowBytes) << c.Width << " x " << c.Bits;
    }
    ComBitmap *bottomUp = ComCreateBitmap(3, 5, 24, false);
    ASSERT_NE(bottomUp, nullptr);
    // In a bottom-up bitmap the top row is stored last, so row 0 of 5 sits four rows into Bits.
    EXPECT_EQ(ComBitmapRowFromTop(*bottomUp, 0), bottomUp->Bits + 4 * bottomUp->RowBytes);
    EXPECT_EQ(ComBitmapRowFromTop(*bottomUp, 4), bottomUp->Bits);
    // A new bitmap is zeroed throughout, padding bytes included.
    for (size_t i = 0; i < 5 * bottomUp->RowBytes; i++)
        ASSERT_EQ(bottomUp->Bits[i], 0) << i;
    ComDeleteBitmap(bottomUp);
    ComBitmap *topDown = ComCreateBitmap(3, 5, 32, true);
    ASSERT_NE(topDown, nullptr);
    EXPECT_EQ(ComBitmapRowFromTop(*topDown, 1), topDown->Bits + topDown->RowBytes);
    ComDeleteBitmap(topDown);
    // Each case breaks one rule: zero width, negative height, a depth of 16 bits, and a width one
    // over the largest edge.
    for (const auto &[w, h, bits] : {std::tuple{0, 5, 24}, std::tuple{5, -1, 24}, std::tuple{5, 5, 16},
                                     std::tuple{kComBitmapMaxEdge + 1, 1, 32}})
        EXPECT_EQ(ComCreateBitmap(w, h, bits, true), nullptr) << w << " " << h << " " << bits;
}

} // namespace
