// The FFmpeg-backed movie reader on movies ffmpeg writes here: sizes and
// frame counts of every container the import offers, the decoded colours
// in display order, the limits, and files that are not movies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "FfmpegMovies.h"
#include "MovieReader.h"

namespace
{

class MovieReaderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X's in place, so it gets the string's own
        // buffer, and pattern holds the finished path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "kelmo-movie-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override
    {
        // With an error_code the removal does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
    std::string Path(const std::string &Name) const { return Dir + "/" + Name; }
    std::string Dir;
};

// Within a lossy codec's error of the colour.
void ExpectColour(const movie::MovieFrame &Frame, int R, int G, int B, const std::string &What)
{
    // Index of the centre pixel's red byte in rows packed at three bytes a pixel. For 48 x 32 it
    // is (16 * 48 + 24) * 3 = 2376 of 4608 bytes; for 2 x 2 it is 9 of 12, so the blue byte at 11
    // is the last one.
    const size_t middle = (static_cast<size_t>(Frame.Height / 2) * Frame.Width + Frame.Width / 2) * 3;
    // A failed ASSERT leaves only this helper, before the reads below can go past the pixels; the
    // calling test goes on.
    ASSERT_LT(middle + 2, Frame.Rgb.size()) << What;
    EXPECT_NEAR(Frame.Rgb[middle], R, 24) << What;
    EXPECT_NEAR(Frame.Rgb[middle + 1], G, 24) << What;
    EXPECT_NEAR(Frame.Rgb[middle + 2], B, 24) << What;
}

TEST_F(MovieReaderTest, EveryOfferedContainerGivesItsSizeCountAndFramesInOrder)
{
    // The skip and the failure both return from the function they stand in, so the macro belongs
    // in the test body itself, ahead of the first movie.
    KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG();
    struct Case {
        const char *Name, *Codec;
    };
    for (const Case &c : {Case{"clip.avi", "mpeg4"}, Case{"clip.mpg", "mpeg2video"},
                          Case{"clip.mp4", "mpeg4"}, Case{"clip.wmv", "wmv2"},
                          Case{"clip.mkv", "mpeg4"}}) {
        ASSERT_TRUE(MakeTwoColourMovie(Path(c.Name), c.Codec, 48, 32, "red", "blue")) << c.Name;
        movie::MovieProps props;
        std::string error;
        ASSERT_TRUE(movie::ReadMovieProps(Path(c.Name).c_str(), props, error)) << c.Name << ": " << error;
        EXPECT_EQ(props.Width, 48) << c.Name;
        EXPECT_EQ(props.Height, 32) << c.Name;
        // The default 0.3 seconds at 10 frames per second gives three red frames and then three
        // blue ones.
        EXPECT_EQ(props.FrameCount, 6) << c.Name;

        std::vector<movie::MovieFrame> frames;
        ASSERT_TRUE(movie::ReadMovieFrames(Path(c.Name).c_str(), frames, error)) << c.Name << ": " << error;
        // ASSERT rather than EXPECT: front() and back() below are undefined on an empty vector.
        ASSERT_EQ(frames.size(), 6u) << c.Name;
        EXPECT_EQ(frames[0].Rgb.size(), 48u * 32u * 3u) << c.Name;
        // Red first and blue last shows the frames come in display order; the count alone would
        // not tell.
        ExpectColour(frames.front(), 255, 0, 0, std::string(c.Name) + " first frame");
        ExpectColour(frames.back(), 0, 0, 255, std::string(c.Name) + " last frame");
    }
}

// Sizes whose RGB rows are no multiple of the scaler's vector words: its
// writes past a row's end once overran the last frame's buffer.
TEST_F(MovieReaderTest, FramesOfEverySizeStayInsideTheirPixels)
{
    KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG();
    // The rows take 120, 102 and 6 bytes, none a multiple of 16. The sides are even because
    // yuv420p keeps one colour sample for each 2 x 2 pixels.
    for (const auto &[width, height] : {std::pair{40, 24}, std::pair{34, 18}, std::pair{2, 2}}) {
        const std::string name = std::to_string(width) + "x" + std::to_string(height) + ".mkv";
        ASSERT_TRUE(MakeTwoColourMovie(Path(name), "mpeg4", width, height, "lime", "white")) << name;
        // Each pass decodes into newly allocated frames, so a stray write that does no visible
        // harm in one pass has further chances to show.
        for (int pass = 0; pass < 3; pass++) {
            std::vector<movie::MovieFrame> frames;
            std::string error;
            ASSERT_TRUE(movie::ReadMovieFrames(Path(name).c_str(), frames, error)) << name << ": " << error;
            ASSERT_EQ(frames.size(), 6u) << name;
            for (const movie::MovieFrame &frame : frames)
                ASSERT_EQ(frame.Rgb.size(), static_cast<size_t>(width) * height * 3) << name;
            ExpectColour(frames.front(), 0, 255, 0, name + " first frame");
            ExpectColour(frames.back(), 255, 255, 255, name + " last frame");
        }
    }
}

TEST_F(MovieReaderTest, LimitsRefuseLargeFramesAndCutLongMovies)
{
    KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG();
    ASSERT_TRUE(MakeTwoColourMovie(Path("clip.mp4"), "mpeg4", 48, 32, "red", "blue"));
    movie::MovieLimits small;
    // Only the width of 48 is over this limit, the height of 32 is not: one side too long is
    // enough for a refusal.
    small.MaxSide = 40;
    movie::MovieProps props;
    std::string error;
    EXPECT_FALSE(movie::ReadMovieProps(Path("clip.mp4").c_str(), props, error, small));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    movie::MovieLimits cut;
    // A frame takes 48 * 32 * 3 = 4608 bytes, so the limit is 9217: two frames fit with one byte
    // to spare and a third would need 13824. The reader is expected to stop at a whole frame and
    // still succeed.
    cut.MaxBytes = 48 * 32 * 3 * 2 + 1; // room for two frames
    std::vector<movie::MovieFrame> frames;
    ASSERT_TRUE(movie::ReadMovieFrames(Path("clip.mp4").c_str(), frames, error, cut)) << error;
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(MovieReaderTest, FilesThatAreNoMoviesAreRefusedWithAReason)
{
    KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG();
    ASSERT_TRUE(MakeTwoColourMovie(Path("whole.mp4"), "mpeg4", 48, 32, "red", "blue"));
    std::ifstream in(Path("whole.mp4"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The damage below needs a file of some length: the noise starts at byte 48 and would leave a
    // tiny file as it was.
    ASSERT_GT(bytes.size(), 200u);
    // An MP4 whose second half is lost (its index with it), and one whose
    // frame data is overwritten with noise.
    std::ofstream(Path("cut.mp4"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    // The first 48 bytes stay as they are, then every third byte changes. None can keep its value:
    // the new byte differs from the old by 30 * b + 7, which is odd and so never 0 modulo 256.
    std::string noisy = bytes;
    for (size_t i = 48; i < noisy.size(); i += 3)
        noisy[i] = static_cast<char>(noisy[i] * 31 + 7);
    std::ofstream(Path("noisy.mp4"), std::ios::binary) << noisy;
    std::ofstream(Path("text.mp4")) << "not a movie at all\n";

    for (const char *name : {"cut.mp4", "noisy.mp4", "text.mp4", "absent.mp4", ""}) {
        // An empty name stands for an empty path; Path("") would give the scratch folder instead.
        // absent.mp4 is never written, so it tests a missing file.
        const std::string path = *name != '\0' ? Path(name) : std::string();
        std::vector<movie::MovieFrame> frames;
        std::string error;
        const bool read = movie::ReadMovieFrames(path.c_str(), frames, error);
        // Noise may leave some frames that still decode; nothing else reads.
        if (std::string(name) != "noisy.mp4") {
            EXPECT_FALSE(read) << name;
            EXPECT_FALSE(error.empty()) << name;
        } else if (read) {
            // Whatever survives the noise must still be whole frames: each buffer has to match the
            // size its own frame states.
            for (const movie::MovieFrame &frame : frames)
                EXPECT_EQ(frame.Rgb.size(), static_cast<size_t>(frame.Width) * frame.Height * 3);
        }
        movie::MovieProps props;
        // The noisy file's properties are left open, since they may or may not still be readable.
        if (std::string(name) != "noisy.mp4") {
            EXPECT_FALSE(movie::ReadMovieProps(path.c_str(), props, error)) << name;
        }
    }
}

} // namespace
