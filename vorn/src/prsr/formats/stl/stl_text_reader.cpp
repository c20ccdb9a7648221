// Text STL: "solid <name>", facets of "facet normal n n n / outer loop /
// vertex x y z (three times) / endloop / endfacet", "endsolid", repeated.
#include <charconv>
#include <cmath>
#include <string>

#include "prsr/formats/stl/stl_readers.h"
#include "prsr/formats/stl/stl_triangle_builder.h"

namespace vorn::prsr::formats::stl {

namespace {

bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f' || C == '\v';
}

// Whitespace-separated words with the line each starts on.
class WordCursor {
public:
    explicit WordCursor(std::string_view Text) : text_(Text) {}

    // The next word, or false at the end of the text.
    bool Next(std::string_view &Word)
    {
        SkipSpace();
        if (at_ >= text_.size())
            return false;
        const size_t start = at_;
        while (at_ < text_.size() && !IsSpace(text_[at_]))
            ++at_;
        Word = text_.substr(start, at_ - start);
        return true;
    }

    // What is left of the current line, without surrounding blanks.
    std::string_view RestOfLine()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
            ++at_;
        const size_t start = at_;
        while (at_ < text_.size() && text_[at_] != '\n')
            ++at_;
        size_t end = at_;
        while (end > start && IsSpace(text_[end - 1]))
            --end;
        return text_.substr(start, end - start);
    }

    int Line() const { return line_; }

private:
    void SkipSpace()
    {
        while (at_ < text_.size() && IsSpace(text_[at_])) {
            if (text_[at_] == '\n')
                ++line_;
            ++at_;
        }
    }

    std::string_view text_;
    size_t at_ = 0;
    int line_ = 1;
};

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

// Parses one solid's body after its "solid" line.
class SolidParser {
public:
    SolidParser(WordCursor &Words, const LoadReport &Report) : words_(Words), report_(Report) {}

    // Reads facets up to and including "endsolid".
    bool Body(TriangleBuilder &Builder)
    {
        std::string_view word;
        for (;;) {
            if (!NextWord(word, "\"facet\" or \"endsolid\""))
                return false;
            if (SameWord(word, "endsolid")) {
                words_.RestOfLine(); // the repeated name, if any
                return true;
            }
            if (!SameWord(word, "facet"))
                return Unexpected(word, "\"facet\" or \"endsolid\"");
            Vec3 normal, corners[3];
            if (!Expect("normal") || !Point(normal) || !Expect("outer") || !Expect("loop"))
                return false;
            for (Vec3 &corner : corners)
                if (!Expect("vertex") || !Point(corner))
                    return false;
            if (!Expect("endloop") || !Expect("endfacet"))
                return false;
            if (!Builder.Add(normal, corners[0], corners[1], corners[2])) {
                report_.FailAtLine(words_.Line(), "not enough memory for the triangles");
                return false;
            }
        }
    }

private:
    bool NextWord(std::string_view &Word, const char *Wanted)
    {
        if (words_.Next(Word))
            return true;
        report_.FailAtLine(words_.Line(), std::string("unexpected end of file, expected ") + Wanted);
        return false;
    }

    bool Unexpected(std::string_view Word, const char *Wanted)
    {
        report_.FailAtLine(words_.Line(), std::string("expected ") + Wanted + ", found \"" +
                                              Printable(Word) + "\"");
        return false;
    }

    bool Expect(const char *Keyword)
    {
        const std::string wanted = std::string("\"") + Keyword + "\"";
        std::string_view word;
        if (!NextWord(word, wanted.c_str()))
            return false;
        return SameWord(word, Keyword) || Unexpected(word, wanted.c_str());
    }

    bool Number(double &Value)
    {
        std::string_view word;
        if (!NextWord(word, "a number"))
            return false;
        std::string_view digits = word;
        if (digits.size() > 1 && digits[0] == '+')
            digits.remove_prefix(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                  Value);
        if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(Value))
            return Unexpected(word, "a number");
        return true;
    }

    bool Point(Vec3 &P) { return Number(P[0]) && Number(P[1]) && Number(P[2]); }

    WordCursor &words_;
    const LoadReport &report_;
};

} // namespace

bool ReadTextStl(std::string_view Bytes, const LoadReport &Report, bool Flip,
                 std::vector<OwnedObject> &Solids, long &Triangles)
{
    WordCursor words(Bytes);
    SolidParser parser(words, Report);
    TriangleBuilder builder(Flip);
    Triangles = 0;
    std::string_view word;
    while (words.Next(word)) {
        if (!SameWord(word, "solid")) {
            Report.FailAtLine(words.Line(), "expected \"solid\", found \"" + Printable(word) +
                                                "\" (not a text STL file)");
            return false;
        }
        const std::string name(words.RestOfLine());
        if (!parser.Body(builder))
            return false;
        Triangles += builder.Count();
        OwnedObject solid(builder.Finish(name));
        if (solid == nullptr) {
            Report.FailAtLine(words.Line(), "not enough memory for the polygon object");
            return false;
        }
        Solids.push_back(std::move(solid));
    }
    if (Solids.empty()) {
        Report.Fail("no \"solid\" in the file (empty, or not a text STL file)");
        return false;
    }
    return true;
}

} // namespace vorn::prsr::formats::stl
