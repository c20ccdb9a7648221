/*
 * Maps a raw toolkit key code to the code that key bindings use, and gives the character a key
 * yields with Shift on a US keyboard. The two functions share no state.
 */
#include "VrnDspKeyCodes.h"

#include <cstring>

#include <wx/defs.h>

#include "VrnDspKeyText.h"

int VrnDspNormalizeKeyCode(int Code)
{
    // In the order of the named keys "BkSp" to "Prnt".
    static constexpr int kNamed[] = {WXK_BACK,   WXK_ESCAPE, WXK_RETURN, WXK_DELETE, WXK_INSERT,
                                     WXK_HOME,   WXK_END,    WXK_LEFT,   WXK_RIGHT,  WXK_UP,
                                     WXK_DOWN,   WXK_PAGEUP, WXK_PAGEDOWN, WXK_CAPITAL, WXK_PRINT};
    // The table comes before the ASCII tests because Backspace, Escape, Return and Delete lie
    // below 128 and would otherwise pass through unchanged.
    for (size_t i = 0; i < sizeof(kNamed) / sizeof(kNamed[0]); i++)
        if (Code == kNamed[i])
            return kVrnDspKeyBackSpace + static_cast<int>(i);
    if (Code == WXK_NUMPAD_ENTER)
        return kVrnDspKeyBackSpace + 2;
    if (Code == WXK_SNAPSHOT)
        return kVrnDspKeyPrint;
    if (Code >= WXK_F1 && Code <= WXK_F12)
        return kVrnDspKeyF1 + (Code - WXK_F1);
    if (Code < 0 || Code >= 128)
        return -1;
    if (Code >= 'A' && Code <= 'Z')
        return Code - 'A' + 'a';
    return Code;
}

int VrnDspShiftedKey(int Key)
{
    if (Key >= 'a' && Key <= 'z')
        return Key - 'a' + 'A';
    static constexpr char kPlain[] = "',-./0123456789;=[\\]`";
    static constexpr char kShifted[] = "\"<_>?)!@#$%^&*(:+{|}~";
    // Zero is kept out because strchr would match the string's terminator.
    const char *found = Key > 0 && Key < 128 ? std::strchr(kPlain, Key) : nullptr;
    return found != nullptr ? kShifted[found - kPlain] : Key;
}
