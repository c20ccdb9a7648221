// Bracket counting over a stream, aware of strings, escapes and comments in
// the text form and of length prefixes in the binary form.
#include "prsr/object_framer.h"

#include <algorithm>

#include "prsr/binary_layout.h"
#include "prsr/text_grammar.h"

namespace vorn::prsr {

bool FrameTextObject(ByteInput &In, std::string &Out, int &Line, int &StartLine)
{
    Out.clear();
    int c;
    for (;;) { // blanks and comments between objects
        c = In.Get();
        if (c < 0)
            return false;
        if (c == '\n') {
            ++Line;
        } else if (c == '#') {
            while ((c = In.Get()) >= 0 && c != '\n') {
            }
            if (c < 0)
                return false;
            ++Line;
        } else if (!IsBlank(static_cast<char>(c))) {
            break;
        }
    }
    StartLine = Line;
    if (c != '[') { // not an object: hand over the word for the parser's message
        do
            Out += static_cast<char>(c);
        while ((c = In.Get()) >= 0 && !EndsToken(static_cast<char>(c)));
        if (c == '\n')
            ++Line;
        return true;
    }
    int depth = 0;
    bool inString = false;
    for (; c >= 0; c = In.Get()) {
        Out += static_cast<char>(c);
        if (c == '\n')
            ++Line;
        if (inString) {
            if (c == '"') {
                inString = false;
            } else if (c == '\\') {
                if ((c = In.Get()) < 0)
                    break;
                Out += static_cast<char>(c);
                if (c == '\n')
                    ++Line;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '#') {
            while ((c = In.Get()) >= 0) {
                Out += static_cast<char>(c);
                if (c == '\n') {
                    ++Line;
                    break;
                }
            }
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            return true;
        }
    }
    return true; // truncated
}

namespace {

// Appends up to Size bytes; false when the input ended first.
bool Append(ByteInput &In, std::string &Out, uint64_t Size, uint64_t &Offset)
{
    constexpr uint64_t kChunk = 1 << 20; // a bogus length costs no more than the data present
    while (Size > 0) {
        const size_t chunk = static_cast<size_t>(std::min(Size, kChunk));
        const size_t old = Out.size();
        Out.resize(old + chunk);
        const size_t got = In.Read(Out.data() + old, chunk);
        Out.resize(old + got);
        Offset += got;
        if (got < chunk)
            return false;
        Size -= chunk;
    }
    return true;
}

} // namespace

bool FrameBinaryObject(ByteInput &In, std::string &Out, uint64_t &Offset, uint64_t &StartOffset)
{
    Out.clear();
    StartOffset = Offset;
    int depth = 0;
    for (;;) {
        const int c = In.Get();
        if (c < 0)
            return !Out.empty();
        const auto tag = static_cast<unsigned char>(c);
        Out += static_cast<char>(tag);
        ++Offset;
        if (!vbd::IsKnownTag(tag))
            return true; // the parser names the bad tag
        if (const size_t lengthBytes = vbd::LengthSize(tag)) {
            const size_t at = Out.size();
            if (!Append(In, Out, lengthBytes, Offset))
                return true;
            const uint64_t length =
                vbd::LoadLE(reinterpret_cast<const unsigned char *>(Out.data()) + at, lengthBytes);
            if (!Append(In, Out, length, Offset))
                return true;
        } else if (!Append(In, Out, vbd::FixedPayload(tag), Offset)) {
            return true;
        }
        if (tag == vbd::kOpen)
            ++depth;
        else if (tag == vbd::kClose)
            --depth;
        if (depth <= 0)
            return true; // a whole object, or a stray token the parser reports
    }
}

} // namespace vorn::prsr
