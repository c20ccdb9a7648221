/*
 * Converts between zero-terminated 8-bit text and wide strings of one code point per character.
 * Reading tries strict UTF-8 first and, if any byte fails, starts again from the first byte and
 * widens each byte by itself. Writing picks one to four bytes by the size of the code point. Both
 * directions work without shared state.
 */
#include "VrnDspUtf8.h"

#include <optional>

static_assert(sizeof(wchar_t) == 4, "wide texts hold one code point per character");

namespace
{

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The code points of strict UTF-8 (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or no value at the first bad byte.
std::optional<std::wstring> DecodeStrictUtf8(const unsigned char *Text)
{
    std::wstring wide;
    while (*Text != 0) {
        const unsigned char lead = *Text++;
        if (lead < 0x80) {
            wide.push_back(static_cast<wchar_t>(lead));
            continue;
        }
        int trailing = 0;
        char32_t code = 0;
        // The range the first trailing byte must lie in excludes the overlong
        // forms, the surrogates and what lies beyond the last code point.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // C0 and C1 are left out because they could only begin overlong forms of codes below 0x80.
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            code = lead & 0x0F;
            // After E0 a byte below A0 would encode less than 0x800, an overlong form; after ED a
            // byte above 9F would give a surrogate, D800 to DFFF.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            code = lead & 0x07;
            // After F0 a byte below 90 would encode less than 0x10000; after F4 a byte above 8F
            // would pass 0x10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return std::nullopt;
        }
        for (int i = 0; i < trailing; i++) {
            // The terminating zero lies below every allowed range, so a sequence cut short at the
            // end fails here and nothing beyond the text is read.
            const unsigned char next = *Text;
            if (next < low || next > high)
                return std::nullopt;
            low = 0x80;
            high = 0xBF;
            // Each trailing byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
            Text++;
        }
        wide.push_back(static_cast<wchar_t>(code));
    }
    return wide;
}

} // namespace

std::wstring VrnDspUtf8ToWide(const char *Text)
{
    if (Text == nullptr || *Text == '\0')
        return std::wstring();
    const auto *bytes = reinterpret_cast<const unsigned char *>(Text);
    if (std::optional<std::wstring> wide = DecodeStrictUtf8(bytes))
        return *wide;
    // One bad byte decides for the whole text, so valid sequences in it are widened byte by byte
    // too: C3 A9 becomes two characters here, not U+00E9.
    std::wstring latin1;
    for (; *bytes != 0; bytes++)
        latin1.push_back(static_cast<wchar_t>(*bytes));
    return latin1;
}

std::string VrnDspWideToUtf8(const std::wstring &Text)
{
    std::string text;
    text.reserve(Text.size());
    for (const wchar_t character : Text) {
        const auto code = static_cast<char32_t>(character);
        if (code < 0x80) {
            text.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            // U+00E9 is split into 3 and 0x29 and written as C3 A9.
            text.push_back(static_cast<char>(0xC0 | (code >> 6)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (code >> 12)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code <= kLastCodePoint) {
            text.push_back(static_cast<char>(0xF0 | (code >> 18)));
            text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            // Drops what was already converted, so a caller gets the whole text or nothing. A
            // negative wchar_t also ends here, as the cast makes it a very large code.
            return std::string();
        }
    }
    return text;
}
