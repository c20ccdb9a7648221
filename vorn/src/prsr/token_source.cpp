// Helpers of the token layer shared by both forms.
#include "prsr/token_source.h"

#include <cstdio>

namespace vorn::prsr {

namespace {

// Counts input characters, not output: an unprintable one takes four characters, so the result can
// reach 160 and the dots.
constexpr size_t kShownChars = 40;

} // namespace

// Text from the input may hold anything; messages show it printable and short.
std::string Printable(std::string_view Text)
{
    std::string out;
    for (size_t i = 0; i < Text.size() && i < kShownChars; ++i) {
        // Without the cast a byte above 0x7f could be negative and print as a long run of f
        // digits.
        unsigned char c = static_cast<unsigned char>(Text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof(hex), "\\x%02x", c);
            out += hex;
        }
    }
    if (Text.size() > kShownChars)
        out += "...";
    return out;
}

void Fail(std::string What)
{
    throw FormatError{std::move(What)};
}

void FailFinally(std::string What)
{
    // The true sets Final, which tells a reader to stop instead of leaving out one object.
    throw FormatError{std::move(What), true};
}

std::string DescribeToken(const Token &T)
{
    switch (T.Kind) {
    case TokenKind::End:
        return "the end of the input";
    case TokenKind::Open:
        return T.Text.empty() ? "'['" : "'[" + Printable(T.Text) + "'";
    case TokenKind::Close:
        return "']'";
    case TokenKind::Word:
        return "the word \"" + Printable(T.Text) + "\"";
    case TokenKind::String:
        return "the string \"" + Printable(T.Text) + "\"";
    case TokenKind::Integer:
        return "the number " + std::to_string(T.Integer);
    case TokenKind::Real:
        // Reals of the binary form carry no text, so only their kind is named; integers are
        // printed from their value in both forms.
        return T.Text.empty() ? "a real number" : "the number " + Printable(T.Text);
    }
    return "a token";
}

} // namespace vorn::prsr
