/*
 * Converts memory records to hexadecimal text and back. Decoding checks the whole text before it
 * writes the first byte, so a rejected text cannot leave a half-filled record.
 */
#include "VrnDspHexCodec.h"

#include <cstring>

#include "VrnDspLog.h"

namespace
{

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The value of a hexadecimal digit, -1 for any other character.
int HexDigitValue(char Digit)
{
    if (Digit >= '0' && Digit <= '9')
        return Digit - '0';
    if (Digit >= 'A' && Digit <= 'F')
        return Digit - 'A' + 10;
    if (Digit >= 'a' && Digit <= 'f')
        return Digit - 'a' + 10;
    return -1;
}

size_t CountHexDigits(const char *Text, size_t Length)
{
    size_t count = 0;
    for (size_t i = 0; i < Length; i++)
        if (HexDigitValue(Text[i]) >= 0)
            count++;
    return count;
}

} // namespace

std::string VrnDspHexEncode(const void *Bytes, size_t Size)
{
    const unsigned char *bytes = static_cast<const unsigned char *>(Bytes);
    std::string text(2 * Size, '0');
    for (size_t i = 0; i < Size; i++) {
        // The high half of the byte comes first: 0x4F becomes "4F".
        text[2 * i] = kHexDigits[bytes[i] >> 4];
        text[2 * i + 1] = kHexDigits[bytes[i] & 0x0F];
    }
    return text;
}

bool VrnDspHexDecode(const char *Text, const char *RecordName, void *Bytes, size_t Size)
{
    if (Text == nullptr || *Text == '\0')
        return false;
    const size_t length = std::strlen(Text);
    const size_t digits = CountHexDigits(Text, length);
    // Both tests are needed: the first catches a wrong length, the second a text of the right
    // length with a foreign character in it. After them HexDigitValue cannot return -1 in the loop
    // below.
    if (length != 2 * Size || digits != length) {
        KelmoLogErrPrintf("Inconsistent decoded configuration data (%s) ignored. %zu expected, "
                          "found %zu\n",
                          RecordName, 2 * Size, length);
        return false;
    }
    unsigned char *bytes = static_cast<unsigned char *>(Bytes);
    // "4f" gives 4 << 4 | 15 = 0x4F.
    for (size_t i = 0; i < Size; i++)
        bytes[i] = static_cast<unsigned char>(HexDigitValue(Text[2 * i]) << 4 |
                                              HexDigitValue(Text[2 * i + 1]));
    return true;
}
