/*
 * Writes the property lines of a script and reads them back. Reading takes two steps:
 * VrnDspScriptPropsExtract cuts out the text between an opening '#' and the closing "##", and
 * VrnDspScriptPropsFind then looks for a name at the start of those pieces. Values are written
 * without escaping and read up to the next quote, so encoded props must hold neither '"' nor "##".
 */
#include "VrnDspScriptProps.h"

#include <strings.h>

namespace {

constexpr const char *kPropsKey = "OGL_OBJ_PROPS";
constexpr const char *kInvisibleKey = "invisible";

size_t SkipBlanks(const std::string &Text, size_t At)
{
    while (At < Text.size() && (Text[At] == ' ' || Text[At] == '\t'))
        At++;
    return At;
}

// After a key: blanks, '=', blanks. npos when the '=' is missing.
size_t AfterAssignment(const std::string &Text, size_t At)
{
    At = SkipBlanks(Text, At);
    if (At >= Text.size() || Text[At] != '=')
        return std::string::npos;
    return SkipBlanks(Text, At + 1);
}

// For Box, the text "MyBox_invisible" is passed over because a 'y' precedes the match. The first
// well-formed assignment decides, even when its value is not TRUE.
bool ReadInvisible(const std::string &Line, const std::string &Name)
{
    const std::string key = Name + "_" + kInvisibleKey;
    for (size_t at = Line.find(key); at != std::string::npos; at = Line.find(key, at + 1)) {
        // The key must be a whole name: at the line's start or after its '#'.
        if (at != 0 && Line[at - 1] != '#')
            continue;
        const size_t value = AfterAssignment(Line, at + key.size());
        if (value == std::string::npos)
            continue;
        const size_t end = Line.find(';', value);
        if (end == std::string::npos)
            continue;
        std::string word = Line.substr(value, end - value);
        // Blanks before the ';' are dropped so that "TRUE ;" still compares equal.
        while (!word.empty() && (word.back() == ' ' || word.back() == '\t'))
            word.pop_back();
        return strcasecmp(word.c_str(), "true") == 0;
    }
    return false;
}

} // namespace

std::string VrnDspScriptPropsSceneLine(const std::string &EncodedProps)
{
    return std::string("\n#") + kVrnDspScriptSceneName + "_" + kPropsKey + " = \"" +
           EncodedProps + "\";##\n";
}

std::string VrnDspScriptPropsObjectLine(const std::string &Name, const std::string &EncodedProps,
                                        bool Hidden)
{
    // No "##" yet: the invisible line must fall inside the same record, or extraction would cut it
    // off.
    std::string line = "\n#" + Name + "_" + kPropsKey + " = \"" + EncodedProps + "\";";
    if (Hidden)
        line += "\n#" + Name + "_" + kInvisibleKey + " = TRUE;";
    return line + "##\n";
}

void VrnDspScriptPropsExtract(const std::string &Text, std::vector<std::string> &Lines)
{
    size_t from = 0;
    while (from < Text.size()) {
        const size_t key = Text.find(kPropsKey, from);
        if (key == std::string::npos)
            return;
        // Takes the nearest '#' before the key. The test on key keeps key - 1 from wrapping at 0,
        // and a '#' before from belongs to text already consumed.
        const size_t open = key > from ? Text.rfind('#', key - 1) : std::string::npos;
        if (open == std::string::npos || open < from) {
            from = key + 1;
            continue;
        }
        const size_t close = Text.find("##", open + 1);
        // With no "##" after this point, no later record can be closed either.
        if (close == std::string::npos)
            return;
        Lines.push_back(Text.substr(open + 1, close - open - 1));
        from = close + 2;
    }
}

bool VrnDspScriptPropsFind(const std::vector<std::string> &Lines, const std::string &Name,
                           std::string *Value, bool *Invisible)
{
    const std::string key = Name + "_" + kPropsKey;
    for (const std::string &line : Lines) {
        // Comparing at position 0 keeps Box from matching a line of MyBox; a malformed line is
        // skipped and the search goes on.
        if (line.compare(0, key.size(), key) != 0)
            continue;
        size_t at = AfterAssignment(line, key.size());
        if (at == std::string::npos || at >= line.size() || line[at] != '"')
            continue;
        const size_t end = line.find('"', at + 1);
        if (end == std::string::npos)
            continue;
        *Value = line.substr(at + 1, end - at - 1);
        *Invisible = ReadInvisible(line, Name);
        return true;
    }
    return false;
}
