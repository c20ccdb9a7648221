// Toolkit key codes turned into the binding key codes of the key table.
#ifndef KELMO_RENDER_VRN_DSP_KEY_CODES_H
#define KELMO_RENDER_VRN_DSP_KEY_CODES_H

// The binding key code of a toolkit key code: the named keys to 158 to 172,
// F1 to F12 to 138 to 149, other codes of 128 and above to -1, upper-case
// letters to lower case.
int VrnDspNormalizeKeyCode(int ToolkitKeyCode);
// The key with Shift held: lower-case letters to upper case, and the shifted
// form of the US keyboard's punctuation and digits ('2' becomes '@').
int VrnDspShiftedKey(int Key);

#endif
