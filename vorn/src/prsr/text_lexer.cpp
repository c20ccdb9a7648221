// The text lexer: numbers are converted in place with <charconv>, words and
// strings without escapes are views into the buffer, so reading allocates
// nothing per token.
#include "prsr/text_lexer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>

#include "common/text_numbers.h"

namespace vorn::prsr {

// Text is not copied and tokens point into it, so the buffer has to outlive the lexer and its
// tokens.
TextLexer::TextLexer(std::string_view Text, int FirstLine)
    : pos_(Text.data()), end_(Text.data() + Text.size()), tokenStart_(Text.data()),
      line_(FirstLine), tokenLine_(FirstLine)
{
}

size_t TextLexer::Remaining() const
{
    // A token that was peeked but not taken still counts as unread, so the rest is measured from
    // its start.
    return static_cast<size_t>(end_ - (HasPendingToken() ? tokenStart_ : pos_));
}

std::string TextLexer::Where() const
{
    return "line " + std::to_string(tokenLine_);
}

void TextLexer::SkipBlanks()
{
    while (pos_ < end_) {
        char c = *pos_;
        // Tested before IsBlank, which also accepts a line feed and would skip it uncounted. A
        // comment stops in front of its line feed for the same reason.
        if (c == '\n') {
            ++line_;
            ++pos_;
        } else if (IsBlank(c)) {
            ++pos_;
        } else if (c == '#') {
            while (pos_ < end_ && *pos_ != '\n')
                ++pos_;
        } else {
            break;
        }
    }
}

std::string_view TextLexer::ScanToTokenEnd()
{
    const char *start = pos_;
    while (pos_ < end_ && !EndsToken(*pos_))
        ++pos_;
    return std::string_view(start, static_cast<size_t>(pos_ - start));
}

void TextLexer::ReleasePassedPages()
{
    // Turns on the releasing done in Lex, starting from the current position; what lies before it
    // is left alone.
    released_ = pos_;
}

void TextLexer::ReleaseBehind()
{
    // A few pages before the token stay: the grammar may still look at the
    // previous token's text.
    constexpr uintptr_t kKeep = 1u << 16;
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<uintptr_t>(released_);
    const auto at = reinterpret_cast<uintptr_t>(pos_);
    if (page == 0 || at < from + kKeep)
        return;
    // Rounded down to a page boundary so that the kept stretch stays whole. With 4096-byte pages,
    // a position of 8400000 less 65536 is 8334464, which rounds down to 8331264.
    const uintptr_t to = (at - kKeep) & ~(page - 1);
    if (to > from && ::madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED) == 0)
        released_ = reinterpret_cast<const char *>(to);
}

Token TextLexer::Lex()
{
    // Every 8 MB of a mapped file.
    if (released_ != nullptr && pos_ - released_ >= (8 << 20))
        ReleaseBehind();
    SkipBlanks();
    tokenStart_ = pos_;
    tokenLine_ = line_;
    Token t;
    // At the end of the input the token is returned as constructed.
    if (pos_ == end_)
        return t;
    char c = *pos_;
    if (c == '[') {
        ++pos_;
        SkipBlanks();
        t.Kind = TokenKind::Open;
        // Blanks between the bracket and its keyword are allowed. When a number, bracket, quote or
        // the end follows, Text stays empty and that next token is left unread.
        if (pos_ < end_ && !EndsToken(*pos_) && !StartsNumber(*pos_)) {
            const char *wordStart = pos_;
            const int wordLine = line_;
            std::string_view word = ScanToTokenEnd();
            if (IsNumberWord(word)) { // "[inf 0 0]" opens a point
                // Going back makes the word a token of its own, which ReadReal then takes as the
                // first coordinate.
                pos_ = wordStart;
                line_ = wordLine;
            } else {
                t.Text = word;
            }
        }
        return t;
    }
    if (c == ']') {
        ++pos_;
        t.Kind = TokenKind::Close;
        return t;
    }
    if (c == '"')
        return LexString();
    if (StartsNumber(c))
        return LexNumber();
    t.Kind = TokenKind::Word;
    t.Text = ScanToTokenEnd();
    return t;
}

Token TextLexer::LexString()
{
    ++pos_; // the opening quote
    const char *start = pos_;
    bool escaped = false;
    while (pos_ < end_ && *pos_ != '"') {
        // Skipping the character after a backslash keeps an escaped quote from ending the string.
        // If that character is a line feed, it is still counted below.
        if (*pos_ == '\\' && pos_ + 1 < end_) {
            escaped = true;
            ++pos_;
        }
        if (*pos_ == '\n')
            ++line_;
        ++pos_;
    }
    if (pos_ == end_)
        Fail("string without its closing quote");
    Token t;
    t.Kind = TokenKind::String;
    std::string_view raw(start, static_cast<size_t>(pos_ - start));
    ++pos_; // the closing quote
    if (!escaped) {
        t.Text = raw;
        return t;
    }
    // Only strings with escapes need this buffer. The token's text is a view of it, so it holds
    // only until the next such string is read.
    unescaped_.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        char ch = raw[i];
        if (ch != '\\' || i + 1 == raw.size()) {
            unescaped_ += ch;
            continue;
        }
        char next = raw[++i];
        switch (next) {
        case '"':
        case '\\':
            unescaped_ += next;
            break;
        case 'n':
            unescaped_ += '\n';
            break;
        case 't':
            unescaped_ += '\t';
            break;
        default: // not an escape of ours: both characters stay
            unescaped_ += '\\';
            unescaped_ += next;
            break;
        }
    }
    t.Text = unescaped_;
    return t;
}

Token TextLexer::LexNumber()
{
    Token t;
    t.Text = ScanToTokenEnd();
    // Integers are tried first and set both values, so "7" serves where a count or a real is
    // wanted; text refused as an integer gets a second try as a real.
    if (ParseWholeInt(t.Text, t.Integer)) {
        t.Kind = TokenKind::Integer;
        t.Real = t.Integer;
    } else if (ParseWholeReal(t.Text, t.Real)) {
        t.Kind = TokenKind::Real;
    } else {
        Fail("bad number \"" + Printable(t.Text) + "\"");
    }
    return t;
}

float TextLexer::ToFloat(const Token &Number) const
{
    std::string_view text = Number.Text;
    // std::from_chars accepts no leading plus, so "+1.5" is read as "1.5"; "+-1" keeps its plus
    // and is not turned into -1.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    float value = 0.0f;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err == std::errc() && end == text.data() + text.size())
        return value;
    return static_cast<float>(Number.Real); // out of float range: inf or 0 like a cast
}

namespace {

// Returns 0 to 15, or -1 for a character that is no hexadecimal digit.
int HexDigit(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

} // namespace

void TextLexer::ReadBlock(unsigned char *Dst, size_t Size)
{
    // Peeking would already have moved past the first digits, so the block has to be read before
    // the next token is looked at.
    if (HasPendingToken())
        Fail("internal: hexadecimal data read after a pending token");
    for (size_t i = 0; i < Size; ++i) {
        // Blanks and comments may stand between bytes but not between the two digits of one byte.
        SkipBlanks();
        // Updated for each byte so that an error names the line of that byte and not the line
        // where the block began.
        tokenStart_ = pos_;
        tokenLine_ = line_;
        if (end_ - pos_ < 2)
            Fail("the hexadecimal data end after " + std::to_string(i) + " of " +
                 std::to_string(Size) + " bytes");
        int high = HexDigit(pos_[0]);
        int low = HexDigit(pos_[1]);
        if (high < 0 || low < 0)
            Fail("bad hexadecimal byte \"" + Printable(std::string_view(pos_, 2)) + "\" in the voxel data");
        // The first digit is the high one: "4F" gives 4 * 16 + 15 = 79.
        Dst[i] = static_cast<unsigned char>(high * 16 + low);
        pos_ += 2;
    }
}

} // namespace vorn::prsr
