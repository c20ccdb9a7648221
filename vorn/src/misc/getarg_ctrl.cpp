// Parsing of GAGetArgs control strings (grammar in getarg_ctrl.h).
#include "misc/getarg_ctrl.h"

namespace vorn {

namespace {

bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r';
}

// Words separated by blanks; blanks inside double quotes belong to the word.
bool SplitWords(const char *Text, std::vector<std::string> &Words)
{
    // The quote characters are copied into the word along with the text, because ParseOption and
    // SplitNames look for them again. a%-"In File"!s thus comes out as one word, quotes included.
    std::string word;
    bool quoted = false;
    for (const char *p = Text; *p != '\0'; p++) {
        if (*p == '"')
            quoted = !quoted;
        if (!quoted && IsSpace(*p)) {
            // Runs of blanks must not yield empty words: the callers read character 0 of a word as
            // the option letter.
            if (!word.empty())
                Words.push_back(word);
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty())
        Words.push_back(word);
    return !quoted;
}

// Pos comes in just past the '!' or '%' and goes out just past the conversion, two characters on
// for "*s". After a failure Kind may be unset, so the caller has to drop the whole word.
bool ReadConversion(const std::string &Word, size_t &Pos, GAArgKind &Kind)
{
    if (Pos >= Word.size())
        return false;
    switch (Word[Pos]) {
    case 's': Kind = GAArgKind::Text; break;
    case 'd': Kind = GAArgKind::Int; break;
    case 'F': Kind = GAArgKind::Real; break;
    case 'f': Kind = GAArgKind::Float; break;
    case '*':
        if (Pos + 1 >= Word.size() || Word[Pos + 1] != 's')
            return false;
        Pos++;
        Kind = GAArgKind::TextList;
        break;
    default: return false;
    }
    Pos++;
    return true;
}

void SplitNames(const std::string &Text, std::vector<std::string> &Names)
{
    // Back-to-back conversions have no text between them. In F%-A|B!d!F the second '!' arrives
    // here with empty text; pushing an empty name for it would make three names for two arguments,
    // and ParseOption would reject the word.
    if (Text.empty())
        return;
    std::string name;
    bool quoted = false;
    for (char c : Text) {
        if (c == '"')
            quoted = !quoted;
        if (c == '|' && !quoted) {
            Names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    Names.push_back(name);
}

bool ParseOption(const std::string &Word, GAOptionSpec &Option)
{
    char letter = Word[0];
    // These characters carry meaning in the grammar, and '-' as a letter would be "--" on the
    // command line, which ends the options.
    if (letter == '%' || letter == '!' || letter == '-' || letter == '"' || letter == '|')
        return false;
    Option.Letter = letter;
    size_t pos = 1;
    // A word with neither mark stays optional. For a one-letter word pos equals the size, which
    // compare accepts as an empty rest.
    if (Word.compare(pos, 2, "%-") == 0) {
        pos += 2;
    } else if (Word.compare(pos, 2, "!-") == 0) {
        Option.Mandatory = true;
        pos += 2;
    }
    std::vector<std::string> names;
    std::string text;
    while (pos < Word.size()) {
        char c = Word[pos];
        if (Option.HasOptionalNumber)
            return false; // the optional number comes last
        if (c == '"') {
            size_t close = Word.find('"', pos + 1);
            // The quotes stay in the text so that SplitNames can tell a quoted '|' from a
            // separator.
            text.append(Word, pos, close - pos + 1);
            pos = close + 1; // SplitWords guarantees the closing quote
        } else if (c == '!' || c == '%') {
            SplitNames(text, names);
            text.clear();
            pos++;
            GAArgKind kind;
            if (!ReadConversion(Word, pos, kind))
                return false;
            if (c == '!') {
                Option.Args.push_back({kind, std::string()});
            } else {
                if (kind != GAArgKind::Int && kind != GAArgKind::Real)
                    return false;
                Option.HasOptionalNumber = true;
                Option.OptionalNumber.Kind = kind;
            }
        } else {
            text += c;
            pos++;
        }
    }
    if (!text.empty())
        return false; // names with no argument after them
    size_t slots = Option.Args.size() + (Option.HasOptionalNumber ? 1 : 0);
    if (names.size() > slots)
        return false;
    // Names go to slots by their order over the whole word, with the optional number last:
    // F%-A|B!d%F names the int A and the optional double B. Slots left over stay unnamed.
    for (size_t i = 0; i < names.size(); i++) {
        if (i < Option.Args.size())
            Option.Args[i].Name = names[i];
        else
            Option.OptionalNumber.Name = names[i];
    }
    return true;
}

} // namespace

bool ParseGACtrlStr(const char *CtrlStr, GACtrlSpec &Spec, std::string &BadPart)
{
    Spec = GACtrlSpec();
    BadPart.clear();
    if (CtrlStr == nullptr)
        return false;
    std::vector<std::string> words;
    if (!SplitWords(CtrlStr, words)) {
        BadPart = CtrlStr;
        return false;
    }
    size_t first = 0;
    // Only the first word can be the program name, and only when it has no '%' or '!'. Later words
    // are parsed as options even without a mark.
    if (!words.empty() && words[0].find_first_of("%!") == std::string::npos) {
        Spec.ProgramName = words[0];
        first = 1;
    }
    for (size_t i = first; i < words.size(); i++) {
        GAOptionSpec option;
        bool repeated = false;
        // The argument parser's lookup stops at the first matching letter, so a second option with
        // the same letter could not be reached.
        for (const GAOptionSpec &known : Spec.Options)
            repeated = repeated || known.Letter == words[i][0];
        if (repeated || !ParseOption(words[i], option)) {
            BadPart = words[i];
            return false;
        }
        Spec.Options.push_back(option);
    }
    return true;
}

GALastError &GALastErrorDetails()
{
    // One record per thread, so a parse on one thread does not overwrite the details another is
    // about to print. The reference must not outlive its thread.
    thread_local GALastError details;
    return details;
}

const char *GAArgKindName(GAArgKind Kind)
{
    switch (Kind) {
    case GAArgKind::Text: return "text";
    case GAArgKind::Int: return "integer";
    case GAArgKind::Real:
    case GAArgKind::Float: return "real number";
    case GAArgKind::TextList: return "list of words";
    }
    return "argument";
}

} // namespace vorn
