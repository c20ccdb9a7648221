#include "KelmoDllPythonStatements.h"

#include <string>

namespace
{

bool IsBlank(char C)
{
    return C == ' ' || C == '\t' || C == '\r' || C == '\f' || C == '\v';
}

// The line [Begin, end of line) without its line feed.
std::string_view LineAt(std::string_view Text, size_t Begin)
{
    const size_t end = Text.find('\n', Begin);
    return Text.substr(Begin, end == std::string_view::npos ? std::string_view::npos : end - Begin);
}

bool IsBlankLine(std::string_view Line)
{
    for (char c : Line)
        if (!IsBlank(c))
            return false;
    return true;
}

// A clause that cannot stand alone: it belongs to the compound statement
// above it.
bool IsClauseLine(std::string_view Line)
{
    for (std::string_view keyword : {"else", "elif", "except", "finally"})
        if (Line.substr(0, keyword.size()) == keyword) {
            const char next = Line.size() > keyword.size() ? Line[keyword.size()] : '\0';
            if (next == ':' || next == ' ' || next == '\t' || next == '*')
                return true;
        }
    return false;
}

// What is still open at the end of the lines read so far of a statement:
// brackets, and a triple-quoted string (its quote character).
struct OpenParts {
    int Brackets = 0;
    char TripleQuote = '\0';
};

bool IsTripleQuote(std::string_view Line, size_t At, char Quote)
{
    return Line.substr(At, 3) == std::string(3, Quote);
}

// Reads one line into Open: strings are stepped over, a comment ends it.
void ReadLine(std::string_view Line, OpenParts &Open)
{
    size_t i = 0;
    while (i < Line.size()) {
        const char c = Line[i];
        if (Open.TripleQuote != '\0') {
            if (c == '\\') {
                i += 2;
            } else if (c == Open.TripleQuote && IsTripleQuote(Line, i, c)) {
                Open.TripleQuote = '\0';
                i += 3;
            } else {
                i++;
            }
            continue;
        }
        if (c == '#')
            return;
        if (c == '\'' || c == '"') {
            if (IsTripleQuote(Line, i, c)) {
                Open.TripleQuote = c;
                i += 3;
                continue;
            }
            for (i++; i < Line.size() && Line[i] != c; i++)
                if (Line[i] == '\\')
                    i++;
            i++;
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            Open.Brackets++;
        else if ((c == ')' || c == ']' || c == '}') && Open.Brackets > 0)
            Open.Brackets--;
        i++;
    }
}

// Whether Line joins the statement whose previous line is Previous, Open
// being what the statement's lines up to Previous left open.
bool Continues(std::string_view Previous, std::string_view Line, const OpenParts &Open)
{
    if (Open.Brackets > 0 || Open.TripleQuote != '\0')
        return true;
    if (!Line.empty() && (Line[0] == ' ' || Line[0] == '\t' || Line[0] == '#'))
        return true;
    if (IsBlankLine(Line) || IsClauseLine(Line))
        return true;
    size_t last = Previous.size();
    while (last > 0 && IsBlank(Previous[last - 1]))
        last--;
    if (last > 0 && Previous[last - 1] == '\\')
        return true;
    return !Previous.empty() && Previous[0] == '@';
}

} // namespace

bool PythonNextStatement(std::string_view Text, size_t Pos, size_t *Start, size_t *End)
{
    if (Pos >= Text.size())
        return false;
    *Start = Pos;
    size_t lineBegin = Pos;
    OpenParts open;
    while (true) {
        const size_t feed = Text.find('\n', lineBegin);
        if (feed == std::string_view::npos || feed + 1 >= Text.size()) {
            *End = Text.size();
            return true;
        }
        const std::string_view line = LineAt(Text, lineBegin);
        ReadLine(line, open);
        if (!Continues(line, LineAt(Text, feed + 1), open)) {
            *End = feed + 1;
            return true;
        }
        lineBegin = feed + 1;
    }
}

bool PythonStatementHasCode(std::string_view Statement)
{
    size_t begin = 0;
    while (begin < Statement.size()) {
        std::string_view line = LineAt(Statement, begin);
        begin += line.size() + 1;
        size_t first = 0;
        while (first < line.size() && IsBlank(line[first]))
            first++;
        if (first < line.size() && line[first] != '#')
            return true;
    }
    return false;
}
