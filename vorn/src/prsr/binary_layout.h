// The byte layout of the binary form (.vbd): a header, then the tokens of the
// text form, each a tag byte and a little-endian payload.
#ifndef VORN_PRSR_BINARY_LAYOUT_H
#define VORN_PRSR_BINARY_LAYOUT_H

#include <cstddef>
#include <cstdint>

namespace vorn::prsr::vbd {

// The high first byte and the CR LF / ^Z / LF tail catch files mangled by a
// text-mode transfer.
inline constexpr unsigned char kMagic[8] = {0x89, 'V', 'B', 'D', '\r', '\n', 0x1a, '\n'};
inline constexpr uint32_t kVersion = 1;
inline constexpr size_t kHeaderSize = sizeof(kMagic) + 4;

inline constexpr unsigned char kOpen = '[';   // u32 length, keyword bytes
inline constexpr unsigned char kClose = ']';
inline constexpr unsigned char kWord = 'W';   // u32 length, bytes
inline constexpr unsigned char kString = 'S'; // u32 length, bytes
inline constexpr unsigned char kInteger = 'I'; // i32
inline constexpr unsigned char kReal = 'R';   // 8 bytes of the double
inline constexpr unsigned char kBlock = 'H';  // u64 length, bytes

// Fixed payload size after a tag, or 0 for the length-prefixed tags (whose
// prefix size LengthSize gives) and for kClose.
inline size_t LengthSize(unsigned char Tag)
{
    switch (Tag) {
    case kOpen:
    case kWord:
    case kString:
        return 4;
    case kBlock:
        return 8;
    default:
        return 0;
    }
}

inline size_t FixedPayload(unsigned char Tag)
{
    return Tag == kInteger ? 4 : Tag == kReal ? 8 : 0;
}

inline bool IsKnownTag(unsigned char Tag)
{
    return Tag == kOpen || Tag == kClose || Tag == kWord || Tag == kString ||
           Tag == kInteger || Tag == kReal || Tag == kBlock;
}

inline uint64_t LoadLE(const unsigned char *P, size_t Bytes)
{
    uint64_t v = 0;
    for (size_t i = 0; i < Bytes; ++i)
        v |= static_cast<uint64_t>(P[i]) << (8 * i);
    return v;
}

} // namespace vorn::prsr::vbd

#endif
