// The RS-274 word tokenizer.
#include "prsr/formats/gcode/gcode_words.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vorn::prsr::formats::gcode {

namespace {

// A newline is not a blank here; callers have to strip it from the line first.
bool IsBlank(char C)
{
    return C == ' ' || C == '\t' || C == '\r' || C == '\f' || C == '\v';
}

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// Plain ASCII ranges, so the result does not depend on the locale, and bytes above 0x7f are not
// letters.
bool IsLetter(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

char Upper(char C)
{
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}

size_t SkipBlanks(std::string_view Line, size_t At)
{
    while (At < Line.size() && IsBlank(Line[At]))
        ++At;
    return At;
}

// A printable rendering of one character for messages.
std::string Shown(char C)
{
    if (static_cast<unsigned char>(C) >= 0x20 && static_cast<unsigned char>(C) < 0x7f)
        return std::string("'") + C + "'";
    static const char hex[] = "0123456789abcdef";
    // The unsigned cast keeps the shift and the table index in 0..15 even where char is signed:
    // 0x80 is shown as "byte 0x80".
    const auto b = static_cast<unsigned char>(C);
    return std::string("byte 0x") + hex[b >> 4] + hex[b & 15];
}

// [+-]? digits* ( "." digits* )? with at least one digit. RS-274 has no
// exponents. Returns the end of the number, or npos when there is none.
size_t ScanNumber(std::string_view Line, size_t At)
{
    // "-.5" and "3." are numbers, while "." and "+" are not, having no digit. In "1.2.3" the scan
    // stops at the second point, which the tokenizer then refuses.
    size_t i = At;
    if (i < Line.size() && (Line[i] == '+' || Line[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < Line.size() && IsDigit(Line[i])) {
        ++i;
        ++digits;
    }
    if (i < Line.size() && Line[i] == '.') {
        ++i;
        while (i < Line.size() && IsDigit(Line[i])) {
            ++i;
            ++digits;
        }
    }
    return digits == 0 ? std::string_view::npos : i;
}

enum class NumberStatus { Ok, NotFinite };

NumberStatus ParseNumber(std::string_view Text, double &Value)
{
    // std::from_chars takes a leading minus but not a plus, so the plus is removed.
    if (!Text.empty() && Text[0] == '+')
        Text.remove_prefix(1);
    double parsed = 0.0;
    const auto [end, err] = std::from_chars(Text.data(), Text.data() + Text.size(), parsed);
    // A number outside the range of double comes back as an error code, so very long digit strings
    // are refused here. Value is left unchanged on failure.
    if (err != std::errc() || end != Text.data() + Text.size() || !std::isfinite(parsed))
        return NumberStatus::NotFinite;
    Value = parsed;
    return NumberStatus::Ok;
}

// "*nn": the checksum of every byte before the '*'.
bool ChecksumMatches(std::string_view Line, size_t StarAt, std::string_view Digits)
{
    int expected = 0;
    const auto [end, err] =
        std::from_chars(Digits.data(), Digits.data() + Digits.size(), expected, 10);
    // The XOR of bytes fits in 8 bits, so a larger number cannot match and is refused before the
    // comparison.
    if (err != std::errc() || end != Digits.data() + Digits.size() || expected > 255)
        return false;
    std::uint8_t sum = 0;
    // Blanks, comments and the N word before the '*' all count. For "G1*118" the bytes 71 and 49
    // give 118, which matches.
    for (size_t i = 0; i < StarAt; ++i)
        sum ^= static_cast<std::uint8_t>(Line[i]);
    return sum == expected;
}

} // namespace

// Scans from left to right, each turn of the loop consuming a blank, a comment, a checksum or one
// word. Words need no separator, so "G1X2" gives two. On an error, Words may still hold the words
// read before it.
LineKind TokenizeGcodeLine(std::string_view Line, std::vector<GcodeWord> &Words,
                           std::string &Error)
{
    Words.clear();
    size_t at = SkipBlanks(Line, 0);
    // The block-delete switch counts as on: such lines are optional moves.
    if (at < Line.size() && (Line[at] == '/' || Line[at] == '%'))
        return LineKind::Skipped;
    bool sawChecksum = false;
    while (at < Line.size()) {
        const char c = Line[at];
        if (IsBlank(c)) {
            ++at;
            continue;
        }
        // Everything after the semicolon is ignored, so nothing there can cause an error.
        if (c == ';')
            break;
        if (c == '(') {
            // Searching for either bracket finds a nested "(" before the closing one, and tells it
            // apart from a comment that is never closed.
            const size_t close = Line.find_first_of("()", at + 1);
            if (close == std::string_view::npos) {
                Error = "comment \"(\" is not closed";
                return LineKind::Error;
            }
            if (Line[close] == '(') {
                Error = "comment \"(\" inside a comment";
                return LineKind::Error;
            }
            at = close + 1;
            continue;
        }
        // This test stands after those for blanks and comments, so both may follow a checksum, but
        // another word or a second checksum may not.
        if (sawChecksum) {
            Error = "text after the checksum";
            return LineKind::Error;
        }
        if (c == '*') {
            size_t end = at + 1;
            while (end < Line.size() && IsDigit(Line[end]))
                ++end;
            // A '*' with no digits after it is refused like a wrong checksum.
            if (end == at + 1 || !ChecksumMatches(Line, at, Line.substr(at + 1, end - at - 1))) {
                Error = "checksum does not match the line";
                return LineKind::Error;
            }
            sawChecksum = true;
            at = end;
            continue;
        }
        if (!IsLetter(c)) {
            Error = "unexpected " + Shown(c);
            return LineKind::Error;
        }
        const char letter = Upper(c);
        // Blanks may stand between the letter and its number, so "G 1" reads as "G1". Blanks
        // inside a number end it.
        const size_t numberAt = SkipBlanks(Line, at + 1);
        const size_t numberEnd = ScanNumber(Line, numberAt);
        if (numberEnd == std::string_view::npos) {
            Error = std::string("word ") + letter + " has no number";
            return LineKind::Error;
        }
        double value = 0.0;
        if (ParseNumber(Line.substr(numberAt, numberEnd - numberAt), value) !=
            NumberStatus::Ok) {
            Error = std::string("the number of word ") + letter + " is not finite";
            return LineKind::Error;
        }
        // Without this test the rest of "X1.2.3" would be reported as an unexpected character
        // rather than as a bad number in X.
        if (numberEnd < Line.size() && (IsDigit(Line[numberEnd]) || Line[numberEnd] == '.')) {
            Error = std::string("malformed number in word ") + letter;
            return LineKind::Error;
        }
        at = numberEnd;
        // The line number is dropped only after its number has been checked, so a bare "N" is
        // still an error.
        if (letter != 'N')
            Words.push_back({letter, value});
    }
    return LineKind::Words;
}

} // namespace vorn::prsr::formats::gcode
