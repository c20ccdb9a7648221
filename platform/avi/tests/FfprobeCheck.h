// An independent reader for the movies the tests write: ffprobe (Debian's
// ffmpeg, which tools/install-deps.sh installs), asked for the video stream's
// size, frame rate and frame count. Without it a check is skipped, unless
// KELMO_REQUIRE_TOOLS=1 (set by CI): then it fails, so that a run without
// the independent reader never passes by checking nothing.
#ifndef KELMO_PLATFORM_AVI_TESTS_FFPROBE_CHECK_H
#define KELMO_PLATFORM_AVI_TESTS_FFPROBE_CHECK_H

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

inline bool FfprobeInstalled()
{
    return std::system("command -v ffprobe >/dev/null 2>&1") == 0;
}

// Whether a missing ffprobe fails the test instead of skipping it.
inline bool FfprobeRequired()
{
    const char *require = std::getenv("KELMO_REQUIRE_TOOLS");
    return require != nullptr && std::string(require) == "1";
}

#define KELMO_SKIP_OR_FAIL_WITHOUT_FFPROBE()                                                       \
    do {                                                                                           \
        if (!FfprobeInstalled()) {                                                                 \
            if (FfprobeRequired())                                                                 \
                GTEST_FAIL() << "ffprobe is not installed (tools/install-deps.sh installs it), "  \
                                "and KELMO_REQUIRE_TOOLS=1 forbids skipping";                      \
            GTEST_SKIP() << "ffprobe is not installed (tools/install-deps.sh installs it)";       \
        }                                                                                          \
    } while (false)

// "width,height,rate,frames" as ffprobe reads them (rate as a fraction, e.g.
// "15/1"), empty when it reads nothing. Path is a file the test made.
inline std::string FfprobeVideoSummary(const std::string &Path)
{
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                "stream=width,height,r_frame_rate,nb_read_frames -of csv=p=0 '" +
                                Path + "'";
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    if (pipe == nullptr)
        return {};
    std::array<char, 256> line{};
    if (std::fgets(line.data(), line.size(), pipe.get()) == nullptr)
        return {};
    std::string summary(line.data());
    while (!summary.empty() && (summary.back() == '\n' || summary.back() == '\r'))
        summary.pop_back();
    return summary;
}

#endif
