/*
 * Turns the text of a key or mouse binding into a key code and modifier flags, and gives the text
 * of a named key for its code. The letters before the first dash set modifiers and choose between
 * plain, function and mouse keys; what follows the last dash names the key. Unknown function keys
 * and mouse events are logged and replaced by a default code, so a parse yields no result just for
 * a null or empty text.
 */
#include "VrnDspKeyText.h"

#include <cctype>
#include <charconv>
#include <system_error>
#include <cstring>
#include <string>
#include <string_view>

#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "misc.h"

namespace
{

// The position is the distance from kVrnDspKeyBackSpace, in parsing and in VrnDspNamedKeyText
// alike, so the order must follow the key codes.
constexpr const char *kNamedKeys[] = {"BkSp", "Esc",  "Rtrn", "Del",  "Ins",
                                      "Home", "End",  "Left", "Right", "Up",
                                      "Down", "PgUp", "PgDn", "CpLk", "Prnt"};
constexpr int kNamedKeyCount = sizeof(kNamedKeys) / sizeof(kNamedKeys[0]);
constexpr int kFunctionKeyCount = 12;

void ReportWithText(const char *Format, const char *Text)
{
    std::string message = VrnDspFormatText(Format, Text);
    KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
}

int LowerCharacterCode(char Character)
{
    unsigned char code = static_cast<unsigned char>(Character);
    // Capitals share the row of their small letter: "K" gives 75 - 65 + 97 = 107, the code of "k".
    if (code >= 'A' && code <= 'Z')
        code = static_cast<unsigned char>(code - 'A' + 'a');
    // Codes above 127 are no row of the table; the byte counts as no key.
    return code < 128 ? code : 0;
}

int FunctionKeyCode(std::string_view Key, const char *WholeText)
{
    // The lengths are compared first, so that the beginning of a name does not pass for the whole
    // name. "Rtrn" gives kVrnDspKeyBackSpace + 2.
    for (int i = 0; i < kNamedKeyCount; i++)
        if (Key.size() == std::strlen(kNamedKeys[i]) &&
            VornStrNICmp(Key.data(), kNamedKeys[i], Key.size()) == 0)
            return kVrnDspKeyBackSpace + i;
    int number = 0;
    auto [end, error] = std::from_chars(Key.data(), Key.data() + Key.size(), number);
    // The number must use up the whole key and lie in 1 to 12. "5" gives kVrnDspKeyF1 + 4, whereas
    // "5x", "0" and "13" are reported and become F1.
    if (error == std::errc() && end == Key.data() + Key.size() && !Key.empty() && number >= 1 &&
        number <= kFunctionKeyCount)
        return kVrnDspKeyF1 + number - 1;
    ReportWithText("Configuration: invalid function key \"%s\"; Using F1 instead.\n", WholeText);
    return kVrnDspKeyF1;
}

// One of l, m, r (any case) to the given codes for left, middle and right.
std::optional<int> ButtonCode(char Character, int Left, int Middle, int Right)
{
    switch (std::tolower(static_cast<unsigned char>(Character))) {
    case 'l':
        return Left;
    case 'm':
        return Middle;
    case 'r':
        return Right;
    default:
        return std::nullopt;
    }
}

int MouseCode(std::string_view Key, const char *WholeText)
{
    // A missing character becomes '\0', which matches no case and so ends in a reported default
    // instead of a read past the end.
    const char first = Key.empty() ? '\0' : Key[0];
    const char second = Key.size() > 1 ? Key[1] : '\0';
    // A button letter in first place settles the key, and the rest is ignored: "Left" and "L" give
    // the same code. Clicks and double clicks need a second letter, as in "CL" or "DR".
    if (std::optional<int> button = ButtonCode(first, kVrnDspKeyMouseLeft, kVrnDspKeyMouseMiddle,
                                               kVrnDspKeyMouseRight))
        return *button;
    switch (std::tolower(static_cast<unsigned char>(first))) {
    case 'c':
        if (std::optional<int> click =
                ButtonCode(second, kVrnDspKeyMouseLeftClick, kVrnDspKeyMouseMiddleClick,
                           kVrnDspKeyMouseRightClick))
            return *click;
        ReportWithText("Configuration: invalid mouse click event in \"%s\"; Using DLeft instead.\n",
                       WholeText);
        return kVrnDspKeyMouseLeftClick;
    case 'd':
        if (std::optional<int> doubleClick =
                ButtonCode(second, kVrnDspKeyMouseLeftDouble, kVrnDspKeyMouseMiddleDouble,
                           kVrnDspKeyMouseRightDouble))
            return *doubleClick;
        ReportWithText(
            "Configuration: invalid mouse double click event in \"%s\"; Using DLeft instead.\n",
            WholeText);
        return kVrnDspKeyMouseLeftDouble;
    default:
        ReportWithText("Configuration: invalid mouse click in event \"%s\"; Using Left instead.\n",
                       WholeText);
        return kVrnDspKeyMouseLeft;
    }
}

} // namespace

std::optional<VrnDspKeyTextCode> VrnDspParseKeyText(const char *Text)
{
    if (Text == nullptr || *Text == '\0') {
        KelmoLogPrintMsg("Config's empty binding information detected.\n", kKelmoLogError);
        return std::nullopt;
    }
    const std::string_view text(Text);
    const size_t firstDash = text.find('-');
    VrnDspKeyTextCode code;
    // Without a dash there are no modifiers, and just the first character counts: "Kx" is read as
    // "k".
    if (firstDash == std::string_view::npos) {
        code.KeyCode = LowerCharacterCode(text[0]);
        return code;
    }
    bool functionKey = false;
    bool mouse = false;
    // Flags are combined with "|=", so order and repetition do not matter, and unknown letters are
    // skipped. "CF-5" gives Control with kVrnDspKeyF1 + 4.
    for (char letter : text.substr(0, firstDash)) {
        switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'A':
            code.Modifiers |= kVrnDspModAlt;
            break;
        case 'C':
            code.Modifiers |= kVrnDspModControl;
            break;
        case 'S':
            code.Modifiers |= kVrnDspModShift;
            break;
        case 'T':
            code.Modifiers |= kVrnDspModTab;
            break;
        case 'F':
            functionKey = true;
            break;
        case 'M':
            mouse = true;
            break;
        default:
            break;
        }
    }
    // Searching from the end ignores anything between two dashes: "C-x-k" is Control with "k". A
    // text that ends in a dash leaves the key empty.
    const std::string_view key = text.substr(text.rfind('-') + 1);
    // The mouse flag is tested first, so it wins when both M and F are given.
    if (mouse)
        code.KeyCode = MouseCode(key, Text);
    else if (functionKey)
        code.KeyCode = FunctionKeyCode(key, Text);
    else
        code.KeyCode = key.empty() ? 0 : LowerCharacterCode(key[0]);
    return code;
}

// Returns null for a code outside the named keys, so callers must test the result before using it
// as text.
const char *VrnDspNamedKeyText(int KeyCode)
{
    const int index = KeyCode - kVrnDspKeyBackSpace;
    return index >= 0 && index < kNamedKeyCount ? kNamedKeys[index] : nullptr;
}
