// Case-insensitive comparisons and 8-bit <-> wide conversions.
//
// Case folding is ASCII only and the wide conversion is UTF-8 decoded here, so
// neither depends on the process locale (the GUI toolkit may change it).
#include "misc.h"
#include "common/exception_guard.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

int FoldAscii(unsigned char C)
{
    return (C >= 'A' && C <= 'Z') ? C - 'A' + 'a' : C;
}

// Bytes that are not valid UTF-8 become U+DC80..U+DCFF and go back to the same
// byte on encoding, so any 8-bit text (a Latin-1 file name, say) survives a
// round trip through wide text unchanged.
constexpr wchar_t kEscapeBase = 0xDC00;

bool IsContinuation(unsigned char C)
{
    return (C & 0xC0) == 0x80;
}

// Decodes one UTF-8 sequence at S; returns its length, or 0 when it is not a
// valid shortest-form encoding of a scalar value.
size_t DecodeOne(const unsigned char *S, char32_t &Code)
{
    unsigned char c = S[0];
    size_t len;
    char32_t min;
    if (c < 0x80) {
        Code = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        min = 0x80;
        Code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        min = 0x800;
        Code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        min = 0x10000;
        Code = c & 0x07;
    } else {
        return 0;
    }
    for (size_t i = 1; i < len; i++) {
        if (!IsContinuation(S[i]))
            return 0; // also stops at the terminating zero
        Code = (Code << 6) | (S[i] & 0x3F);
    }
    if (Code < min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return 0;
    return len;
}

void EncodeOne(char32_t Code, std::string &Out)
{
    if (Code >= kEscapeBase + 0x80 && Code <= kEscapeBase + 0xFF) {
        Out += static_cast<char>(Code - kEscapeBase);
    } else if (Code < 0x80) {
        Out += static_cast<char>(Code);
    } else if (Code < 0x800) {
        Out += static_cast<char>(0xC0 | (Code >> 6));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code >= 0xD800 && Code <= 0xDFFF) {
        Out += '?'; // a lone surrogate has no UTF-8 form
    } else if (Code < 0x10000) {
        Out += static_cast<char>(0xE0 | (Code >> 12));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code <= 0x10FFFF) {
        Out += static_cast<char>(0xF0 | (Code >> 18));
        Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        Out += '?';
    }
}

} // namespace

extern "C" {

char *VornStrIStr(const char *Haystack, const char *Needle)
{
    if (Haystack == nullptr || Needle == nullptr)
        return nullptr;
    size_t n = std::strlen(Needle);
    for (const char *h = Haystack;; h++) {
        if (VornStrNICmp(h, Needle, n) == 0)
            return const_cast<char *>(h);
        if (*h == '\0')
            return nullptr;
    }
}

char *VornStrUpper(char *S)
{
    if (S == nullptr)
        return nullptr;
    for (char *p = S; *p != '\0'; p++)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
    return S;
}

char *VornStrLower(char *S)
{
    if (S == nullptr)
        return nullptr;
    for (char *p = S; *p != '\0'; p++)
        *p = static_cast<char>(FoldAscii(static_cast<unsigned char>(*p)));
    return S;
}

int VornStrNICmp(const char *S1, const char *S2, size_t n)
{
    // A null string sorts before every other string.
    if (S1 == nullptr || S2 == nullptr)
        return (S1 != nullptr) - (S2 != nullptr);
    for (size_t i = 0; i < n; i++) {
        int a = FoldAscii(static_cast<unsigned char>(S1[i]));
        int b = FoldAscii(static_cast<unsigned char>(S2[i]));
        if (a != b || a == 0)
            return a - b;
    }
    return 0;
}

int VornStrICmp(const char *S1, const char *S2)
{
    return VornStrNICmp(S1, S2, static_cast<size_t>(-1));
}

wchar_t *VornAscii2WChar(const char *S)
{
    if (S == nullptr)
        return nullptr;
    const auto *p = reinterpret_cast<const unsigned char *>(S);
    size_t bytes = std::strlen(S);
    // Never more wide characters than bytes.
    auto *out = static_cast<wchar_t *>(VornMalloc((bytes + 1) * sizeof(wchar_t)));
    if (out == nullptr)
        return nullptr;
    size_t n = 0;
    while (*p != 0) {
        char32_t code;
        size_t len = DecodeOne(p, code);
        if (len == 0) {
            out[n++] = static_cast<wchar_t>(kEscapeBase + *p);
            p++;
        } else {
            out[n++] = static_cast<wchar_t>(code);
            p += len;
        }
    }
    out[n] = L'\0';
    return out;
}

char *VornWChar2Ascii(const wchar_t *S)
try {
    if (S == nullptr)
        return nullptr;
    std::string text;
    for (const wchar_t *p = S; *p != L'\0'; p++)
        EncodeOne(static_cast<char32_t>(*p), text);
    return VornStrdup(text.c_str());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
