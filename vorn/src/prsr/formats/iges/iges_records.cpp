// Splitting an IGES file into its sections and directory entries.
#include "prsr/formats/iges/iges_records.h"

#include <cctype>
#include <string>
#include <string_view>

namespace vorn::prsr::formats::iges {

// Splits a file into its Global text, parameter records and directory entries. SplitSections reads
// 80-column records in turn, checks section order and sequence numbers, and collects the directory
// records until the Terminate record. Only then does ParseEntry turn them pair by pair into
// entries, because each parameter range is checked against the full number of parameter records. A
// failed check throws an IgesError with its line through FailAt, so a caller gets complete
// sections or none.
void FailAt(int Line, std::string What)
{
    throw IgesError{Line, std::move(What)};
}

namespace {

constexpr size_t kRecordWidth = 80;
constexpr size_t kSectionColumn = 72; // column 73, 0-based
constexpr size_t kFieldWidth = 8;
constexpr int kNullEntityType = 0;

// A right- or left-justified integer field; blanks read 0.
bool ParseIntField(std::string_view Field, long long &Value)
{
    // Blanks are stripped at both ends only: "  12 " reads 12, while "1 2" fails on the inner
    // blank.
    size_t i = 0, end = Field.size();
    while (i < end && Field[i] == ' ')
        ++i;
    while (end > i && Field[end - 1] == ' ')
        --end;
    Value = 0;
    if (i == end)
        return true;
    bool negative = false;
    if (Field[i] == '-' || Field[i] == '+') {
        negative = Field[i] == '-';
        // A sign with no digit behind it is refused instead of reading as 0.
        if (++i == end)
            return false;
    }
    for (; i < end; ++i) {
        // The limit is tested before the multiplication, so Value never passes 1000000000009 and
        // cannot overflow, however long the field is.
        if (!std::isdigit(static_cast<unsigned char>(Field[i])) || Value > 100000000000LL)
            return false;
        Value = Value * 10 + (Field[i] - '0');
    }
    if (negative)
        Value = -Value;
    return true;
}

// Index counts 8-column fields from 0, so 6 means columns 49 to 56. The record must be long enough
// for that field, which the width check in SplitSections ensures. The range test keeps the cast to
// int lossless.
int IntField(std::string_view Record, int Index, int Line, const char *Name)
{
    long long value = 0;
    if (!ParseIntField(Record.substr(static_cast<size_t>(Index) * kFieldWidth, kFieldWidth), value) ||
        value > 99999999 || value < -9999999)
        FailAt(Line, std::string("directory field \"") + Name + "\" is not an integer: \"" +
                         std::string(Record.substr(static_cast<size_t>(Index) * kFieldWidth,
                                                   kFieldWidth)) +
                         "\"");
    return static_cast<int>(value);
}

// Four two-digit numbers in one field. Each blank counts as a zero, so " 1 2 3 4" reads as
// 01020304 and gives 1, 2, 3 and 4.
EntityStatus ParseStatus(std::string_view Field, int Line)
{
    EntityStatus status;
    std::string digits;
    for (char c : Field)
        digits += c == ' ' ? '0' : c;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            FailAt(Line, "directory status number \"" + std::string(Field) + "\" is not 8 digits");
    auto pair = [&](int i) { return (digits[static_cast<size_t>(i)] - '0') * 10 +
                                    (digits[static_cast<size_t>(i) + 1] - '0'); };
    status.Blank = pair(0);
    status.Subordinate = pair(2);
    status.Use = pair(4);
    status.Hierarchy = pair(6);
    return status;
}

// Strips spaces alone; a field of blanks gives an empty string, which Object treats as no label.
std::string Trimmed(std::string_view Text)
{
    size_t i = 0, end = Text.size();
    while (i < end && Text[i] == ' ')
        ++i;
    while (end > i && Text[end - 1] == ' ')
        --end;
    return std::string(Text.substr(i, end - i));
}

// Second is the record right after First, hence Line + 1 in its messages. Sequence is the number
// of the first record and serves as the entry's D number.
DirectoryEntry ParseEntry(std::string_view First, std::string_view Second, int Line, int Sequence)
{
    DirectoryEntry entry;
    entry.Line = Line;
    entry.Sequence = Sequence;
    entry.Type = IntField(First, 0, Line, "entity type");
    entry.ParamStart = IntField(First, 1, Line, "parameter data");
    entry.Transform = IntField(First, 6, Line, "transformation matrix");
    entry.Status = ParseStatus(First.substr(8 * kFieldWidth, kFieldWidth), Line);
    const int secondType = IntField(Second, 0, Line + 1, "entity type");
    entry.ParamLineCount = IntField(Second, 3, Line + 1, "parameter line count");
    entry.Form = IntField(Second, 4, Line + 1, "form number");
    entry.Label = Trimmed(Second.substr(7 * kFieldWidth, kFieldWidth));
    // Both records carry the type, so a disagreement shows that they do not belong together. The
    // test precedes the null entity's early return and so applies to it too.
    if (secondType != entry.Type)
        FailAt(Line + 1, "the two records of a directory entry give the entity types " +
                             std::to_string(entry.Type) + " and " + std::to_string(secondType));
    if (entry.Type < 0)
        FailAt(Line, "invalid entity type " + std::to_string(entry.Type));
    // The null entity (type 0) stands for a removed one; nothing of it is read.
    if (entry.Type == kNullEntityType)
        return entry;
    // Both must be positive for the entities that go on from here: Params subtracts 1 from the
    // start and expects at least one record of text.
    if (entry.ParamStart <= 0 || entry.ParamLineCount <= 0)
        FailAt(Line, "invalid parameter data pointer " + std::to_string(entry.ParamStart) +
                         " with " + std::to_string(entry.ParamLineCount) + " records");
    // Zero passes and means no transformation.
    if (entry.Transform < 0)
        FailAt(Line, "invalid transformation matrix pointer " + std::to_string(entry.Transform));
    return entry;
}

// The rank gives the required order of the sections and is also the index into counts in
// SplitSections, so a new letter would need a larger array there.
int SectionRank(char Letter)
{
    switch (Letter) {
    case 'S': return 0;
    case 'G': return 1;
    case 'D': return 2;
    case 'P': return 3;
    case 'T': return 4;
    default: return -1;
    }
}

} // namespace

IgesSections SplitSections(InputFile &In)
{
    IgesSections sections;
    std::vector<std::string> directory;
    std::vector<int> directoryLines;
    int rank = 0;
    int counts[5] = {0, 0, 0, 0, 0};
    bool terminated = false;
    int line = 0;
    std::string_view record;
    while (!terminated && In.NextLine(record)) {
        ++line;
        const bool terminate = record.size() > kSectionColumn && record[kSectionColumn] == 'T';
        // Text behind column 80 of the Terminate record is cut off and recorded in TrailingBytes.
        // On other records the same text fails the width test below.
        if (terminate && record.size() > kRecordWidth &&
            record.find_first_not_of(' ', kRecordWidth) != std::string_view::npos) {
            sections.TrailingBytes = true;
            record = record.substr(0, kRecordWidth);
        }
        // Blanks beyond column 80 are accepted, but a record shorter than 80 columns is not.
        if (record.size() < kRecordWidth ||
            record.find_first_not_of(' ', kRecordWidth) != std::string_view::npos)
            FailAt(line, "a record of " + std::to_string(record.size()) +
                             " columns (80 expected)");
        const char letter = record[kSectionColumn];
        const int thisRank = SectionRank(letter);
        if (thisRank < 0) {
            if (line == 1 && (letter == 'C' || letter == 'B'))
                FailAt(line, "compressed and binary IGES files are not supported");
            FailAt(line, std::string("unknown section letter '") + letter + "' in column 73");
        }
        // A section may repeat its letter or be absent, but none may come back after a later one.
        // A missing Global section is caught after the loop.
        if (thisRank < rank)
            FailAt(line, std::string("section '") + letter + "' out of order");
        rank = thisRank;
        long long sequence = 0;
        // Numbering restarts at 1 in each section and allows no gaps. That is why P5 can be looked
        // up as ParamData[4] without a search.
        if (!ParseIntField(record.substr(kSectionColumn + 1, 7), sequence) ||
            sequence != counts[thisRank] + 1)
            FailAt(line, "sequence number \"" + std::string(record.substr(kSectionColumn + 1, 7)) +
                             "\" where " + std::to_string(counts[thisRank] + 1) + " was expected");
        ++counts[thisRank];
        switch (letter) {
        case 'G':
            // All 72 columns are kept, trailing blanks included, so offset 150 in the text belongs
            // to the third entry of GlobalLines.
            sections.GlobalText.append(record.substr(0, 72));
            sections.GlobalLines.push_back(line);
            break;
        case 'D':
            directory.emplace_back(record.substr(0, kRecordWidth));
            directoryLines.push_back(line);
            break;
        case 'P': {
            sections.ParamData.emplace_back(record.substr(0, 64));
            long long back = 0;
            // The pointer fills columns 66 to 72; column 65 is passed over. A blank one reads 0
            // and is accepted here, but Params will refuse it, since directory numbers start at 1.
            if (!ParseIntField(record.substr(65, 7), back) || back > 99999999)
                FailAt(line, "parameter record's directory pointer \"" +
                                 std::string(record.substr(65, 7)) + "\" is not an integer");
            sections.ParamBackPointer.push_back(static_cast<int>(back));
            sections.ParamLines.push_back(line);
            break;
        }
        case 'T':
            terminated = true;
            break;
        default:
            break;
        }
    }
    // Tested before the missing Terminate record, so a read error is not reported as a truncated
    // file.
    if (!In.Failed().empty())
        FailAt(line + 1, In.Failed());
    if (terminated) {
        const char *rest = nullptr;
        // Looks at no more than 256 characters behind the Terminate record. White space such as a
        // final line break does not count as trailing data.
        const size_t size = In.Peek(rest, 256);
        for (size_t i = 0; i < size; ++i)
            if (!std::isspace(static_cast<unsigned char>(rest[i])))
                sections.TrailingBytes = true;
    }
    if (!terminated)
        FailAt(line, "the Terminate record is missing (truncated file?)");
    if (counts[1] == 0)
        FailAt(line, "the Global section is missing");
    // The loop below reads records i and i + 1 together and relies on an even number.
    if (directory.size() % 2 != 0)
        FailAt(directoryLines.back(), "a directory entry has only one of its two records");
    sections.Entries.reserve(directory.size() / 2);
    for (size_t i = 0; i < directory.size(); i += 2) {
        DirectoryEntry entry =
            ParseEntry(directory[i], directory[i + 1], directoryLines[i], static_cast<int>(i) + 1);
        // Null entities keep their slot. Entry k must stay the one at D(2k + 1), so D13 is index 6
        // whatever was removed before it.
        if (entry.Type == kNullEntityType) {
            sections.Entries.push_back(std::move(entry));
            continue;
        }
        // The last record is included: P10 with 3 records ends at P12 and needs at least 12
        // parameter records.
        const long long lastParam =
            static_cast<long long>(entry.ParamStart) + entry.ParamLineCount - 1;
        if (lastParam > static_cast<long long>(sections.ParamData.size()))
            FailAt(entry.Line, "parameter data P" + std::to_string(entry.ParamStart) + " .. P" +
                                   std::to_string(lastParam) + " lies beyond the " +
                                   std::to_string(sections.ParamData.size()) +
                                   " parameter records");
        sections.Entries.push_back(std::move(entry));
    }
    return sections;
}

} // namespace vorn::prsr::formats::iges
