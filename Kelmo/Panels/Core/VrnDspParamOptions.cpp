/*
 * Splits a parameter's name into label and option text and turns the option text into settings.
 * VrnDspSplitParamName comes first, and its Options go to VrnDspParseParamOptions. That function
 * asks one small reader per tag, each searching the whole text anew, so the tags may come in any
 * order. The readers return nothing for a tag they cannot read, and the defaults of
 * VrnDspParamOptions then stand.
 */
#include "VrnDspParamOptions.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace
{

// The text right after the first occurrence of Letter, or nothing.
std::optional<const char *> AfterTag(const std::string &Options, char Letter)
{
    const std::size_t at = Options.find(Letter);
    if (at == std::string::npos)
        return std::nullopt;
    // The pointer leads into Options and is valid only while that string lives unchanged.
    return Options.c_str() + at + 1;
}

std::optional<long> IntTag(const std::string &Options, char Letter)
{
    const auto text = AfterTag(Options, Letter);
    if (!text)
        return std::nullopt;
    char *end = nullptr;
    const long value = std::strtol(*text, &end, 10);
    // No digits after the letter leaves end in place. A minus sign is accepted, which is why
    // callers check the range.
    if (end == *text)
        return std::nullopt;
    return value;
}

std::optional<double> RealTag(const std::string &Options, char Letter)
{
    const auto text = AfterTag(Options, Letter);
    if (!text)
        return std::nullopt;
    char *end = nullptr;
    const double value = std::strtod(*text, &end);
    if (end == *text)
        return std::nullopt;
    return value;
}

// The text after the letter up to the next ','; nothing when it is empty.
std::optional<std::string> TextTag(const std::string &Options, char Letter)
{
    const auto text = AfterTag(Options, Letter);
    if (!text)
        return std::nullopt;
    std::string value(*text);
    value = value.substr(0, value.find(','));
    if (value.empty())
        return std::nullopt;
    return value;
}

// Letter First whose next character is Second.
bool PairTag(const std::string &Options, char First, char Second)
{
    // Only the first occurrence of First is tried: "SXST" does not hold the pair ST.
    const std::size_t at = Options.find(First);
    return at != std::string::npos && at + 1 < Options.size() && Options[at + 1] == Second;
}

} // namespace

VrnDspParamNameParts VrnDspSplitParamName(const char *Name)
{
    VrnDspParamNameParts parts;
    const std::string name = Name != nullptr ? Name : "";
    // Cutting at the last bar lets the label contain bars: "A|B|C3" gives the label "A|B" and the
    // options "C3".
    const std::size_t bar = name.rfind('|');
    parts.Label = bar == std::string::npos ? name : name.substr(0, bar);
    if (bar != std::string::npos)
        parts.Options = name.substr(bar + 1);
    // Shortened only after the split, so a long label never costs the options.
    if (parts.Label.size() > VRN_DSP_MAX_LABEL)
        parts.Label.resize(VRN_DSP_MAX_LABEL);
    return parts;
}

bool VrnDspLabelIsShown(const std::string &Label)
{
    // The unsigned char matters: isspace is undefined for negative values, which bytes above 127
    // can be as plain char.
    for (unsigned char c : Label)
        if (std::isspace(c) == 0)
            return true;
    return false;
}

VrnDspParamOptions VrnDspParseParamOptions(const std::string &Options)
{
    VrnDspParamOptions parsed;
    if (const auto perRow = IntTag(Options, 'C'); perRow && *perRow >= 1)
        parsed.PerRow = static_cast<int>(*perRow);
    if (const auto width = IntTag(Options, 'W'); width && *width >= 0)
        parsed.Width = static_cast<int>(*width);
    // No range check here, because TableRows() turns anything below 1 into 6.
    if (const auto lines = IntTag(Options, 'M'))
        parsed.Lines = static_cast<int>(*lines);
    if (const auto step = RealTag(Options, 'R'); step && *step >= 0.0)
        parsed.Step = *step;
    // A point has three field slots; other counts keep the default.
    if (const auto fields = IntTag(Options, 'D'); fields && *fields >= 1 && *fields <= 3)
        parsed.Fields = static_cast<int>(*fields);
    parsed.SymbolButton = PairTag(Options, 'S', 'T');
    parsed.FixedGrid = PairTag(Options, 'X', 'F');
    if (const auto labelWidth = IntTag(Options, 'L'); labelWidth && *labelWidth > 0)
        parsed.RowLabelWidth = static_cast<int>(*labelWidth);
    long pointType = 0;
    // E types come out even and P types odd: E3 gives 1098 + 6 = 1104, P3 gives 1105. P is read
    // only when E gives no number, and 0 means neither did.
    if (const auto euclidean = IntTag(Options, 'E'))
        pointType = 1098 + 2 * *euclidean;
    else if (const auto rational = IntTag(Options, 'P'))
        pointType = 1099 + 2 * *rational;
    if (pointType != 0)
        parsed.PointType = static_cast<int>(pointType);
    parsed.PairMode = Options.find('A') != std::string::npos;
    if (const auto format = TextTag(Options, 'F'))
        parsed.Format = *format;
    if (const auto rows = TextTag(Options, 'O'))
        parsed.RowTitles = *rows;
    // The C tag is read a second time, now as text: "C3" sets PerRow to 3 and also ColumnTitles to
    // "3".
    if (const auto columns = TextTag(Options, 'C'))
        parsed.ColumnTitles = *columns;
    return parsed;
}
