// Raster images and texture images: files written here with libpng,
// libjpeg, giflib and by hand, read back through the kernel.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "img.h"
#include "img_rgb.h"
#include "misc_test_support.h"
#include "vg.h"
#include "vp.h"

namespace
{

using vorn_test::CapturedMessages;
using vorn_test::ScratchDir;

// A 3 x 2 image, top row red, green, blue; bottom row white, black, grey.
const unsigned char kRgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};

// Goes through libpng's simplified API. Pixels are packed bytes with the top row first, four a
// pixel with Alpha and three without; false means libpng could not write the file.
bool WritePng(const std::string &Path, const unsigned char *Pixels, int Width, int Height, bool Alpha)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    // libpng refuses the structure unless the version is set, and needs its opaque pointer to be
    // null, hence the memset before this.
    image.version = PNG_IMAGE_VERSION;
    image.width = Width;
    image.height = Height;
    image.format = Alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that rows follow each other without padding.
    return png_image_write_to_file(&image, Path.c_str(), 0, Pixels, 0, nullptr) != 0;
}

// Writes one colour over the whole picture, so lossy compression has no edges to smear and a
// reader can compare any pixel with Colour within a small tolerance.
void WriteJpeg(const std::string &Path, int Width, int Height, const unsigned char Colour[3])
{
    std::FILE *file = std::fopen(Path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager has to be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = Width;
    info.image_height = Height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes afterwards
    // because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(Width * 3);
    for (int x = 0; x < Width; x++)
        std::memcpy(&row[x * 3], Colour, 3);
    // jpeg_write_scanlines advances next_scanline, which ends the loop after Height rows. All of
    // them come from the same buffer.
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// The pixel (X, Y) of a kernel image, Y counted from the top.
std::vector<int> PixelAt(const unsigned char *Pixels, int Width, int Height, int Channels,
                         int Align, int X, int Y)
{
    // Rounds the row length up to a multiple of Align: 3 RGB pixels take 9 bytes, which stay 9
    // with Align 1 and become (9 + 3) / 4 * 4 = 12 with Align 4.
    const size_t row = (static_cast<size_t>(Width) * Channels + Align - 1) / Align * Align;
    // The kernel stores the bottom row first, so Y is flipped: in an image 2 high, Y = 0 lies one
    // full row into the buffer and Y = 1 at its start.
    const unsigned char *p = Pixels + row * (Height - 1 - Y) + static_cast<size_t>(X) * Channels;
    return std::vector<int>(p, p + Channels);
}

class ImageTest : public ::testing::Test
{
  protected:
    // The alignment is a setting that outlives the call that made it. Without this reset, a test
    // that sets 4 would change the row length that later tests in this process expect.
    void TearDown() override { VrnImgReadImageXAlign(1); }
    ScratchDir Dir;
};

// Stores the same picture in four encodings and expects identical results from each, then checks a
// JPEG separately because its colours are only approximate.
TEST_F(ImageTest, FormatsReadBackBottomUpWithTheirSizes)
{
    ASSERT_TRUE(WritePng(Dir.Path("rgb.png"), kRgb, 3, 2, false));
    std::string ppm6 = "P6\n# a comment\n3 2\n255\n";
    // The length is passed explicitly because the pixels contain zero bytes, which would end a C
    // string early.
    ppm6.append(reinterpret_cast<const char *>(kRgb), sizeof(kRgb));
    Dir.Write("rgb.ppm", ppm6);
    Dir.Write("rgb.txt", "P3 3 2 255\n255 0 0 0 255 0 0 0 255\n255 255 255 0 0 0 128 128 128\n");
    // A 16-bit sample run, to be scaled to bytes.
    std::string wide = "P6 3 2 65535\n";
    // Writing a byte twice gives the 16-bit sample c * 257, which scales back to exactly c: 128
    // becomes 32896, and 32896 * 255 / 65535 = 128. Equal halves also make the byte order
    // irrelevant.
    for (unsigned char c : kRgb)
        wide += static_cast<char>(c), wide += static_cast<char>(c);
    Dir.Write("wide.ppm", wide);

    for (const char *name : {"rgb.png", "rgb.ppm", "rgb.txt", "wide.ppm"}) {
        // Starting at -1 makes an output that the reader leaves unwritten fail the checks below.
        int maxX = -1, maxY = -1, alpha = -1;
        unsigned char *pixels = VrnImgReadImage(Dir.Path(name).c_str(), &maxX, &maxY, &alpha);
        ASSERT_NE(pixels, nullptr) << name;
        // The reader returns the largest index, not the size: a width of 3 gives 2, a height of 2
        // gives 1.
        EXPECT_EQ(maxX, 2) << name;
        EXPECT_EQ(maxY, 1) << name;
        EXPECT_EQ(alpha, 0) << name;
        EXPECT_EQ(PixelAt(pixels, 3, 2, 3, 1, 0, 0), (std::vector<int>{255, 0, 0})) << name;
        EXPECT_EQ(PixelAt(pixels, 3, 2, 3, 1, 2, 1), (std::vector<int>{128, 128, 128})) << name;
        // The first bytes are the image's bottom row.
        EXPECT_EQ(pixels[0], 255) << name;
        EXPECT_EQ(pixels[3], 0) << name;
        // The caller owns the returned buffer and releases it with VornFree.
        VornFree(pixels);
    }

    const unsigned char colour[3] = {40, 160, 220};
    WriteJpeg(Dir.Path("flat.jpg"), 16, 8, colour);
    int maxX, maxY, alpha;
    unsigned char *pixels = VrnImgReadImage(Dir.Path("flat.jpg").c_str(), &maxX, &maxY, &alpha);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(maxX, 15);
    EXPECT_EQ(maxY, 7);
    // Looks at pixel 5 of the first stored row. The tolerance of 3 covers the rounding of JPEG's
    // colour conversion and quantisation.
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(pixels[5 * 3 + c], colour[c], 3) << "channel " << c;
    VornFree(pixels);
}

TEST_F(ImageTest, AlphaChannelAndRowAlignment)
{
    const unsigned char rgba[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 0};
    ASSERT_TRUE(WritePng(Dir.Path("rgba.png"), rgba, 3, 1, true));
    int maxX, maxY, alpha;
    unsigned char *pixels = VrnImgReadImage(Dir.Path("rgba.png").c_str(), &maxX, &maxY, &alpha);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(alpha, 1);
    // The last pixel has alpha 0 yet must keep its colour, so the reader may neither multiply by
    // alpha nor blank transparent pixels.
    EXPECT_EQ(PixelAt(pixels, 3, 1, 4, 1, 2, 0), (std::vector<int>{90, 100, 110, 0}));
    VornFree(pixels);

    // Rows of 3 RGB pixels (9 bytes) padded to 12 with zeros.
    ASSERT_TRUE(WritePng(Dir.Path("rgb.png"), kRgb, 3, 2, false));
    // The setter returns the value in force before the call: 1 here, and 4 at the refused call
    // further down.
    EXPECT_EQ(VrnImgReadImageXAlign(4), 1);
    pixels = VrnImgReadImage(Dir.Path("rgb.png").c_str(), &maxX, &maxY, &alpha);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(PixelAt(pixels, 3, 2, 3, 4, 0, 0), (std::vector<int>{255, 0, 0}));
    // Byte 9 is the first padding byte after the 9 bytes of pixels.
    EXPECT_EQ(pixels[9], 0);
    EXPECT_EQ(pixels[12], 255) << "the second row starts at byte 12";
    VornFree(pixels);
    // Capturing starts only here, so the single message counted below belongs to the refused
    // alignment.
    CapturedMessages messages;
    EXPECT_EQ(VrnImgReadImageXAlign(3), 4) << "an odd alignment is refused";
    EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST_F(ImageTest, ImagesOfOneSizeAreReadAsPackedRgbWhateverTheyHold)
{
    // The same 3 x 2 picture with an alpha channel (three bytes a pixel
    // only when the fourth is dropped) and without, and a smaller one.
    std::vector<unsigned char> rgba;
    // The alpha values 0, 3, 6 up to 15 differ from pixel to pixel, so a fourth byte left in the
    // output would shift the colours and break the comparison.
    for (size_t i = 0; i < sizeof(kRgb); i += 3)
        rgba.insert(rgba.end(), {kRgb[i], kRgb[i + 1], kRgb[i + 2], static_cast<unsigned char>(i)});
    ASSERT_TRUE(WritePng(Dir.Path("rgba.png"), rgba.data(), 3, 2, true));
    ASSERT_TRUE(WritePng(Dir.Path("rgb.png"), kRgb, 3, 2, false));
    ASSERT_TRUE(WritePng(Dir.Path("small.png"), kRgb, 3, 1, false));
    // These strings must outlive the calls below, because the arrays hold only their c_str()
    // pointers.
    const std::string rgbaName = Dir.Path("rgba.png"), rgbName = Dir.Path("rgb.png"),
                      smallName = Dir.Path("small.png"), missing = Dir.Path("missing.png");

    const char *both[2] = {rgbaName.c_str(), rgbName.c_str()};
    unsigned char *pixels[3] = {nullptr, nullptr, nullptr};
    // The odd start value of bad proves that success writes -1 to it.
    int maxX = -1, maxY = -1, bad = 7;
    ASSERT_EQ(VrnImgReadImagesOfOneSize(both, 2, pixels, &maxX, &maxY, &bad), VRN_IMG_SET_OK);
    EXPECT_EQ(maxX, 2);
    EXPECT_EQ(maxY, 1);
    EXPECT_EQ(bad, -1);
    for (int img = 0; img < 2; img++) {
        EXPECT_EQ(PixelAt(pixels[img], 3, 2, 3, 1, 0, 0), (std::vector<int>{255, 0, 0})) << img;
        EXPECT_EQ(PixelAt(pixels[img], 3, 2, 3, 1, 2, 1), (std::vector<int>{128, 128, 128})) << img;
    }
    // 18 bytes are the whole packed picture, 3 * 2 pixels of 3 bytes, so the file with alpha and
    // the one without must agree everywhere.
    EXPECT_EQ(std::memcmp(pixels[0], pixels[1], 18), 0);
    VornFree(pixels[0]);
    VornFree(pixels[1]);

    // Bad is the index of the file at fault, or -1 when no single file is to blame. The last case
    // expects that for a set of four, although rgb.png can be read by itself.
    struct Case {
        std::vector<const char *> Names;
        int Result, Bad;
    } cases[] = {
        {{rgbName.c_str(), smallName.c_str()}, VRN_IMG_SET_SIZES, 1},
        {{rgbName.c_str(), rgbName.c_str(), missing.c_str()}, VRN_IMG_SET_UNREADABLE, 2},
        {{missing.c_str(), rgbName.c_str()}, VRN_IMG_SET_UNREADABLE, 0},
        {{rgbName.c_str(), rgbName.c_str(), rgbName.c_str(), rgbName.c_str()}, VRN_IMG_SET_UNREADABLE, -1},
    };
    for (const Case &c : cases) {
        CapturedMessages messages;
        // Four slots match the longest list in the cases. In the second case two images precede
        // the missing one, and their slots must be null as well.
        unsigned char *out[4] = {nullptr, nullptr, nullptr, nullptr};
        EXPECT_EQ(VrnImgReadImagesOfOneSize(c.Names.data(), static_cast<int>(c.Names.size()), out, nullptr,
                                            nullptr, &bad),
                  c.Result)
            << c.Bad;
        EXPECT_EQ(bad, c.Bad);
        for (unsigned char *p : out)
            EXPECT_EQ(p, nullptr) << "nothing kept after a failure";
    }
}

// Each bad file must give a null result, exactly one message naming the reader, and an untouched
// output argument.
TEST_F(ImageTest, DamagedFilesGiveAMessageAndNull)
{
    ASSERT_TRUE(WritePng(Dir.Path("good.png"), kRgb, 3, 2, false));
    std::vector<unsigned char> png;
    {
        std::FILE *f = std::fopen(Dir.Path("good.png").c_str(), "rb");
        int c;
        while ((c = std::fgetc(f)) != EOF)
            png.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
    }
    Dir.Write("cut.png", std::string(png.begin(), png.begin() + png.size() / 2));
    const unsigned char colour[3] = {1, 2, 3};
    WriteJpeg(Dir.Path("good.jpg"), 16, 16, colour);
    std::string jpeg;
    {
        std::FILE *f = std::fopen(Dir.Path("good.jpg").c_str(), "rb");
        // An int keeps EOF apart from the byte 0xFF, with which every JPEG marker starts.
        int c;
        while ((c = std::fgetc(f)) != EOF)
            jpeg += static_cast<char>(c);
        std::fclose(f);
    }
    // Forty bytes end within the JPEG headers, before any picture data.
    Dir.Write("cut.jpg", jpeg.substr(0, 40));
    // The header promises 4 * 4 * 3 = 48 bytes, but only 3 follow.
    Dir.Write("cut.ppm", "P6 4 4 255\nabc");
    // These sizes ask for 2,700,000,000 bytes, more than a signed 32-bit int holds, and no pixel
    // data follows.
    Dir.Write("huge.ppm", "P6 30000 30000 255\n");
    Dir.Write("junk.png", "this is no image at all");
    for (const char *name : {"cut.png", "cut.jpg", "cut.ppm", "huge.ppm", "junk.png", "missing.png"}) {
        CapturedMessages messages;
        int maxX = -7;
        EXPECT_EQ(VrnImgReadImage(Dir.Path(name).c_str(), &maxX, nullptr, nullptr), nullptr) << name;
        EXPECT_EQ(maxX, -7) << name;
        // Asserted rather than expected, since the next line indexes the first message.
        ASSERT_EQ(messages.Messages.size(), 1u) << name;
        EXPECT_NE(messages.Messages[0].find("VrnImgReadImage"), std::string::npos) << name;
    }
}

// A texture object: a surface-less polygon object carrying the attributes.
VPObjectStruct *TextureCarrier()
{
    return VPGenPolyObject("Carrier", nullptr, nullptr);
}

TEST_F(ImageTest, TexturesAreReadOnceAndKeptOnTheObject)
{
    ASSERT_TRUE(WritePng(Dir.Path("tex.png"), kRgb, 3, 2, false));
    VPObjectStruct *object = TextureCarrier();
    EXPECT_FALSE(VGInitSrfTexture(object)) << "no texture attribute";
    // The attribute holds the file name and, after a comma, further options; the name has to be
    // split off before the file is opened.
    AttrIDSetObjectStrAttrib(object, 521, (Dir.Path("tex.png") + ", S 2.0 1.0").c_str());
    ASSERT_TRUE(VGInitSrfTexture(object));
    // The object stores the sizes as counts, 3 and 2, whereas VrnImgReadImage returns the largest
    // indices.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(object, 53), 3);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(object, 46), 2);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(object, 45), 0);
    // These pixels belong to the object, so the test does not free them.
    const auto *pixels = static_cast<const unsigned char *>(AttrIDGetObjectPtrAttrib(object, 51));
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(PixelAt(pixels, 3, 2, 3, 1, 1, 0), (std::vector<int>{0, 255, 0}));
    EXPECT_TRUE(VGInitSrfTexture(object)) << "kept: not read again";
    // The same address as before shows that the second call reused the stored image.
    EXPECT_EQ(AttrIDGetObjectPtrAttrib(object, 51), pixels);

    // An image from memory, rows padded to 4: stored packed.
    const unsigned char padded[] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    // A value set beforehand must be gone once an image from memory replaces the file's.
    AttrIDSetObjectIntAttrib(object, 49, 77);
    ASSERT_TRUE(VGInitSrfTextureFromImage(object, 0, padded, 2, 2, 4));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(object, 49), VORN_ATTR_MISSING_INT);
    // The pointer is fetched again because the earlier one referred to the replaced image. Of each
    // 8-byte row only the 6 pixel bytes remain, 12 in all.
    pixels = static_cast<const unsigned char *>(AttrIDGetObjectPtrAttrib(object, 51));
    EXPECT_EQ(std::vector<int>(pixels, pixels + 12), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    VPFreeObject(object);

    // A file that cannot be read is reported once, whatever the frame count.
    object = TextureCarrier();
    AttrIDSetObjectStrAttrib(object, 521, Dir.Path("absent.png").c_str());
    CapturedMessages messages;
    // The failure has to be remembered on the object: later calls still return false but add no
    // message.
    for (int frame = 0; frame < 3; frame++)
        EXPECT_FALSE(VGInitSrfTexture(object));
    EXPECT_EQ(messages.Messages.size(), 1u);
    VPFreeObject(object);
}

// Writes two 2 x 2 frames as palette indices: the first has a red row above a green one, the
// second is all blue.
void WriteGif(const std::string &Path)
{
    int error = 0;
    GifFileType *gif = EGifOpenFileName(Path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // giflib accepts only a power of two as the colour count. The screen descriptor takes its own
    // copy, so this map is still freed here at the end.
    ColorMapObject *map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, 2, 2, 2, 0, map);
    GifByteType frames[2][4] = {{1, 1, 2, 2}, {3, 3, 3, 3}};
    for (auto &frame : frames) {
        // No local colour map is given, so both frames use the global palette.
        EGifPutImageDesc(gif, 0, 0, 2, 2, false, nullptr);
        for (int y = 0; y < 2; y++)
            EGifPutLine(gif, &frame[y * 2], 2);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
}

// Two 2 x 2 frames of 24 bits, rows bottom-up and padded to 4 bytes (BGR).
std::string UncompressedAvi()
{
    // RIFF numbers are little-endian: 40 becomes the bytes 28 00 00 00 in hex.
    auto u32 = [](uint32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; i++)
            s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    // A chunk is its id, the data size and the data, padded to an even length. The size leaves out
    // the pad byte: 3 bytes of data give size 3 but occupy 4.
    auto chunk = [&](const std::string &Id, const std::string &Data) {
        return Id + u32(static_cast<uint32_t>(Data.size())) + Data +
               std::string(Data.size() % 2, '\0');
    };
    // A 40-byte bitmap header: 2 x 2, one plane, 0x18 = 24 bits, no compression, and 16 bytes of
    // pixels from two rows of 8. The explicit length 4 keeps the zeros inside the literal.
    std::string bitmap = u32(40) + u32(2) + u32(2) + std::string("\1\0\x18\0", 4) + u32(0) +
                         u32(16) + std::string(16, '\0');
    const std::string strl = "strl" + chunk("strh", "vids" + std::string(52, '\0')) + chunk("strf", bitmap);
    // The main header is all zeros, so a reader has to take the picture size from the stream
    // format.
    const std::string hdrl = "hdrl" + chunk("avih", std::string(56, '\0')) + chunk("LIST", strl);
    // Frame 1: bottom row blue, top row red. Frame 2: all green.
    std::string one = std::string("\xff\0\0\xff\0\0", 6) + std::string(2, '\0') +
                      std::string("\0\0\xff\0\0\xff", 6) + std::string(2, '\0');
    std::string two = std::string("\0\xff\0\0\xff\0", 6) + std::string(2, '\0') +
                      std::string("\0\xff\0\0\xff\0", 6) + std::string(2, '\0');
    const std::string movi = "movi" + chunk("00db", one) + chunk("00db", two);
    // The RIFF size counts everything after its own field, including the "AVI " tag.
    const std::string body = "AVI " + chunk("LIST", hdrl) + chunk("LIST", movi);
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

TEST_F(ImageTest, MovieFramesOfGifAndAvi)
{
    WriteGif(Dir.Path("clip.gif"));
    Dir.Write("clip.avi", UncompressedAvi());
    struct Case {
        const char *Name;
        std::vector<int> FirstFrameTopLeft, SecondFrameBottomRight;
    };
    // The first frame has different top and bottom rows, so its top left pixel reveals a picture
    // stored upside down; the second frame's colour shows that the frames are distinct and in
    // order.
    for (const Case &c : {Case{"clip.gif", {255, 0, 0}, {0, 0, 255}},
                          Case{"clip.avi", {255, 0, 0}, {0, 255, 0}}}) {
        VPObjectStruct *object = TextureCarrier();
        AttrIDSetObjectStrAttrib(object, 508, Dir.Path(c.Name).c_str());
        ASSERT_TRUE(VGInitSrfMovie(object)) << c.Name;
        EXPECT_EQ(AttrIDGetObjectIntAttrib(object, 89), 2);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(object, 80), 2);
        // The frames come as an array of pointers ended by a null, each frame packed RGB with the
        // bottom row first.
        const auto *frames = static_cast<unsigned char *const *>(AttrIDGetObjectPtrAttrib(object, 87));
        ASSERT_NE(frames, nullptr);
        ASSERT_NE(frames[0], nullptr);
        ASSERT_NE(frames[1], nullptr);
        EXPECT_EQ(frames[2], nullptr) << c.Name << ": two frames";
        EXPECT_EQ(PixelAt(frames[0], 2, 2, 3, 1, 0, 0), c.FirstFrameTopLeft) << c.Name;
        EXPECT_EQ(PixelAt(frames[1], 2, 2, 3, 1, 1, 1), c.SecondFrameBottomRight) << c.Name;
        VPFreeObject(object);
    }

    // The literal is split because \x20 would otherwise take the following f as another hex digit.
    // The length 12 keeps the leading zeros: a 4-byte size and 8 letters.
    Dir.Write("clip.mp4", std::string("\0\0\0\x20" "ftypisom", 12));
    VPObjectStruct *object = TextureCarrier();
    AttrIDSetObjectStrAttrib(object, 508, Dir.Path("clip.mp4").c_str());
    CapturedMessages messages;
    // Both calls must fail, but only the first may report, and the message has to name the file.
    EXPECT_FALSE(VGInitSrfMovie(object));
    EXPECT_FALSE(VGInitSrfMovie(object));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].find("clip.mp4"), std::string::npos) << messages.Messages[0];
    VPFreeObject(object);
}

} // namespace
