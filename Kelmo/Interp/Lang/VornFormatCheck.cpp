// Every format typed by a user passes here before snprintf sees it: one
// conversion of the kind the caller will pass, nothing that reads or writes
// through an argument of another type.
#include "VornFormatCheck.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Returns false in all cases, so a check can set the reason and fail in one statement. Why may be
// null, as it is when a float format is checked.
bool Refuse(std::string *Why, const char *Reason)
{
    if (Why != nullptr)
        *Why = Reason;
    return false;
}

// Counts digits instead of computing the number, so a long run of them cannot overflow. The cast
// is needed because isdigit is undefined for negative char values.
int SkipDigits(const std::string &Text, size_t &Pos)
{
    int count = 0;
    while (Pos < Text.size() && std::isdigit(static_cast<unsigned char>(Text[Pos]))) {
        ++Pos;
        ++count;
    }
    return count;
}

bool LetterFits(char Letter, VornFormatArg Arg)
{
    switch (Arg) {
    case VornFormatArg::Integer:
        return std::strchr("diouxX", Letter) != nullptr;
    case VornFormatArg::Char:
        return Letter == 'c';
    case VornFormatArg::Real:
        return std::strchr("eEfFgG", Letter) != nullptr;
    case VornFormatArg::String:
        return Letter == 's';
    }
    return false;
}

// Parses one directive starting at Text[Pos] == '%'; Pos ends behind it.
bool ParseDirective(const std::string &Text, size_t &Pos, VornFormatArg Arg, std::string *Why)
{
    ++Pos; // the '%'
    // strchr also finds the terminating zero of its set, so a zero character in Text has to be
    // excluded explicitly. Leading zeros of a width are consumed here as flags: "%0005d" has a
    // width of one digit, whereas the precision in "%.0005f" counts four and is refused.
    while (Pos < Text.size() && std::strchr("-+ #0", Text[Pos]) != nullptr && Text[Pos] != '\0')
        ++Pos;
    if (Pos < Text.size() && Text[Pos] == '*')
        return Refuse(Why, "a '*' width or precision is not allowed");
    if (SkipDigits(Text, Pos) > kVornMaxFieldDigits)
        return Refuse(Why, "the width is too large");
    if (Pos < Text.size() && Text[Pos] == '.') {
        ++Pos;
        if (Pos < Text.size() && Text[Pos] == '*')
            return Refuse(Why, "a '*' width or precision is not allowed");
        if (SkipDigits(Text, Pos) > kVornMaxFieldDigits)
            return Refuse(Why, "the precision is too large");
    }
    if (Pos >= Text.size())
        return Refuse(Why, "the directive has no conversion");
    char letter = Text[Pos];
    // "l" before a real conversion changes nothing; every other length
    // modifier changes the type that the formatter reads.
    if (letter == 'l' && Arg == VornFormatArg::Real && Pos + 1 < Text.size() &&
        LetterFits(Text[Pos + 1], Arg)) {
        Pos += 2;
        return true;
    }
    if (letter == 'n')
        return Refuse(Why, "%n is not allowed");
    // This test comes before LetterFits so that a length modifier gets its own message instead of
    // the general one about the value.
    if (std::strchr("hlLqjzt", letter) != nullptr)
        return Refuse(Why, "length modifiers are not allowed");
    if (!LetterFits(letter, Arg))
        return Refuse(Why, "the conversion does not fit the value");
    ++Pos;
    return true;
}

template <typename T>
std::string FormatWith(const std::string &Directive, T Value)
{
    // snprintf returns the full length without the terminator, even when the text was cut. A
    // result of 100 characters does not fit in 64, so the buffer grows to 101 and the second pass
    // succeeds. Exactly 64 characters also need that second pass, because the terminator takes one
    // place.
    std::vector<char> buffer(64);
    for (;;) {
        int needed = std::snprintf(buffer.data(), buffer.size(), Directive.c_str(), Value);
        // A formatter error yields an empty string.
        if (needed < 0)
            return std::string();
        if (static_cast<size_t>(needed) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(needed));
        buffer.resize(static_cast<size_t>(needed) + 1);
    }
}

} // namespace

bool VornCheckDirective(const std::string &Directive, VornFormatArg Arg, std::string *Why)
{
    if (Directive.empty() || Directive[0] != '%')
        return Refuse(Why, "a directive starts with '%'");
    size_t pos = 0;
    if (!ParseDirective(Directive, pos, Arg, Why))
        return false;
    // Parsing stops behind the first conversion, so "%d%d" ends at 2 of 4 characters and is
    // refused.
    if (pos != Directive.size())
        return Refuse(Why, "text follows the conversion");
    return true;
}

bool VornIsValidFloatFormat(const std::string &Format)
{
    int conversions = 0;
    for (size_t pos = 0; pos < Format.size();) {
        if (Format[pos] != '%') {
            ++pos;
            continue;
        }
        // "%%" prints a percent sign and takes no argument, so it is stepped over as a pair and
        // not counted.
        if (pos + 1 < Format.size() && Format[pos + 1] == '%') {
            pos += 2;
            continue;
        }
        // ParseDirective moves pos behind the directive, which keeps the loop advancing. "%.3f mm"
        // counts one conversion and passes, "%f %f" fails at the second, and "100%" fails because
        // nothing follows the sign.
        if (!ParseDirective(Format, pos, VornFormatArg::Real, nullptr) || ++conversions > 1)
            return false;
    }
    // Text without a conversion is refused too, since the value would not appear in the output.
    return conversions == 1;
}

// The directives were checked, so the argument type always matches.
std::string VornFormatInt(const std::string &Directive, int Value)
{
    return FormatWith(Directive, Value);
}

std::string VornFormatReal(const std::string &Directive, double Value)
{
    return FormatWith(Directive, Value);
}

std::string VornFormatString(const std::string &Directive, const char *Value)
{
    // Passing null for "%s" is undefined in C, so a null value is formatted as empty text; a width
    // still pads it.
    return FormatWith(Directive, Value != nullptr ? Value : "");
}
