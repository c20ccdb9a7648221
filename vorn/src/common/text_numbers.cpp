// Locale-free number parsing and formatting on top of <charconv>.
#include "common/text_numbers.h"

#include <charconv>

namespace vorn {

namespace {

// from_chars takes a '-' but not a '+'; a '+' is allowed once, before a digit
// or a point.
std::string_view SkipPlus(std::string_view Text)
{
    if (Text.size() > 1 && Text[0] == '+' && Text[1] != '-' && Text[1] != '+')
        Text.remove_prefix(1);
    return Text;
}

} // namespace

bool ParseWholeInt(std::string_view Text, int &Value)
{
    Text = SkipPlus(Text);
    if (Text.empty())
        return false;
    int parsed = 0;
    auto [end, err] = std::from_chars(Text.data(), Text.data() + Text.size(), parsed, 10);
    if (err != std::errc() || end != Text.data() + Text.size())
        return false;
    Value = parsed;
    return true;
}

bool ParseWholeReal(std::string_view Text, double &Value)
{
    Text = SkipPlus(Text);
    if (Text.empty())
        return false;
    double parsed = 0.0;
    auto [end, err] = std::from_chars(Text.data(), Text.data() + Text.size(), parsed);
    if (err != std::errc() || end != Text.data() + Text.size())
        return false;
    Value = parsed;
    return true;
}

std::string FormatReal(double Value)
{
    char buf[64]; // the shortest form of any double is at most 24 characters
    auto [end, err] = std::to_chars(buf, buf + sizeof(buf), Value);
    (void)err;
    return std::string(buf, end);
}

} // namespace vorn
