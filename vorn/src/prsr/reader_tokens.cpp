// Token-level helpers of the reader: expectations with clear messages, and
// count checks against the rest of the input.
#include <climits>

#include "prsr/object_reader.h"
#include "prsr/text_grammar.h"

namespace vorn::prsr {

namespace {

std::string Found(const Token &T)
{
    return ", found " + DescribeToken(T);
}

} // namespace

// Consumes nothing, so a caller can test for an optional form and carry on when it is absent.
bool ObjectReader::PeekOpen(const char *Keyword)
{
    const Token &t = src_.Peek();
    return t.Kind == TokenKind::Open && SameKeyword(t.Text, Keyword);
}

void ObjectReader::ExpectOpen(const char *Keyword, const char *What)
{
    if (!PeekOpen(Keyword))
        Fail(std::string("expected [") + Keyword + " (" + What + ")" + Found(src_.Peek()));
    src_.Next();
}

// A bare bracket is an Open token with empty text, as in "[1 2 3]" or "[inf 0 0]"; a bracket
// followed by a keyword is refused.
void ObjectReader::ExpectBareOpen(const char *What)
{
    const Token &t = src_.Peek();
    if (t.Kind != TokenKind::Open || !t.Text.empty())
        Fail(std::string("expected '[' opening ") + What + Found(t));
    src_.Next();
}

void ObjectReader::ExpectClose(const char *What)
{
    const Token &t = src_.Peek();
    if (t.Kind != TokenKind::Close)
        Fail(std::string("expected ']' closing ") + What + Found(t));
    src_.Next();
}

// For optional words: on a mismatch the token stays unread and the next expectation sees it.
bool ObjectReader::TakeWord(const char *Keyword)
{
    const Token &t = src_.Peek();
    if (t.Kind != TokenKind::Word || !SameKeyword(t.Text, Keyword))
        return false;
    src_.Next();
    return true;
}

std::string ObjectReader::ReadWordText(const char *What)
{
    const Token &t = src_.Peek();
    if (t.Kind != TokenKind::Word)
        Fail(std::string("expected ") + What + Found(t));
    // Copied at once, because a token's text may be a view that later reading overwrites.
    return std::string(src_.Next().Text);
}

// Takes the next token whatever its kind, so the caller has to have checked that. A NUL is refused
// because the text would end there once used as a C string.
std::string ObjectReader::TakeText(const char *What)
{
    std::string text(src_.Next().Text);
    if (text.find('\0') != std::string::npos)
        Fail(std::string("a NUL character inside the ") + What);
    return text;
}

int ObjectReader::ReadInt(const char *What)
{
    const Token &t = src_.Peek();
    if (t.Kind != TokenKind::Integer)
        Fail(std::string("expected an integer ") + What + Found(t));
    return src_.Next().Integer;
}

// Min is inclusive: with Min 0 a count of 0 passes and -1 fails.
int ObjectReader::ReadCount(const char *What, int Min)
{
    int value = ReadInt(What);
    if (value < Min)
        Fail(std::string("invalid ") + What + " " + std::to_string(value) + " (at least " +
             std::to_string(Min) + " expected)");
    return value;
}

// Integers are accepted too, since the lexer fills Real for them. The words for infinity and
// not-a-number arrive as Word tokens, and their value is chosen before Next, while the peeked text
// still stands.
double ObjectReader::ReadReal(const char *What)
{
    const Token &t = src_.Peek();
    if (t.Kind == TokenKind::Real || t.Kind == TokenKind::Integer)
        return src_.Next().Real;
    if (t.Kind == TokenKind::Word && IsNumberWord(t.Text)) {
        double value = SameKeyword(t.Text, "nan") ? __builtin_nan("") : __builtin_inf();
        src_.Next();
        return value;
    }
    Fail(std::string("expected a number as the ") + What + Found(t));
}

// Numbers are converted from their own text instead of through double, which would round twice.
// That has to happen before Next replaces the token; number words take the ReadReal path.
float ObjectReader::ReadFloat(const char *What)
{
    const Token &t = src_.Peek();
    if (t.Kind == TokenKind::Real || t.Kind == TokenKind::Integer) {
        float value = src_.ToFloat(t);
        src_.Next();
        return value;
    }
    return static_cast<float>(ReadReal(What));
}

void ObjectReader::ReadReals(double *Values, int Count, const char *What)
{
    for (int i = 0; i < Count; ++i)
        Values[i] = ReadReal(What);
}

void ObjectReader::CheckFits(uint64_t Count, uint64_t ItemBytes, const char *What)
{
    const uint64_t remaining = src_.Remaining();
    // Dividing avoids the overflow that Count * ItemBytes could give. With 100 bytes left and 24
    // per item, 4 items pass and 5 fail. An item size of 0 switches the check off.
    if (ItemBytes != 0 && Count > remaining / ItemBytes)
        Fail(std::string(What) + " " + std::to_string(Count) +
             " does not fit in the rest of the input");
}

// The least space a point can take, for use with CheckFits: with 2 bytes per form and 2 per
// number, three coordinates would need 8.
uint64_t ObjectReader::PointBytes(int Coords) const
{
    return src_.FormBytes() + static_cast<uint64_t>(Coords) * src_.NumberBytes();
}

} // namespace vorn::prsr
