// Movies for movie textures: the size and frame count of every kind the
// program writes or imports (an AVI of the program's own writer, an animated
// GIF, MP4 and MKV made by ffmpeg), frames that change over time, damaged
// files, and clearing an object's texture and movie.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AviWriter.h"
#include "FfmpegMovies.h"
#include "img_movie.h"
#include "misc_test_support.h"
#include "vg.h"
#include "vp.h"

namespace
{

// Whether FFmpeg's codec library is mapped into this process.
bool CodecsMapped()
{
    // On Linux this file lists what is mapped into the process with its path, so a library shows
    // up here whether it was linked or opened later. If the file cannot be opened, the loop does
    // not run and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libavcodec") != std::string::npos)
            return true;
    return false;
}

// Taken before main, once the libraries this program links are all loaded.
const bool kCodecsMappedAtStart = CodecsMapped();

using vorn_test::CapturedMessages;
using vorn_test::ScratchDir;

// Count frames of Width x Height, frame i all of grey level 40 i.
void WriteAvi(const std::string &Path, int Width, int Height, int Count)
{
    // The order matters: open, stream, format, frames, close. An ASSERT in a helper returns from
    // the helper alone, so the calling test goes on after a failure here.
    avi::AviWriter writer;
    ASSERT_TRUE(writer.Open(Path)) << writer.LastError();
    avi::AviStreamHeader stream;
    stream.Type = avi::kVideoStream;
    stream.Scale = 1;
    // Rate over Scale is the speed, here 15 / 1 = 15 frames per second.
    stream.Rate = 15;
    stream.Quality = -1;
    ASSERT_TRUE(writer.CreateVideoStream(stream)) << writer.LastError();
    avi::AviBitmapInfoHeader format;
    format.Width = Width;
    format.Height = Height;
    ASSERT_TRUE(writer.SetFormat(format)) << writer.LastError();
    // AVI rows are padded to a multiple of 4 bytes: a width of 8 gives 24 bytes, already a
    // multiple, while a width of 5 would give 15 rounded up to 16.
    const size_t row = (static_cast<size_t>(Width) * 3 + 3) / 4 * 4;
    for (int i = 0; i < Count; i++) {
        // With all bytes equal, neither channel order nor row direction can affect the result.
        // Frame 2 is grey 80; from frame 7 on the level would wrap, since 280 does not fit a byte.
        const std::vector<uint8_t> frame(row * Height, static_cast<uint8_t>(40 * i));
        ASSERT_TRUE(writer.Write(i, frame.data(), frame.size(), true)) << writer.LastError();
    }
    ASSERT_TRUE(writer.Close()) << writer.LastError();
}

// Three 5 x 3 frames.
void WriteGif(const std::string &Path)
{
    int error = 0;
    // The false lets giflib overwrite a file that is already there.
    GifFileType *gif = EGifOpenFileName(Path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
    ColorMapObject *map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(gif, 5, 3, 1, 0, map);
    GifByteType line[5] = {0, 1, 0, 1, 0};
    for (int frame = 0; frame < 3; frame++) {
        // Each image covers the whole 5 x 3 screen; the null colour map makes it use the screen's
        // map.
        EGifPutImageDesc(gif, 0, 0, 5, 3, false, nullptr);
        for (int y = 0; y < 3; y++)
            EGifPutLine(gif, line, 5);
    }
    EGifCloseFile(gif, &error);
    // giflib keeps its own copy of the map in the screen description, so this one still belongs to
    // the caller and is freed apart from the file.
    GifFreeMapObject(map);
}

// The middle pixel of a movie texture frame (rows bottom-up, packed RGB).
std::vector<int> Middle(const unsigned char *Frame, int Width, int Height)
{
    // Rows follow each other without padding, unlike in the AVI. For 48 x 32 the middle is row 16,
    // column 24, so pixel 792 at byte 2376.
    const unsigned char *p = Frame + (static_cast<size_t>(Height / 2) * Width + Width / 2) * 3;
    return {p[0], p[1], p[2]};
}

// googletest builds a new fixture for each test, so the tests can reuse file names such as
// clip.mp4.
class MovieTest : public ::testing::Test
{
  protected:
    ScratchDir Dir;
};

// Every process that loads the kernel would otherwise pay for FFmpeg and the
// libraries behind it; only a movie read opens the reader module.
TEST_F(MovieTest, FfmpegIsLoadedByTheFirstMovieReadOnly)
{
    KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG();
    EXPECT_FALSE(kCodecsMappedAtStart);
    WriteGif(Dir.Path("clip.gif"));
    ASSERT_TRUE(MakeTwoColourMovie(Dir.Path("clip.mp4"), "mpeg4", 48, 32, "red", "blue"));
    // Compared with the state just before, not with false: another test in the same process may
    // already have loaded the codecs.
    const bool before = CodecsMapped();
    int width = 0;
    ASSERT_TRUE(VrnMovieGetMovieProps(Dir.Path("clip.gif").c_str(), &width, nullptr, nullptr));
    EXPECT_EQ(CodecsMapped(), before) << "a GIF is read without FFmpeg";
    ASSERT_TRUE(VrnMovieGetMovieProps(Dir.Path("clip.mp4").c_str(), &width, nullptr, nullptr));
    EXPECT_EQ(width, 48);
    EXPECT_TRUE(CodecsMapped());
}

TEST_F(MovieTest, PropsGiveSizeAndFrameCountOfEveryKind)
{
    KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG();
    WriteAvi(Dir.Path("own.avi"), 8, 4, 3);
    WriteGif(Dir.Path("clip.gif"));
    ASSERT_TRUE(MakeTwoColourMovie(Dir.Path("clip.mp4"), "mpeg4", 48, 32, "red", "blue"));
    ASSERT_TRUE(MakeTwoColourMovie(Dir.Path("clip.mkv"), "mpeg4", 64, 16, "red", "blue"));
    struct Case {
        const char *Name;
        int Width, Height, Frames;
    };
    for (const Case &c : {Case{"own.avi", 8, 4, 3}, Case{"clip.gif", 5, 3, 3},
                          Case{"clip.mp4", 48, 32, 6}, Case{"clip.mkv", 64, 16, 6}}) {
        // -1 is no valid size or count, so an output that was not written fails the comparisons
        // below.
        int width = -1, height = -1, frames = -1;
        ASSERT_TRUE(VrnMovieGetMovieProps(Dir.Path(c.Name).c_str(), &width, &height, &frames)) << c.Name;
        EXPECT_EQ(width, c.Width) << c.Name;
        EXPECT_EQ(height, c.Height) << c.Name;
        EXPECT_EQ(frames, c.Frames) << c.Name;
        // The outputs may be left out.
        EXPECT_TRUE(VrnMovieGetMovieProps(Dir.Path(c.Name).c_str(), nullptr, nullptr, nullptr)) << c.Name;
    }
}

TEST_F(MovieTest, MovieTextureFramesChangeOverTime)
{
    KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG();
    ASSERT_TRUE(MakeTwoColourMovie(Dir.Path("clip.mp4"), "mpeg4", 48, 32, "red", "blue"));
    WriteAvi(Dir.Path("own.avi"), 8, 4, 3);
    struct Case {
        const char *Name;
        int Width, Height;
        std::vector<int> First, Last;
    };
    // Red before blue also checks the channel order of the frames. The last AVI frame is number 2,
    // hence grey 40 * 2 = 80.
    for (const Case &c : {Case{"clip.mp4", 48, 32, {255, 0, 0}, {0, 0, 255}},
                          Case{"own.avi", 8, 4, {0, 0, 0}, {80, 80, 80}}}) {
        VPObjectStruct *plane = VPGenPolyObject("Plane", nullptr, nullptr);
        // Attribute 508 holds the movie's file name and has to be set before VGInitSrfMovie, which
        // leaves the size in 89 and 80 and the frames in 87.
        AttrIDSetObjectStrAttrib(plane, 508, Dir.Path(c.Name).c_str());
        ASSERT_TRUE(VGInitSrfMovie(plane)) << c.Name;
        EXPECT_EQ(AttrIDGetObjectIntAttrib(plane, 89), c.Width) << c.Name;
        EXPECT_EQ(AttrIDGetObjectIntAttrib(plane, 80), c.Height) << c.Name;
        const auto *frames = static_cast<unsigned char *const *>(AttrIDGetObjectPtrAttrib(plane, 87));
        ASSERT_NE(frames, nullptr);
        // The frame array ends with a null pointer, so its length is found by walking it.
        int count = 0;
        while (frames[count] != nullptr)
            count++;
        // At least two frames are needed for the first and the last to differ, and frames[count -
        // 1] needs at least one.
        ASSERT_GE(count, 2) << c.Name;
        const std::vector<int> first = Middle(frames[0], c.Width, c.Height);
        const std::vector<int> last = Middle(frames[count - 1], c.Width, c.Height);
        // Lossy coding and colour conversion shift the values a little. A tolerance of 24 absorbs
        // that and still tells 0 from 80 and red from blue.
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(first[k], c.First[k], 24) << c.Name << " first frame, channel " << k;
            EXPECT_NEAR(last[k], c.Last[k], 24) << c.Name << " last frame, channel " << k;
        }
        VPFreeObject(plane);
    }
}

TEST_F(MovieTest, DamagedMoviesAreReportedNotRead)
{
    KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG();
    ASSERT_TRUE(MakeTwoColourMovie(Dir.Path("whole.mp4"), "mpeg4", 48, 32, "red", "blue"));
    std::ifstream in(Dir.Path("whole.mp4"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Dir.Write("cut.mp4", bytes.substr(0, bytes.size() / 2));
    // The length 12 is given because the text starts with zero bytes and would otherwise end at
    // once. The literal is split after \x20 since the f of ftyp would be read as another hex
    // digit. The box claims 0x20 = 32 bytes, but only 12 are there.
    Dir.Write("header.mp4", std::string("\0\0\0\x20" "ftypisom", 12));
    for (const char *name : {"cut.mp4", "header.mp4", "absent.mkv"}) {
        // A new capture for each file, so the counts below belong to that file alone.
        CapturedMessages messages;
        int width = -1;
        EXPECT_FALSE(VrnMovieGetMovieProps(Dir.Path(name).c_str(), &width, nullptr, nullptr)) << name;
        EXPECT_EQ(width, -1) << name << ": untouched";
        // An ASSERT, because the next line reads Messages[0].
        ASSERT_EQ(messages.Messages.size(), 1u) << name;
        EXPECT_NE(messages.Messages[0].find(name), std::string::npos) << messages.Messages[0];

        // A movie texture of it is reported once, whatever the frame count.
        VPObjectStruct *plane = VPGenPolyObject("Plane", nullptr, nullptr);
        AttrIDSetObjectStrAttrib(plane, 508, Dir.Path(name).c_str());
        for (int frame = 0; frame < 3; frame++)
            EXPECT_FALSE(VGInitSrfMovie(plane)) << name;
        // One message came from the props call and one from the first of the three tries; the
        // second and third must fail silently.
        EXPECT_EQ(messages.Messages.size(), 2u) << name;
        VPFreeObject(plane);
    }
}

TEST_F(MovieTest, ClearingTextureAndMovieFreesWhatWasRead)
{
    KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG();
    ASSERT_TRUE(MakeTwoColourMovie(Dir.Path("clip.mkv"), "mpeg4", 16, 16, "red", "blue"));
    VPObjectStruct *plane = VPGenPolyObject("Plane", nullptr, nullptr);
    // 2 x 2 pixels of three bytes each make 12 bytes.
    const unsigned char pixels[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // No such file is written here; the texture comes from the pixels in memory.
    AttrIDSetObjectStrAttrib(plane, 521, "picture.png");
    ASSERT_TRUE(VGInitSrfTextureFromImage(plane, 0, pixels, 2, 2, 1));
    AttrIDSetObjectStrAttrib(plane, 508, Dir.Path("clip.mkv").c_str());
    ASSERT_TRUE(VGInitSrfMovie(plane));
    // The renderer's names of the texture and of the frames.
    AttrIDSetObjectIntAttrib(plane, 49, 7);
    AttrIDSetObjectIntAttrib(plane, 82, 6);
    AttrIDSetObjectPtrAttrib(plane, 86, VornMalloc(7 * sizeof(int)));
    // This setting and attribute 544 below are the controls: the clearing must leave both as they
    // are.
    AttrIDSetObjectIntAttrib(plane, 83, 1);
    AttrIDSetObjectStrAttrib(plane, 544, "255,255,255");

    VGClearObjTextureMovieAttr(plane);
    // The checks go by attribute type: a missing string or pointer reads as null, a missing
    // integer as VORN_ATTR_MISSING_INT.
    for (int id : {521, 508})
        EXPECT_EQ(AttrIDGetObjectStrAttrib(plane, id), nullptr) << id;
    for (int id : {51, 87, 86})
        EXPECT_EQ(AttrIDGetObjectPtrAttrib(plane, id), nullptr) << id;
    for (int id : {49, 53, 46, 45, 89, 80, 79, 82})
        EXPECT_EQ(AttrIDGetObjectIntAttrib(plane, id), VORN_ATTR_MISSING_INT) << id;
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(plane, 544), "255,255,255") << "other attributes stay";
    EXPECT_EQ(AttrIDGetObjectIntAttrib(plane, 83), 1) << "the movie's loop setting stays";
    // clip.mkv is still on disk, so the failure comes from the cleared attributes and not from a
    // lost file.
    EXPECT_FALSE(VGInitSrfMovie(plane)) << "no movie any more";
    EXPECT_FALSE(VGInitSrfTexture(plane)) << "no texture any more";
    VGClearObjTextureMovieAttr(plane); // twice, and on null: nothing happens
    VGClearObjTextureMovieAttr(nullptr);
    VPFreeObject(plane);
}

} // namespace
