// The parameter-data tokenizer and the typed reading of its fields.
#include "prsr/formats/iges/iges_params.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "prsr/formats/iges/iges_records.h"

namespace vorn::prsr::formats::iges {

// With Width 64 and FirstRecord 5, offset 130 falls in record 5 + 2 = 7. Offsets past the last
// record report its line, and 0 stands for no known line.
int TextOrigin::LineAt(size_t Offset) const
{
    if (Lines == nullptr || Lines->empty())
        return 0;
    const size_t record = FirstRecord + Offset / Width;
    return (*Lines)[record < Lines->size() ? record : Lines->size() - 1];
}

// Both branches of the loop leave i on the delimiter or terminator that ends the field. With ','
// and ';' the text "5HHello,,3;" gives "Hello", a blank field and "3"; whatever follows the
// terminator is ignored.
std::vector<ParamField> SplitParams(const std::string &Text, char Delimiter, char Terminator,
                                    const TextOrigin &Origin)
{
    std::vector<ParamField> fields;
    const size_t size = Text.size();
    size_t i = 0;
    while (true) {
        while (i < size && Text[i] == ' ')
            ++i;
        ParamField field;
        field.Line = Origin.LineAt(i);
        // A Hollerith string: a count, 'H', then exactly that many characters.
        size_t digitsEnd = i;
        while (digitsEnd < size && std::isdigit(static_cast<unsigned char>(Text[digitsEnd])))
            ++digitsEnd;
        // A plain number also starts with digits; without an H behind them the scan falls through
        // and reads the field again from i.
        if (digitsEnd > i && digitsEnd < size && (Text[digitsEnd] == 'H' || Text[digitsEnd] == 'h')) {
            // Nine digits at most keep std::stoul from overflowing.
            if (digitsEnd - i > 9)
                FailAt(field.Line, "string length \"" + Text.substr(i, digitsEnd - i) +
                                       "\" is too large");
            const size_t count = std::stoul(Text.substr(i, digitsEnd - i));
            const size_t first = digitsEnd + 1;
            // Comparing with what is left, rather than adding count to first, cannot overflow;
            // first is at most size here.
            if (count > size - first)
                FailAt(field.Line, "string of " + std::to_string(count) +
                                       " characters runs past the end of the parameter data");
            // The characters are taken by count, so delimiters and blanks inside the string are
            // kept.
            field.Text = Text.substr(first, count);
            field.IsString = true;
            i = first + count;
            while (i < size && Text[i] == ' ')
                ++i;
            if (i >= size || (Text[i] != Delimiter && Text[i] != Terminator))
                FailAt(Origin.LineAt(i < size ? i : size - 1),
                       "a delimiter was expected after the string \"" + field.Text + "\"");
        } else {
            size_t end = i;
            while (end < size && Text[end] != Delimiter && Text[end] != Terminator)
                ++end;
            // Running out of text is an error even after complete fields, and an empty Text ends
            // here as well.
            if (end >= size)
                FailAt(Origin.LineAt(size > 0 ? size - 1 : 0),
                       "the parameter data has no record delimiter '" + std::string(1, Terminator) +
                           "'");
            size_t last = end;
            while (last > i && Text[last - 1] == ' ')
                --last;
            field.Text = Text.substr(i, last - i);
            i = end;
        }
        fields.push_back(std::move(field));
        if (Text[i] == Terminator)
            break;
        ++i; // past the delimiter
    }
    return fields;
}

bool ParseIgesReal(const std::string &Text, double &Value)
{
    std::string s;
    s.reserve(Text.size());
    // std::from_chars knows no D exponent, so "-2.5D-3" is read as "-2.5E-3".
    for (char c : Text)
        s += (c == 'D' || c == 'd') ? 'E' : c;
    size_t first = 0;
    // std::from_chars does not accept a leading plus sign either.
    if (!s.empty() && s[0] == '+')
        first = 1;
    if (first < s.size() && s[first] == '-' && first + 1 < s.size() && s[first + 1] == '+')
        return false;
    const char *begin = s.data() + first;
    const char *end = s.data() + s.size();
    if (begin == end)
        return false;
    auto [ptr, ec] = std::from_chars(begin, end, Value, std::chars_format::general);
    // The whole text must be used, so "1.5X" is refused, and isfinite refuses the "inf" and "nan"
    // that from_chars accepts.
    return ec == std::errc() && ptr == end && std::isfinite(Value);
}

int ParamCursor::Line() const
{
    // Once all fields are taken, the last one's line is reported, which suits errors about missing
    // fields.
    if (fields_.empty())
        return 0;
    return fields_[next_ < fields_.size() ? next_ : fields_.size() - 1].Line;
}

void ParamCursor::Fail(const std::string &What) const
{
    FailAt(Line(), where_ + ": " + What);
}

void ParamCursor::Need(long long Count, const std::string &What) const
{
    // A negative count, as a damaged file may give, fails here too.
    if (Count < 0 || Count > static_cast<long long>(Left()))
        Fail(What + " needs " + std::to_string(Count) + " more parameters, " +
             std::to_string(Left()) + " are left");
}

// The returned reference points into the caller's field vector, which must outlive the cursor.
const ParamField &ParamCursor::Take(const char *What)
{
    if (AtEnd())
        Fail(std::string("the parameters end before ") + What);
    return fields_[next_++];
}

long long ParamCursor::Int(const char *What)
{
    const ParamField &field = Take(What);
    if (field.Text.empty())
        return 0;
    long long value = 0;
    const char *begin = field.Text.data() + (field.Text[0] == '+' ? 1 : 0);
    const char *end = field.Text.data() + field.Text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The limits keep the value within a 32-bit int. "3.0" fails because parsing stops at the
    // point, before the end.
    if (field.IsString || ec != std::errc() || ptr != end || value > 2000000000LL ||
        value < -2000000000LL) {
        // Stepping back makes Fail report the line of this field, since Line() looks at the next
        // one to be read.
        --next_;
        Fail(std::string(What) + " is not an integer: \"" + field.Text + "\"");
    }
    return value;
}

// Unlike Int, this never steps back on a wrong kind and applies no range limit. Value has a
// meaning only when the result is true: "12A" leaves 12 in it but returns false.
bool ParamCursor::TryInt(long long &Value)
{
    const ParamField &field = Take("a field");
    Value = 0;
    if (field.IsString || field.Text.empty())
        return false;
    const char *begin = field.Text.data() + (field.Text[0] == '+' ? 1 : 0);
    const char *end = field.Text.data() + field.Text.size();
    auto [ptr, ec] = std::from_chars(begin, end, Value);
    return ec == std::errc() && ptr == end;
}

double ParamCursor::Real(const char *What)
{
    const ParamField &field = Take(What);
    // A blank field is the default 0, whereas a string fails below even if its characters form a
    // number.
    if (field.Text.empty())
        return 0.0;
    double value = 0.0;
    if (field.IsString || !ParseIgesReal(field.Text, value)) {
        --next_;
        Fail(std::string(What) + " is not a real number: \"" + field.Text + "\"");
    }
    return value;
}

std::string ParamCursor::String(const char *What)
{
    const ParamField &field = Take(What);
    // A blank field passes as an empty string; other text without a Hollerith count is refused.
    if (!field.IsString && !field.Text.empty()) {
        --next_;
        Fail(std::string(What) + " is not a string: \"" + field.Text + "\"");
    }
    return field.Text;
}

} // namespace vorn::prsr::formats::iges
