// Tokens of the text form (.vtd) read from a memory buffer.
#ifndef VORN_PRSR_TEXT_LEXER_H
#define VORN_PRSR_TEXT_LEXER_H

#include "prsr/text_grammar.h"
#include "prsr/token_source.h"

namespace vorn::prsr {

class TextLexer final : public TokenSource {
public:
    // Text must outlive the lexer. FirstLine numbers the buffer's first line
    // (a stream hands over one object at a time).
    TextLexer(std::string_view Text, int FirstLine);

    size_t Remaining() const override;
    std::string Where() const override;
    size_t NumberBytes() const override { return 2; }
    size_t FormBytes() const override { return 1; }
    size_t BlockByteBytes() const override { return 2; }
    void ReadBlock(unsigned char *Dst, size_t Size) override;
    float ToFloat(const Token &Number) const override;

    // Text is a read-only mapping of a file, starting on a page: the pages
    // the lexer has passed are handed back to the system as it goes (read
    // from the file again should anything touch them), so a large file is
    // never resident whole.
    void ReleasePassedPages();

protected:
    Token Lex() override;

private:
    void SkipBlanks();
    std::string_view ScanToTokenEnd();
    Token LexString();
    Token LexNumber();
    void ReleaseBehind();

    const char *pos_;
    const char *end_;
    const char *tokenStart_;
    int line_;
    int tokenLine_;
    std::string unescaped_; // content of the latest string that held escapes
    const char *released_ = nullptr; // mapped pages before this were handed back
};

} // namespace vorn::prsr

#endif
