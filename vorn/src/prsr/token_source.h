// The token stream shared by the text and the binary readers: one grammar
// (object_reader.h) runs over either form.
#ifndef VORN_PRSR_TOKEN_SOURCE_H
#define VORN_PRSR_TOKEN_SOURCE_H

#include <cstddef>
#include <string>
#include <string_view>

#include "prsr/text_grammar.h"

namespace vorn::prsr {

// Thrown inside the readers and writers only; every public entry point catches
// it and reports through the kernel's handlers. A reader may leave out the
// object that failed and go on after it, unless the failure is Final (a
// limit that guards the reader itself).
struct FormatError {
    std::string What;
    bool Final = false;
};

[[noreturn]] void Fail(std::string What);
[[noreturn]] void FailFinally(std::string What);

enum class TokenKind { End, Open, Close, Word, String, Integer, Real };

struct Token {
    TokenKind Kind = TokenKind::End;
    // Open: its keyword (empty when the bracket is not followed by a word);
    // Word, String: the content; numbers: their text in the text form (empty in
    // the binary form). Valid until the next token is read.
    std::string_view Text;
    int Integer = 0;
    double Real = 0.0;
};

class TokenSource {
public:
    virtual ~TokenSource() = default;

    const Token &Peek()
    {
        if (!havePeek_) {
            peeked_ = Lex();
            havePeek_ = true;
        }
        return peeked_;
    }

    Token Next()
    {
        Peek();
        havePeek_ = false;
        if (peeked_.Kind == TokenKind::Open)
            ++depth_;
        else if (peeked_.Kind == TokenKind::Close)
            --depth_;
        return peeked_;
    }

    // Brackets opened and not yet closed by the tokens taken so far.
    int Depth() const { return depth_; }

    // Input bytes left, counted from the start of the pending token.
    virtual size_t Remaining() const = 0;
    // Position of the latest token for messages: "line 12" or "byte 345".
    virtual std::string Where() const = 0;
    // Least bytes one number takes (with its separator) and one bracketed form
    // takes without its content: bounds for validating counts.
    virtual size_t NumberBytes() const = 0;
    virtual size_t FormBytes() const = 0;
    // Least bytes one byte of a raw block takes.
    virtual size_t BlockByteBytes() const = 0;
    // A raw block of Size bytes (voxel data); no token may be pending.
    virtual void ReadBlock(unsigned char *Dst, size_t Size) = 0;
    // A number token read as a float, exactly as written when it was a float.
    virtual float ToFloat(const Token &Number) const = 0;

protected:
    virtual Token Lex() = 0;
    bool HasPendingToken() const { return havePeek_; }

private:
    bool havePeek_ = false;
    Token peeked_;
    int depth_ = 0;
};

// Input text as messages show it: printable and at most a few dozen characters.
std::string Printable(std::string_view Text);

// A short printable rendering of a token for messages.
std::string DescribeToken(const Token &T);

} // namespace vorn::prsr

#endif
