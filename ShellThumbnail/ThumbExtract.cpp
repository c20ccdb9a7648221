#include "ThumbExtract.h"

#include <cctype>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "ThumbJpeg.h"

namespace
{

int HexDigit(char Character)
{
    if (Character >= '0' && Character <= '9')
        return Character - '0';
    if (Character >= 'A' && Character <= 'F')
        return Character - 'A' + 10;
    return -1;
}

// Reads up to Buffer's size from Stream; the bytes read (none on failure).
// Ended says whether the stream ended within them.
std::size_t ReadBlock(IStream *Stream, std::vector<char> &Buffer, bool &Ended)
{
    ULONG got = 0;
    const HRESULT result = Stream->Read(Buffer.data(), static_cast<ULONG>(Buffer.size()), &got);
    Ended = result != S_OK;
    return ComFailed(result) ? 0 : got;
}

// The stream position of the first keyword from the current position on,
// or -1 when there is none.
long long FindKeyword(IStream *Stream, std::vector<char> &Block)
{
    std::uint64_t start = 0;
    if (ComFailed(Stream->Seek(0, STREAM_SEEK_CUR, &start)))
        return -1;
    for (;;) {
        bool ended = false;
        const std::size_t got = ReadBlock(Stream, Block, ended);
        if (got == 0)
            return -1;
        const std::size_t at = std::string_view(Block.data(), got).find(kVrnThumbIconKeyword);
        if (at != std::string_view::npos)
            return static_cast<long long>(start + at);
        if (ended || got <= kVrnThumbIconKeyword.size())
            return -1;
        // The next block starts a keyword's length back, so one cut by the
        // edge lies whole in it.
        start += got - kVrnThumbIconKeyword.size();
        if (ComFailed(Stream->Seek(static_cast<std::int64_t>(start), STREAM_SEEK_SET, nullptr)))
            return -1;
    }
}

// The icon text of the attribute line that starts at the keyword at
// Position: from two characters after the keyword (the blank and the
// opening quote) up to the line's end, without the closing quote, "]" and
// carriage return, and only from bytes actually read.
std::string IconText(IStream *Stream, long long Position, std::vector<char> &Block)
{
    if (ComFailed(Stream->Seek(Position, STREAM_SEEK_SET, nullptr)))
        return {};
    bool ended = false;
    const std::size_t got = ReadBlock(Stream, Block, ended);
    const std::size_t first = kVrnThumbIconKeyword.size() + 2;
    if (got <= first)
        return {};
    std::string_view line(Block.data() + first, got - first);
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && !std::isalnum(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return std::string(line);
}

} // namespace

bool VrnThumbHexDecode(const char *Label, std::string_view Text, unsigned char *Bytes,
                       std::size_t Count)
{
    if (Text.size() != 2 * Count) {
        std::fprintf(stderr,
                     "Inconsistent decoded configuration data (%s) ignored. %d expected, found %d \n",
                     Label, static_cast<int>(Text.size()), static_cast<int>(2 * Count));
        return false;
    }
    for (const char digit : Text)
        if (HexDigit(digit) < 0)
            return false;
    for (std::size_t i = 0; i < Count; i++)
        Bytes[i] = static_cast<unsigned char>(HexDigit(Text[2 * i]) << 4 | HexDigit(Text[2 * i + 1]));
    return true;
}

ComBitmap *VrnThumbReadIconValue(IStream *Stream)
{
    if (Stream == nullptr)
        return nullptr;
    try {
        std::vector<char> block(kVrnThumbBlockBytes);
        const long long position = FindKeyword(Stream, block);
        if (position < 0)
            return nullptr;
        const std::string text = IconText(Stream, position, block);
        const std::size_t count = text.size() / 2;
        std::vector<unsigned char> jpeg(count);
        if (!VrnThumbHexDecode("Vorn Image Icon", text, jpeg.data(), count))
            return nullptr;
        return VrnThumbDecodeJpeg(jpeg.data(), jpeg.size());
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
