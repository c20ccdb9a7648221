// Text STL: "solid <name>", facets of "facet normal n n n / outer loop /
// vertex x y z (three times) / endloop / endfacet", "endsolid", repeated.
// Read line by line, so only the current line is held.
#include <charconv>
#include <cmath>
#include <string>

#include "prsr/formats/stl/stl_readers.h"
#include "prsr/formats/stl/stl_triangle_builder.h"

namespace vorn::prsr::formats::stl {

namespace {

// Has no line feed, because WordCursor applies it within one line at a time.
bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\f' || C == '\v';
}

// Whitespace-separated words of the file's lines, with the line each is on.
class WordCursor {
public:
    explicit WordCursor(InputFile &In) : in_(In) {}

    // The next word, or false at the end of the file (or when reading failed:
    // Failed() tells).
    bool Next(std::string_view &Word)
    {
        // Loops because a line may be blank or used up; then the next one is fetched and scanned
        // from its start.
        for (;;) {
            while (at_ < line_.size() && IsSpace(line_[at_]))
                ++at_;
            if (at_ < line_.size())
                break;
            if (!in_.NextLine(line_))
                return false;
            at_ = 0;
        }
        const size_t start = at_;
        while (at_ < line_.size() && !IsSpace(line_[at_]))
            ++at_;
        // A view into the current line, not a copy. Only that line is held, so use or copy the
        // word before asking for another.
        Word = line_.substr(start, at_ - start);
        return true;
    }

    // What is left of the current line, without surrounding blanks.
    std::string_view RestOfLine()
    {
        size_t start = at_, end = line_.size();
        while (start < end && IsSpace(line_[start]))
            ++start;
        while (end > start && IsSpace(line_[end - 1]))
            --end;
        // Marks the line as used up, so the next word comes from the following line. Without this,
        // the name in "endsolid solid part" would be read as the start of a new solid.
        at_ = line_.size();
        return line_.substr(start, end - start);
    }

    long Line() const { return in_.Line(); }
    const std::string &Failed() const { return in_.Failed(); }

private:
    InputFile &in_;
    std::string_view line_;
    size_t at_ = 0;
};

// Only Word is lowered, so Keyword has to be given in lower case: "FACET" matches "facet". Letters
// outside ASCII are compared as they are.
bool SameWord(std::string_view Word, std::string_view Keyword)
{
    if (Word.size() != Keyword.size())
        return false;
    for (size_t i = 0; i < Word.size(); ++i) {
        char c = Word[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != Keyword[i])
            return false;
    }
    return true;
}

// How one solid's body ended.
enum class BodyEnd { EndSolid, NextSolid, EndOfFile, Failed };

// Parses one solid's body after its "solid" line.
class SolidParser {
public:
    // Keeps references to both arguments, so they must outlive the parser.
    SolidParser(WordCursor &Words, const LoadReport &Report) : words_(Words), report_(Report) {}

    // Reads facets up to and including "endsolid"; a "solid" or the end of the
    // file after a complete facet also ends the body.
    BodyEnd Body(TriangleBuilder &Builder)
    {
        std::string_view word;
        for (;;) {
            // Between facets the end of the file is a normal end of the body; inside a facet
            // NextWord reports it as an error.
            if (!words_.Next(word))
                return words_.Failed().empty() ? BodyEnd::EndOfFile : ReadFailure();
            if (SameWord(word, "endsolid")) {
                words_.RestOfLine(); // the repeated name, if any
                return BodyEnd::EndSolid;
            }
            // The word "solid" is consumed but its name is not, which leaves the cursor where
            // ReadTextStl expects it for the next round.
            if (SameWord(word, "solid"))
                return BodyEnd::NextSolid;
            if (!SameWord(word, "facet"))
                return Unexpected(word, "\"facet\" or \"endsolid\"");
            Vec3 normal, corners[3];
            // The order of the tests is the order of the words in the file, and the first failure
            // stops the reading. Each of these helpers has already reported its failure, so
            // returning Failed is enough here.
            if (!Expect("normal") || !Normal(normal) || !Expect("outer") || !Expect("loop"))
                return BodyEnd::Failed;
            for (Vec3 &corner : corners)
                if (!Expect("vertex") || !Point(corner))
                    return BodyEnd::Failed;
            if (!Expect("endloop") || !Expect("endfacet"))
                return BodyEnd::Failed;
            if (!Builder.Add(normal, corners[0], corners[1], corners[2])) {
                report_.FailAtLine(words_.Line(), "not enough memory for the triangles");
                return BodyEnd::Failed;
            }
        }
    }

    long BrokenNormals() const { return brokenNormals_; }

private:
    BodyEnd ReadFailure()
    {
        report_.Fail(words_.Failed());
        return BodyEnd::Failed;
    }

    // Used where the grammar needs another word. Wanted only serves the message, and a read
    // failure is reported in preference to an unexpected end of file.
    bool NextWord(std::string_view &Word, const char *Wanted)
    {
        if (words_.Next(Word))
            return true;
        if (!words_.Failed().empty())
            report_.Fail(words_.Failed());
        else
            report_.FailAtLine(words_.Line(),
                               std::string("unexpected end of file, expected ") + Wanted);
        return false;
    }

    BodyEnd Unexpected(std::string_view Word, const char *Wanted)
    {
        report_.FailAtLine(words_.Line(), std::string("expected ") + Wanted + ", found \"" +
                                              Printable(Word) + "\"");
        return BodyEnd::Failed;
    }

    bool Expect(const char *Keyword)
    {
        const std::string wanted = std::string("\"") + Keyword + "\"";
        std::string_view word;
        if (!NextWord(word, wanted.c_str()))
            return false;
        if (SameWord(word, Keyword))
            return true;
        Unexpected(word, wanted.c_str());
        return false;
    }

    // A number as written; Finite tells whether it is a finite one ("nan",
    // "inf" and overflowing exponents parse but are not).
    bool Number(double &Value, bool &Finite)
    {
        std::string_view word;
        if (!NextWord(word, "a number"))
            return false;
        std::string_view digits = word;
        // std::from_chars takes no leading plus sign, so "+1.5" is parsed as "1.5". A lone "+" is
        // left as it is and rejected below.
        if (digits.size() > 1 && digits[0] == '+')
            digits.remove_prefix(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                  Value);
        // The whole word must be consumed, so "1.5x" is refused. An out-of-range result such as
        // "1e999" is well formed and passes, with Finite false; Value is then not set, so callers
        // must look at Finite before using it.
        if (end != digits.data() + digits.size() ||
            (error != std::errc() && error != std::errc::result_out_of_range)) {
            Unexpected(word, "a number");
            return false;
        }
        Finite = error == std::errc() && std::isfinite(Value);
        return true;
    }

    // Stricter than Normal: a coordinate that is not finite fails the load, since the triangle
    // cannot be built without it.
    bool Point(Vec3 &P)
    {
        for (double &c : P) {
            bool finite = false;
            if (!Number(c, finite))
                return false;
            if (!finite) {
                report_.FailAtLine(words_.Line(), "a vertex coordinate is not a finite number");
                return false;
            }
        }
        return true;
    }

    // The triangle's plane comes from its vertices; a broken file normal is
    // only counted and dropped.
    bool Normal(Vec3 &N)
    {
        bool allFinite = true;
        for (double &c : N) {
            bool finite = false;
            if (!Number(c, finite))
                return false;
            // Goes on after a bad component, because all three words must be consumed before
            // "outer" can be read.
            allFinite = allFinite && finite;
        }
        if (!allFinite) {
            N = {0, 0, 0};
            // Counted once per facet, so "nan nan nan" adds one.
            ++brokenNormals_;
        }
        return true;
    }

    WordCursor &words_;
    const LoadReport &report_;
    long brokenNormals_ = 0;
};

} // namespace

// Appends to Solids without clearing it, so the caller should pass an empty vector and ignore its
// contents when the result is false. One builder and one parser serve all solids, which lets the
// count of broken normals cover the whole file.
bool ReadTextStl(InputFile &In, const LoadReport &Report, bool Flip,
                 std::vector<OwnedObject> &Solids, long &Triangles)
{
    WordCursor words(In);
    SolidParser parser(words, Report);
    TriangleBuilder builder(Flip);
    Triangles = 0;
    long unterminated = 0;
    std::string_view word;
    bool haveSolid = words.Next(word);
    if (haveSolid && !SameWord(word, "solid")) {
        Report.FailAtLine(words.Line(), "expected \"solid\", found \"" + Printable(word) +
                                            "\" (not a text STL file)");
        return false;
    }
    while (haveSolid) {
        // Copied into a string because Body moves on to other lines, and the name is needed only
        // afterwards, by Finish.
        const std::string name(words.RestOfLine());
        const BodyEnd end = parser.Body(builder);
        if (end == BodyEnd::Failed)
            return false;
        // Counts both a body cut short by the next "solid" and one that runs to the end of the
        // file.
        if (end != BodyEnd::EndSolid)
            ++unterminated;
        // Read before Finish turns the builder's triangles into the solid's object.
        Triangles += builder.Count();
        OwnedObject solid(builder.Finish(name));
        if (solid == nullptr) {
            Report.FailAtLine(words.Line(), "not enough memory for the polygon object");
            return false;
        }
        Solids.push_back(std::move(solid));
        // The next "solid" word has been read already; fetching another word here would swallow
        // the start of its name.
        if (end == BodyEnd::NextSolid)
            continue;
        if (end == BodyEnd::EndOfFile)
            break;
        haveSolid = words.Next(word);
        if (haveSolid && !SameWord(word, "solid")) {
            Report.FailAtLine(words.Line(), "expected \"solid\", found \"" + Printable(word) + "\"");
            return false;
        }
    }
    // Next returns false for a read error as well as for the end of the file, so only this check
    // keeps a broken read from passing as a complete file.
    if (!words.Failed().empty()) {
        Report.Fail(words.Failed());
        return false;
    }
    if (Solids.empty()) {
        Report.Fail("no \"solid\" in the file (empty, or not a text STL file)");
        return false;
    }
    // Both warnings wait until the load has succeeded, and each sums up the whole file in one
    // message instead of one per solid or facet.
    if (unterminated > 0)
        Report.Warn(std::to_string(unterminated) + (unterminated == 1 ? " solid has" : " solids have") +
                    " no \"endsolid\"; read up to where it ends");
    if (parser.BrokenNormals() > 0)
        Report.Warn(std::to_string(parser.BrokenNormals()) +
                    " facet normals are not finite numbers; normals are taken from the vertices");
    return true;
}

} // namespace vorn::prsr::formats::stl
