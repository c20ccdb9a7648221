// The binary writer: tagged little-endian tokens.
#include <bit>
#include <cstdint>

#include "prsr/binary_layout.h"
#include "prsr/object_sink.h"
#include "prsr/token_source.h"

namespace vorn::prsr {

namespace {

// Turns each writer call into a tag byte followed by its payload, appended to one output string.
// Names and strings carry a 32-bit length, blocks a 64-bit one, and numbers have a fixed size. The
// header is written by a separate function and has to come first, because the reader checks it at
// the start of the data.
void AppendLE(std::string &Out, uint64_t Value, size_t Bytes)
{
    // The lowest byte goes first whatever the machine's byte order: 258 in four bytes becomes 02
    // 01 00 00.
    for (size_t i = 0; i < Bytes; ++i)
        Out += static_cast<char>((Value >> (8 * i)) & 0xff);
}

} // namespace

void AppendBinaryHeader(std::string &Out)
{
    Out.append(reinterpret_cast<const char *>(vbd::kMagic), sizeof(vbd::kMagic));
    AppendLE(Out, vbd::kVersion, 4);
}

void BinarySink::Tagged(unsigned char Tag, std::string_view Bytes)
{
    // The length prefix has 32 bits, so the size is checked before the tag is written.
    if (Bytes.size() > UINT32_MAX)
        Fail("a name or string longer than 4 GB cannot be written in the binary form");
    out_ += static_cast<char>(Tag);
    AppendLE(out_, Bytes.size(), 4);
    out_ += Bytes;
}

void BinarySink::Open(std::string_view Keyword)
{
    Tagged(vbd::kOpen, Keyword);
}

void BinarySink::Close()
{
    out_ += static_cast<char>(vbd::kClose);
}

void BinarySink::Word(std::string_view Text)
{
    Tagged(vbd::kWord, Text);
}

void BinarySink::Quoted(std::string_view Text)
{
    Tagged(vbd::kString, Text);
}

void BinarySink::Integer(int Value)
{
    out_ += static_cast<char>(vbd::kInteger);
    AppendLE(out_, static_cast<uint32_t>(Value), 4);
}

void BinarySink::Real(double Value)
{
    out_ += static_cast<char>(vbd::kReal);
    // The bit pattern is stored, so the value is read back exactly, negative zero included.
    AppendLE(out_, std::bit_cast<uint64_t>(Value), 8);
}

void BinarySink::Float(float Value)
{
    // Widening a float to double is exact, so narrowing it again on reading restores the value.
    Real(static_cast<double>(Value));
}

void BinarySink::Block(const unsigned char *Data, size_t Size, int)
{
    out_ += static_cast<char>(vbd::kBlock);
    AppendLE(out_, Size, 8);
    out_.append(reinterpret_cast<const char *>(Data), Size);
}

} // namespace vorn::prsr
