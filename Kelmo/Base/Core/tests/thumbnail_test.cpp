/*
 * Checks the JPEG encoder and the thumbnail code built on it by decoding their results again with
 * libjpeg. Frame paints a red rectangle on a blue background, the code under test encodes it as
 * JPEG bytes or as hex text, and FromHex and DecodeJpeg turn that back into pixels. Colours are
 * then probed at chosen points with a tolerance, because JPEG is lossy.
 */
#include <csetjmp>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "RecordingFrameServices.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspJpeg.h"
#include "VrnDspThumbnail.h"

namespace
{

// Pixels are stored row by row, three bytes each and without padding. At does not check its
// arguments: in an image 300 wide, (20, 100) is byte (100 * 300 + 20) * 3 = 90060.
struct DecodedImage {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgb;
    const unsigned char *At(int X, int Y) const { return &Rgb[(size_t(Y) * Width + X) * 3]; }
};

// Standard has to stay the first member, because FailDecoding turns the pointer to it back into a
// pointer to the whole struct.
struct DecodeErrors {
    jpeg_error_mgr Standard;
    std::jmp_buf ReturnPoint;
};

// Replaces libjpeg's own handler, which would end the test program. The library expects this
// function not to return, hence the jump.
void FailDecoding(j_common_ptr Info)
{
    std::longjmp(reinterpret_cast<DecodeErrors *>(Info->err)->ReturnPoint, 1);
}

// libjpeg's own decoder; false for data that is not a JPEG image.
bool DecodeJpeg(const std::vector<unsigned char> &Jpeg, DecodedImage *Image)
{
    jpeg_decompress_struct info{};
    DecodeErrors errors{};
    info.err = jpeg_std_error(&errors.Standard);
    // Has to follow jpeg_std_error, which fills in all the handlers and would overwrite this one.
    errors.Standard.error_exit = FailDecoding;
    // The return point is set before the first library call that can fail. A jump from any later
    // step lands here and releases the decoder.
    if (setjmp(errors.ReturnPoint) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, Jpeg.data(), Jpeg.size());
    jpeg_read_header(&info, TRUE);
    // Must stand between reading the header, which sets a default, and starting the decoder, which
    // uses the value.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Image->Width = int(info.output_width);
    Image->Height = int(info.output_height);
    // The output size is known only once the decoder has started.
    Image->Rgb.resize(size_t(Image->Width) * Image->Height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &Image->Rgb[size_t(info.output_scanline) * Image->Width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::vector<unsigned char> FromHex(const std::string &Text)
{
    std::vector<unsigned char> bytes;
    // Two digits make one byte, "2B" giving 43, and a single digit left over at the end is
    // dropped.
    for (size_t i = 0; i + 1 < Text.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(Text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A frame buffer of the background colour with a filled rectangle.
std::vector<unsigned char> Frame(int Width, int Height, int Left, int Top, int Right, int Bottom)
{
    std::vector<unsigned char> rgb(size_t(Width) * Height * 3);
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < Width; x++) {
            // Right and Bottom lie just outside the rectangle, so 0 to 150 paints columns 0 to
            // 149.
            const bool inside = x >= Left && x < Right && y >= Top && y < Bottom;
            unsigned char *pixel = &rgb[(size_t(y) * Width + x) * 3];
            pixel[0] = inside ? 220 : 30;
            pixel[1] = inside ? 20 : 50;
            pixel[2] = inside ? 20 : 115;
        }
    return rgb;
}

void ExpectNear(const unsigned char *Pixel, int Red, int Green, int Blue, int Tolerance)
{
    EXPECT_NEAR(Pixel[0], Red, Tolerance);
    EXPECT_NEAR(Pixel[1], Green, Tolerance);
    EXPECT_NEAR(Pixel[2], Blue, Tolerance);
}

} // namespace

TEST(Jpeg, EncodesIntoAGrowingBufferThatDecodesBack)
{
    std::vector<unsigned char> rgb = Frame(300, 200, 0, 0, 150, 200);
    const std::vector<unsigned char> jpeg = VrnDspJpegEncodeRGB(rgb.data(), 300, 200, 90);
    ASSERT_GT(jpeg.size(), 1024u) << "the destination had to grow";
    DecodedImage image;
    ASSERT_TRUE(DecodeJpeg(jpeg, &image));
    EXPECT_EQ(image.Width, 300);
    EXPECT_EQ(image.Height, 200);
    // Both probes keep well away from the colour edge at column 150, where compression blurs the
    // two halves.
    ExpectNear(image.At(20, 100), 220, 20, 20, 6);
    ExpectNear(image.At(280, 100), 30, 50, 115, 6);
}

TEST(Jpeg, RefusesImagesItCannotEncode)
{
    InstalledRecordingFrame log;
    const unsigned char pixel[3] = {1, 2, 3};
    EXPECT_TRUE(VrnDspJpegEncodeRGB(nullptr, 4, 4, 90).empty());
    EXPECT_TRUE(VrnDspJpegEncodeRGB(pixel, 0, 1, 90).empty());
    // A JPEG header stores each side in 16 bits, so 70000 cannot be written. The buffer holds a
    // single pixel, so the refusal has to come before any row is read.
    EXPECT_TRUE(VrnDspJpegEncodeRGB(pixel, 1, 70000, 90).empty());
    // One message for each of the three refusals. The same pixel is then accepted as a 1 x 1
    // image.
    EXPECT_EQ(log.Frame.TextsAt(2).size(), 3u);
    EXPECT_FALSE(VrnDspJpegEncodeRGB(pixel, 1, 1, 90).empty());
}

// The content (a wide red bar) is cropped, squared about its centre with
// background above and below it, and scaled to the edge.
TEST(Thumbnail, FrameBecomesASquareJpegOfTheEdgeInHex)
{
    const int width = 400, height = 300;
    // The bar is 200 x 50, so the square has a side of 200 and the bar becomes 128 * 50 / 200 = 32
    // rows high, about rows 48 to 79. Rows 10 and 117 are therefore background.
    std::vector<unsigned char> rgb = Frame(width, height, 100, 120, 300, 170);
    const std::optional<std::string> text =
        VrnDspEncodeThumbnail(rgb.data(), width, height, 128, 90);
    ASSERT_TRUE(text.has_value());
    EXPECT_LE(text->size(), kVrnDspThumbnailMaxHexDigits);
    EXPECT_EQ(text->find_first_not_of("0123456789ABCDEF"), std::string::npos);

    DecodedImage image;
    ASSERT_TRUE(DecodeJpeg(FromHex(*text), &image));
    EXPECT_EQ(image.Width, 128);
    EXPECT_EQ(image.Height, 128);
    // The bar spans the whole width and a quarter of the height, centred.
    ExpectNear(image.At(2, 64), 220, 20, 20, 12);
    ExpectNear(image.At(125, 64), 220, 20, 20, 12);
    ExpectNear(image.At(64, 10), 30, 50, 115, 12);
    ExpectNear(image.At(64, 117), 30, 50, 115, 12);
}

TEST(Thumbnail, TheBorderFrameDoesNotCountAsContent)
{
    const int width = 200, height = 100;
    // The block is 20 x 20, the same as the edge asked for below, so no scaling mixes in other
    // colours. If the border counted, the content would span all 200 columns and background would
    // appear in the square.
    std::vector<unsigned char> rgb = Frame(width, height, 90, 40, 110, 60);
    // A view border: outside the margins of 10 columns and 4 rows.
    for (int x = 0; x < width; x++)
        for (int y : {0, height - 1})
            rgb[(size_t(y) * width + x) * 3] = 255;
    const std::vector<unsigned char> square = VrnDspThumbnailSquare(rgb.data(), width, height, 20);
    ASSERT_EQ(square.size(), 20u * 20u * 3u);
    // Only the 20 x 20 block remains: every pixel of the square is the bar's.
    for (size_t i = 0; i < square.size(); i += 3)
        ASSERT_EQ(square[i], 220) << "pixel " << i / 3;
}

TEST(Thumbnail, TooLargeATextIsRedoneAtHalfTheEdge)
{
    const int edge = 256;
    std::mt19937 random(7);
    std::vector<unsigned char> noise(size_t(edge) * edge * 3);
    for (unsigned char &byte : noise)
        byte = static_cast<unsigned char>(random());
    // Noise cannot be compressed: at full size it is above the limit.
    const std::vector<unsigned char> full = VrnDspJpegEncodeRGB(noise.data(), edge, edge, 100);
    // The text needs two digits for each byte. This confirms that the full size really is over the
    // limit, without which the test would prove nothing.
    ASSERT_GT(2 * full.size(), kVrnDspThumbnailMaxHexDigits);

    const std::optional<std::string> text =
        VrnDspEncodeThumbnail(noise.data(), edge, edge, edge, 100);
    ASSERT_TRUE(text.has_value());
    EXPECT_LE(text->size(), kVrnDspThumbnailMaxHexDigits);
    DecodedImage image;
    ASSERT_TRUE(DecodeJpeg(FromHex(*text), &image));
    EXPECT_EQ(image.Width, image.Height);
    EXPECT_LT(image.Width, edge);
    EXPECT_EQ(edge % image.Width, 0) << "the edge is only ever halved";
}

TEST(Thumbnail, NoTextWithoutAPictureOrEdge)
{
    InstalledRecordingFrame log;
    std::vector<unsigned char> rgb = Frame(40, 40, 5, 5, 10, 10);
    // Edges 0 and 1 are refused, and 2 is the smallest one accepted here.
    EXPECT_FALSE(VrnDspEncodeThumbnail(rgb.data(), 40, 40, 0, 90).has_value());
    EXPECT_FALSE(VrnDspEncodeThumbnail(rgb.data(), 40, 40, 1, 90).has_value());
    EXPECT_TRUE(VrnDspEncodeThumbnail(rgb.data(), 40, 40, 2, 90).has_value());
    EXPECT_FALSE(VrnDspEncodeThumbnail(nullptr, 40, 40, 64, 90).has_value());
    EXPECT_FALSE(VrnDspEncodeThumbnail(rgb.data(), 0, 40, 64, 90).has_value());
}

TEST(Thumbnail, SceneIconTakesTheConfiguredEdge)
{
    VrnDspConfigResetDefaults();
    // The old text is released first, since the assignment below overwrites the only pointer used
    // to reach it here.
    VornFree(VrnDspConfigMain().ThumbnailProperties);
    VrnDspConfigMain().ThumbnailProperties = VornStrdup("64, 75");
    std::vector<unsigned char> rgb = Frame(120, 90, 30, 30, 90, 60);
    const std::optional<std::string> text = VrnDspEncodeSceneIconFromPixels(rgb.data(), 120, 90);
    // Runs before the assertions, because a failed ASSERT leaves the test at once and the changed
    // setting would stay for later tests.
    VrnDspConfigResetDefaults();
    ASSERT_TRUE(text.has_value());
    DecodedImage image;
    ASSERT_TRUE(DecodeJpeg(FromHex(*text), &image));
    // The edge is the first number of the "64, 75" setting.
    EXPECT_EQ(image.Width, 64);
    EXPECT_EQ(image.Height, 64);
}
