/*
 * Turns the members of a display-property record into hexadecimal text and back. Writing walks the
 * member list, appends each member's bytes by kind and hex-encodes the buffer. Reading decodes the
 * text into a buffer of the size the members call for and walks the same list with one advancing
 * pointer. The text carries no names, kinds or lengths, so both walks must meet the members in the
 * same order, and EncodedSize, Encode and Decode must agree on the bytes of each kind.
 */
#include "VrnDspDisplayPropsHex.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "VrnDspHexCodec.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspOglWindowProps.h"

namespace
{

// Each size must equal what Encode appends and Decode takes for that kind, because FromHex sizes
// its buffer from these constants.
constexpr size_t kBoolBytes = 1;
constexpr size_t kIntegerBytes = 3 * 4;
constexpr size_t kRealBytes = 3 * 8;
constexpr size_t kColourBytes = 5;

// The size follows from the kind alone and not from the values, so a default record is enough to
// measure a text.
size_t EncodedSize(const VrnDspAnimatableObjectClass &Member)
{
    switch (Member.Kind()) {
    case kVrnDspAnimBool:
        return kBoolBytes;
    case kVrnDspAnimEnum:
    case kVrnDspAnimInt:
        return kIntegerBytes;
    case kVrnDspAnimReal:
        return kRealBytes;
    case kVrnDspAnimRGBA:
        return kColourBytes;
    default:
        return 0; // the records hold no other kinds
    }
}

// The call for a single member resolves to the plain function above, since a non-template is
// preferred when both match equally well.
template <typename Members> size_t EncodedSize(const Members &AllMembers)
{
    size_t size = 0;
    for (const VrnDspAnimatableObjectClass *member : AllMembers)
        size += EncodedSize(*member);
    return size;
}

void PutInt(std::vector<unsigned char> &Bytes, int32_t Value)
{
    // Shifting an unsigned copy gives the same byte order on any host: -2 becomes 0xFFFFFFFE and
    // is written FE FF FF FF.
    const uint32_t bits = static_cast<uint32_t>(Value);
    for (int shift = 0; shift < 32; shift += 8)
        Bytes.push_back(static_cast<unsigned char>(bits >> shift));
}

void PutReal(std::vector<unsigned char> &Bytes, double Value)
{
    uint64_t bits;
    // Copying the bit pattern keeps the double exact, with no rounding through decimal text: 1.0
    // is written as six 00 bytes, then F0 3F.
    std::memcpy(&bits, &Value, sizeof(bits));
    for (int shift = 0; shift < 64; shift += 8)
        Bytes.push_back(static_cast<unsigned char>(bits >> shift));
}

// The pointer is taken by reference and left just after the four bytes read, where the next member
// starts.
int32_t TakeInt(const unsigned char *&Bytes)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; i++)
        bits |= static_cast<uint32_t>(*Bytes++) << (8 * i);
    return static_cast<int32_t>(bits);
}

double TakeReal(const unsigned char *&Bytes)
{
    uint64_t bits = 0;
    // Each byte is widened before the shift, because shifting a promoted int by 32 or more is
    // undefined.
    for (int i = 0; i < 8; i++)
        bits |= static_cast<uint64_t>(*Bytes++) << (8 * i);
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The casts rely on Kind() naming the member's real class; a new kind needs a case here, in Decode
// and in EncodedSize.
void Encode(const VrnDspAnimatableObjectClass &Member, std::vector<unsigned char> &Bytes)
{
    switch (Member.Kind()) {
    case kVrnDspAnimBool:
        // Any non-zero value is written as 1.
        Bytes.push_back(static_cast<const VrnDspAnimatableBoolClass &>(Member).Value != 0);
        break;
    case kVrnDspAnimEnum:
    case kVrnDspAnimInt: {
        const auto &integer = static_cast<const VrnDspAnimatableIntegerBase &>(Member);
        PutInt(Bytes, integer.Value);
        PutInt(Bytes, integer.Min);
        PutInt(Bytes, integer.Max);
        break;
    }
    case kVrnDspAnimReal: {
        const auto &real = static_cast<const VrnDspAnimatableRealClass &>(Member);
        PutReal(Bytes, real.Value);
        PutReal(Bytes, real.Min);
        PutReal(Bytes, real.Max);
        break;
    }
    case kVrnDspAnimRGBA: {
        const auto &colour = static_cast<const VrnDspAnimatableRGBAClass &>(Member);
        Bytes.insert(Bytes.end(),
                     {colour.Red, colour.Green, colour.Blue, colour.Alpha, colour.IsSet});
        break;
    }
    default:
        break;
    }
}

void Decode(VrnDspAnimatableObjectClass &Member, const unsigned char *&Bytes)
{
    switch (Member.Kind()) {
    case kVrnDspAnimBool:
        static_cast<VrnDspAnimatableBoolClass &>(Member).Value = *Bytes++ != 0;
        break;
    case kVrnDspAnimEnum:
    case kVrnDspAnimInt: {
        auto &integer = static_cast<VrnDspAnimatableIntegerBase &>(Member);
        // Separate statements fix the order of the three reads, which must match the order in
        // Encode.
        integer.Value = TakeInt(Bytes);
        integer.Min = TakeInt(Bytes);
        integer.Max = TakeInt(Bytes);
        break;
    }
    case kVrnDspAnimReal: {
        auto &real = static_cast<VrnDspAnimatableRealClass &>(Member);
        real.Value = TakeReal(Bytes);
        real.Min = TakeReal(Bytes);
        real.Max = TakeReal(Bytes);
        break;
    }
    case kVrnDspAnimRGBA: {
        auto &colour = static_cast<VrnDspAnimatableRGBAClass &>(Member);
        colour.Red = *Bytes++;
        colour.Green = *Bytes++;
        colour.Blue = *Bytes++;
        colour.Alpha = *Bytes++;
        colour.IsSet = *Bytes++ != 0;
        break;
    }
    default:
        break;
    }
}

template <typename Members> std::string ToHex(const Members &AllMembers)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(EncodedSize(AllMembers));
    for (const VrnDspAnimatableObjectClass *member : AllMembers)
        Encode(*member, bytes);
    return VrnDspHexEncode(bytes.data(), bytes.size());
}

// Decodes the whole text before touching a member, so a refused text leaves
// the record as it was.
template <typename Members>
bool FromHex(const Members &AllMembers, const char *Text, const char *RecordName)
{
    std::vector<unsigned char> bytes(EncodedSize(AllMembers));
    if (!VrnDspHexDecode(Text, RecordName, bytes.data(), bytes.size()))
        return false;
    const unsigned char *next = bytes.data();
    // The list holds pointers, so the const reference to it still lets the record's own members be
    // written.
    for (VrnDspAnimatableObjectClass *member : AllMembers)
        Decode(*member, next);
    return true;
}

} // namespace

size_t VrnDspOglWindowPropsHexDigits()
{
    // A temporary record supplies the member list to measure; each byte takes two digits.
    const VrnDspOglWindowPropsClass defaults;
    return 2 * EncodedSize(defaults.Members());
}

size_t VrnDspOglObjectPropsHexDigits()
{
    const VrnDspOglObjectPropsClass defaults(0, nullptr);
    return 2 * EncodedSize(defaults.Members());
}

std::string VrnDspOglWindowPropsToHex(const VrnDspOglWindowPropsClass &Props)
{
    return ToHex(Props.Members());
}

std::string VrnDspOglObjectPropsToHex(const VrnDspOglObjectPropsClass &Props)
{
    return ToHex(Props.Members());
}

bool VrnDspOglWindowPropsFromHex(VrnDspOglWindowPropsClass *Props, const char *Text)
{
    return FromHex(Props->Members(), Text, kVrnDspHexNameWindowProps);
}

bool VrnDspOglObjectPropsFromHex(VrnDspOglObjectPropsClass *Props, const char *Text)
{
    return FromHex(Props->Members(), Text, kVrnDspHexNameObjectProps);
}
