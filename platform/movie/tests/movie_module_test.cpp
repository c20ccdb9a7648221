// The movie reader opened as a module: the same results as the reader
// linked directly, and a reason naming the module's file when it cannot be
// used (missing, not a library, a library without the entries).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "FfmpegMovies.h"
#include "MovieModule.h"

namespace
{

class MovieModuleTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelmo-module-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override
    {
        movie::module::UseModuleFile("");
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
    std::string Path(const std::string &Name) const { return Dir + "/" + Name; }
    std::string Dir;
};

TEST_F(MovieModuleTest, ReadsWhatTheLinkedReaderReads)
{
    KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG();
    ASSERT_TRUE(MakeTwoColourMovie(Path("clip.mkv"), "mpeg4", 40, 24, "lime", "white"));
    const std::string clip = Path("clip.mkv");
    // The usual look-up (beside this program, where the build puts the
    // module) and the module named by its path.
    for (const std::string &module : {std::string(), std::string(KELMO_MOVIE_MODULE_FILE)}) {
        movie::module::UseModuleFile(module);
        movie::MovieProps direct, loaded;
        std::string error;
        ASSERT_TRUE(movie::ReadMovieProps(clip.c_str(), direct, error)) << error;
        ASSERT_TRUE(movie::module::ReadMovieProps(clip.c_str(), loaded, error)) << module << ": " << error;
        EXPECT_EQ(loaded.Width, direct.Width);
        EXPECT_EQ(loaded.Height, direct.Height);
        EXPECT_EQ(loaded.FrameCount, direct.FrameCount);

        std::vector<movie::MovieFrame> directFrames, loadedFrames;
        ASSERT_TRUE(movie::ReadMovieFrames(clip.c_str(), directFrames, error)) << error;
        ASSERT_TRUE(movie::module::ReadMovieFrames(clip.c_str(), loadedFrames, error)) << error;
        ASSERT_EQ(loadedFrames.size(), directFrames.size());
        for (size_t i = 0; i < loadedFrames.size(); i++)
            EXPECT_EQ(loadedFrames[i].Rgb, directFrames[i].Rgb) << "frame " << i;

        // The module's own refusals come through with its reason.
        std::ofstream(Path("text.mp4")) << "not a movie at all\n";
        error.clear();
        EXPECT_FALSE(movie::module::ReadMovieProps(Path("text.mp4").c_str(), loaded, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("module"), std::string::npos) << error;
    }
}

TEST_F(MovieModuleTest, AModuleThatCannotBeUsedIsNamedInTheReason)
{
    std::ofstream(Path("text.so")) << "not a library\n";
    struct Case {
        std::string Module;
        const char *Reason;
    };
    // libm is a library every C++ program has, without the module's entries.
    for (const Case &c : {Case{Path("absent.so"), "could not be loaded"},
                          Case{Path("text.so"), "could not be loaded"},
                          Case{"libm.so.6", "not a movie reader module"}}) {
        movie::module::UseModuleFile(c.Module);
        movie::MovieProps props;
        std::vector<movie::MovieFrame> frames;
        std::string error;
        EXPECT_FALSE(movie::module::ReadMovieProps("any.mp4", props, error)) << c.Module;
        EXPECT_NE(error.find(c.Module), std::string::npos) << error;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
        error.clear();
        EXPECT_FALSE(movie::module::ReadMovieFrames("any.mp4", frames, error)) << c.Module;
        EXPECT_NE(error.find(c.Module), std::string::npos) << error;
        EXPECT_TRUE(frames.empty());
    }
}

} // namespace
