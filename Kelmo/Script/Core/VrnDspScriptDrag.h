// Dragging a number (or a true/false word) in a script with the mouse: the
// token under the pointer, the new text for each mouse motion, and the
// assignment statement around a position that is run again after each
// change. The window feeds mouse positions in and applies the edits.
#ifndef VRN_DSP_SCRIPT_DRAG_H
#define VRN_DSP_SCRIPT_DRAG_H

#include <string>

// The value that marks a token that is not a number (the kernel's infinity).
inline constexpr double kVrnDspScriptNotANumber = 2.3197171528332553e25;

// The number token around Position: the longest run of digits, '-' and '.'
// there (or, when the character there is none of those, at the character
// before, else the one after; a ',' at Position starts with the character
// after it). Its value, or kVrnDspScriptNotANumber when there is no run or
// the run does not read as a whole number. Start and Token get the run.
double VrnDspScriptNumberAt(const std::string &Text, int Position, int *Start, std::string *Token);

struct VrnDspScriptDragState {
    int Start = -1;      // first byte of the dragged token
    std::string Token;   // the token as it was when the drag began (a word follows each toggle)
    double Value = kVrnDspScriptNotANumber;
    double StepX = 0.01; // change per pixel to the right
    double StepY = 0.05; // change per pixel upwards
    int LastX = 0, LastY = 0;
};

// The drag state at a right-button press at Position (pointer X, Y); false
// when the token there is neither a number nor "true" / "false".
bool VrnDspScriptBeginDrag(const std::string &Text, int Position, int X, int Y,
                           VrnDspScriptDragState *State);
// One mouse motion to X, Y: the bytes [From, To) to replace by NewText; false
// when nothing changes. The range is exactly the token's current characters.
bool VrnDspScriptDragStep(const std::string &Text, int X, int Y, VrnDspScriptDragState *State,
                          int *From, int *To, std::string *NewText);

// The assignment statement around Position, as it is run again during a
// drag: the name assigned (Name) and the text of its first assignment in
// the script, when Position lies inside that statement; empty otherwise.
std::string VrnDspScriptAssignmentAround(const std::string &Text, int Position, std::string *Name);

#endif
