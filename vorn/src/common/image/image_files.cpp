// The decoded image: size checks, the public row layout, and reading a file
// whose format is known by its first bytes.
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/image/image.h"
#include "misc.h"

namespace vorn::image {

namespace {

// Lets unique_ptr close the file on each return path. unique_ptr does not call its deleter on
// null, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE *F) const { std::fclose(F); }
};

} // namespace

bool SizeAcceptable(long long Width, long long Height)
{
    // The side limits are tested before the product, which therefore stays at or below 2^30. An
    // image of 16384 x 16384 is exactly 2^28 pixels and passes; 32768 x 32768 has acceptable sides
    // but is refused for its area.
    return Width >= 1 && Height >= 1 && Width <= kMaxSide && Height <= kMaxSide &&
           Width * Height <= kMaxPixels;
}

size_t RowBytes(int Width, int Channels, int Align)
{
    const size_t packed = static_cast<size_t>(Width) * Channels;
    // Rounds up in integers: 5 RGB pixels take 15 bytes, and with Align 4 that gives (15 + 3) / 4
    // * 4 = 16. Align must be at least 1.
    return (packed + Align - 1) / Align * Align;
}

unsigned char *ToKernelLayout(const Image &Img, int Align)
{
    const int channels = Img.Channels();
    const size_t packed = static_cast<size_t>(Img.Width) * channels;
    const size_t row = RowBytes(Img.Width, channels, Align);
    auto *out = static_cast<unsigned char *>(VornMalloc(row * Img.Height));
    if (out == nullptr)
        return nullptr;
    for (int y = 0; y < Img.Height; y++) {
        unsigned char *to = out + static_cast<size_t>(y) * row;
        // Output row 0 is taken from the image's last row, which turns the top-to-bottom order
        // around.
        std::memcpy(to, Img.Pixels.data() + static_cast<size_t>(Img.Height - 1 - y) * packed, packed);
        // VornMalloc'ed padding would otherwise hold indeterminate bytes.
        std::memset(to + packed, 0, row - packed);
    }
    return out;
}

bool ReadFileBytes(const char *Path, std::vector<unsigned char> &Bytes)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(Path, "rb"));
    if (!file)
        return false;
    Bytes.clear();
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0)
        Bytes.insert(Bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end of the file and on an error; only ferror tells a complete
    // read from a broken one.
    return !std::ferror(file.get());
}

bool ReadImageFile(const char *Path, Image &Out, std::string &Error)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(Path, "rb"));
    if (!file) {
        Error = "cannot open the file";
        return false;
    }
    unsigned char head[8] = {};
    const size_t got = std::fread(head, 1, sizeof(head), file.get());
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got == 8 && std::memcmp(head, kPng, 8) == 0) {
        // ReadPng opens the path itself, so this handle is no longer needed.
        file.reset();
        return ReadPng(Path, Out, Error);
    }
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        // The signature test consumed the first bytes, and libjpeg has to see the stream from its
        // start marker.
        std::rewind(file.get());
        return ReadJpeg(file.get(), Out, Error);
    }
    if (got >= 2 && head[0] == 'P' && (head[1] == '2' || head[1] == '3' || head[1] == '5' || head[1] == '6')) {
        file.reset();
        std::vector<unsigned char> bytes;
        if (!ReadFileBytes(Path, bytes)) {
            Error = "cannot read the file";
            return false;
        }
        return ReadPnm(bytes, Out, Error);
    }
    Error = "not a PNG, JPEG or PPM image";
    return false;
}

} // namespace vorn::image
