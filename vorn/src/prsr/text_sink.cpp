// The text writer's formatting: automatic blanks between tokens, indentation,
// quoting and exact reals.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "prsr/object_sink.h"

namespace vorn::prsr {

namespace {

// Each row takes 64 digits, since a byte is written as two.
constexpr size_t kHexBytesPerLine = 32;

// Shortest round-trip text, with ".0" added when it would read as an integer.
template <typename Number>
void AppendExact(std::string &Out, Number Value)
{
    char buf[64];
    auto [end, err] = std::to_chars(buf, buf + sizeof(buf), Value);
    (void)err; // 64 characters hold any float or double
    std::string_view text(buf, static_cast<size_t>(end - buf));
    Out += text;
    // A value such as 5 comes out as "5" and becomes "5.0"; "1e+30" already reads as a real. The
    // 'n' is there for "inf" and "nan", which get no suffix.
    if (text.find_first_of(".eEn") == std::string_view::npos)
        Out += ".0";
}

} // namespace

// A negative Indent counts as 0, so that NewLine can cast it to size_t. A null RealFormat selects
// the exact form.
TextSink::TextSink(std::string &Out, int Indent, const char *RealFormat)
    : out_(Out), indent_(Indent < 0 ? 0 : Indent), realFormat_(RealFormat)
{
}

// Called before a token is written: puts the blank owed by the previous token and notes that this
// one owes the next.
void TextSink::Separate()
{
    if (needBlank_)
        out_ += ' ';
    needBlank_ = true;
}

void TextSink::Open(std::string_view Keyword)
{
    Separate();
    out_ += '[';
    out_ += Keyword;
    // After a keyword the next token needs a blank; after a bare '[' it follows directly, as in
    // "[1 2]".
    needBlank_ = !Keyword.empty();
}

void TextSink::Close()
{
    // No Separate here, so the bracket sits right behind the last token.
    out_ += ']';
    needBlank_ = true;
}

void TextSink::Word(std::string_view Text)
{
    Separate();
    out_ += Text;
}

void TextSink::Quoted(std::string_view Text)
{
    Separate();
    out_ += '"';
    // Only these four characters are escaped; other bytes go out unchanged.
    for (char c : Text) {
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            out_ += c;
            break;
        }
    }
    out_ += '"';
}

void TextSink::Integer(int Value)
{
    Separate();
    char buf[16];
    auto [end, err] = std::to_chars(buf, buf + sizeof(buf), Value);
    (void)err;
    out_.append(buf, static_cast<size_t>(end - buf));
}

void TextSink::PrintReal(double Value)
{
    // The format was validated by VPSetFloatFormat: one conversion of a double.
    char buf[128];
    // snprintf returns the full length even when the text was cut. With "%f", 1e300 needs 308
    // characters, so it takes the second pass below.
    int n = std::snprintf(buf, sizeof(buf), realFormat_, Value);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof(buf)) {
        out_.append(buf, static_cast<size_t>(n));
        return;
    }
    std::string wide(static_cast<size_t>(n), '\0');
    // The size counts the terminating null, which lands on the string's own.
    std::snprintf(wide.data(), wide.size() + 1, realFormat_, Value);
    out_ += wide;
}

void TextSink::Real(double Value)
{
    Separate();
    if (realFormat_ != nullptr)
        PrintReal(Value);
    else
        AppendExact(out_, Value);
}

// Kept apart from Real so that the shortest text is found for a float: 0.1f gives "0.1", while the
// same value as a double would need many more digits.
void TextSink::Float(float Value)
{
    Separate();
    if (realFormat_ != nullptr)
        PrintReal(Value);
    else
        AppendExact(out_, Value);
}

void TextSink::Block(const unsigned char *Data, size_t Size, int Depth)
{
    static const char kDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < Size; ++i) {
        // Also true at i = 0, so a block starts on its own line without a Separate. 33 bytes give
        // a row of 32 and a row of 1.
        if (i % kHexBytesPerLine == 0)
            NewLine(Depth);
        out_ += kDigits[Data[i] >> 4];
        out_ += kDigits[Data[i] & 0x0f];
    }
    needBlank_ = true;
}

void TextSink::NewLine(int Depth)
{
    out_ += '\n';
    out_.append(static_cast<size_t>(indent_) + 4 * static_cast<size_t>(Depth < 0 ? 0 : Depth), ' ');
    // The indentation already parts the tokens, so the next one gets no blank.
    needBlank_ = false;
}

} // namespace vorn::prsr
