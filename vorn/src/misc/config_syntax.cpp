// Quoting, comments and list splitting of the key-file syntax.
#include "misc/config_syntax.h"

namespace vorn {

namespace {

// Turns values into key-file text and back. StripConfigComment is meant for a raw line first, then
// SplitConfigList or ReadQuotedConfigText for the text it leaves. QuoteConfigText writes the
// escapes that ReadQuotedConfigText undoes, so the two must change together. No state is kept
// between calls; positions and results travel through the reference arguments.
bool IsBlank(char C)
{
    return C == ' ' || C == '\t' || C == '\r' || C == '\f' || C == '\v';
}

} // namespace

std::string QuoteConfigText(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size() + 2);
    out += '"';
    for (char c : Text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

// Pos moves only on success; on failure Out may hold the part read so far.
bool ReadQuotedConfigText(std::string_view Text, size_t &Pos, std::string &Out)
{
    Out.clear();
    for (size_t i = Pos + 1; i < Text.size(); i++) {
        char c = Text[i];
        if (c == '"') {
            Pos = i + 1;
            return true;
        }
        if (c != '\\') {
            Out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the string counts as
        // unterminated.
        if (++i == Text.size())
            return false;
        switch (Text[i]) {
        case 'n': Out += '\n'; break;
        case 'r': Out += '\r'; break;
        case 't': Out += '\t'; break;
        case '"':
        case '\\': Out += Text[i]; break;
        // Menu paths mark a dot inside a label as "\.": both characters are
        // kept for the menu reader.
        case '.': Out += "\\."; break;
        default: return false; // an unknown escape is more likely a typo than intent
        }
    }
    return false;
}

std::string_view StripConfigComment(std::string_view Line)
{
    bool quoted = false;
    size_t end = Line.size();
    for (size_t i = 0; i < Line.size(); i++) {
        // Skipping the escaped character keeps \" from ending the quoted part, so in "a\"#b" the
        // '#' stays text.
        if (quoted && Line[i] == '\\') {
            i++;
        } else if (Line[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && Line[i] == '#') {
            end = i;
            break;
        }
    }
    Line = Line.substr(0, end);
    while (!Line.empty() && IsBlank(Line.front()))
        Line.remove_prefix(1);
    while (!Line.empty() && IsBlank(Line.back()))
        Line.remove_suffix(1);
    return Line;
}

// On failure, items read before the bad quoted string stay in Items, which is appended to and not
// cleared.
bool SplitConfigList(std::string_view Text, std::vector<std::string> &Items)
{
    size_t pos = 0;
    std::string item;
    while (pos < Text.size()) {
        char c = Text[pos];
        if (IsBlank(c) || c == ';') {
            pos++;
        } else if (c == '"') {
            if (!ReadQuotedConfigText(Text, pos, item))
                return false;
            Items.push_back(item);
        } else {
            size_t start = pos;
            // A quote also ends a bare word, so ab"c d" gives two items, ab and c d.
            while (pos < Text.size() && !IsBlank(Text[pos]) && Text[pos] != ';' && Text[pos] != '"')
                pos++;
            Items.emplace_back(Text.substr(start, pos - start));
        }
    }
    return true;
}

} // namespace vorn
