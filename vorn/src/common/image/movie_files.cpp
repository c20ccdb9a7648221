// Movie files by their first bytes: an animated GIF through giflib, every
// other container (AVI of any codec, MPEG, MP4, WMV, MKV...) through the
// platform's FFmpeg-backed reader, a module opened on the first such read.
#include <cstring>

#include "MovieModule.h"
#include "common/image/image.h"

namespace vorn::image {

namespace {

bool IsGif(const char *Path)
{
    std::FILE *file = std::fopen(Path, "rb");
    if (file == nullptr)
        return false;
    char magic[4] = {};
    const bool gif = std::fread(magic, 1, 4, file) == 4 && std::memcmp(magic, "GIF8", 4) == 0;
    std::fclose(file);
    return gif;
}

// The frames a movie texture may hold in all: a long film is cut there.
constexpr size_t kMaxMovieBytes = size_t{1} << 30;

movie::MovieLimits Limits()
{
    movie::MovieLimits limits;
    limits.MaxSide = kMaxSide;
    limits.MaxBytes = kMaxMovieBytes;
    return limits;
}

} // namespace

bool ReadMovieFile(const char *Path, std::vector<Image> &Frames, std::string &Error)
{
    Frames.clear();
    if (IsGif(Path))
        return ReadGifFrames(Path, Frames, Error);
    std::vector<movie::MovieFrame> decoded;
    if (!movie::module::ReadMovieFrames(Path, decoded, Error, Limits()))
        return false;
    if (!SizeAcceptable(decoded.front().Width, decoded.front().Height)) {
        Error = "movie of an unsupported size";
        return false;
    }
    Frames.reserve(decoded.size());
    for (movie::MovieFrame &frame : decoded) {
        Image image;
        image.Width = frame.Width;
        image.Height = frame.Height;
        image.Pixels = std::move(frame.Rgb);
        Frames.push_back(std::move(image));
    }
    return true;
}

bool ReadMovieSize(const char *Path, int &Width, int &Height, long long &FrameCount,
                   std::string &Error)
{
    if (IsGif(Path)) {
        std::vector<Image> frames;
        if (!ReadGifFrames(Path, frames, Error))
            return false;
        Width = frames.front().Width;
        Height = frames.front().Height;
        FrameCount = static_cast<long long>(frames.size());
        return true;
    }
    movie::MovieProps props;
    if (!movie::module::ReadMovieProps(Path, props, Error, Limits()))
        return false;
    Width = props.Width;
    Height = props.Height;
    FrameCount = props.FrameCount;
    return true;
}

} // namespace vorn::image
