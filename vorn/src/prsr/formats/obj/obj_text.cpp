// Statement lines and checked numbers of OBJ and MTL files.
#include "prsr/formats/obj/obj_text.h"

#include <charconv>
#include <cmath>

namespace vorn::prsr::formats::obj {

namespace {

bool IsBlank(char C)
{
    return C == ' ' || C == '\t' || C == '\f' || C == '\v' || C == '\0';
}

std::string_view Trim(std::string_view Text)
{
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

void Split(std::string_view Text, std::vector<std::string_view> &Tokens)
{
    Tokens.clear();
    size_t i = 0;
    while (i < Text.size()) {
        while (i < Text.size() && IsBlank(Text[i]))
            ++i;
        const size_t start = i;
        while (i < Text.size() && !IsBlank(Text[i]))
            ++i;
        if (i > start)
            Tokens.push_back(Text.substr(start, i - start));
    }
}

} // namespace

bool LineWalker::Next(std::vector<std::string_view> &Tokens)
{
    std::string_view line;
    while (in_.NextLine(line)) {
        line_ = in_.Line();
        if (!line.empty() && line.back() == '\\') {
            joined_.assign(line.substr(0, line.size() - 1));
            std::string_view more;
            while (in_.NextLine(more)) {
                const bool continues = !more.empty() && more.back() == '\\';
                joined_ += ' ';
                joined_.append(continues ? more.substr(0, more.size() - 1) : more);
                if (!continues)
                    break;
                if (joined_.size() > InputFile::kMaxLine) {
                    failed_ = "a statement continued over more than " +
                              std::to_string(InputFile::kMaxLine) + " bytes";
                    return false;
                }
            }
            line = joined_;
        }
        const size_t comment = line.find('#');
        if (comment != std::string_view::npos)
            line = line.substr(0, comment);
        current_ = Trim(line);
        Split(current_, Tokens);
        if (!Tokens.empty())
            return true;
    }
    return false;
}

std::string_view LineWalker::Rest() const
{
    std::string_view rest = current_;
    size_t i = 0;
    while (i < rest.size() && !IsBlank(rest[i]))
        ++i;
    return Trim(rest.substr(i));
}

bool ParseReal(std::string_view Token, double &Value)
{
    if (!Token.empty() && Token.front() == '+')
        Token.remove_prefix(1);
    if (Token.empty() || Token.front() == '+')
        return false;
    const auto result = std::from_chars(Token.data(), Token.data() + Token.size(), Value);
    return result.ec == std::errc() && result.ptr == Token.data() + Token.size() &&
           std::isfinite(Value);
}

bool ParseInteger(std::string_view Token, long long &Value)
{
    if (!Token.empty() && Token.front() == '+')
        Token.remove_prefix(1);
    if (Token.empty() || Token.front() == '+')
        return false;
    const auto result = std::from_chars(Token.data(), Token.data() + Token.size(), Value);
    return result.ec == std::errc() && result.ptr == Token.data() + Token.size();
}

} // namespace vorn::prsr::formats::obj
