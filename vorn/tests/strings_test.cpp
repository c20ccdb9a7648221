// ASCII case folding and the locale-independent UTF-8 <-> wide conversion.
#include <clocale>
#include <cstring>
#include <cwchar>
#include <string>

#include <gtest/gtest.h>

#include "misc.h"

namespace {

std::wstring ToWide(const char *S)
{
    wchar_t *w = VornAscii2WChar(S);
    std::wstring out(w);
    VornFree(w);
    return out;
}

std::string ToNarrow(const wchar_t *S)
{
    char *n = VornWChar2Ascii(S);
    std::string out(n);
    VornFree(n);
    return out;
}

} // namespace

TEST(KernelStrings, StrIStrFindsFirstCaseInsensitiveMatch)
{
    struct Case {
        const char *Haystack;
        const char *Needle;
        long Offset; // -1: not found
    };
    const Case cases[] = {
        {"Hello World", "WORLD", 6}, {"aaab", "AAB", 1},  {"abc", "", 0},
        {"abc", "abcd", -1},         {"", "a", -1},       {"KelmoGui64.CFG", ".cfg", 10},
        {"x.cfg.bak", ".CFG", 1},    {"\xC3\xA9t\xC3\xA9", "T", 2},
    };
    for (const Case &c : cases) {
        const char *found = VornStrIStr(c.Haystack, c.Needle);
        if (c.Offset < 0)
            EXPECT_EQ(found, nullptr) << c.Haystack << " / " << c.Needle;
        else
            EXPECT_EQ(found, c.Haystack + c.Offset) << c.Haystack << " / " << c.Needle;
    }
    EXPECT_EQ(VornStrIStr(nullptr, "a"), nullptr);
}

TEST(KernelStrings, CaseInsensitiveCompareOrdersLikeLowerCase)
{
    EXPECT_EQ(VornStrICmp("AppName", "APPNAME"), 0);
    EXPECT_LT(VornStrICmp("apple", "Banana"), 0);
    EXPECT_GT(VornStrICmp("Zeta", "alpha"), 0);
    EXPECT_LT(VornStrICmp("abc", "ABCD"), 0); // a prefix sorts first
    EXPECT_EQ(VornStrNICmp("DrawSolid", "drawSURFACE", 5), 0);
    EXPECT_NE(VornStrNICmp("DrawSolid", "drawSURFACE", 6), 0);
    EXPECT_EQ(VornStrNICmp("ab", "AB", 100), 0); // stops at the end of both strings
    // Bytes above 127 are compared as they are, never folded.
    EXPECT_NE(VornStrICmp("\xC3\xA9", "\xC3\x89"), 0);
    EXPECT_EQ(VornStrICmp(nullptr, nullptr), 0);
    EXPECT_LT(VornStrICmp(nullptr, ""), 0);
}

TEST(KernelStrings, UpperAndLowerWorkInPlaceOnAsciiOnly)
{
    char text[] = "Kelmo 3D-model \xC3\xA9t\xC3\xA9";
    EXPECT_EQ(VornStrUpper(text), text);
    EXPECT_STREQ(text, "KELMO 3D-MODEL \xC3\xA9T\xC3\xA9");
    EXPECT_EQ(VornStrLower(text), text);
    EXPECT_STREQ(text, "kelmo 3d-model \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(VornStrUpper(nullptr), nullptr);
}

TEST(KernelStrings, Utf8DecodesToWideCharactersAndBack)
{
    // The C locale would turn every byte above 127 into an error for mbstowcs.
    std::setlocale(LC_ALL, "C");
    struct Case {
        const char *Utf8;
        std::wstring Wide;
    };
    const Case cases[] = {
        {"Kelmo", L"Kelmo"},
        {"", L""},
        {"mod\xC3\xA8le", std::wstring(L"mod") + wchar_t(0xE8) + L"le"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", std::wstring{wchar_t(0x65E5), wchar_t(0x672C)}},
        {"\xF0\x9F\x98\x80!", std::wstring{wchar_t(0x1F600), L'!'}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ToWide(c.Utf8), c.Wide) << c.Utf8;
        EXPECT_EQ(ToNarrow(c.Wide.c_str()), c.Utf8);
    }
}

TEST(KernelStrings, BytesThatAreNotUtf8SurviveTheRoundTrip)
{
    const char *cases[] = {
        "\xE9t\xE9",       // Latin-1 "été"
        "\xC0\xAF",        // overlong form of '/'
        "ab\xE2\x82",      // sequence cut short by the end
        "\xED\xA0\x80",    // an encoded surrogate
        "\xF4\x90\x80\x80" // beyond U+10FFFF
    };
    for (const char *bytes : cases) {
        std::wstring wide = ToWide(bytes);
        EXPECT_EQ(wide.size(), std::strlen(bytes)) << "one wide character per stray byte";
        EXPECT_EQ(ToNarrow(wide.c_str()), bytes);
    }
    EXPECT_EQ(ToWide("\xE9")[0], wchar_t(0xDCE9));
    // A lone surrogate that did not come from a stray byte has no UTF-8 form.
    const wchar_t lone[] = {wchar_t(0xD800), L'x', 0};
    EXPECT_EQ(ToNarrow(lone), "?x");
    EXPECT_EQ(VornAscii2WChar(nullptr), nullptr);
    EXPECT_EQ(VornWChar2Ascii(nullptr), nullptr);
}
