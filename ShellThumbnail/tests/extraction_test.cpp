// Extraction of the stored picture: the scan for the icon attribute across
// blocks, the hexadecimal text, the JPEG decoding compared with libjpeg's
// own output, and the bitmap the provider hands out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "ComStreams.h"
#include "ThumbBmp.h"
#include "ThumbExtract.h"
#include "ThumbJpeg.h"
#include "ThumbTestSupport.h"
#include "VrnDspThumbnail.h"
#include "ZizezoThumbProvider.h"

namespace
{

// The icon text the program stores for a 64 x 64 picture.
std::string StoredIcon(int Edge = 64)
{
    const TestImage picture = TestGradient(Edge, Edge, 3);
    const auto text = VrnDspEncodeThumbnail(picture.Samples.data(), Edge, Edge, Edge, 90);
    return text.value_or("");
}

// The caller owns the bitmap and must delete it; null means the scan found no usable picture. The
// stream is released before the return, so the bitmap's pixels may not depend on it.
ComBitmap *ReadIcon(const std::string &FileText)
{
    IStream *stream = ComCreateMemoryStream(FileText.data(), FileText.size());
    ComBitmap *bitmap = VrnThumbReadIconValue(stream);
    stream->Release();
    return bitmap;
}

// The provider's answer for a file: its result and bitmap.
HRESULT ProviderThumbnail(const std::string &FileText, ComBitmap **Bitmap)
{
    void *object = nullptr;
    // A failed creation answers E_UNEXPECTED, while the tests of unusable files ask for E_FAIL, so
    // a provider that can't be created never passes for one that refused a file.
    if (CZizezoThumbProvider::Create(IID_IInitializeWithStream, &object) != S_OK)
        return E_UNEXPECTED;
    auto *initialize = static_cast<IInitializeWithStream *>(object);
    IStream *stream = ComCreateMemoryStream(FileText.data(), FileText.size());
    HRESULT result = initialize->Initialize(stream, 0);
    // The test's own reference goes before the picture is asked for, so GetThumbnail can read the
    // file only through a reference the provider took in Initialize.
    stream->Release();
    void *provider = nullptr;
    if (result == S_OK)
        result = initialize->QueryInterface(IID_IThumbnailProvider, &provider);
    // Released on success and failure alike. On success the object lives on through the reference
    // that QueryInterface gave to provider.
    initialize->Release();
    if (result != S_OK)
        return result;
    WTS_ALPHATYPE alpha = WTSAT_UNKNOWN;
    result = static_cast<IThumbnailProvider *>(provider)->GetThumbnail(256, Bitmap, &alpha);
    static_cast<IThumbnailProvider *>(provider)->Release();
    // The pointer is read whatever the result was, so GetThumbnail has to write it on failure too;
    // a caller's leftover value would be taken for a bitmap here.
    if (*Bitmap != nullptr) {
        EXPECT_EQ(alpha, WTSAT_ARGB);
    }
    return result;
}

// Compares a 24-bit (blue, green, red) bitmap with libjpeg's RGB or grey
// output, pixel by pixel from the top row; the row padding must stay zero.
void ExpectSamePixels(const ComBitmap &Bitmap, const TestImage &Expected)
{
    ASSERT_EQ(Bitmap.Width, Expected.Width);
    ASSERT_EQ(Bitmap.Height, Expected.Height);
    // 3 bytes a pixel for the decoder's 24-bit bitmaps, 4 for the provider's 32-bit ones; the same
    // comparison serves both.
    const int step = Bitmap.BitsPerPixel / 8;
    for (int y = 0; y < Expected.Height; y++) {
        // Rows are fetched by their place in the picture, not in memory, so bottom-up and top-down
        // bitmaps go through the same loop.
        const unsigned char *row = ComBitmapRowFromTop(Bitmap, y);
        for (int x = 0; x < Expected.Width; x++) {
            const unsigned char *want = Expected.At(x, y);
            // libjpeg gives red, green, blue while the bitmap stores blue first. A grey sample has
            // to appear in all three channels.
            const unsigned char red = want[0];
            const unsigned char green = Expected.Components == 3 ? want[1] : want[0];
            const unsigned char blue = Expected.Components == 3 ? want[2] : want[0];
            const unsigned char *got = row + step * x;
            // The first wrong pixel ends this function only; the calling test goes on and still
            // deletes its bitmap.
            ASSERT_TRUE(got[0] == blue && got[1] == green && got[2] == red)
                << "pixel " << x << ", " << y << ": " << int(got[2]) << " " << int(got[1]) << " "
                << int(got[0]) << " for " << int(red) << " " << int(green) << " " << int(blue);
            if (step == 4) {
                ASSERT_EQ(got[3], 255) << x << ", " << y;
            }
        }
        // Starts at the first byte after the pixels. At width 13 and 24 bits that is byte 39 of a
        // 40-byte row, so one byte is checked; a 32-bit row of 52 bytes has none.
        for (size_t pad = static_cast<size_t>(step) * Expected.Width; pad < Bitmap.RowBytes; pad++)
            ASSERT_EQ(row[pad], 0) << "padding of row " << y;
    }
}

TEST(ThumbnailScan, FindsTheKeywordWhereverItLies)
{
    const std::string icon = StoredIcon();
    ASSERT_FALSE(icon.empty());
    const size_t block = kVrnThumbBlockBytes, keyword = kVrnThumbIconKeyword.size();
    struct Case {
        const char *Where;
        size_t Offset;
    };
    // Each offset is where the keyword starts. At block - keyword its last byte is the last of the
    // first block; at block - 5 five of its bytes lie before the edge and the rest after it, so a
    // search within single blocks would miss it.
    const Case cases[] = {
        {"near the start", 200},
        {"ending at the first block's edge", block - keyword},
        {"split across the first block's edge", block - 5},
        {"starting the second block's own bytes", block},
        {"deep in the second block", block + 150000},
        {"split across the second block's edge", 2 * block - keyword - 4},
        {"in the third block", 2 * block + 1000},
    };
    for (const Case &c : cases) {
        ComBitmap *bitmap = ReadIcon(TestSceneText(icon, c.Offset));
        ASSERT_NE(bitmap, nullptr) << c.Where;
        EXPECT_EQ(bitmap->Width, 64) << c.Where;
        EXPECT_EQ(bitmap->Height, 64) << c.Where;
        // This is the decoder's own layout, 24 bits and bottom-up; the 32-bit top-down form is
        // made later, on the provider's way out.
        EXPECT_EQ(bitmap->BitsPerPixel, 24);
        EXPECT_FALSE(bitmap->TopDown);
        ComDeleteBitmap(bitmap);
    }
}

TEST(ThumbnailScan, GivesNoBitmapAndAFailureForFilesWithoutAUsablePicture)
{
    const std::string icon = StoredIcon();
    std::string lower = icon;
    // Only the letters change, so FFD8 becomes ffd8 and the value stays the same number. The
    // refusal therefore rests on the case of the digits alone. The cast keeps tolower's argument
    // within the range it is defined for.
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string badSecondDigit = icon;
    // Index 7 is the second character of the fourth pair, after 0-1, 2-3 and 4-5. G is the letter
    // right after the last valid digit, F.
    badSecondDigit[7] = 'G';
    struct Case {
        const char *What;
        std::string File;
    };
    // The cases fail at different stages. The cut JPEG keeps 40 digits, an even count making 20
    // bytes, so its text decodes and the refusal has to come from the JPEG step; the same holds
    // for the ten bytes that are no JPEG.
    const Case cases[] = {
        {"lower-case hexadecimal", TestSceneText(lower)},
        {"a digit outside the sixteen as a pair's second character", TestSceneText(badSecondDigit)},
        {"an odd length", TestSceneText(icon + "A")},
        {"an empty value", TestSceneText("")},
        {"no attribute", TestSceneWithoutIcon()},
        {"an empty file", ""},
        {"hexadecimal that is no JPEG", TestSceneText("00112233445566778899")},
        {"a JPEG cut inside its header", TestSceneText(icon.substr(0, 40))},
        {"the keyword at the very end", "[OBJECT X\n    [VORN_IMG_ICON"},
    };
    for (const Case &c : cases) {
        ComBitmap *bitmap = ReadIcon(c.File);
        EXPECT_EQ(bitmap, nullptr) << c.What;
        // In a passing case this is a call with null, which ComDeleteBitmap has to accept.
        ComDeleteBitmap(bitmap);
        // A marker that is not null, so that the check for null below shows the provider cleared
        // the pointer rather than left it alone. It is never dereferenced as long as the provider
        // writes the pointer.
        ComBitmap *handed = reinterpret_cast<ComBitmap *>(1);
        EXPECT_EQ(ProviderThumbnail(c.File, &handed), E_FAIL) << c.What;
        EXPECT_EQ(handed, nullptr) << c.What;
    }
}

TEST(ThumbnailHexText, OddLengthIsReportedWithBothCounts)
{
    // Starting values that differ from the decoded ones, so that an early write into the buffer
    // shows.
    unsigned char bytes[3] = {1, 2, 3};
    testing::internal::CaptureStderr();
    // Three bytes need six digits and seven are given. The message names the length of the text
    // first, then twice the byte count.
    EXPECT_FALSE(VrnThumbHexDecode("Vorn Image Icon", "FFD8FFE", bytes, 3));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Inconsistent decoded configuration data (Vorn Image Icon) ignored. 7 expected, found 6 \n");
    EXPECT_EQ(bytes[0], 1); // nothing decoded
    // One capture spans the next two calls: neither the bad pair nor the good text may print
    // anything, unlike the wrong length above.
    testing::internal::CaptureStderr();
    // A bad pair anywhere leaves every byte as it was.
    EXPECT_FALSE(VrnThumbHexDecode("Vorn Image Icon", "09AFfe", bytes, 3));
    EXPECT_EQ(bytes[0], 1);
    // The same buffer as in the refused calls, now filled pair by pair: 09, AF and 7E become one
    // byte each.
    EXPECT_TRUE(VrnThumbHexDecode("Vorn Image Icon", "09AF7E", bytes, 3));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(bytes[0], 0x09);
    EXPECT_EQ(bytes[1], 0xAF);
    EXPECT_EQ(bytes[2], 0x7E);
}

TEST(ThumbnailJpeg, DecodesLikeLibjpegIntoPaddedBottomUpRows)
{
    // Width 13: 39 bytes of pixels in a 40-byte row; grey in one component.
    for (const auto &[width, components] : {std::pair{13, 3}, std::pair{13, 1}, std::pair{32, 3}}) {
        const std::vector<unsigned char> jpeg = TestEncodeJpeg(TestGradient(width, 7, components));
        // The reference uses the floating-point inverse DCT. The pixels are compared for equality,
        // without a tolerance, so the decoder under test has to agree with it in every rounding.
        const std::optional<TestImage> expected = TestDecodeJpeg(jpeg);
        ASSERT_TRUE(expected);
        ComBitmap *bitmap = VrnThumbDecodeJpeg(jpeg.data(), jpeg.size());
        ASSERT_NE(bitmap, nullptr) << width << " " << components;
        EXPECT_FALSE(bitmap->TopDown);
        // Grey input also gives 24-bit rows. Width 13 takes 39 bytes and is padded to 40; width 32
        // takes 96 and needs no padding.
        EXPECT_EQ(bitmap->RowBytes, ComBitmapRowBytes(width, 24));
        SCOPED_TRACE(testing::Message() << "width " << width << ", components " << components);
        ExpectSamePixels(*bitmap, *expected);
        ComDeleteBitmap(bitmap);
    }
}

TEST(ThumbnailJpeg, RefusesPicturesClaimingMoreThanTheEdgeLimitBeforeDecoding)
{
    // A real 16 x 16 picture. Only the size in its header is changed below, so the coded data
    // stays short of what the larger sizes claim.
    const std::vector<unsigned char> small = TestEncodeJpeg(TestGradient(16, 16, 3));
    struct Case {
        int Width, Height;
        bool Decoded;
    };
    // 4096 is the last edge accepted, and one more is refused on either axis. The accepted case
    // also shows that missing picture data still yields a bitmap. At 24 bits, 60000 x 60000 would
    // take about 10.8 billion bytes, so the refusal has to come before any such buffer is made.
    for (const Case &c : {Case{4096, 16, true}, Case{4097, 16, false}, Case{16, 4097, false},
                          Case{60000, 60000, false}}) {
        const std::vector<unsigned char> claimed = TestJpegClaimingSize(small, c.Width, c.Height);
        // The clock covers the decoding call alone, and its time is judged only for refused
        // pictures.
        const auto start = std::chrono::steady_clock::now();
        ComBitmap *bitmap = VrnThumbDecodeJpeg(claimed.data(), claimed.size());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(bitmap != nullptr, c.Decoded) << c.Width << " x " << c.Height;
        if (bitmap != nullptr) {
            EXPECT_EQ(bitmap->Width, c.Width);
            EXPECT_EQ(bitmap->Height, c.Height);
        } else {
            EXPECT_LT(seconds, 0.5) << c.Width << " x " << c.Height;
        }
        ComDeleteBitmap(bitmap);
    }
    // A start marker followed at once by the end marker: a JPEG stream with no frame in it.
    const std::vector<unsigned char> noImage = {0xFF, 0xD8, 0xFF, 0xD9};
    EXPECT_EQ(VrnThumbDecodeJpeg(noImage.data(), noImage.size()), nullptr);
    // The pointer leads to a good JPEG, so the refusal has to come from the length of zero.
    EXPECT_EQ(VrnThumbDecodeJpeg(small.data(), 0), nullptr);
}

TEST(ThumbnailProvider, HandsOutTheStoredPictureTopDownWithOpaqueAlpha)
{
    for (const auto &[width, components] : {std::pair{13, 3}, std::pair{24, 1}}) {
        const std::vector<unsigned char> jpeg = TestEncodeJpeg(TestGradient(width, 9, components));
        const std::optional<TestImage> expected = TestDecodeJpeg(jpeg);
        ASSERT_TRUE(expected);
        ComBitmap *bitmap = nullptr;
        // The whole path in one call: JPEG bytes to hexadecimal, into a scene text, through the
        // stream to the provider, and back as pixels.
        ASSERT_EQ(ProviderThumbnail(TestSceneText(TestHexUpper(jpeg)), &bitmap), S_OK);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_TRUE(bitmap->TopDown);
        EXPECT_EQ(bitmap->BitsPerPixel, 32);
        // Four bytes a pixel always end on a 4-byte boundary, so width 13 gives 52 bytes without
        // padding.
        EXPECT_EQ(bitmap->RowBytes, 4u * width);
        SCOPED_TRACE(testing::Message() << "width " << width << ", components " << components);
        ExpectSamePixels(*bitmap, *expected);
        // Top down: the first row in memory is the picture's top row.
        EXPECT_EQ(ComBitmapRowFromTop(*bitmap, 0), bitmap->Bits);
        ComDeleteBitmap(bitmap);
    }
}

TEST(ThumbnailBmp, ReaderRefusesImagesThatDoNotRead)
{
    ComBitmap *source = ComCreateBitmap(5, 3, 24, false);
    ASSERT_NE(source, nullptr);
    IStream *good = VrnThumbBitmapToStream(source);
    ASSERT_NE(good, nullptr);
    // A 14-byte file header, a 40-byte info header and three rows. Five pixels of 3 bytes make 15,
    // padded to 16, so the whole is 102 bytes.
    std::string bytes(14 + 40 + 3 * 16, '\0');
    ULONG got = 0;
    // Reading starts from an explicit position, so the test doesn't depend on where the writer
    // left the stream.
    good->Seek(0, STREAM_SEEK_SET, nullptr);
    good->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
    good->Release();
    ASSERT_EQ(got, bytes.size());
    struct Case {
        const char *What;
        size_t At;
        char Byte;
        size_t Length;
    };
    const std::string whole = bytes;
    // The offsets are places in the BMP headers: 1 is the M of the signature, 26 the plane count,
    // 28 the bits per pixel, 30 the compression. The cases about length write the B that is
    // already at 0, so that only the length differs.
    const Case cases[] = {{"as written", 0, 'B', whole.size()},
                          {"not BM", 1, 'X', whole.size()},
                          {"16 bits per pixel", 28, 16, whole.size()},
                          {"compressed", 30, 1, whole.size()},
                          {"no planes", 26, 0, whole.size()},
                          {"rows cut short", 0, 'B', whole.size() - 1},
                          {"headers cut short", 0, 'B', 30}};
    for (const Case &c : cases) {
        // 101 bytes lack the last byte of the last row; 30 bytes end inside the info header. The
        // byte is set after the cut, so At must stay below Length.
        std::string image = whole.substr(0, c.Length);
        image[c.At] = c.Byte;
        IStream *stream = ComCreateMemoryStream(image.data(), image.size());
        ComBitmap *bitmap = nullptr;
        WTS_ALPHATYPE alpha = WTSAT_UNKNOWN;
        const HRESULT result = VrnThumbStreamToBitmap(stream, &bitmap, &alpha);
        stream->Release();
        // The label of the first case decides what is expected, so the text here and in the table
        // have to change together.
        const bool reads = std::strcmp(c.What, "as written") == 0;
        EXPECT_EQ(ComSucceeded(result), reads) << c.What;
        EXPECT_EQ(bitmap != nullptr, reads) << c.What;
        if (bitmap != nullptr) {
            EXPECT_EQ(bitmap->Width, 5);
            EXPECT_EQ(bitmap->Height, 3);
            // The source has 24 bits and no alpha channel, yet the reader reports ARGB.
            EXPECT_EQ(alpha, WTSAT_ARGB);
        }
        ComDeleteBitmap(bitmap);
    }
}

} // namespace
