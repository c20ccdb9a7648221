/*
 * Turns the lines of a test script into values that a caller can act on. VrnDspTestScriptReader
 * delivers one meaningful line at a time, VrnDspClassifyTestLine tells its kind, and the parse
 * function for that kind reads the values by searching for keywords in the text. The parsers share
 * no state: a failure is an empty optional plus entries in the caller's message list, in the order
 * they arose. They rest on a few small readers that take a position in the line and refuse what
 * they cannot read, so a doubtful number does not turn into a default.
 */
#include "VrnDspTestScriptLines.h"

#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{

// Point types: En is 1100 + 2(n - 1), Pn one more.
constexpr VrnMdlrExprType kFirstEuclideanPointType = 1100;

// The pattern must hold exactly one %d. Text beyond 255 characters is cut off, so this suits fixed
// messages and not text copied from a script.
std::string Format(const char *Pattern, int LineNumber)
{
    char text[256];
    std::snprintf(text, sizeof text, Pattern, LineNumber);
    return text;
}

// The pattern must take the word first (%s) and the line number second (%d).
std::string Format(const char *Pattern, const char *Word, int LineNumber)
{
    char text[256];
    std::snprintf(text, sizeof text, Pattern, Word, LineNumber);
    return text;
}

// The messages made here go through this function, so they carry the same first field.
void Error(VrnDspTestMessages &Messages, std::string Text)
{
    Messages.push_back({2, std::move(Text)});
}

// Where the value of Keyword starts: one separator character after it. Null
// when the line lacks the keyword.
const char *ValueAfter(const std::string &Line, const char *Keyword)
{
    const std::size_t at = Line.find(Keyword);
    if (at == std::string::npos)
        return nullptr;
    const std::size_t start = at + std::strlen(Keyword);
    // The separator is skipped without being checked. In "IdleEvents=20" the keyword ends at index
    // 10 and the value starts at 11. A keyword that itself ends in '=' has one more character
    // skipped after it, so "ColorMap= 2" yields "2". The pointer belongs to Line and is valid only
    // while Line stays unchanged.
    return Line.c_str() + (start < Line.size() ? start + 1 : Line.size());
}

// One integer from At (leading blanks skipped), in int's range; a number
// that does not fit is refused rather than wrapped. At moves past it.
bool ReadIntAt(const char *&At, int &Value)
{
    // Null is accepted so that the result of ValueAfter or NextEntry can be passed straight in,
    // which makes a missing keyword a failed read.
    if (At == nullptr)
        return false;
    char *end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long long number = std::strtoll(At, &end, 10);
    if (end == At || errno == ERANGE || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return false;
    Value = static_cast<int>(number);
    // The position moves only after a successful read, so on failure the caller still points at
    // the text that was refused.
    At = end;
    return true;
}

bool ReadInt(const char *At, int &Value)
{
    return ReadIntAt(At, Value);
}

// One real number from At (leading blanks skipped); a number beyond the
// double range (1e999), infinity or NaN is refused rather than taken as an
// endless value. At moves past it.
bool ReadDoubleAt(const char *&At, double &Value)
{
    if (At == nullptr)
        return false;
    char *end = nullptr;
    const double number = std::strtod(At, &end);
    // strtod returns an infinite value on overflow and also accepts the words "inf" and "nan". The
    // finite test turns all of these away.
    if (end == At || !std::isfinite(number))
        return false;
    Value = number;
    At = end;
    return true;
}

bool ReadDouble(const char *At, double &Value)
{
    return ReadDoubleAt(At, Value);
}

bool ReadDoubles(const char *At, double *Values, int Count)
{
    // Numbers are parted by blanks only: "0 1.5 2" reads as three, while "0,1.5,2" stops at the
    // first comma. On failure the values read so far stay in the array. The caller's own position
    // does not move, because At is a copy.
    for (int i = 0; i < Count; i++)
        if (!ReadDoubleAt(At, Values[i]))
            return false;
    return true;
}

// "Testing: <Word> expected and was not found in line: %d.\n"
std::string Missing(const char *Word, int LineNumber)
{
    return Format("Testing: %s expected and was not found in line: %d.\n", Word, LineNumber);
}

std::string FailedToParse(const char *Word, int LineNumber)
{
    return Format("Testing: %s failed to parse in line: %d.\n", Word, LineNumber);
}

// An integer value of keyword Word: a missing keyword gives MissingText, a
// value that does not read the parse message and then MissingText.
std::optional<int> IntValue(const std::string &Line, const char *Word,
                            const std::string &MissingText, int LineNumber,
                            VrnDspTestMessages &Messages)
{
    // An empty MissingText makes an absent keyword silent, so the caller can tell an optional
    // value apart without a message. A value that is there but unreadable is reported in any case.
    const char *at = ValueAfter(Line, Word);
    if (at == nullptr) {
        if (!MissingText.empty())
            Error(Messages, MissingText);
        return std::nullopt;
    }
    int value = 0;
    if (!ReadInt(at, value)) {
        Error(Messages, FailedToParse(Word, LineNumber));
        if (!MissingText.empty())
            Error(Messages, MissingText);
        return std::nullopt;
    }
    return value;
}

// A real value of keyword Word ("Numeric", "AnimPlayer").
std::optional<double> RealValue(const std::string &Line, const char *Word, int LineNumber,
                                VrnDspTestMessages &Messages)
{
    const char *at = ValueAfter(Line, Word);
    if (at == nullptr) {
        Error(Messages, Missing(Word, LineNumber));
        return std::nullopt;
    }
    double value = 0.0;
    if (!ReadDouble(at, value)) {
        // This message is joined as strings because it quotes the rest of the script line, which
        // could exceed the fixed buffer of Format.
        Error(Messages, std::string("Testing: ") + Word + " failed to parse in \"" +
                            Line.substr(Line.find(Word)) + "\" (line: " +
                            std::to_string(LineNumber) + ").\n");
        Error(Messages, Missing(Word, LineNumber));
        return std::nullopt;
    }
    return value;
}

// A quoted text of keyword Word: "NONE" gives the null text when NoneIsNull.
// A missing keyword logs MissingText (none when empty); a text that does not
// read logs the quoted-text message.
bool QuotedValue(const std::string &Line, const char *Word, const std::string &MissingText,
                 bool NoneIsNull, int LineNumber, VrnDspTestMessages &Messages,
                 std::optional<std::string> &Out)
{
    if (Line.find(Word) == std::string::npos) {
        if (!MissingText.empty())
            Error(Messages, MissingText);
        return false;
    }
    bool tooLong = false;
    std::optional<std::string> text = VrnDspTestQuotedValue(Line, Word, &tooLong);
    // A missing quote, an unclosed text and one over the length limit all end here with the same
    // message.
    if (!text) {
        Error(Messages, Format("Testing: Action failed to parse in line %d.\n", LineNumber));
        return false;
    }
    // Success with Out empty means the script asked for the null text. Failure is told only by the
    // return value, so callers must not judge by Out.
    if (NoneIsNull && *text == "NONE")
        Out.reset();
    else
        Out = std::move(text);
    return true;
}

// The position after the next ',' from At, or null.
const char *NextEntry(const char *At)
{
    // A null position stays null, so a list that has run out of entries shows up as a failed read
    // of the next one.
    const char *comma = At != nullptr ? std::strchr(At, ',') : nullptr;
    return comma != nullptr ? comma + 1 : nullptr;
}

bool ReadTableEntry(const char *&At, VrnMdlrExprType Kind, VrnDspTestTableEntry &Entry)
{
    // Every entry is introduced by a comma, the first one too, because the search starts at the
    // length: "Len=2, 1.5, 3" holds the entries 1.5 and 3.
    At = NextEntry(At);
    if (At == nullptr)
        return false;
    switch (Kind) {
    case VRN_MDLR_NUMERIC_TABLE_EXPR:
        // Only a copy of At advances here, so the position stays at the start of the entry and the
        // next call finds the comma after it. The three coordinates of a point must therefore be
        // parted by blanks, not by commas.
        return ReadDoubles(At, Entry.Coords, 1);
    case VRN_MDLR_PT_VEC_TABLE_EXPR:
        return ReadDoubles(At, Entry.Coords, 3);
    case VRN_MDLR_CTLPT_TABLE_EXPR: {
        const char *tag = At;
        // Whatever stands before the first 'E' or 'P' is passed over. A digit must follow that
        // letter directly.
        while (*tag != '\0' && *tag != 'E' && *tag != 'P')
            tag++;
        if (*tag == '\0' || !std::isdigit(static_cast<unsigned char>(tag[1])))
            return false;
        const bool rational = *tag == 'P';
        char *afterDimension = nullptr;
        const long dimension = std::strtol(tag + 1, &afterDimension, 10);
        // The upper limit bounds what is written to Coords, which needs room for one value more
        // than the limit because of the 'P' types. A blank must follow the dimension, so "E3x" is
        // refused.
        if (dimension < 1 || dimension > kVrnDspTestMaxPointDim ||
            !std::isspace(static_cast<unsigned char>(*afterDimension)))
            return false;
        const int count = static_cast<int>(dimension) + (rational ? 1 : 0);
        // "P3" has dimension 3 and gives 1100 + 2 * 2 + 1 = 1105 with four coordinates, and "E3"
        // gives 1104 with three.
        Entry.PointType = kFirstEuclideanPointType + static_cast<VrnMdlrExprType>(2 * (dimension - 1)) +
                          (rational ? 1 : 0);
        const char *coordinate = afterDimension;
        for (int i = 0; i < count; i++)
            if (!ReadDoubleAt(coordinate, Entry.Coords[i]))
                return false;
        At = coordinate;
        return true;
    }
    default: {
        // String and object entries are quoted texts. Both quotes must be present, and the length
        // limit applies to the text between them.
        const char *open = std::strchr(At, '"');
        const char *close = open != nullptr ? std::strchr(open + 1, '"') : nullptr;
        if (close == nullptr || static_cast<std::size_t>(close - open - 1) > kVrnDspTestQuotedMax)
            return false;
        Entry.Text.assign(open + 1, close);
        // Continuing behind the closing quote keeps commas inside the text from being taken for
        // the start of the next entry.
        At = close + 1;
        return true;
    }
    }
}

std::optional<VrnDspTestValue> TableValue(const std::string &Line, VrnMdlrExprType Kind,
                                          int LineNumber, VrnDspTestMessages &Messages)
{
    VrnDspTestValue value;
    // The order of the questions matters: a key press or a row selection is a complete action and
    // returns at once, before a list is demanded. Only when neither is on the line are the minor
    // index and the entries read.
    if (const char *key = ValueAfter(Line, "KeyCode=")) {
        // The character after the separator is the key.
        if (key[0] == '\0')
            return std::nullopt;
        value.What = VrnDspTestValue::Act::TableKey;
        value.Key = key[0];
        return value;
    }
    if (Line.find("RowSelect") != std::string::npos) {
        std::optional<int> row = IntValue(Line, "RowSelect", "", LineNumber, Messages);
        if (!row) {
            if (Messages.empty())
                Error(Messages, FailedToParse("RowSelect", LineNumber));
            return std::nullopt;
        }
        value.What = VrnDspTestValue::Act::TableRow;
        value.Integer = *row;
        return value;
    }
    if (Line.find("IWidgetMinor") != std::string::npos) {
        std::optional<int> minor = IntValue(Line, "IWidgetMinor", "", LineNumber, Messages);
        if (!minor) {
            if (Messages.empty())
                Error(Messages, FailedToParse("IWidgetMinor", LineNumber));
            return std::nullopt;
        }
        value.Minor = *minor;
    }
    const char *keyword = VrnDspTestTableKeyword(Kind);
    const char *at = ValueAfter(Line, keyword);
    if (at == nullptr) {
        // The keyword carries its '=' for the search; the message shows the name without it, as in
        // "NumericList".
        std::string name(keyword, std::strlen(keyword) - 1);
        // The string list's message has no colon.
        Error(Messages, Kind == VRN_MDLR_STRING_TABLE_EXPR
                            ? Format("Testing: StringList expected and was not found in line %d.\n",
                                     LineNumber)
                            : Missing(name.c_str(), LineNumber));
        return std::nullopt;
    }
    const std::string lengthMissing = Format(
        "Testing: Length of an list item expected and was not found in line: %d.\n", LineNumber);
    // The search starts at the value of the list keyword, so a "Len" standing earlier on the line
    // is not picked up.
    const std::size_t lenAt = Line.find("Len", static_cast<std::size_t>(at - Line.c_str()));
    if (lenAt == std::string::npos) {
        Error(Messages, lengthMissing);
        return std::nullopt;
    }
    int length = 0;
    // The 4 covers "Len" and one separator character. The minimum keeps the position inside the
    // line when it ends right after the word, and the read then fails on empty text. A length of 0
    // is valid and gives an empty list.
    if (!ReadInt(Line.c_str() + std::min(lenAt + 4, Line.size()), length) || length < 0) {
        Error(Messages, FailedToParse("Len", LineNumber));
        Error(Messages, lengthMissing);
        return std::nullopt;
    }
    const char *entry = Line.c_str() + lenAt;
    for (int i = 0; i < length; i++) {
        VrnDspTestTableEntry item;
        // The stated length decides: entries beyond it are ignored, and fewer than it is a
        // failure. No message is added here; VrnDspParseTestValue supplies one if the list is
        // still empty.
        if (!ReadTableEntry(entry, Kind, item))
            return std::nullopt;
        value.Entries.push_back(std::move(item));
    }
    return value;
}

} // namespace

// Physical lines are read until one still holds visible text once its comment is removed. False
// means the end of the stream, and Line is empty then.
bool VrnDspTestScriptReader::Next(std::string &Line)
{
    for (;;) {
        Line.clear();
        int c = 0;
        // Distinguishes an empty line from the end of the stream. A last line without a line break
        // has set it too, so that line is still delivered.
        bool read = false;
        while ((c = Stream.get()) != EOF) {
            read = true;
            if (c == '\n')
                break;
            Line.push_back(static_cast<char>(c));
        }
        if (!read)
            return false;
        // Skipped lines are counted as well, so the number used in messages matches the line's
        // place in the script.
        Number++;
        // Lines ending in CR LF leave the CR behind, which would otherwise become part of the
        // line.
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        // A ';' or '!' starts a comment only outside quotes: from 'Action "a;b" ; note' the part
        // 'Action "a;b" ' remains. After a quote that is never closed, the rest of the line is
        // kept.
        bool quoted = false;
        for (std::size_t i = 0; i < Line.size(); i++) {
            if (Line[i] == '"')
                quoted = !quoted;
            else if (!quoted && (Line[i] == ';' || Line[i] == '!')) {
                Line.resize(i);
                break;
            }
        }
        // Blanks and control characters do not count as text. The unsigned cast makes bytes above
        // 127 count, where a signed char would be negative.
        for (char ch : Line)
            if (static_cast<unsigned char>(ch) > 32)
                return true;
    }
}

VrnDspTestLineKind VrnDspClassifyTestLine(const std::string &Line)
{
    // These two name windows and answers by free text, which may hold any
    // keyword of the other kinds.
    const std::size_t first = Line.find_first_not_of(" \t");
    // These two words count only as the first word of a line, after blanks and tabs, and they are
    // compared with case.
    if (first != std::string::npos) {
        if (Line.compare(first, 12, "PanelControl") == 0)
            return VrnDspTestLineKind::Control;
        if (Line.compare(first, 12, "DialogAnswer") == 0)
            return VrnDspTestLineKind::DialogAnswer;
    }
    // The rows are tried in order and the first word found anywhere in the line wins, so the order
    // is part of the rule. A line holding both "Action" and "MouseEvent" is an Action.
    static const std::pair<const char *, VrnDspTestLineKind> kinds[] = {
        {"Action", VrnDspTestLineKind::Action},
        {"IWidgetMajor", VrnDspTestLineKind::Value},
        {"MouseEvent", VrnDspTestLineKind::MouseEvent},
        {"IdleEvents", VrnDspTestLineKind::IdleEvents},
        {"IdleTime", VrnDspTestLineKind::IdleTime},
        {"CnstrctState", VrnDspTestLineKind::ConstructState},
        {"Negate", VrnDspTestLineKind::Negate},
        {"InteractiveFuncs=", VrnDspTestLineKind::InteractiveFuncs},
    };
    for (const auto &[word, kind] : kinds)
        if (Line.find(word) != std::string::npos)
            return kind;
    return VrnDspTestLineKind::Unknown;
}

std::optional<std::string> VrnDspTestQuotedValue(const std::string &Line, const char *Keyword,
                                                 bool *TooLong)
{
    // The flag is reset first, so after a failure it is true only for a text over the limit and
    // not left over from an earlier call.
    if (TooLong != nullptr)
        *TooLong = false;
    const char *at = ValueAfter(Line, Keyword);
    // The quote must stand exactly one character after the keyword: 'Action="Box"' and 'Action
    // "Box"' read, but two blanks between them do not.
    if (at == nullptr || *at != '"')
        return std::nullopt;
    // There is no escape for a quote, so the text ends at the next one. An empty pair of quotes is
    // valid and gives an empty string, which differs from no value.
    const char *close = std::strchr(at + 1, '"');
    if (close == nullptr)
        return std::nullopt;
    const auto length = static_cast<std::size_t>(close - at - 1);
    if (length > kVrnDspTestQuotedMax) {
        if (TooLong != nullptr)
            *TooLong = true;
        return std::nullopt;
    }
    return std::string(at + 1, length);
}

// Returns the quoted name as written; whether such an action exists is not checked here.
std::optional<std::string> VrnDspParseTestAction(const std::string &Line, int LineNumber,
                                                 VrnDspTestMessages &Messages)
{
    std::optional<std::string> name = VrnDspTestQuotedValue(Line, "Action");
    if (!name)
        Error(Messages, Format("Testing: Action failed to parse in line %d.\n", LineNumber));
    return name;
}

std::optional<int> VrnDspParseTestInt(const std::string &Line, const char *Keyword,
                                      int LineNumber, VrnDspTestMessages &Messages)
{
    int value = 0;
    // A missing keyword arrives as null and fails like an unreadable number, so both cases give
    // the same single message.
    if (!ReadInt(ValueAfter(Line, Keyword), value)) {
        Error(Messages, FailedToParse(Keyword, LineNumber));
        return std::nullopt;
    }
    return value;
}

std::optional<int> VrnDspParseTestIdleEvents(const std::string &Line, int LineNumber,
                                             VrnDspTestMessages &Messages)
{
    std::optional<int> count = VrnDspParseTestInt(Line, "IdleEvents", LineNumber, Messages);
    // Both limits are included. The range is tested only when a number was read, so a parse
    // failure leaves one message and not two.
    if (count && (*count < 0 || *count > kVrnDspTestIdleEventsMax)) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Testing: IdleEvents count %d is outside 0 .. %d in line: %d.\n", *count,
                      kVrnDspTestIdleEventsMax, LineNumber);
        Error(Messages, text);
        return std::nullopt;
    }
    return count;
}

std::optional<int> VrnDspParseTestIdleTime(const std::string &Line, int LineNumber,
                                           VrnDspTestMessages &Messages)
{
    std::optional<int> ms = VrnDspParseTestInt(Line, "IdleTime", LineNumber, Messages);
    // Zero and the maximum itself are accepted; a negative time is refused here, before it can
    // reach a wait.
    if (ms && (*ms < 0 || *ms > kVrnDspTestIdleTimeMaxMs)) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Testing: IdleTime %d ms is outside 0 .. %d in line: %d.\n", *ms,
                      kVrnDspTestIdleTimeMaxMs, LineNumber);
        Error(Messages, text);
        return std::nullopt;
    }
    return ms;
}

std::optional<std::array<int, 7>> VrnDspParseTestMouse(const std::string &Line, int LineNumber,
                                                       VrnDspTestMessages &Messages)
{
    std::array<int, 7> v{};
    const char *at = ValueAfter(Line, "MouseEvent");
    // The position moves on with each number, so seven integers parted by blanks are needed. Fewer
    // give one message and no result, and text after the seventh is ignored.
    for (int &number : v) {
        if (!ReadIntAt(at, number)) {
            Error(Messages, FailedToParse("MouseEvent", LineNumber));
            return std::nullopt;
        }
    }
    return v;
}

std::optional<int> VrnDspParseTestConstructState(const std::string &Line, int LineNumber,
                                                 VrnDspTestMessages &Messages)
{
    // Only the quoted form is accepted, so a bare word after the keyword is reported like a
    // missing one.
    std::optional<std::string> text = VrnDspTestQuotedValue(Line, "CnstrctState");
    if (!text) {
        Error(Messages, Format("Testing: Action failed to parse in line %d.\n", LineNumber));
        return std::nullopt;
    }
    // Any case: "Cancel" presses Cancel. Another word is a fault of the
    // script, not an Ok: a line meant to cancel must not press Ok unseen.
    std::string word = *text;
    // toupper is defined only for values of unsigned char and EOF, hence the cast for bytes above
    // 127.
    for (char &ch : word)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    static const std::pair<const char *, int> buttons[] = {
        {"OK", 5100}, {"CANCEL", 5101}, {"APPLY", 5102}, {"RESET", 20508}};
    // The whole word must match: "Cancel" becomes "CANCEL" and gives 5101, while "CANCELLED"
    // matches nothing and goes on to the message.
    for (const auto &[name, id] : buttons)
        if (word == name)
            return id;
    // The message shows the word as the script spelled it, not the upper-case copy used for
    // comparing.
    Error(Messages, "Testing: CnstrctState \"" + *text +
                        "\" is none of OK, CANCEL, APPLY, RESET in line " +
                        std::to_string(LineNumber) + ".\n");
    return std::nullopt;
}

const char *VrnDspTestTableKeyword(VrnMdlrExprType Word)
{
    // The mask drops the other bits of the word, so it may be passed with or without them. Kinds
    // without a case of their own are read as object lists.
    switch (Word & VRN_MDLR_KIND_MASK) {
    case VRN_MDLR_NUMERIC_TABLE_EXPR:
        return "NumericList=";
    case VRN_MDLR_PT_VEC_TABLE_EXPR:
        return "VectorList=";
    case VRN_MDLR_STRING_TABLE_EXPR:
        return "StringList=";
    case VRN_MDLR_CTLPT_TABLE_EXPR:
        return "CtlPtList=";
    default:
        return "ObjectList=";
    }
}

namespace
{

std::optional<VrnDspTestValue> ParseValue(const std::string &Line, VrnMdlrExprType Word,
                                          int LineNumber, VrnDspTestMessages &Messages)
{
    using Kind = VrnMdlrParamKind;
    // Each branch fills only the fields of its own kind and leaves the others at their defaults.
    // The caller has to know from Word which field to read.
    VrnDspTestValue value;
    // Integer-valued kinds and their keywords.
    struct IntKeyword {
        Kind K;
        const char *Word;
    };
    static const IntKeyword intKinds[] = {
        {Kind::Select, "Selection"}, {Kind::Integer, "Integer"},   {Kind::Boolean, "Bool"},
        {Kind::SrfDir, "SrfDir"},    {Kind::TrivDir, "TrivDir"},   {Kind::MvarDir, "MvarDir"},
        {Kind::EndCond, "EndCond"},  {Kind::Parameterize, "Parametrize"},
    };
    const Kind kind = VrnMdlrClassifyParam(Word);
    // The kinds that hold one integer differ only in their keyword, so the table serves them
    // together. A kind listed there returns from this loop and needs no case in the switch below.
    for (const IntKeyword &entry : intKinds) {
        if (entry.K != kind)
            continue;
        std::optional<int> number =
            IntValue(Line, entry.Word, Missing(entry.Word, LineNumber), LineNumber, Messages);
        if (!number)
            return std::nullopt;
        value.Integer = *number;
        return value;
    }
    switch (kind) {
    case Kind::Number: {
        std::optional<double> number = RealValue(Line, "Numeric", LineNumber, Messages);
        if (!number)
            return std::nullopt;
        value.Number = *number;
        return value;
    }
    case Kind::PointVector: {
        const char *at = ValueAfter(Line, "Vector");
        if (at == nullptr) {
            Error(Messages, Missing("Vector", LineNumber));
            return std::nullopt;
        }
        // Three numbers parted by blanks are needed; a fourth is ignored.
        if (!ReadDoubles(at, value.Vector, 3)) {
            Error(Messages, Format("Testing: Vector failed to parse in line %d.\n", LineNumber));
            return std::nullopt;
        }
        return value;
    }
    case Kind::String:
        // "NONE" succeeds with Text left without a value, so a user of the result must test Text
        // before reading it.
        if (!QuotedValue(Line, "String", Missing("String", LineNumber), true, LineNumber,
                         Messages, value.Text))
            return std::nullopt;
        return value;
    case Kind::WideString: {
        if (Line.find("UniString=") == std::string::npos) {
            Error(Messages, Missing("unistring", LineNumber));
            return std::nullopt;
        }
        value.Text = VrnDspTestQuotedValue(Line, "UniString=");
        if (!value.Text) {
            Error(Messages, Format("Testing: unistring failed to parse in line %d.\n", LineNumber));
            return std::nullopt;
        }
        // A quoted text cannot hold a double quote, so scripts write a single one in its place:
        // "say 'yes'" becomes say "yes". A true apostrophe is changed as well.
        for (char &ch : *value.Text)
            if (ch == '\'')
                ch = '"';
        return value;
    }
    case Kind::Hierarchy: {
        const std::string failed =
            Format("Testing: Hierarchy Selection failed to parse in line %d.\n", LineNumber);
        // The same sentence serves for an absent and an unreadable selection; the latter is
        // preceded by the general parse message.
        std::optional<int> number = IntValue(Line, "HSelection", failed, LineNumber, Messages);
        if (!number)
            return std::nullopt;
        value.Integer = *number;
        return value;
    }
    case Kind::File:
        // "NONE" is an ordinary file name here, in contrast to the string, directory and font
        // kinds, so a success always carries a text.
        if (!QuotedValue(Line, "FileName", Missing("FileName", LineNumber), false, LineNumber,
                         Messages, value.Text))
            return std::nullopt;
        return value;
    case Kind::Directory:
        if (!QuotedValue(Line, "DirName", Missing("DirName", LineNumber), true, LineNumber,
                         Messages, value.Text))
            return std::nullopt;
        return value;
    case Kind::Font:
        // The empty message makes a line without "FontName" silent at this point;
        // VrnDspParseTestValue then adds its general one.
        if (!QuotedValue(Line, "FontName", "", true, LineNumber, Messages, value.Text))
            return std::nullopt;
        return value;
    case Kind::ColorMap: {
        const std::string lengthMissing =
            Format("Length of color map list expected and was not found in line %d.\n", LineNumber);
        const char *at = ValueAfter(Line, "ColorMap=");
        int count = 0;
        // The count leads the list: "ColorMap= 2, 255 0 0, 0 0 255" gives two colours. A count of
        // 0 is valid and gives an empty map.
        if (!ReadInt(at, count) || count < 0) {
            Error(Messages, FailedToParse("ColorMap=", LineNumber));
            Error(Messages, lengthMissing);
            return std::nullopt;
        }
        for (int i = 0; i < count; i++) {
            at = NextEntry(at);
            std::array<unsigned, 3> colour{};
            // The channels are read through a copy, so the position stays at the start of this
            // colour and the next search finds the comma behind it. When the colours run out the
            // position is null, and the first channel fails to read.
            const char *component = at;
            for (unsigned &channel : colour) {
                int number = 0;
                if (!ReadIntAt(component, number) || number < 0 || number > 255) {
                    Error(Messages, Format("Testing: a colour of the map failed to parse in line %d.\n",
                                           LineNumber));
                    return std::nullopt;
                }
                channel = static_cast<unsigned>(number);
            }
            value.Colours.push_back(colour);
        }
        return value;
    }
    case Kind::MultiSelect: {
        // Unlike the other keywords, no separator is skipped after the '=', so the first digit
        // must follow it directly.
        const char *at = Line.find("MSelection=") != std::string::npos
                             ? Line.c_str() + Line.find("MSelection=") + std::strlen("MSelection=")
                             : nullptr;
        if (at == nullptr) {
            Error(Messages, Missing("MSelection", LineNumber));
            return std::nullopt;
        }
        std::string digits(at);
        // Trailing blanks, such as those left before a removed comment, would otherwise fail the
        // digit test below.
        while (!digits.empty() && static_cast<unsigned char>(digits.back()) <= 32)
            digits.pop_back();
        for (char ch : digits) {
            if (!std::isdigit(static_cast<unsigned char>(ch))) {
                Error(Messages,
                      Format("Testing: Multi Selection failed to parse in line %d.\n", LineNumber));
                return std::nullopt;
            }
            // Each digit is the state of one item in turn: "0110" gives 0, 1, 1, 0. Without digits
            // the list is empty, and that still counts as success.
            value.States.push_back(static_cast<unsigned char>(ch - '0'));
        }
        return value;
    }
    case Kind::AnimPlayer: {
        std::optional<double> number = RealValue(Line, "AnimPlayer", LineNumber, Messages);
        if (!number)
            return std::nullopt;
        value.Number = *number;
        // The minor index is optional, but once its keyword is on the line it has to read, or the
        // whole value fails.
        if (Line.find("IWidgetMinor") != std::string::npos) {
            std::optional<int> minor = VrnDspParseTestInt(Line, "IWidgetMinor", LineNumber,
                                                          Messages);
            if (!minor)
                return std::nullopt;
            value.Minor = *minor;
        }
        return value;
    }
    case Kind::Separator:
    case Kind::Title:
        // Separators and titles take no input, so the line succeeds without its content being
        // looked at.
        value.What = VrnDspTestValue::Act::Nothing;
        return value;
    case Kind::Button:
        value.What = VrnDspTestValue::Act::PressButton;
        return value;
    case Kind::Table:
    case Kind::ObjListGrid:
        // The word is masked because the readers of table entries compare it with the bare table
        // kinds.
        return TableValue(Line, Word & VRN_MDLR_KIND_MASK, LineNumber, Messages);
    case Kind::Object:
        if (!QuotedValue(Line, "ObjectName", Missing("ObjectName", LineNumber), false,
                         LineNumber, Messages, value.Text))
            return std::nullopt;
        // Text holds a value here, because "NONE" is not turned into the null text for objects.
        // The name is put in upper case, so scripts may spell it in any case.
        for (char &ch : *value.Text)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return value;
    default:
        // A kind without a reader is not an error: the line succeeds and asks for no action.
        value.What = VrnDspTestValue::Act::Nothing;
        return value;
    }
}

} // namespace

std::optional<VrnDspTestValue> VrnDspParseTestValue(const std::string &Line, VrnMdlrExprType Word,
                                                    int LineNumber, VrnDspTestMessages &Messages)
{
    // The general message depends on Messages being empty, so the list should arrive empty.
    // Entries from an earlier line would suppress it.
    std::optional<VrnDspTestValue> value = ParseValue(Line, Word, LineNumber, Messages);
    // Every stop has its message, also where a kind's own reading is silent
    // (an entry of a list or a colour that does not read, a missing key).
    if (!value && Messages.empty())
        Error(Messages, Format("Testing: the value failed to parse in line: %d.\n", LineNumber));
    return value;
}

std::optional<VrnDspTestControlLine> VrnDspParseTestControl(const std::string &Line,
                                                           int LineNumber,
                                                           VrnDspTestMessages &Messages)
{
    bool tooLong = false;
    std::optional<std::string> name = VrnDspTestQuotedValue(Line, "PanelControl", &tooLong);
    // An empty name is refused as well, since it would identify no control.
    if (!name || name->empty()) {
        Error(Messages, FailedToParse("PanelControl", LineNumber));
        return std::nullopt;
    }
    VrnDspTestControlLine control;
    control.Name = *name;
    // Item and Text are read after the name, which may hold either word,
    // and Item outside the typed text.
    std::string rest = Line.substr(Line.find('"', Line.find('"') + 1) + 1);
    // The typed text is taken out before Item is looked for. In 'PanelControl "Size" Text "Item
    // 3"' the word Item belongs to the text, and once that is removed no item remains.
    const std::size_t text = rest.find("Text");
    if (text != std::string::npos) {
        control.Text = VrnDspTestQuotedValue(rest.substr(text), "Text", &tooLong);
        if (!control.Text) {
            Error(Messages, FailedToParse("Text", LineNumber));
            return std::nullopt;
        }
        // The keyword and its quoted text, whatever stands after them.
        const std::size_t open = rest.find('"', text);
        // Both quotes are known to exist, because the text was read successfully just above. The
        // erased stretch runs from the keyword through the closing quote.
        rest.erase(text, rest.find('"', open + 1) + 1 - text);
    }
    if (rest.find("Item") != std::string::npos) {
        int item = 0;
        // Item and Text exclude each other: a line with both is refused even when the item number
        // reads well. 'PanelControl "List" Item 2' gives the name List and item 2.
        if (!ReadInt(ValueAfter(rest, "Item"), item) || control.Text) {
            Error(Messages, FailedToParse("Item", LineNumber));
            return std::nullopt;
        }
        control.Item = item;
    }
    return control;
}

std::optional<std::string> VrnDspParseTestDialogAnswer(const std::string &Line, int LineNumber,
                                                       VrnDspTestMessages &Messages)
{
    // An empty answer is valid here, unlike an empty control name; only a missing or unreadable
    // text is reported.
    std::optional<std::string> answer = VrnDspTestQuotedValue(Line, "DialogAnswer");
    if (!answer)
        Error(Messages, FailedToParse("DialogAnswer", LineNumber));
    return answer;
}
