// Decoded images inside the kernel, before they take the layout the public
// functions return, and the readers of each format.
#ifndef VORN_COMMON_IMAGE_IMAGE_H
#define VORN_COMMON_IMAGE_IMAGE_H

#include <cstdio>
#include <string>
#include <vector>

namespace vorn::image {

// Rows top to bottom, packed, 3 bytes per pixel (4 with Alpha).
struct Image {
    int Width = 0;
    int Height = 0;
    bool Alpha = false;
    std::vector<unsigned char> Pixels;

    int Channels() const { return Alpha ? 4 : 3; }
};

// Sizes the decoders accept: damaged headers must not ask for gigabytes.
constexpr int kMaxSide = 32768;
constexpr long long kMaxPixels = 1LL << 28;
bool SizeAcceptable(long long Width, long long Height);

// Each reader fills Out, or returns false with a reason in Error.
bool ReadPng(const char *Path, Image &Out, std::string &Error);
bool ReadJpeg(std::FILE *File, Image &Out, std::string &Error);
bool ReadPnm(const std::vector<unsigned char> &Bytes, Image &Out, std::string &Error);
// By the file's first bytes.
bool ReadImageFile(const char *Path, Image &Out, std::string &Error);

// The public layout: rows bottom to top, each padded to a multiple of Align
// bytes; VornMalloc'ed, null when the allocation fails.
unsigned char *ToKernelLayout(const Image &Img, int Align);
size_t RowBytes(int Width, int Channels, int Align);

// The frames of a movie: an animated GIF (giflib), any other container
// through the platform's movie reader (FFmpeg).
bool ReadGifFrames(const char *Path, std::vector<Image> &Frames, std::string &Error);
bool ReadMovieFile(const char *Path, std::vector<Image> &Frames, std::string &Error);
// A movie's frame size and frame count without keeping its frames.
bool ReadMovieSize(const char *Path, int &Width, int &Height, long long &FrameCount,
                   std::string &Error);

// The whole file, false when it cannot be read.
bool ReadFileBytes(const char *Path, std::vector<unsigned char> &Bytes);

} // namespace vorn::image

#endif
