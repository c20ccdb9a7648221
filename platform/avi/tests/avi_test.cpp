// Movies written by the AVI writer, read back by the reader (and by ffprobe
// when it is installed): headers, frames, and the calls it refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AviReader.h"
#include "AviWriter.h"
#include "FfprobeCheck.h"

namespace
{

using namespace avi;

// Declare it before a writer that uses it: locals are destroyed in reverse order, so the writer
// closes its file before the folder is removed.
class TempDir
{
  public:
    TempDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelmo-avi-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, which is why pattern holds the real name
        // afterwards.
        Path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempDir()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    std::string Path;
};

AviStreamHeader VideoStream(int Width, int Height)
{
    AviStreamHeader stream;
    stream.Type = kVideoStream;
    stream.Handler = FourCC("MSVC");
    stream.Priority = 1;
    stream.Scale = 1;
    stream.Rate = 15;
    stream.Quality = -1;
    // The right and bottom edges are stored as the last column and row, so a width of 8 gives 7.
    stream.Frame[2] = static_cast<int16_t>(Width - 1);
    stream.Frame[3] = static_cast<int16_t>(Height - 1);
    return stream;
}

// Sets only the size; the header's defaults have to supply the 24-bit uncompressed format that
// SetFormat accepts.
AviBitmapInfoHeader Bitmap(int Width, int Height)
{
    AviBitmapInfoHeader format;
    format.Width = Width;
    format.Height = Height;
    return format;
}

// A frame whose every byte tells the frame, the pixel and the channel.
std::vector<uint8_t> Frame(int Number, int Width, int Height)
{
    // No row padding is added, so only widths whose rows are already a multiple of 4 bytes match
    // the writer's image size. The tests use 4, 8 and 16 (rows of 12, 24 and 48 bytes).
    std::vector<uint8_t> pixels(static_cast<size_t>(Width) * Height * 3);
    // The value wraps at 256. Byte 2 of frame 1 is 14 + 31 = 45, while the same byte of frame 0 is
    // 14, so swapped frames or shifted bytes show up.
    for (size_t i = 0; i < pixels.size(); i++)
        pixels[i] = static_cast<uint8_t>(i * 7 + Number * 31);
    return pixels;
}

// A movie of Count frames of Width x Height at 15 frames per second,
// finished by the writer's destructor when Close is false.
void WriteMovie(const std::string &Path, int Width, int Height, int Count, bool Close = true)
{
    AviWriter writer;
    // A failed ASSERT leaves only this helper, not the test that called it; the test runs on and
    // fails at its own checks.
    ASSERT_TRUE(writer.Open(Path)) << writer.LastError();
    ASSERT_TRUE(writer.CreateVideoStream(VideoStream(Width, Height)));
    ASSERT_TRUE(writer.SetFormat(Bitmap(Width, Height)));
    for (int i = 0; i < Count; i++) {
        const std::vector<uint8_t> frame = Frame(i, Width, Height);
        ASSERT_TRUE(writer.Write(i, frame.data(), frame.size(), true)) << writer.LastError();
    }
    if (Close) {
        ASSERT_TRUE(writer.Close()) << writer.LastError();
    }
}

TEST(AviWriter, ThreeFramesReadBackWithRateCountAndSize)
{
    TempDir dir;
    const std::string path = dir.Path + "/movie.avi";
    const int w = 8, h = 4;
    WriteMovie(path, w, h, 3);
    AviMovie movie;
    std::string error;
    ASSERT_TRUE(ReadAviFile(path, movie, &error)) << error;
    EXPECT_EQ(movie.Main.MicroSecPerFrame, 66667u) << "15 frames per second";
    EXPECT_EQ(movie.Main.TotalFrames, 3u);
    EXPECT_EQ(movie.Main.Width, 8u);
    EXPECT_EQ(movie.Main.Height, 4u);
    EXPECT_EQ(movie.Main.Flags & kHasIndex, kHasIndex);
    EXPECT_EQ(movie.Stream.Rate, 15u);
    EXPECT_EQ(movie.Stream.Scale, 1u);
    EXPECT_EQ(movie.Stream.Length, 3u);
    EXPECT_EQ(movie.Stream.Handler, FourCC("MSVC"));
    EXPECT_EQ(movie.Stream.Quality, -1);
    EXPECT_EQ(movie.Stream.Frame[2], 7);
    EXPECT_EQ(movie.Format.SizeImage, 8u * 4u * 3u);
    EXPECT_EQ(movie.Format.BitCount, 24);
    ASSERT_EQ(movie.Frames.size(), 3u);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(movie.Frames[i], Frame(i, w, h)) << "frame " << i;
    // The index points at each frame chunk from the movie list's code.
    ASSERT_EQ(movie.Index.size(), 3u);
    EXPECT_EQ(movie.Index[0].Offset, 4u);
    // The second chunk follows the first one's 8-byte header and 8 * 4 * 3 = 96 bytes: 4 + 8 + 96
    // = 108.
    EXPECT_EQ(movie.Index[1].Offset, 4u + 8u + 96u);
    EXPECT_EQ(movie.Index[2].Flags, kKeyFrame);
    // Headers, three frame chunks, then the index's header and three 16-byte entries: 224 + 312 +
    // 8 + 48 = 592.
    EXPECT_EQ(std::filesystem::file_size(path), 224u + 3 * (8 + 96) + 8 + 3 * 16);
}

// Where an independent reader is at hand, it must see the same movie.
TEST(AviWriter, FfprobeSeesTheSameMovieWhenInstalled)
{
    // The macro returns from the function it stands in, so it has to be in the test body itself,
    // ahead of any work.
    KELMO_SKIP_OR_FAIL_WITHOUT_FFPROBE();
    TempDir dir;
    const std::string path = dir.Path + "/probe.avi";
    WriteMovie(path, 16, 8, 3);
    EXPECT_EQ(FfprobeVideoSummary(path), "16,8,15/1,3");
}

// Walks one writer through its states and tries a wrong call in each. The refused calls must leave
// the state as it was, since the accepted calls in between rely on it.
TEST(AviWriter, RefusesCallsOutOfOrderAndFramesOfAnotherSize)
{
    TempDir dir;
    AviWriter writer;
    const std::vector<uint8_t> frame = Frame(0, 4, 2);
    EXPECT_FALSE(writer.CreateVideoStream(VideoStream(4, 2))) << "no file is open";
    // The failed Open leaves no file open, so the next Open on the same writer is accepted.
    EXPECT_FALSE(writer.Open(dir.Path + "/no/such/folder/movie.avi"));
    EXPECT_NE(writer.LastError().find("cannot create"), std::string::npos) << writer.LastError();
    ASSERT_TRUE(writer.Open(dir.Path + "/refused.avi"));
    EXPECT_FALSE(writer.SetFormat(Bitmap(4, 2))) << "the format needs a stream";
    AviStreamHeader audio = VideoStream(4, 2);
    audio.Type = FourCC("auds");
    EXPECT_FALSE(writer.CreateVideoStream(audio));
    AviStreamHeader still = VideoStream(4, 2);
    still.Rate = 0;
    EXPECT_FALSE(writer.CreateVideoStream(still));
    ASSERT_TRUE(writer.CreateVideoStream(VideoStream(4, 2)));
    AviBitmapInfoHeader paletted = Bitmap(4, 2);
    paletted.BitCount = 8;
    EXPECT_FALSE(writer.SetFormat(paletted));
    EXPECT_FALSE(writer.SetFormat(Bitmap(0, 2)));
    EXPECT_FALSE(writer.Write(0, frame.data(), frame.size(), true)) << "frames need a format";
    ASSERT_TRUE(writer.SetFormat(Bitmap(4, 2)));
    EXPECT_FALSE(writer.Write(1, frame.data(), frame.size(), true)) << "frame 0 comes first";
    // The format asks for 4 * 3 * 2 = 24 bytes and this offers 21.
    EXPECT_FALSE(writer.Write(0, frame.data(), frame.size() - 3, true)) << "a smaller frame";
    ASSERT_TRUE(writer.Write(0, frame.data(), frame.size(), true));
    EXPECT_FALSE(writer.SetFormat(Bitmap(8, 2))) << "the format is fixed once frames are written";
    // The refusals above have left text in LastError, but Close reports only whether its own steps
    // succeeded.
    EXPECT_TRUE(writer.Close());
    EXPECT_TRUE(writer.Close()) << "closing twice does nothing";
    AviMovie movie;
    ASSERT_TRUE(ReadAviFile(dir.Path + "/refused.avi", movie, nullptr));
    // One frame shows that the refused writes added neither data nor an index entry.
    EXPECT_EQ(movie.Frames.size(), 1u);
}

TEST(AviWriter, AMovieWithoutFramesIsStillAValidFile)
{
    TempDir dir;
    const std::string path = dir.Path + "/empty.avi";
    // With Close false the writer's destructor finishes the file, and with no frames it is also
    // what writes the headers.
    WriteMovie(path, 4, 2, 0, false);
    AviMovie movie;
    std::string error;
    ASSERT_TRUE(ReadAviFile(path, movie, &error)) << error;
    EXPECT_EQ(movie.Main.TotalFrames, 0u);
    EXPECT_TRUE(movie.Frames.empty());
}

// Starts from a movie that parses, then damages one thing at a time, so each refusal can be put
// down to that single change.
TEST(AviReader, DamagedFilesAreRefusedWithoutReadingPastTheData)
{
    TempDir dir;
    const std::string path = dir.Path + "/good.avi";
    WriteMovie(path, 4, 2, 1, false);
    std::ifstream in(path, std::ios::binary);
    // The empty braces become the default-constructed iterator, which marks the end of the stream.
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), {});
    AviMovie movie;
    ASSERT_TRUE(ParseAvi(good, movie, nullptr));

    struct Damage {
        const char *Name;
        size_t Keep;   // bytes kept (the file cut there)
        size_t PokeAt; // a byte overwritten with 0xFF (npos: none)
    };
    const size_t none = std::string::npos;
    // Sizes are stored low byte first, so 0xFF goes into the last byte of a size field to make it
    // huge: the RIFF size fills bytes 4 to 7, hence 7, and the first frame's size fills 228 to
    // 231. The poke at 108 spoils the stream's type code. The cut at 240 keeps 8 of the frame's 24
    // bytes, which start at 232.
    const Damage cases[] = {
        {"empty", 0, none},
        {"cut inside the headers", 100, none},
        {"cut inside a frame", 240, none},
        {"RIFF size too large", good.size(), 7},
        {"header list size too large", good.size(), 19},
        {"main header size too large", good.size(), 31},
        {"stream list size too large", good.size(), 95},
        {"frame chunk size too large", good.size(), 231},
        {"not RIFF", good.size(), 0},
        {"no video stream", good.size(), 108},
    };
    for (const Damage &c : cases) {
        // Each case works on a fresh copy, so no damage carries over to the next one.
        std::vector<uint8_t> bytes(good.begin(),
                                   good.begin() + static_cast<std::ptrdiff_t>(c.Keep));
        if (c.PokeAt != none)
            bytes[c.PokeAt] = 0xFF;
        std::string error;
        EXPECT_FALSE(ParseAvi(bytes, movie, &error)) << c.Name;
        EXPECT_FALSE(error.empty()) << c.Name;
    }
    std::string error;
    EXPECT_FALSE(ReadAviFile(dir.Path + "/missing.avi", movie, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

} // namespace
