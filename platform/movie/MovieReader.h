// Reads the video stream of a movie file (AVI of any codec, MPEG, MP4, WMV,
// MKV...) through FFmpeg's libraries: its size and frame count, and its
// frames as RGB pixels. The kernel's movie textures read through it.
#ifndef KELMO_PLATFORM_MOVIE_READER_H
#define KELMO_PLATFORM_MOVIE_READER_H

#include <cstddef>
#include <string>
#include <vector>

namespace movie
{

struct MovieProps {
    int Width = 0;
    int Height = 0;
    long long FrameCount = 0; // from the container, else the video packets counted
};

// One decoded frame: rows top to bottom, packed, 3 bytes per pixel (RGB).
struct MovieFrame {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgb;
};

// What a damaged or hostile file may ask for: a side longer than MaxSide is
// refused; decoding stops (keeping the frames so far) once the frames would
// pass MaxBytes in all.
struct MovieLimits {
    int MaxSide = 32768;
    size_t MaxBytes = size_t{1} << 30;
};

// False with the reason in Error when the file is not a movie FFmpeg reads,
// has no video stream, or its size is out of the limits.
bool ReadMovieProps(const char *Path, MovieProps &Props, std::string &Error,
                    const MovieLimits &Limits = {});
// Every frame of the first video stream in display order; false (Error set)
// when not even one frame decodes.
bool ReadMovieFrames(const char *Path, std::vector<MovieFrame> &Frames, std::string &Error,
                     const MovieLimits &Limits = {});

} // namespace movie

#endif
