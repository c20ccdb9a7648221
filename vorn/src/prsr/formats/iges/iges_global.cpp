// Reading the Global section.
#include "prsr/formats/iges/iges_global.h"

#include <vector>

#include "prsr/formats/iges/iges_params.h"

namespace vorn::prsr::formats::iges {

namespace {

// Fields 1 and 2 define the delimiters themselves ("1H," or blank for the
// default), so they are read by hand before the rest can be split. Returns
// the offset just past the field's end, which is one of Ends.
size_t ReadDelimiter(const std::string &Text, size_t At, char Default, const std::string &Ends,
                     char &Result, int Line)
{
    while (At < Text.size() && Text[At] == ' ')
        ++At;
    Result = Default;
    if (At + 2 < Text.size() && Text[At] == '1' && (Text[At + 1] == 'H' || Text[At + 1] == 'h')) {
        Result = Text[At + 2];
        At += 3;
        while (At < Text.size() && Text[At] == ' ')
            ++At;
    }
    if (At >= Text.size() || (Ends.find(Text[At]) == std::string::npos && Text[At] != Result))
        FailAt(Line, "the Global section does not start with its delimiters");
    return At + 1;
}

} // namespace

const char *UnitsFlagName(int Flag)
{
    static const char *const kNames[] = {"",   "INCH", "MM", "",   "FT",  "MI",
                                         "M",  "KM",   "MIL", "UM", "CM", "UIN"};
    return Flag >= 1 && Flag <= 11 ? kNames[Flag] : "";
}

GlobalInfo ReadGlobal(const IgesSections &Sections)
{
    GlobalInfo info;
    const std::string &text = Sections.GlobalText;
    const int firstLine = Sections.GlobalLines.empty() ? 0 : Sections.GlobalLines.front();
    size_t at = ReadDelimiter(text, 0, ',', ";", info.Delimiter, firstLine);
    if (text[at - 1] == ';')
        return info; // nothing but the parameter delimiter
    at = ReadDelimiter(text, at, ';', std::string(1, info.Delimiter), info.Terminator, firstLine);
    if (info.Delimiter == info.Terminator || info.Delimiter == ' ' || info.Terminator == ' ')
        FailAt(firstLine, "the Global section's delimiters are not usable");
    if (text[at - 1] == info.Terminator)
        return info;
    // Blanking what was read keeps offsets, and so lines, of the rest.
    std::string rest(at, ' ');
    rest.append(text, at, std::string::npos);
    const TextOrigin origin{&Sections.GlobalLines, 0, 72};
    const std::vector<ParamField> all =
        SplitParams(rest, info.Delimiter, info.Terminator, origin);
    ParamCursor fields(all, "Global section", 0);
    // Fields 3 .. 12 are names and machine sizes that nothing here needs.
    for (int field = 3; field <= 12 && !fields.AtEnd(); ++field) {
        if (field >= 7 && field <= 11)
            fields.Int("a machine size");
        else
            fields.String("a name");
    }
    if (!fields.AtEnd()) {
        const double scale = fields.Real("the model space scale");
        if (scale > 0)
            info.ModelScale = scale;
    }
    if (!fields.AtEnd()) {
        const long long flag = fields.Int("the units flag");
        info.UnitsFlag = flag >= 1 && flag <= 11 ? static_cast<int>(flag) : 2;
    }
    if (!fields.AtEnd()) {
        const std::string name = fields.String("the units name");
        if (!name.empty())
            info.UnitsName = name;
        else
            info.UnitsName = UnitsFlagName(info.UnitsFlag);
    } else {
        info.UnitsName = UnitsFlagName(info.UnitsFlag);
    }
    // Fields 16 on are read leniently: writers fill them carelessly, and a
    // file whose geometry is sound should not fail over a date.
    try {
        if (!fields.AtEnd())
            fields.Int("the line weight gradations");
        if (!fields.AtEnd())
            fields.Real("the maximum line width");
        if (!fields.AtEnd())
            fields.String("the date of creation");
        if (!fields.AtEnd()) {
            const double resolution = fields.Real("the minimum resolution");
            if (resolution > 0 && resolution < 1e30)
                info.Resolution = resolution;
        }
    } catch (const IgesError &) {
    }
    return info;
}

} // namespace vorn::prsr::formats::iges
