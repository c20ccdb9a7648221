/*
 * Turns the attribute text of one menu triplet into an entry's kind and fields. The kind is read
 * on its own first, since the caller needs it to decide whether an entry is made at all; the other
 * attributes are then read into the finished entry through a short-lived Reader. Each attribute is
 * found by searching the text for its name, after which a word, a number or a single character is
 * taken from the place where its value starts. An absent attribute leaves its field alone, while
 * an unreadable one is reported and sets the field to a fixed default.
 */
#include "VrnDspMenuConfigAttributes.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "misc.h"

namespace
{

void LogError(const std::string &Message)
{
    KelmoLogPrintMsg(Message.c_str(), kKelmoLogError);
}

// Where an attribute's value starts: after its name and one separator
// character, or right after a name that ends in ':'. No value when the name
// is absent; npos when the text ends before the value could start.
std::optional<size_t> ValueStart(const std::string &Text, const char *Name, size_t &NameAt)
{
    NameAt = Text.find(Name);
    if (NameAt == std::string::npos)
        return std::nullopt;
    const size_t nameLength = std::strlen(Name);
    // In "Size=12" the name is 4 long without a colon, so one separator is skipped and the value
    // starts at 5. "ShowText:" brings its own colon and the value follows at once.
    const size_t start = NameAt + nameLength + (Name[nameLength - 1] == ':' ? 0 : 1);
    // A start equal to the length is still returned; the readers treat it as an empty value.
    return start <= Text.size() ? start : std::string::npos;
}

// Characters up to the next comma; no value when there is none of them.
std::optional<std::string> WordUpToComma(const std::string &Text, size_t Start)
{
    // This test must come first, as substr throws for a start beyond the end. Blanks stay in the
    // word, so "Type: TEXT" gives " TEXT", which matches no kind word.
    if (Start == std::string::npos || Start >= Text.size())
        return std::nullopt;
    const size_t comma = Text.find(',', Start);
    std::string word = Text.substr(Start, comma == std::string::npos ? comma : comma - Start);
    if (word.empty())
        return std::nullopt;
    return word;
}

size_t SkipBlanks(const std::string &Text, size_t At)
{
    // The cast is needed because isspace is undefined for negative char values.
    while (At < Text.size() && std::isspace(static_cast<unsigned char>(Text[At])))
        At++;
    return At;
}

// A number as scanf's %d or %u would read it (leading blanks skipped), but one
// out of range, or a negative one where Signed is clear, is not read.
std::optional<long long> ReadNumber(const std::string &Text, size_t &At, bool Signed,
                                    long long Low, long long High)
{
    if (At == std::string::npos || At > Text.size())
        return std::nullopt;
    size_t start = SkipBlanks(Text, At);
    if (start >= Text.size())
        return std::nullopt;
    // The range check below would let "-0" through as 0, so the sign is tested here.
    const char first = Text[start];
    if (!Signed && first == '-')
        return std::nullopt;
    const char *begin = Text.c_str() + start;
    char *end = nullptr;
    // strtoll sets errno only on an error, so an old value has to be cleared first.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < Low || value > High)
        return std::nullopt;
    // At moves behind the number only on success, which lets Colour read its three components one
    // after the other.
    At = start + static_cast<size_t>(end - begin);
    return value;
}

// Holds references only, so the entry and both texts must outlive it; it is made for a single
// VrnDspMenuReadAttributes call.
struct Reader {
    VrnDspMenuEntryStruct &Entry;
    const std::string &Text;
    const std::string &ActionName;

    void ReportFailure(const char *Name, size_t NameAt) const
    {
        LogError(VrnDspFormatText("Configuration: %s failed to parse in \"%s\" (action: \"%s\").\n",
                                  Name, Text.c_str() + NameAt, ActionName.c_str()));
    }
    // Format must hold exactly two %s, first for the text from the attribute's name on, then for
    // the action name.
    void ReportDedicated(const char *Format, size_t NameAt) const
    {
        LogError(VrnDspFormatText(Format, Text.c_str() + NameAt, ActionName.c_str()));
    }

    template <typename Field>
    void Number(const char *Name, Field &Value, Field Default, bool Signed)
    {
        size_t nameAt = 0;
        std::optional<size_t> start = ValueStart(Text, Name, nameAt);
        if (!start)
            return;
        size_t at = *start;
        // The limits are those of the 32-bit field, so the cast below loses nothing. "Columns=-3"
        // is refused because Signed is clear, reported, and leaves Columns at 0.
        const long long low = Signed ? INT32_MIN : 0;
        const long long high = Signed ? INT32_MAX : UINT32_MAX;
        if (std::optional<long long> number = ReadNumber(Text, at, Signed, low, high)) {
            Value = static_cast<Field>(*number);
        } else {
            ReportFailure(Name, nameAt);
            Value = Default;
        }
    }

    void Colour(const char *Name, const char *Message, VrnDspMenuColour &Colour)
    {
        size_t nameAt = 0;
        std::optional<size_t> start = ValueStart(Text, Name, nameAt);
        if (!start)
            return;
        size_t at = *start;
        // The components are collected first so that a bad one cannot leave a half-set colour.
        // "BGRGB:255 300 0" fails at 300 and gives the default colour. Blanks separate the
        // numbers; a comma makes the next read fail.
        long long rgb[3];
        for (long long &component : rgb) {
            std::optional<long long> number = ReadNumber(Text, at, false, 0, 255);
            if (!number) {
                ReportDedicated(Message, nameAt);
                Colour = VrnDspMenuColour{};
                return;
            }
            component = *number;
        }
        // Alpha 255 is what sets a read colour apart from the default one, which has alpha 0;
        // Defined is 1 in both.
        Colour = VrnDspMenuColour{static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                                  static_cast<uint8_t>(rgb[2]), 255, 1};
    }

    void ShowText()
    {
        size_t nameAt = 0;
        std::optional<size_t> start = ValueStart(Text, "ShowText:", nameAt);
        if (!start)
            return;
        std::optional<std::string> word = WordUpToComma(Text, *start);
        if (!word) {
            ReportDedicated("Configuration: ShowText failed to parse in \"%s\" (action: \"%s\").\n",
                            nameAt);
            Entry.ShowText = 1;
            return;
        }
        // Another word than FALSE, in any case, is accepted silently and leaves the field
        // unchanged.
        if (VornStrICmp(word->c_str(), "FALSE") == 0)
            Entry.ShowText = 0;
    }

    void WindowType()
    {
        size_t nameAt = 0;
        std::optional<size_t> start = ValueStart(Text, "WindowType:", nameAt);
        if (!start)
            return;
        std::optional<std::string> word = WordUpToComma(Text, *start);
        if (!word) {
            ReportDedicated(
                "Configuration: WindowType failed to parse in \"%s\" (action: \"%s\").\n", nameAt);
            Entry.WindowType = kVrnDspMenuWindowBoth;
            return;
        }
        // An unknown word is not reported; it gives kVrnDspMenuWindowOther, not the default used
        // for a missing word.
        Entry.WindowType = VrnDspMenuWindowTypeOfWord(*word);
    }

    // Up to the next comma; without one, the rest of the text, where a blank
    // right after the colon is not part of the caption.
    void Caption()
    {
        size_t nameAt = 0;
        std::optional<size_t> start = ValueStart(Text, "Caption:", nameAt);
        if (!start)
            return;
        std::optional<std::string> caption;
        if (*start < Text.size()) {
            // There is no escape for a comma, so a caption cannot contain one.
            const size_t comma = Text.find(',', *start);
            if (comma != std::string::npos) {
                caption = Text.substr(*start, comma - *start);
            } else {
                size_t from = *start;
                // Only one blank is dropped; further ones stay in the caption.
                if (Text[from] == ' ')
                    from++;
                caption = Text.substr(from);
            }
        }
        if (!caption || caption->empty()) {
            ReportFailure("Caption", nameAt);
            Entry.Caption.clear();
            return;
        }
        Entry.Caption = *caption;
    }

    void RadioMajorDim()
    {
        size_t nameAt = 0;
        std::optional<size_t> start = ValueStart(Text, "RadioMajorDim", nameAt);
        if (!start)
            return;
        // Both tests guard the index below. For a text ending in "RadioMajorDim" the start is
        // npos, for "RadioMajorDim=" it equals the length.
        if (*start == std::string::npos || *start >= Text.size()) {
            ReportFailure("RadioMajorDim", nameAt);
            Entry.RadioMajorDim = 'I';
            return;
        }
        // The character is stored unchecked, so users of the field must cope with others than 'R',
        // 'C' and 'I'.
        Entry.RadioMajorDim = Text[*start];
    }
};

} // namespace

std::optional<int> VrnDspMenuReadKind(const std::string &Text, const std::string &Path,
                                      const std::string &ActionName)
{
    // "Type:" inside "WindowType:" is not the kind.
    size_t typeAt = Text.find("Type:");
    // In "WindowType:BOTH,Type:TEXT" the first hit at 6 follows the letter "w" and is passed over;
    // the next at 16 follows a comma and counts.
    while (typeAt != std::string::npos && typeAt > 0 &&
           std::isalpha(static_cast<unsigned char>(Text[typeAt - 1])))
        typeAt = Text.find("Type:", typeAt + 1);
    if (typeAt == std::string::npos) {
        LogError(VrnDspFormatText("Menu entry type is missing, action \"%s\" ignored.\n",
                                  Path.c_str()));
        return std::nullopt;
    }
    std::optional<std::string> word = WordUpToComma(Text, typeAt + std::strlen("Type:"));
    // Having no value makes the caller drop the whole triplet, unlike the other attributes, which
    // fall back to a default.
    if (!word) {
        LogError(VrnDspFormatText("Configuration: Type failed to parse in \"%s\" (action: \"%s\").\n",
                                  Text.c_str() + typeAt, ActionName.c_str()));
        return std::nullopt;
    }
    return VrnDspMenuKindOfWord(*word);
}

void VrnDspMenuReadAttributes(VrnDspMenuEntryStruct &Entry, const std::string &Text,
                              const std::string &ActionName)
{
    // The entry should still hold its defaults here, because absent attributes keep what is in the
    // field.
    Reader reader{Entry, Text, ActionName};
    reader.ShowText();
    reader.WindowType();
    reader.Colour("BGRGB:", "Configuration: BGRGB failed to parse in \"%s\" (action: \"%s\").\n",
                  Entry.Background);
    reader.Colour("FGRGB:", "Configuration: FGRGB failed to parse in \"%s\" (action: \"%s\").\n",
                  Entry.Foreground);
    reader.Number("Size", Entry.Size, int32_t{0}, true);
    reader.Caption();
    reader.RadioMajorDim();
    reader.Number("Dimension", Entry.Dimension, uint32_t{0}, false);
    reader.Number("Width", Entry.Width, uint32_t{0}, false);
    reader.Number("Height", Entry.Height, uint32_t{0}, false);
    reader.Number("PopupWidth", Entry.PopupWidth, uint32_t{0}, false);
    reader.Number("PopupHeight", Entry.PopupHeight, uint32_t{0}, false);
    reader.Number("Columns", Entry.Columns, uint32_t{0}, false);
    reader.Number("VerticalGap", Entry.VerticalGap, uint32_t{0}, false);
    reader.Number("HorizontalGap", Entry.HorizontalGap, uint32_t{0}, false);
    // The fallbacks here equal the field defaults in the header, so a bad limit acts like an
    // absent one. An explicit -2147483648 is still accepted.
    reader.Number("MinValue", Entry.MinValue, int32_t{-2147483647}, true);
    reader.Number("MaxValue", Entry.MaxValue, int32_t{2147483647}, true);
}
