// The binary token reader: every length is checked against the bytes left
// before it is used.
#include "prsr/binary_source.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "prsr/binary_layout.h"

namespace vorn::prsr {

// Checks the header and then reads tagged tokens from a byte buffer that it does not own and that
// must outlive the reader. Lex and ReadBlock move one shared position forward through Take and
// TakeBytes, which compare each size with the bytes left. The start of the current token is kept
// apart from that position, for error messages and for counting a token that was read ahead.
bool CheckBinaryHeader(const unsigned char *Data, size_t Size, std::string &Problem)
{
    if (Size < vbd::kHeaderSize || std::memcmp(Data, vbd::kMagic, sizeof(vbd::kMagic)) != 0) {
        Problem = "not a binary data file (bad header)";
        return false;
    }
    uint64_t version = vbd::LoadLE(Data + sizeof(vbd::kMagic), 4);
    if (version != vbd::kVersion) {
        Problem = "binary data file of unsupported version " + std::to_string(version);
        return false;
    }
    return true;
}

// BaseOffset only affects the positions in messages, so that they can count from the start of a
// file when Data begins further in.
BinarySource::BinarySource(const unsigned char *Data, size_t Size, uint64_t BaseOffset)
    : data_(Data), pos_(Data), end_(Data + Size), tokenStart_(Data), baseOffset_(BaseOffset)
{
}

size_t BinarySource::Remaining() const
{
    // A pending token has been read but not yet used, so its bytes still count as remaining.
    return static_cast<size_t>(end_ - (HasPendingToken() ? tokenStart_ : pos_));
}

std::string BinarySource::Where() const
{
    return "byte " + std::to_string(baseOffset_ + static_cast<uint64_t>(tokenStart_ - data_));
}

uint64_t BinarySource::Take(size_t Bytes, const char *What)
{
    if (static_cast<size_t>(end_ - pos_) < Bytes)
        Fail(std::string("the input ends inside ") + What);
    uint64_t v = vbd::LoadLE(pos_, Bytes);
    pos_ += Bytes;
    return v;
}

std::string_view BinarySource::TakeBytes(uint64_t Size, const char *What)
{
    // The comparison is made in 64 bits before Size is narrowed to size_t, so a huge length cannot
    // be cut down to one that fits.
    if (static_cast<uint64_t>(end_ - pos_) < Size)
        Fail(std::string("the length of ") + What + " (" + std::to_string(Size) +
             ") exceeds the rest of the input");
    // The view points into the input buffer; no bytes are copied here.
    std::string_view bytes(reinterpret_cast<const char *>(pos_), static_cast<size_t>(Size));
    pos_ += Size;
    return bytes;
}

Token BinarySource::Lex()
{
    // Set before the tag is read, so that an error inside the token is reported at its tag byte.
    tokenStart_ = pos_;
    Token t;
    // At the end of the input the token is returned as constructed.
    if (pos_ == end_)
        return t;
    unsigned char tag = *pos_++;
    switch (tag) {
    case vbd::kOpen:
        t.Kind = TokenKind::Open;
        // The inner call reads the length first, then that many bytes follow. A three-letter
        // keyword moves the position by 8: tag, four length bytes and three letters.
        t.Text = TakeBytes(Take(4, "a keyword length"), "a keyword");
        break;
    case vbd::kClose:
        t.Kind = TokenKind::Close;
        break;
    case vbd::kWord:
        t.Kind = TokenKind::Word;
        t.Text = TakeBytes(Take(4, "a word length"), "a word");
        break;
    case vbd::kString:
        t.Kind = TokenKind::String;
        t.Text = TakeBytes(Take(4, "a string length"), "a string");
        break;
    case vbd::kInteger:
        t.Kind = TokenKind::Integer;
        // Going through uint32_t restores the sign: ff ff ff ff becomes -1.
        t.Integer = static_cast<int32_t>(static_cast<uint32_t>(Take(4, "an integer")));
        // Real is filled for integers too, so ToFloat works on either kind of number.
        t.Real = t.Integer;
        break;
    case vbd::kReal:
        t.Kind = TokenKind::Real;
        t.Real = std::bit_cast<double>(Take(8, "a real number"));
        break;
    // A block tag also ends up here, since blocks are read through ReadBlock and not as tokens.
    default: {
        char hex[8];
        std::snprintf(hex, sizeof(hex), "0x%02x", tag);
        Fail(std::string("unknown token tag ") + hex);
    }
    }
    return t;
}

void BinarySource::ReadBlock(unsigned char *Dst, size_t Size)
{
    // With a token pending, the position is already past that token and the block would be sought
    // in the wrong place.
    if (HasPendingToken())
        Fail("internal: a byte block read after a pending token");
    tokenStart_ = pos_;
    if (pos_ == end_ || *pos_ != vbd::kBlock)
        Fail("expected a block of " + std::to_string(Size) + " voxel bytes");
    ++pos_;
    uint64_t length = Take(8, "a block length");
    // The stored length must equal the size the caller expects, so the copy below fills Dst
    // exactly.
    if (length != Size)
        Fail("the voxel block holds " + std::to_string(length) + " bytes, " +
             std::to_string(Size) + " expected");
    std::string_view bytes = TakeBytes(length, "the voxel block");
    // An empty block skips memcpy, which must not be given a null pointer even for zero bytes.
    if (Size != 0)
        std::memcpy(Dst, bytes.data(), Size);
}

float BinarySource::ToFloat(const Token &Number) const
{
    return static_cast<float>(Number.Real);
}

} // namespace vorn::prsr
