// The 8-bit and wide text conversions: strict UTF-8, else Latin-1 byte for byte.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VrnDspUtf8.h"

namespace
{

TEST(Utf8, DecodesStrictUtf8AndTakesAnythingElseAsLatin1)
{
    struct Case {
        const char *Bytes;
        std::wstring Expected;
    };
    const std::vector<Case> cases = {
        {"", L""},
        {"plain", L"plain"},
        {"Gr\xC3\xBC\xC3\x9F" "e", L"Gr\u00FC\u00DFe"},
        {"\xE2\x82\xAC 5", L"\u20AC 5"},
        {"\xF0\x9F\x99\x82", L"\U0001F642"},
        {"\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
        // Each of these breaks the rules, so every byte is its own character.
        {"caf\xE9", L"caf\u00E9"},                 // a Latin-1 byte
        {"\xC0\xAF", L"\u00C0\u00AF"},             // overlong form of '/'
        {"\xE0\x80\xAF", L"\u00E0\u0080\u00AF"},   // overlong three-byte form
        {"\xED\xA0\x80", L"\u00ED\u00A0\u0080"},   // a surrogate
        {"\xF4\x90\x80\x80", L"\u00F4\u0090\u0080\u0080"}, // beyond U+10FFFF
        {"ab\xE2\x82", L"ab\u00E2\u0082"},         // cut short
        {"\x80" "x", L"\u0080x"},                  // a lone trailing byte
    };
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspUtf8ToWide(c.Bytes), c.Expected) << c.Bytes;
    EXPECT_EQ(VrnDspUtf8ToWide(nullptr), L"");
}

TEST(Utf8, WideTextsRoundTripAndCodePointsBeyondUnicodeGiveNothing)
{
    for (const std::wstring &text :
         {std::wstring(L"plain"), std::wstring(L"\u00FC\u07FF\u0800\uFFFF\U00010000\U0010FFFF")})
        EXPECT_EQ(VrnDspUtf8ToWide(VrnDspWideToUtf8(text).c_str()), text);
    EXPECT_EQ(VrnDspWideToUtf8(L"\u20AC"), "\xE2\x82\xAC");
    EXPECT_EQ(VrnDspWideToUtf8(std::wstring(L"a") + wchar_t(0x110000)), "");
}

} // namespace
