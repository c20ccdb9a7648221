// OBJ statements -> Model. Every index is resolved (negative ones relative to
// the vertices read so far) and checked when its statement is read, so the
// builder can trust the model.
#include "prsr/formats/obj/obj_parser.h"

#include <limits>
#include <unordered_map>

#include "prsr/formats/format_support.h"
#include "prsr/formats/obj/obj_text.h"

namespace vorn::prsr::formats::obj {

namespace {

// Raised by a malformed statement; caught at the top of the reading.
struct Malformed {
    std::string What;
};

struct SkippedStatement {
    std::string Keyword;
    long FirstLine;
    long Times;
};

class Parser {
public:
    explicit Parser(Model &Out) : model_(Out) {}

    void Statement(const std::vector<std::string_view> &Tokens, std::string_view Rest, long Line);
    std::string SkippedSummary() const;

private:
    void Reals(const std::vector<std::string_view> &Tokens, size_t Min, size_t Max,
               const char *What, double *Values);
    int Resolve(std::string_view Token, size_t Count, const char *What) const;
    Corner ParseCorner(std::string_view Token) const;
    void AddElement(const std::vector<std::string_view> &Tokens, std::vector<Element> Group::*Kind,
                    size_t MinCorners, const char *What);
    Group &Current();
    void SelectGroup(std::string Name);
    void Skip(std::string_view Keyword, long Line);

    Model &model_;
    int group_ = kNone;
    int material_ = kNone;
    std::unordered_map<std::string, int> groupIndex_, materialIndex_;
    std::vector<SkippedStatement> skipped_;
    std::unordered_map<std::string, size_t> skippedIndex_;
};

void Parser::Reals(const std::vector<std::string_view> &Tokens, size_t Min, size_t Max,
                   const char *What, double *Values)
{
    const size_t count = Tokens.size() - 1;
    if (count < Min || count > Max)
        throw Malformed{std::string(What) + " needs " +
                        (Min == Max ? std::to_string(Min)
                                    : std::to_string(Min) + " to " + std::to_string(Max)) +
                        " numbers, " + std::to_string(count) + " given"};
    for (size_t i = 0; i < count; ++i) {
        double value = 0.0;
        if (!ParseReal(Tokens[i + 1], value))
            throw Malformed{"\"" + std::string(Tokens[i + 1]) + "\" is not a number"};
        Values[i] = value;
    }
}

int Parser::Resolve(std::string_view Token, size_t Count, const char *What) const
{
    long long index = 0;
    if (!ParseInteger(Token, index))
        throw Malformed{"\"" + std::string(Token) + "\" is not a " + What + " index"};
    const long long count = static_cast<long long>(Count);
    const long long resolved = index > 0 ? index - 1 : count + index;
    if (index == 0 || resolved < 0 || resolved >= count)
        throw Malformed{std::string(What) + " index " + std::to_string(index) +
                        " is out of range (" + std::to_string(Count) + " defined so far)"};
    return static_cast<int>(resolved);
}

// "v", "v/vt", "v//vn" or "v/vt/vn".
Corner Parser::ParseCorner(std::string_view Token) const
{
    std::string_view parts[3];
    int count = 0;
    size_t start = 0;
    for (;;) {
        const size_t slash = Token.find('/', start);
        if (count == 3)
            throw Malformed{"\"" + std::string(Token) + "\" has more than three indices"};
        parts[count++] = Token.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    Corner corner;
    corner.Position = Resolve(parts[0], model_.Positions.size(), "vertex");
    if (count >= 2 && !parts[1].empty())
        corner.Uv = Resolve(parts[1], model_.Uvs.size(), "texture vertex");
    if (count == 3)
        corner.Normal = Resolve(parts[2], model_.Normals.size(), "normal");
    return corner;
}

Group &Parser::Current()
{
    if (group_ == kNone)
        SelectGroup("default");
    return model_.Groups[static_cast<size_t>(group_)];
}

void Parser::SelectGroup(std::string Name)
{
    const auto [it, added] = groupIndex_.try_emplace(Name, static_cast<int>(model_.Groups.size()));
    if (added)
        model_.Groups.push_back(Group{std::move(Name), {}, {}, {}});
    group_ = it->second;
}

void Parser::AddElement(const std::vector<std::string_view> &Tokens,
                        std::vector<Element> Group::*Kind, size_t MinCorners, const char *What)
{
    if (Tokens.size() - 1 < MinCorners)
        throw Malformed{std::string(What) + " needs at least " + std::to_string(MinCorners) +
                        " vertices, " + std::to_string(Tokens.size() - 1) + " given"};
    Element element;
    element.FirstCorner = static_cast<int>(model_.Corners.size());
    element.CornerCount = static_cast<int>(Tokens.size() - 1);
    element.Material = material_;
    for (size_t i = 1; i < Tokens.size(); ++i)
        model_.Corners.push_back(ParseCorner(Tokens[i]));
    (Current().*Kind).push_back(element);
}

void Parser::Skip(std::string_view Keyword, long Line)
{
    const auto [it, added] = skippedIndex_.try_emplace(std::string(Keyword), skipped_.size());
    if (added)
        skipped_.push_back({std::string(Keyword), Line, 0});
    ++skipped_[it->second].Times;
}

std::string Parser::SkippedSummary() const
{
    std::string summary;
    for (const SkippedStatement &s : skipped_) {
        if (!summary.empty())
            summary += ", ";
        summary += "\"" + s.Keyword + "\" (line " + std::to_string(s.FirstLine);
        if (s.Times > 1)
            summary += ", " + std::to_string(s.Times) + " times";
        summary += ")";
    }
    return summary;
}

// Names end at white space inside the kernel too: inner blanks become '_'.
std::string JoinedName(std::string_view Rest)
{
    std::string name(Rest);
    for (char &c : name)
        if (c == ' ' || c == '\t')
            c = '_';
    return name;
}

void Parser::Statement(const std::vector<std::string_view> &Tokens, std::string_view Rest,
                       long Line)
{
    const std::string_view keyword = Tokens[0];
    // Indices are ints everywhere in the kernel.
    constexpr size_t kMostItems = static_cast<size_t>(std::numeric_limits<int>::max() / 2);
    if (model_.Positions.size() >= kMostItems || model_.Corners.size() >= kMostItems ||
        model_.Normals.size() >= kMostItems || model_.Uvs.size() >= kMostItems)
        throw Malformed{"too many vertices for one file"};
    if (keyword == "v") {
        // x y z, an optional w, or x y z r g b from scanners: the position is what counts.
        double xyz[7];
        Reals(Tokens, 3, 7, "a vertex", xyz);
        model_.Positions.push_back({xyz[0], xyz[1], xyz[2]});
    } else if (keyword == "vn") {
        double n[3];
        Reals(Tokens, 3, 3, "a normal", n);
        model_.Normals.push_back({n[0], n[1], n[2]});
    } else if (keyword == "vt") {
        double uvw[3] = {0.0, 0.0, 0.0};
        Reals(Tokens, 1, 3, "a texture vertex", uvw);
        model_.Uvs.push_back({uvw[0], uvw[1]});
    } else if (keyword == "f") {
        AddElement(Tokens, &Group::Faces, 3, "a face");
    } else if (keyword == "l") {
        AddElement(Tokens, &Group::Lines, 2, "a line");
    } else if (keyword == "p") {
        AddElement(Tokens, &Group::Points, 1, "a point statement");
    } else if (keyword == "o" || keyword == "g") {
        SelectGroup(Rest.empty() ? std::string("default") : JoinedName(Rest));
    } else if (keyword == "usemtl") {
        if (Rest.empty())
            throw Malformed{"\"usemtl\" names no material"};
        const std::string name(Rest);
        const auto [it, added] =
            materialIndex_.try_emplace(name, static_cast<int>(model_.MaterialNames.size()));
        if (added)
            model_.MaterialNames.push_back(name);
        material_ = it->second;
    } else if (keyword == "mtllib") {
        if (!Rest.empty())
            model_.MaterialLibraries.emplace_back(Rest);
    } else if (keyword != "s") {
        Skip(keyword, Line);
    }
}

} // namespace

ParseResult ParseObjFile(InputFile &In, const char *FileName, const char *Caller, Model &Out)
{
    ParseResult result;
    Parser parser(Out);
    LineWalker lines(In);
    std::vector<std::string_view> tokens;
    try {
        while (lines.Next(tokens))
            parser.Statement(tokens, lines.Rest(), lines.Line());
    } catch (const Malformed &problem) {
        ReportLineError(Caller, FileName, lines.Line(), problem.What);
        return result;
    }
    if (!lines.Failed().empty()) {
        ReportLineError(Caller, FileName, lines.Line(), lines.Failed());
        return result;
    }
    result.Ok = true;
    result.Skipped = parser.SkippedSummary();
    return result;
}

} // namespace vorn::prsr::formats::obj
