// Movies made by the tests with Debian's ffmpeg (tools/install-deps.sh
// installs it): an independent writer of the containers and codecs the
// movie reader takes. Without ffmpeg a test that needs one is skipped,
// unless KELMO_REQUIRE_TOOLS=1 (set by CI): then it fails.
#ifndef KELMO_PLATFORM_MOVIE_TESTS_FFMPEG_MOVIES_H
#define KELMO_PLATFORM_MOVIE_TESTS_FFMPEG_MOVIES_H

#include <cstdlib>
#include <string>

inline bool FfmpegInstalled()
{
    return std::system("command -v ffmpeg >/dev/null 2>&1") == 0;
}

#define KELMO_SKIP_OR_FAIL_WITHOUT_FFMPEG()                                                        \
    do {                                                                                           \
        if (!FfmpegInstalled()) {                                                                  \
            const char *require = std::getenv("KELMO_REQUIRE_TOOLS");                              \
            if (require != nullptr && std::string(require) == "1")                                 \
                GTEST_FAIL() << "ffmpeg is not installed (tools/install-deps.sh installs it), "   \
                                "and KELMO_REQUIRE_TOOLS=1 forbids skipping";                      \
            GTEST_SKIP() << "ffmpeg is not installed (tools/install-deps.sh installs it)";        \
        }                                                                                          \
    } while (false)

// Writes Path (its extension picks the container) with Codec: Seconds of
// solid First colour, then as long of solid Second colour (ffmpeg colour
// names), Width x Height at 10 frames per second. True when ffmpeg
// succeeded. Path is a file the test names in its own scratch folder.
inline bool MakeTwoColourMovie(const std::string &Path, const std::string &Codec, int Width,
                               int Height, const char *First, const char *Second,
                               double Seconds = 0.3)
{
    const std::string size = std::to_string(Width) + "x" + std::to_string(Height);
    const std::string d = std::to_string(Seconds);
    const std::string graph = "color=c=" + std::string(First) + ":s=" + size + ":r=10:d=" + d +
                              "[a];color=c=" + Second + ":s=" + size + ":r=10:d=" + d +
                              "[b];[a][b]concat=n=2:v=1:a=0";
    const std::string command = "ffmpeg -loglevel error -y -f lavfi -i '" + graph + "' -c:v " +
                                Codec + " -pix_fmt yuv420p '" + Path + "' </dev/null";
    return std::system(command.c_str()) == 0;
}

#endif
