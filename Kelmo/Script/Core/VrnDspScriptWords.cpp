/*
 * Finds names and statements by scanning characters, with no parser behind it, so a hit inside a
 * comment or a string counts like any other. VrnDspScriptFindWordFrom is the base search; the
 * finders for assignments and transform statements walk its whole-word hits and test what follows
 * the name. Results are byte positions in the text passed in, so they go stale as soon as that
 * text is edited.
 */
#include "VrnDspScriptWords.h"

#include <cctype>

namespace
{

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\n'; }

// Returns Text.size() when nothing but blanks is left, so the callers test the bound before they
// read the character.
size_t SkipBlanks(const std::string &Text, size_t At)
{
    while (At < Text.size() && IsBlank(Text[At]))
        ++At;
    return At;
}

// The start and the end of the text count as word boundaries, so a name that is the whole text is
// found.
bool IsWholeAt(const std::string &Text, size_t At, size_t Length)
{
    const bool startsWord = At == 0 || !VrnDspScriptIsIdentChar(Text[At - 1]);
    const size_t end = At + Length;
    return startsWord && (end >= Text.size() || !VrnDspScriptIsIdentChar(Text[end]));
}

// The first whole-word Name at or after From for which Follows (given the
// position just past the name) holds.
template <typename Predicate>
int FindNameWhere(const std::string &Text, const std::string &Name, Predicate Follows)
{
    // A hit that fails Follows is passed over, not final: for "a" in "b = a;\na = 1;" the
    // assignment search skips 4 (";" follows) and returns 7.
    for (int at = VrnDspScriptFindWordFrom(Text, Name, 0, true); at >= 0;
         at = VrnDspScriptFindWordFrom(Text, Name, at + 1, true))
        if (Follows(static_cast<size_t>(at) + Name.size()))
            return at;
    return -1;
}

} // namespace

bool VrnDspScriptIsIdentChar(char C)
{
    // The cast matters: isalnum is undefined for the negative values a plain char can hold.
    return std::isalnum(static_cast<unsigned char>(C)) != 0 || C == '_' || C == '@';
}

bool VrnDspScriptIsSafeName(const std::string &Name)
{
    // '_' and '@' are identifier characters but may not come first, so "_a" is refused.
    if (Name.empty() || std::isalpha(static_cast<unsigned char>(Name[0])) == 0)
        return false;
    for (char c : Name)
        if (!VrnDspScriptIsIdentChar(c))
            return false;
    return true;
}

int VrnDspScriptFindWordFrom(const std::string &Text, const std::string &Word, int From, bool Whole)
{
    // An empty Word would match at each position, and a negative From would turn into a huge
    // size_t.
    if (Text.empty() || Word.empty() || From < 0)
        return -1;
    for (size_t at = Text.find(Word, static_cast<size_t>(From)); at != std::string::npos;
         at = Text.find(Word, at + 1))
        if (!Whole || IsWholeAt(Text, at, Word.size()))
            return static_cast<int>(at);
    return -1;
}

std::vector<int> VrnDspScriptFindAllWords(const std::string &Text, const std::string &Name)
{
    std::vector<int> found;
    for (int at = VrnDspScriptFindWordFrom(Text, Name, 0, true); at >= 0;
         at = VrnDspScriptFindWordFrom(Text, Name, at + 1, true))
        found.push_back(at);
    return found;
}

int VrnDspScriptFindAssignment(const std::string &Text, const std::string &Name)
{
    return FindNameWhere(Text, Name, [&](size_t After) {
        const size_t at = SkipBlanks(Text, After);
        return at < Text.size() && Text[at] == '=';
    });
}

int VrnDspScriptFindTransformStatement(const std::string &Text, const std::string &Name)
{
    return FindNameWhere(Text, Name, [&](size_t After) {
        size_t at = SkipBlanks(Text, After);
        if (at >= Text.size() || Text[at] != '=')
            return false;
        at = SkipBlanks(Text, at + 1);
        // For "a" the whole-word test turns down "a = ab * 2", where compare alone would match.
        if (Text.compare(at, Name.size(), Name) != 0 || !IsWholeAt(Text, at, Name.size()))
            return false;
        at = SkipBlanks(Text, at + Name.size());
        return at < Text.size() && Text[at] == '*';
    });
}

int VrnDspScriptFindViewObj(const std::string &Text, const std::string &Name)
{
    if (Name.empty())
        return -1;
    // Matches this exact spelling, line break included; "viewobj( a );" is not found.
    const size_t at = Text.find("viewobj(" + Name + ");\n");
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

std::string VrnDspScriptWordAt(const std::string &Text, int Position, int *Start)
{
    const int length = static_cast<int>(Text.size());
    // In "c10 = c1" position 3 gives "c10", which ends there, and position 4 gives nothing, as '='
    // has a blank on both sides.
    int at = -1;
    if (Position >= 0 && Position < length && VrnDspScriptIsIdentChar(Text[Position]))
        at = Position;
    else if (Position > 0 && Position <= length && VrnDspScriptIsIdentChar(Text[Position - 1]))
        at = Position - 1;
    else if (Position >= 0 && Position + 1 < length && Text[Position] != '\n' &&
             VrnDspScriptIsIdentChar(Text[Position + 1]))
        at = Position + 1;
    if (at < 0) {
        if (Start != nullptr)
            *Start = -1;
        return std::string();
    }
    int first = at, last = at;
    while (first > 0 && VrnDspScriptIsIdentChar(Text[first - 1]))
        --first;
    while (last + 1 < length && VrnDspScriptIsIdentChar(Text[last + 1]))
        ++last;
    if (Start != nullptr)
        *Start = first;
    return Text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1));
}
