// Key texts of the binding lists ("CS-a", "F-12", "M-DL", "F-CpLk", "d") and
// the binding key codes they name.
#ifndef VRN_DSP_KEY_TEXT_H
#define VRN_DSP_KEY_TEXT_H

#include <optional>

// Modifier bits; a key-table column is these ORed with a window's bits.
inline constexpr int kVrnDspModAlt = 1;
inline constexpr int kVrnDspModControl = 2;
inline constexpr int kVrnDspModShift = 4;
inline constexpr int kVrnDspModTab = 8;

// Key codes (rows of the key table). 0 to 127 are characters, letters in
// lower case; 128 and 150 to 157 are never produced.
inline constexpr int kVrnDspKeyMouseRight = 129;         // R
inline constexpr int kVrnDspKeyMouseRightClick = 130;    // CR
inline constexpr int kVrnDspKeyMouseRightDouble = 131;   // DR
inline constexpr int kVrnDspKeyMouseMiddle = 132;        // M
inline constexpr int kVrnDspKeyMouseMiddleClick = 133;   // CM
inline constexpr int kVrnDspKeyMouseMiddleDouble = 134;  // DM
inline constexpr int kVrnDspKeyMouseLeft = 135;          // L
inline constexpr int kVrnDspKeyMouseLeftClick = 136;     // CL
inline constexpr int kVrnDspKeyMouseLeftDouble = 137;    // DL
inline constexpr int kVrnDspKeyF1 = 138;                 // F1 to F12: 138 to 149
inline constexpr int kVrnDspKeyBackSpace = 158;          // first of the named keys
inline constexpr int kVrnDspKeyCapsLock = 171;
inline constexpr int kVrnDspKeyPrint = 172;
inline constexpr int kVrnDspKeyCodeCount = 173;

struct VrnDspKeyTextCode {
    int KeyCode = 0;
    int Modifiers = 0; // Alt, Control, Shift, Tab bits
};

// The key and modifiers a key text names. Before "-" the letters A, C, S, T
// are modifiers (any case), F marks a named or function key and M a mouse
// button; the key is the text after the last "-". A bad function key or
// mouse name is reported and replaced (F1, L, CL, DL). An empty or null text
// is reported and gives no value.
std::optional<VrnDspKeyTextCode> VrnDspParseKeyText(const char *Text);

// The named keys "BkSp" to "Prnt" in code order (158 to 172).
const char *VrnDspNamedKeyText(int KeyCode);

#endif
