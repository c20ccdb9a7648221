/*
 * Converts between bitmaps in memory and BMP images in streams. Writing builds the 54 header bytes
 * field by field, makes a stream from them and appends the pixel rows as they lie in memory.
 * Reading checks those fields, then goes row by row through a buffer, turning each row into 32-bit
 * pixels at its top-down place. The writer consumes its bitmap, while the reader hands a new one
 * to the caller only when the whole image was read.
 */
#include "ThumbBmp.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ComStreams.h"

namespace
{

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;

// BMP fields are little-endian, so the low byte goes first: 0x1234 is stored as 34 12. Shifting
// gives this order on any processor.
void Put16(std::vector<unsigned char> &Out, std::uint32_t Value)
{
    Out.push_back(static_cast<unsigned char>(Value));
    Out.push_back(static_cast<unsigned char>(Value >> 8));
}

void Put32(std::vector<unsigned char> &Out, std::uint32_t Value)
{
    Put16(Out, Value & 0xFFFF);
    Put16(Out, Value >> 16);
}

std::uint32_t Get16(const unsigned char *At) { return At[0] | At[1] << 8; }

std::uint32_t Get32(const unsigned char *At)
{
    return Get16(At) | static_cast<std::uint32_t>(Get16(At + 2)) << 16;
}

// A short read counts as failure, so a truncated image is refused, not half used.
bool ReadExactly(IStream *Stream, void *Buffer, std::size_t Bytes)
{
    ULONG got = 0;
    return Stream->Read(Buffer, static_cast<ULONG>(Bytes), &got) == S_OK && got == Bytes;
}

} // namespace

IStream *VrnThumbBitmapToStream(ComBitmap *Bitmap)
{
    if (Bitmap == nullptr)
        return nullptr;
    IStream *stream = nullptr;
    try {
        const std::size_t pixelBytes = Bitmap->RowBytes * static_cast<std::size_t>(Bitmap->Height);
        // BMP sizes are 32-bit.
        if (pixelBytes > 0xFFFFFFFFu - kFileHeaderBytes - kInfoHeaderBytes) {
            ComDeleteBitmap(Bitmap);
            return nullptr;
        }
        std::vector<unsigned char> header;
        header.push_back('B');
        header.push_back('M');
        // The whole file's size: a 2 x 2 bitmap of 32 bits has 16 pixel bytes, which gives 14 + 40
        // + 16 = 70. The pixel offset two fields later is 54.
        Put32(header, static_cast<std::uint32_t>(kFileHeaderBytes + kInfoHeaderBytes + pixelBytes));
        Put32(header, 0);
        Put32(header, kFileHeaderBytes + kInfoHeaderBytes);
        Put32(header, kInfoHeaderBytes);
        Put32(header, static_cast<std::uint32_t>(Bitmap->Width));
        // A negative height says the rows are stored top row first.
        Put32(header, static_cast<std::uint32_t>(Bitmap->TopDown ? -Bitmap->Height : Bitmap->Height));
        Put16(header, 1);
        Put16(header, static_cast<std::uint32_t>(Bitmap->BitsPerPixel));
        Put32(header, kUncompressed);
        Put32(header, static_cast<std::uint32_t>(pixelBytes));
        Put32(header, 2835); // 72 dots per inch
        Put32(header, 2835);
        Put32(header, 0);
        Put32(header, 0);
        stream = ComCreateMemoryStream(header.data(), header.size());
        if (stream != nullptr) {
            // Moves behind the header, so that the pixels are appended and do not overwrite it.
            stream->Seek(0, STREAM_SEEK_END, nullptr);
            ULONG written = 0;
            if (stream->Write(Bitmap->Bits, static_cast<ULONG>(pixelBytes), &written) != S_OK ||
                written != pixelBytes) {
                stream->Release();
                stream = nullptr;
            }
        }
    } catch (...) {
        stream = nullptr;
    }
    ComDeleteBitmap(Bitmap);
    return stream;
}

HRESULT VrnThumbStreamToBitmap(IStream *Stream, ComBitmap **Bitmap, WTS_ALPHATYPE *Alpha)
{
    if (Stream == nullptr || Bitmap == nullptr || Alpha == nullptr)
        return E_POINTER;
    *Bitmap = nullptr;
    // Only the first 40 bytes of the information header are read. A longer one is accepted, as the
    // pixels are found through the offset stored at byte 10.
    unsigned char header[kFileHeaderBytes + kInfoHeaderBytes];
    if (ComFailed(Stream->Seek(0, STREAM_SEEK_SET, nullptr)) ||
        !ReadExactly(Stream, header, sizeof header))
        return E_FAIL;
    const unsigned char *info = header + kFileHeaderBytes;
    const std::uint32_t pixelOffset = Get32(header + 10);
    const std::uint32_t infoBytes = Get32(info);
    const std::int32_t width = static_cast<std::int32_t>(Get32(info + 4));
    const std::int32_t storedHeight = static_cast<std::int32_t>(Get32(info + 8));
    const std::uint32_t planes = Get16(info + 12);
    const std::int32_t bits = static_cast<std::int32_t>(Get16(info + 14));
    if (header[0] != 'B' || header[1] != 'M' || infoBytes < kInfoHeaderBytes || planes != 1 ||
        (bits != 24 && bits != 32) || Get32(info + 16) != kUncompressed || width <= 0 ||
        storedHeight == 0 || storedHeight < -kComBitmapMaxEdge || storedHeight > kComBitmapMaxEdge ||
        pixelOffset < kFileHeaderBytes + infoBytes)
        return E_FAIL;
    const bool topDown = storedHeight < 0;
    // The range check above comes first because negating the smallest 32-bit value would overflow.
    const std::int32_t height = topDown ? -storedHeight : storedHeight;
    ComBitmap *result = ComCreateBitmap(width, height, 32, true);
    if (result == nullptr)
        return E_OUTOFMEMORY;
    // BMP rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and occupy
    // 12, so the padding has to be read along with each row.
    const std::size_t sourceRowBytes = ComBitmapRowBytes(width, bits);
    unsigned char *row = static_cast<unsigned char *>(std::malloc(sourceRowBytes));
    // Kept so that the exit below can tell lack of memory from an unreadable image after row is
    // freed.
    const bool haveRow = row != nullptr;
    bool read = haveRow && ComSucceeded(Stream->Seek(pixelOffset, STREAM_SEEK_SET, nullptr));
    const int step = bits / 8;
    for (std::int32_t stored = 0; read && stored < height; stored++) {
        read = ReadExactly(Stream, row, sourceRowBytes);
        // Bottom-up images store the last row first: with height 3, stored row 0 goes to row 2 and
        // stored row 2 to row 0.
        unsigned char *target = result->Bits +
                                static_cast<std::size_t>(topDown ? stored : height - 1 - stored) *
                                    result->RowBytes;
        // Source pixels are 3 or 4 bytes apart. The blue, green and red bytes keep their order,
        // and a fourth source byte is ignored in favour of alpha 255.
        for (std::int32_t x = 0; read && x < width; x++, target += 4) {
            target[0] = row[x * step];
            target[1] = row[x * step + 1];
            target[2] = row[x * step + 2];
            target[3] = 255;
        }
    }
    std::free(row);
    if (!read) {
        ComDeleteBitmap(result);
        return haveRow ? E_FAIL : E_OUTOFMEMORY;
    }
    *Bitmap = result;
    *Alpha = WTSAT_ARGB;
    return S_OK;
}
