/*
 * Decides by fixed ASCII comparisons, independent of the locale, where a token ends and what it
 * may be; number words and keywords both go through the same case-blind comparison.
 */
#include "prsr/text_grammar.h"

namespace vorn::prsr {

namespace {

char Upper(char C)
{
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

} // namespace

bool IsBlank(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f' || C == '\v';
}

bool EndsToken(char C)
{
    return IsBlank(C) || C == '[' || C == ']' || C == '"' || C == '#';
}

bool StartsNumber(char C)
{
    // Looks at one character only, so "-" or ".x" also counts as a number here and is refused
    // later.
    return (C >= '0' && C <= '9') || C == '+' || C == '-' || C == '.';
}

bool IsNumberWord(std::string_view Word)
{
    return SameKeyword(Word, "inf") || SameKeyword(Word, "infinity") || SameKeyword(Word, "nan");
}

bool SameKeyword(std::string_view Word, std::string_view Keyword)
{
    if (Word.size() != Keyword.size())
        return false;
    for (size_t i = 0; i < Word.size(); ++i)
        if (Upper(Word[i]) != Upper(Keyword[i]))
            return false;
    return true;
}

} // namespace vorn::prsr
