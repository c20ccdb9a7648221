/*
 * Builds the movie front to back while keeping one index entry in memory for each frame. The calls
 * must come in the order Open, CreateVideoStream, SetFormat, Write, Close, and the Has flags
 * enforce it. The headers go out with the first frame, or in Close when there was none, and hold
 * provisional sizes and counts that Close overwrites through Patch once the totals are known. End
 * tracks the file's length and feeds the index offsets, the size limit and the final sizes.
 */
#include "AviWriter.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace avi
{

namespace
{

// Where the headers put what Close patches (one stream, fixed layout):
// RIFF size at 4, the main header from 32, the stream header from 108, the
// movie list's size at 216 and its code at 220.
constexpr uint64_t kRiffSizeAt = 4;
constexpr uint64_t kMainHeaderAt = 32;
constexpr uint64_t kStreamHeaderAt = 108;
constexpr uint64_t kMovieSizeAt = 216;
constexpr uint64_t kMovieCodeAt = 220;
constexpr uint64_t kFirstFrameAt = 224;
// The 32-bit RIFF sizes address at most this many bytes.
constexpr uint64_t kMaxFileBytes = std::numeric_limits<uint32_t>::max();

void PutChunkHeader(std::vector<uint8_t> &Out, uint32_t Id, uint32_t Size)
{
    PutU32(Out, Id);
    PutU32(Out, Size);
}

} // namespace

AviWriter::~AviWriter()
{
    Close();
}

// Returning false lets a caller store the reason and leave in one statement, as in return
// Fail(...).
bool AviWriter::Fail(const std::string &Why)
{
    Error = Why;
    return false;
}

bool AviWriter::Open(const std::string &Path)
{
    if (File != nullptr)
        return Fail("a movie is already open");
    File = std::fopen(Path.c_str(), "wb");
    if (File == nullptr)
        return Fail("cannot create \"" + Path + "\": " + std::strerror(errno));
    FilePath = Path;
    // A writer can be used again after Close, so whatever the previous movie left behind is reset
    // here.
    HasStream = HasFormat = HeadersWritten = false;
    End = 0;
    LargestFrame = 0;
    Index.clear();
    return true;
}

bool AviWriter::CreateVideoStream(const AviStreamHeader &Header)
{
    if (File == nullptr)
        return Fail("no movie is open");
    if (HasStream)
        return Fail("the movie has its stream already");
    if (Header.Type != kVideoStream || Header.Rate == 0 || Header.Scale == 0)
        return Fail("a video stream needs the type 'vids' and a positive rate and scale");
    Stream = Header;
    HasStream = true;
    return true;
}

bool AviWriter::SetFormat(const AviBitmapInfoHeader &Header)
{
    if (!HasStream)
        return Fail("the format needs a stream");
    if (HeadersWritten)
        return Fail("the format cannot change once frames are written");
    if (Header.Width <= 0 || Header.Height <= 0 || Header.BitCount != 24 ||
        Header.Compression != kUncompressedRgb)
        return Fail("only uncompressed 24-bit frames of a positive size are written");
    // Rows are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of pixels and takes (15
    // + 3) / 4 * 4 = 16. The 64-bit arithmetic holds even the largest width times the largest
    // height.
    const uint64_t rowBytes = (static_cast<uint64_t>(Header.Width) * 3 + 3) / 4 * 4;
    const uint64_t imageBytes = rowBytes * static_cast<uint64_t>(Header.Height);
    // This bound also makes the narrowing to SizeImage below lossless.
    if (imageBytes > kMaxFileBytes)
        return Fail("a frame of that size does not fit a movie");
    Format = Header;
    Format.Size = kBitmapInfoHeaderBytes;
    Format.Planes = 1;
    Format.SizeImage = static_cast<uint32_t>(imageBytes);
    HasFormat = true;
    return true;
}

bool AviWriter::WriteHeaders()
{
    AviMainHeader main;
    // Adding 0.5 rounds to the nearest microsecond: scale 1 and rate 15 give 66666.67, stored as
    // 66667.
    main.MicroSecPerFrame = static_cast<uint32_t>((1000000.0 * Stream.Scale) / Stream.Rate + 0.5);
    main.Flags = kHasIndex;
    main.Streams = 1;
    main.Width = static_cast<uint32_t>(Format.Width);
    main.Height = static_cast<uint32_t>(Format.Height);
    std::vector<uint8_t> bytes;
    PutChunkHeader(bytes, kRiff, 0);
    PutU32(bytes, kAviForm);
    // A list's size counts its four-byte code and its chunks with their 8-byte headers, but not
    // the list's own 8 bytes. Here that is 4 + 8 + 56 + 8 + 40 = 116, and the header list around
    // it comes to 192.
    const uint32_t streamListBytes = 4 + 8 + kStreamHeaderBytes + 8 + kBitmapInfoHeaderBytes;
    PutChunkHeader(bytes, kList, 4 + 8 + kMainHeaderBytes + 8 + streamListBytes);
    PutU32(bytes, kHeaderList);
    PutChunkHeader(bytes, kMainHeader, kMainHeaderBytes);
    Encode(main, bytes);
    PutChunkHeader(bytes, kList, streamListBytes);
    PutU32(bytes, kStreamList);
    PutChunkHeader(bytes, kStreamHeader, kStreamHeaderBytes);
    Encode(Stream, bytes);
    PutChunkHeader(bytes, kStreamFormat, kBitmapInfoHeaderBytes);
    Encode(Format, bytes);
    PutChunkHeader(bytes, kList, 4);
    PutU32(bytes, kMovieList);
    // Close patches at fixed offsets, so headers of another length than 224 bytes must not pass:
    // the patches would land in the wrong fields.
    if (bytes.size() != kFirstFrameAt ||
        std::fwrite(bytes.data(), 1, bytes.size(), File) != bytes.size())
        return Fail("cannot write the headers of \"" + FilePath + "\"");
    End = bytes.size();
    HeadersWritten = true;
    return true;
}

bool AviWriter::Write(int32_t Position, const void *Data, size_t Bytes, bool KeyFrame)
{
    if (File == nullptr)
        return Fail("no movie is open");
    if (!HasFormat)
        return Fail("frames need a format");
    // Position only confirms the order; the frame's number is the count of index entries so far.
    if (Position != FramesWritten())
        return Fail("frames are written in order: the next is number " +
                    std::to_string(FramesWritten()));
    if (Bytes != Format.SizeImage || Data == nullptr)
        return Fail("a frame holds " + std::to_string(Format.SizeImage) + " bytes, not " +
                    std::to_string(Bytes));
    if (!HeadersWritten && !WriteHeaders())
        return false;
    // Chunks start at even offsets, so an odd frame gets one pad byte, which the chunk's size does
    // not count.
    const uint64_t padded = Bytes + (Bytes & 1);
    // The frame, then at Close the index with one more entry and its header.
    const uint64_t after = End + 8 + padded + 8 + (Index.size() + 1) * kIndexEntryBytes;
    // Room for the index is reserved before each frame, so Close cannot run past the limit. A
    // first frame of 96 bytes needs 224 + 8 + 96 + 8 + 16 = 352.
    if (after > kMaxFileBytes)
        return Fail("the movie would pass the 4 GB an AVI file can hold");
    std::vector<uint8_t> header;
    PutChunkHeader(header, kFrameChunk, static_cast<uint32_t>(Bytes));
    static constexpr uint8_t kPad = 0;
    if (std::fwrite(header.data(), 1, header.size(), File) != header.size() ||
        std::fwrite(Data, 1, Bytes, File) != Bytes ||
        (padded != Bytes && std::fwrite(&kPad, 1, 1, File) != 1))
        return Fail("cannot write a frame to \"" + FilePath + "\"");
    // Offsets count from the movie list's code, not from the start of the file: the first frame's
    // chunk at 224 is entered as 224 - 220 = 4.
    Index.push_back({kFrameChunk, KeyFrame ? kKeyFrame : 0u,
                     static_cast<uint32_t>(End - kMovieCodeAt), static_cast<uint32_t>(Bytes)});
    End += 8 + padded;
    if (Bytes > LargestFrame)
        LargestFrame = static_cast<uint32_t>(Bytes);
    return true;
}

// Moves the file position away from the end, so it may run only after everything has been
// appended.
bool AviWriter::Patch(uint64_t Offset, uint32_t Value)
{
    std::vector<uint8_t> bytes;
    PutU32(bytes, Value);
    return std::fseek(File, static_cast<long>(Offset), SEEK_SET) == 0 &&
           std::fwrite(bytes.data(), 1, 4, File) == 4;
}

bool AviWriter::Close()
{
    if (File == nullptr)
        return true;
    bool ok = true;
    if (!HasFormat) {
        ok = Fail("the movie was closed before its stream and format were set");
    } else {
        // A movie without frames gets its headers here, so it still ends up with a complete
        // structure.
        ok = HeadersWritten || WriteHeaders();
        std::vector<uint8_t> index;
        PutChunkHeader(index, kIndex, static_cast<uint32_t>(Index.size() * kIndexEntryBytes));
        for (const AviIndexEntry &entry : Index)
            Encode(entry, index);
        // Taken before the index is added, because the movie list's size covers the frames but not
        // the index behind them.
        const uint64_t movieEnd = End;
        ok = ok && std::fwrite(index.data(), 1, index.size(), File) == index.size();
        End += index.size();
        const uint32_t frames = static_cast<uint32_t>(Index.size());
        const double seconds =
            frames > 0 ? frames * static_cast<double>(Stream.Scale) / Stream.Rate : 0.0;
        const uint32_t bytesPerSecond =
            seconds > 0.0 ? static_cast<uint32_t>((movieEnd - kFirstFrameAt) / seconds) : 0u;
        // Three 96-byte frames end at 536 and the file at 592, so the RIFF size becomes 584 and
        // the movie list's 316. The suggested buffer sizes add 8 for a chunk's header.
        ok = ok && Patch(kRiffSizeAt, static_cast<uint32_t>(End - 8)) &&
             Patch(kMainHeaderAt + 4, bytesPerSecond) && Patch(kMainHeaderAt + 16, frames) &&
             Patch(kMainHeaderAt + 28, LargestFrame + 8) && Patch(kStreamHeaderAt + 32, frames) &&
             Patch(kStreamHeaderAt + 36, LargestFrame + 8) &&
             Patch(kMovieSizeAt, static_cast<uint32_t>(movieEnd - kMovieCodeAt));
        if (!ok && Error.empty())
            Error = "cannot finish \"" + FilePath + "\"";
    }
    // Buffered bytes may reach the disk only now, so a failing fclose counts as a failed movie.
    // File is cleared either way, and a second Close or the destructor does not close it again.
    if (std::fclose(File) != 0 && ok)
        ok = Fail("cannot finish \"" + FilePath + "\"");
    File = nullptr;
    return ok;
}

} // namespace avi
