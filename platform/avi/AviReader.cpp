/*
 * Reads an AVI movie into an AviMovie: its headers, a copy of each frame's bytes and the index.
 * ReadAviFile loads the whole file and hands it to ParseAvi, which runs a Parser over the bytes.
 * Run checks the outer RIFF header and then goes down the nested lists, each level using Walk,
 * which keeps every chunk inside its list before a handler sees it. The first failure stores its
 * reason and returns false up through all the levels, and the movie may then be partly filled.
 */
#include "AviReader.h"

#include <fstream>
#include <iterator>

namespace avi
{

namespace
{

// Accepted beside kFrameChunk when frames are collected; the bytes are copied as they are and not
// decoded.
constexpr uint32_t kCompressedFrameChunk = FourCC("00dc");
// A movie read back in memory: files beyond this are not ours to check.
constexpr uint64_t kMaxReadBytes = 1ull << 31;

// The state of one parse. It holds references, so the bytes and the movie must outlive it, and the
// flags start unset, so each parse needs a new one.
struct Parser {
    const std::vector<uint8_t> &Bytes;
    AviMovie &Movie;
    std::string Error;
    bool HasMain = false, HasStream = false;

    // Returns false so that a handler can record the reason and stop the walk in one statement.
    bool Fail(const std::string &Why)
    {
        Error = Why;
        return false;
    }

    // The chunks between Begin and End (exclusive), each handled by Visit
    // with its id, data start and size; a chunk past End is an error.
    template <typename VisitFn> bool Walk(uint64_t Begin, uint64_t End, VisitFn Visit)
    {
        uint64_t at = Begin;
        // A chunk header takes 8 bytes; a shorter remainder at the end of a list is passed over
        // without an error.
        while (at + 8 <= End) {
            const uint32_t id = GetU32(&Bytes[at]);
            // Held in 64 bits so that data + size cannot wrap round for a size near 4 GB and slip
            // past the check against End.
            const uint64_t size = GetU32(&Bytes[at + 4]);
            const uint64_t data = at + 8;
            if (data + size > End)
                return Fail("a chunk runs past the end of its list");
            if (!Visit(id, data, size))
                return false;
            // Chunks start on even offsets, so an odd size is followed by one padding byte: data
            // at 20 with size 5 puts the next chunk at 26. The padding may take at one past End,
            // which simply ends the loop.
            at = data + size + (size & 1);
        }
        return true;
    }

    bool HeaderList(uint64_t Begin, uint64_t End)
    {
        return Walk(Begin, End, [&](uint32_t Id, uint64_t Data, uint64_t Size) {
            if (Id == kMainHeader) {
                if (Size < kMainHeaderBytes)
                    return Fail("the main header is too short");
                Movie.Main = DecodeMainHeader(&Bytes[Data]);
                HasMain = true;
            } else if (Id == kList && Size >= 4 && GetU32(&Bytes[Data]) == kStreamList) {
                // A list's data begins with its four-byte kind, so its chunks start at Data + 4.
                return StreamList(Data + 4, Data + Size);
            }
            return true;
        });
    }

    bool StreamList(uint64_t Begin, uint64_t End)
    {
        // HasStream is set only once a video header and its format have both been read, so a
        // stream of another type coming first does not keep the video stream out.
        if (HasStream)
            return true; // the first stream only
        // Kept outside the handler because the header and the format come as separate chunks, in
        // separate calls; a format that comes before its header is ignored.
        AviStreamHeader header;
        bool video = false, haveHeader = false;
        return Walk(Begin, End, [&](uint32_t Id, uint64_t Data, uint64_t Size) {
            if (Id == kStreamHeader) {
                if (Size < kStreamHeaderBytes)
                    return Fail("a stream header is too short");
                header = DecodeStreamHeader(&Bytes[Data]);
                video = header.Type == kVideoStream;
                haveHeader = true;
            } else if (Id == kStreamFormat && haveHeader && video) {
                if (Size < kBitmapInfoHeaderBytes)
                    return Fail("a video format is too short");
                // The header is stored only together with its format, so one of another stream
                // type never reaches the movie.
                Movie.Stream = header;
                Movie.Format = DecodeBitmapInfoHeader(&Bytes[Data]);
                HasStream = true;
            }
            return true;
        });
    }

    bool MovieList(uint64_t Begin, uint64_t End)
    {
        return Walk(Begin, End, [&](uint32_t Id, uint64_t Data, uint64_t Size) {
            // Chunks with other ids, nested lists among them, are skipped; a frame chunk of size 0
            // becomes an empty frame.
            if (Id == kFrameChunk || Id == kCompressedFrameChunk)
                Movie.Frames.emplace_back(Bytes.begin() + static_cast<std::ptrdiff_t>(Data),
                                          Bytes.begin() + static_cast<std::ptrdiff_t>(Data + Size));
            return true;
        });
    }

    bool Run()
    {
        if (Bytes.size() < 12 || GetU32(&Bytes[0]) != kRiff || GetU32(&Bytes[8]) != kAviForm)
            return Fail("not an AVI file");
        // The stored size leaves out the first 8 bytes, so a 100-byte file holds 92 here. Bytes
        // after riffEnd are ignored.
        const uint64_t riffEnd = 8 + static_cast<uint64_t>(GetU32(&Bytes[4]));
        if (riffEnd > Bytes.size())
            return Fail("the file is shorter than its RIFF header says");
        const bool walked = Walk(12, riffEnd, [&](uint32_t Id, uint64_t Data, uint64_t Size) {
            if (Id == kList && Size >= 4) {
                const uint32_t kind = GetU32(&Bytes[Data]);
                if (kind == kHeaderList)
                    return HeaderList(Data + 4, Data + Size);
                if (kind == kMovieList)
                    return MovieList(Data + 4, Data + Size);
            } else if (Id == kIndex) {
                // Only whole entries of 16 bytes are read: a size of 40 gives two and drops the
                // last 8 bytes. The entries are not compared with the frames.
                for (uint64_t e = Data; e + kIndexEntryBytes <= Data + Size; e += kIndexEntryBytes)
                    Movie.Index.push_back(DecodeIndexEntry(&Bytes[e]));
            }
            return true;
        });
        if (!walked)
            return false;
        // Checked after the walk, since the lists may come in any order. A movie without frames or
        // index still passes.
        if (!HasMain)
            return Fail("the file has no main header");
        if (!HasStream)
            return Fail("the file has no video stream");
        return true;
    }
};

} // namespace

bool ParseAvi(const std::vector<uint8_t> &Bytes, AviMovie &Movie, std::string *Error)
{
    // Clears what an earlier read left, as frames and index entries are only ever appended.
    Movie = AviMovie{};
    Parser parser{Bytes, Movie, {}};
    const bool ok = parser.Run();
    if (!ok && Error != nullptr)
        *Error = parser.Error;
    return ok;
}

bool ReadAviFile(const std::string &Path, AviMovie &Movie, std::string *Error)
{
    // Opened at the end, so that tellg gives the size before anything is allocated.
    std::ifstream in(Path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (Error != nullptr)
            *Error = "cannot open \"" + Path + "\"";
        return false;
    }
    const std::streamoff size = in.tellg();
    // tellg gives -1 when it fails, so the sign is tested before the cast to unsigned. Up to here,
    // and until ParseAvi is called, the caller's movie is untouched.
    if (size < 0 || static_cast<uint64_t>(size) > kMaxReadBytes) {
        if (Error != nullptr)
            *Error = "\"" + Path + "\" is too large to read back";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char *>(bytes.data()), size)) {
        if (Error != nullptr)
            *Error = "cannot read \"" + Path + "\"";
        return false;
    }
    return ParseAvi(bytes, Movie, Error);
}

} // namespace avi
