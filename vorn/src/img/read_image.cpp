// VrnImgReadImage: the format by the file's first bytes, the decoded image in
// the public layout (bottom-up rows, padded to the configured alignment).
#include <atomic>
#include <cstring>
#include <memory>

#include "img.h"
#include "img/image.h"

namespace vorn::img {

namespace {

std::atomic<int> RowAlign{1};

struct FileCloser {
    void operator()(std::FILE *F) const { std::fclose(F); }
};

} // namespace

bool SizeAcceptable(long long Width, long long Height)
{
    return Width >= 1 && Height >= 1 && Width <= kMaxSide && Height <= kMaxSide &&
           Width * Height <= kMaxPixels;
}

int CurrentAlign()
{
    return RowAlign.load();
}

size_t RowBytes(int Width, int Channels, int Align)
{
    const size_t packed = static_cast<size_t>(Width) * Channels;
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
        std::memcpy(to, Img.Pixels.data() + static_cast<size_t>(Img.Height - 1 - y) * packed, packed);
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
        file.reset();
        return ReadPng(Path, Out, Error);
    }
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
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

} // namespace vorn::img

extern "C" {

int VrnImgReadImageXAlign(int Align)
{
    const int previous = vorn::img::RowAlign.load();
    if (Align != 1 && Align != 2 && Align != 4 && Align != 8) {
        VornWarningMsgPrintf("VrnImgReadImageXAlign: alignment %d ignored (1, 2, 4 or 8).\n", Align);
        return previous;
    }
    vorn::img::RowAlign.store(Align);
    return previous;
}

unsigned char *VrnImgReadImage(const char *FileName, int *MaxX, int *MaxY, int *Alpha)
{
    if (FileName == nullptr) {
        VornFatalErrorPrintf("VrnImgReadImage: no file name.\n");
        return nullptr;
    }
    vorn::img::Image image;
    std::string error;
    if (!vorn::img::ReadImageFile(FileName, image, error)) {
        VornFatalErrorPrintf("VrnImgReadImage: \"%s\": %s.\n", FileName, error.c_str());
        return nullptr;
    }
    unsigned char *pixels = vorn::img::ToKernelLayout(image, vorn::img::CurrentAlign());
    if (pixels == nullptr)
        return nullptr;
    if (MaxX != nullptr)
        *MaxX = image.Width - 1;
    if (MaxY != nullptr)
        *MaxY = image.Height - 1;
    if (Alpha != nullptr)
        *Alpha = image.Alpha ? 1 : 0;
    return pixels;
}

} // extern "C"
