// PostScript number, string, name and comment text.
#include "prsr/formats/eps/eps_ps_text.h"

#include <charconv>
#include <cmath>

namespace vorn::prsr::formats::eps {

namespace {

// Turns values and arbitrary text into pieces fit for a PostScript file. Numbers lose needless
// digits, strings are escaped and broken into lines, and comments have unprintable bytes replaced,
// while names are only checked. The functions keep no state and share just the printable-ASCII
// test.
constexpr size_t kStringLineLength = 200;
constexpr size_t kMaxNameLength = 127; // the language's name length limit
constexpr size_t kMaxCommentLength = 200;

bool IsPrintable(unsigned char C)
{
    return C >= 32 && C < 127;
}

} // namespace

void AppendNumber(std::string &Out, double Value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, 3);
    // A value such as 1e70 does not fit the buffer in fixed notation and becomes 1.000000e+70.
    // Infinities and NaN convert without an error, hence the second test; they are written as
    // zero.
    if (result.ec != std::errc() || !std::isfinite(Value)) {
        // Too long for fixed notation; PostScript reads exponents too.
        const auto wide =
            std::to_chars(text, text + sizeof text, std::isfinite(Value) ? Value : 0.0,
                          std::chars_format::scientific, 6);
        Out.append(text, wide.ptr);
        return;
    }
    std::string_view number(text, result.ptr - text);
    // "12.500" -> "12.5", "3.000" -> "3", "-0.000" -> "0".
    while (number.back() == '0')
        number.remove_suffix(1);
    // Three decimals guarantee a point, which stops the loop above: 100.000 becomes 100, not 1.
    if (number.back() == '.')
        number.remove_suffix(1);
    if (number == "-0")
        number = "0";
    Out += number;
}

std::string PostScriptString(std::string_view Text)
{
    std::string out = "(";
    size_t lineLength = 1;
    for (const char c : Text) {
        const auto byte = static_cast<unsigned char>(c);
        const size_t before = out.size();
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (IsPrintable(byte)) {
            out += c;
        } else {
            // Three octal digits are written even for small values, so a digit that follows in the
            // text is not read into the escape: byte 233 gives \351, a line feed \012.
            out += '\\';
            out += static_cast<char>('0' + ((byte >> 6) & 7));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        }
        lineLength += out.size() - before;
        // Tested after a whole character, so an escape is never split and a line may run slightly
        // past the limit.
        if (lineLength >= kStringLineLength) {
            out += "\\\n"; // a line continuation: not part of the string
            lineLength = 0;
        }
    }
    out += ')';
    return out;
}

bool IsPostScriptName(std::string_view Name)
{
    if (Name.empty() || Name.size() > kMaxNameLength)
        return false;
    for (const char c : Name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_' && c != '.')
            return false;
    }
    return true;
}

std::string CommentText(std::string_view Text)
{
    std::string out;
    // A line break is unprintable too, so the result cannot leave its comment line.
    for (const char c : Text.substr(0, kMaxCommentLength))
        out += IsPrintable(static_cast<unsigned char>(c)) ? c : '?';
    return out;
}

} // namespace vorn::prsr::formats::eps
