// Lines, tokens and numbers of the OBJ and MTL text formats.
#ifndef VORN_PRSR_FORMATS_OBJ_OBJ_TEXT_H
#define VORN_PRSR_FORMATS_OBJ_OBJ_TEXT_H

#include <string>
#include <string_view>
#include <vector>

#include "prsr/formats/input_file.h"

namespace vorn::prsr::formats::obj {

// Walks the statements of a file one logical line at a time: a "\" at a
// line's end joins the next line, "#" starts a comment, blank lines are
// skipped. Only the current statement is held.
class LineWalker {
public:
    explicit LineWalker(InputFile &In) : in_(In) {}

    // The next statement's blank-separated tokens (never empty); false at the end.
    bool Next(std::vector<std::string_view> &Tokens);
    // The number of the statement's first line.
    long Line() const { return line_; }
    // The statement after its keyword, outer blanks removed.
    std::string_view Rest() const;

    // Why the file could not be read to its end ("" when it was).
    const std::string &Failed() const { return in_.Failed().empty() ? failed_ : in_.Failed(); }

private:
    InputFile &in_;
    std::string failed_;
    long line_ = 0;
    std::string joined_;
    std::string_view current_;
};

// A finite real, the whole token ("+" sign allowed).
bool ParseReal(std::string_view Token, double &Value);
// A whole-token decimal integer.
bool ParseInteger(std::string_view Token, long long &Value);

} // namespace vorn::prsr::formats::obj

#endif
