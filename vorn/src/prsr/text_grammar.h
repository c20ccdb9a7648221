// The character classes and word rules of the text form, shared by the
// reader (lexer, stream framer) and the writer, so that what one writes the
// other reads back as the same tokens.
#ifndef VORN_PRSR_TEXT_GRAMMAR_H
#define VORN_PRSR_TEXT_GRAMMAR_H

#include <string_view>

namespace vorn::prsr {

bool IsBlank(char C);
bool EndsToken(char C); // blank, bracket, quote or comment
bool StartsNumber(char C);
// "inf", "infinity" and "nan" in any case: words that are read as reals, so
// never a keyword after '[' and never written as a bare name.
bool IsNumberWord(std::string_view Word);
// Case-insensitive keyword comparison (ASCII).
bool SameKeyword(std::string_view Word, std::string_view Keyword);

} // namespace vorn::prsr

#endif
