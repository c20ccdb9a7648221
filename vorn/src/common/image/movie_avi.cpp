// The frames of an uncompressed AVI (RIFF, 24- or 32-bit DIB frames, the
// form the program's own movie recorder writes). Compressed streams are
// refused: no video codec is part of the kernel.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/image/image.h"

namespace vorn::image {

namespace {

uint32_t U32(const unsigned char *P)
{
    // Little-endian, whatever the host's order. The top byte is widened to unsigned first, since
    // shifting it as an int could run into the sign bit.
    return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<uint32_t>(P[3]) << 24);
}

bool Is(const unsigned char *P, const char *FourCC)
{
    return std::memcmp(P, FourCC, 4) == 0;
}

// What one pass of Walk collects. Frames are kept as offsets into Bytes rather than copies, so the
// buffer must outlive the scan; pixels are converted only after the format has been accepted.
struct AviScan {
    const std::vector<unsigned char> &Bytes;
    int Width = 0, Height = 0, Bits = 0;
    bool FormatSeen = false, Compressed = false;
    std::vector<std::pair<size_t, size_t>> FrameChunks; // offset, size
};

// Walks the chunks in [Begin, End); lists are entered.
bool Walk(AviScan &Scan, size_t Begin, size_t End, int Depth)
{
    // The nesting comes from the file, so the recursion is bounded here.
    if (Depth > 8)
        return false;
    const std::vector<unsigned char> &b = Scan.Bytes;
    size_t pos = Begin;
    while (pos + 8 <= End) {
        const unsigned char *id = &b[pos];
        const uint32_t size = U32(&b[pos + 4]);
        const size_t data = pos + 8;
        // The loop condition keeps data at or below End, so the subtraction cannot wrap. Past this
        // test the whole payload lies inside the range, which the header reads below and the later
        // frame copies rely on.
        if (size > End - data)
            return false;
        // The first four payload bytes of a list are its type, so its children start after them.
        if (Is(id, "LIST") && size >= 4) {
            if (!Walk(Scan, data + 4, data + size, Depth + 1))
                return false;
        } else if (Is(id, "strf") && !Scan.FormatSeen && size >= 40) {
            // The payload is read as a BITMAPINFOHEADER, which is why 40 bytes are required above.
            // Once FormatSeen is set, later strf chunks are passed over.
            const unsigned char *f = &b[data];
            Scan.Width = static_cast<int32_t>(U32(f + 4));
            Scan.Height = static_cast<int32_t>(U32(f + 8));
            Scan.Bits = f[14] | (f[15] << 8);
            Scan.Compressed = U32(f + 16) != 0;
            Scan.FormatSeen = true;
        } else if (id[0] == '0' && id[1] == '0' && id[2] == 'd' && (id[3] == 'b' || id[3] == 'c')) {
            // A frame of stream 0, uncompressed ("db") or not ("dc").
            Scan.FrameChunks.emplace_back(data, size);
        }
        // RIFF pads odd chunks with one byte that the size does not count: a chunk of 7 bytes with
        // data at 20 is followed by one at 28.
        pos = data + size + (size & 1);
    }
    return true;
}

} // namespace

bool ReadAviFrames(const std::vector<unsigned char> &Bytes, std::vector<Image> &Frames,
                   std::string &Error)
{
    if (Bytes.size() < 12 || !Is(&Bytes[0], "RIFF") || !Is(&Bytes[8], "AVI ")) {
        Error = "not an AVI file";
        return false;
    }
    AviScan scan{Bytes, 0, 0, 0, false, false, {}};
    // Bytes after the declared RIFF length are ignored, and a declared length beyond the file is
    // cut to what was read.
    const size_t end = std::min<size_t>(Bytes.size(), 8 + static_cast<size_t>(U32(&Bytes[4])));
    if (!Walk(scan, 12, end, 0) || !scan.FormatSeen) {
        Error = "damaged AVI file";
        return false;
    }
    if (scan.Compressed || (scan.Bits != 24 && scan.Bits != 32)) {
        Error = "compressed AVI video is not read (only uncompressed 24- and 32-bit frames)";
        return false;
    }
    // A positive DIB height means the bottom row is stored first, a negative one the top row.
    const bool bottomUp = scan.Height > 0;
    const int height = bottomUp ? scan.Height : -scan.Height;
    if (!SizeAcceptable(scan.Width, height) || scan.FrameChunks.empty()) {
        Error = "AVI without frames or of an unsupported size";
        return false;
    }
    const int bytesPerPixel = scan.Bits / 8;
    // DIB rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes and occupy (9 + 3) / 4 * 4
    // = 12.
    const size_t row = (static_cast<size_t>(scan.Width) * bytesPerPixel + 3) / 4 * 4;
    Frames.clear();
    for (const auto &[offset, size] : scan.FrameChunks) {
        // Keeps the row reads below inside the chunk. A longer chunk is accepted and its excess
        // ignored; on a short one, the frames already converted stay in Frames although the result
        // is false.
        if (size < row * height) {
            Error = "truncated AVI frame";
            return false;
        }
        Image frame;
        frame.Width = scan.Width;
        frame.Height = height;
        frame.Pixels.resize(static_cast<size_t>(scan.Width) * height * 3);
        for (int y = 0; y < height; y++) {
            const unsigned char *src = &Bytes[offset + row * (bottomUp ? height - 1 - y : y)];
            unsigned char *dst = &frame.Pixels[static_cast<size_t>(y) * scan.Width * 3];
            for (int x = 0; x < scan.Width; x++, src += bytesPerPixel, dst += 3)
                dst[0] = src[2], dst[1] = src[1], dst[2] = src[0]; // BGR to RGB
        }
        Frames.push_back(std::move(frame));
    }
    return true;
}

bool ReadMovieFile(const char *Path, std::vector<Image> &Frames, std::string &Error)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(Path, bytes)) {
        Error = "cannot read the file";
        return false;
    }
    // ReadGifFrames takes a path and opens the file again; for a GIF the bytes read here serve
    // only this test.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "GIF8", 4) == 0)
        return ReadGifFrames(Path, Frames, Error);
    if (bytes.size() >= 12 && Is(&bytes[0], "RIFF") && Is(&bytes[8], "AVI "))
        return ReadAviFrames(bytes, Frames, Error);
    Error = "movie format not available here (animated GIF and uncompressed AVI are read)";
    return false;
}

} // namespace vorn::image
