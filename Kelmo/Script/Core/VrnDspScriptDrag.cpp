/*
 * Turns mouse motion into text edits without touching a window. A press finds the token and fills
 * the drag state; each motion then takes the current text and that state and hands back a byte
 * range with its new text, which the caller must apply before the next motion, because the token's
 * length is measured again from the text. The value kVrnDspScriptNotANumber in the state selects
 * toggling of a truth word instead of arithmetic.
 */
#include "VrnDspScriptDrag.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "VornInterpEntry.h"
#include "VrnDspScriptWords.h"

namespace
{

constexpr double kDragLimit = 1e30;

bool IsNumberChar(char C) { return (C >= '0' && C <= '9') || C == '-' || C == '.'; }

// "%g" keeps six significant digits and drops trailing zeros, so 2.50 comes out as "2.5".
std::string FormatG(double Value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", Value);
    return text;
}

// The length of the run of number (or identifier) characters at Start.
int RunLength(const std::string &Text, int Start, bool Number)
{
    int end = Start;
    while (end < static_cast<int>(Text.size()) &&
           (Number ? IsNumberChar(Text[end]) : VrnDspScriptIsIdentChar(Text[end])))
        ++end;
    return end - Start;
}

bool IsTruthWord(const std::string &Word) { return Word == "true" || Word == "false"; }

} // namespace

double VrnDspScriptNumberAt(const std::string &Text, int Position, int *Start, std::string *Token)
{
    const int length = static_cast<int>(Text.size());
    *Start = -1;
    Token->clear();
    // In "f(1,2)" a press on the comma therefore picks the 2 behind it, not the 1 before it.
    if (Position >= 0 && Position < length && Text[Position] == ',')
        ++Position;
    int at = -1;
    if (Position >= 0 && Position < length && IsNumberChar(Text[Position]))
        at = Position;
    else if (Position > 0 && Position <= length && IsNumberChar(Text[Position - 1]))
        at = Position - 1;
    else if (Position >= 0 && Position + 1 < length && Text[Position] != '\n' &&
             IsNumberChar(Text[Position + 1]))
        at = Position + 1;
    if (at < 0)
        return kVrnDspScriptNotANumber;
    // The hit may be in the middle of a number, so the start is moved back to its first character:
    // a press on the 5 of "12.5" yields the whole "12.5".
    int first = at;
    while (first > 0 && IsNumberChar(Text[first - 1]))
        --first;
    *Start = first;
    *Token = Text.substr(static_cast<size_t>(first), static_cast<size_t>(RunLength(Text, first, true)));
    char *end = nullptr;
    const double value = std::strtod(Token->c_str(), &end);
    // The run must be used up entirely. "1-2" is one run, but strtod stops at the "-", so it
    // counts as no number.
    return end != nullptr && *end == '\0' && !Token->empty() ? value : kVrnDspScriptNotANumber;
}

bool VrnDspScriptBeginDrag(const std::string &Text, int Position, int X, int Y,
                           VrnDspScriptDragState *State)
{
    VrnDspScriptDragState state;
    state.Value = VrnDspScriptNumberAt(Text, Position, &state.Start, &state.Token);
    if (state.Value == kVrnDspScriptNotANumber) {
        // The state's Value stays at the marker here, and the drag steps rely on that to treat the
        // token as a word.
        state.Token = VrnDspScriptWordAt(Text, Position, &state.Start);
        if (!IsTruthWord(state.Token))
            return false;
    }
    state.LastX = X;
    state.LastY = Y;
    *State = state;
    return true;
}

bool VrnDspScriptDragStep(const std::string &Text, int X, int Y, VrnDspScriptDragState *State,
                          int *From, int *To, std::string *NewText)
{
    // Window rows count downwards, so dy is turned round to make an upward motion positive.
    const int dx = X - State->LastX, dy = State->LastY - Y;
    // The pointer is stored before any return, so a motion that changes nothing is not added to
    // the next one.
    State->LastX = X;
    State->LastY = Y;
    // The text may have become shorter since the press.
    if (State->Start < 0 || State->Start > static_cast<int>(Text.size()))
        return false;
    *From = State->Start;
    if (State->Value == kVrnDspScriptNotANumber) {
        if (dx == 0 && dy == 0)
            return false;
        // The toggle follows the state's word, while the range is measured in the text. Each
        // motion flips it once, whatever its distance.
        State->Token = State->Token == "false" ? "true" : "false";
        *To = State->Start + RunLength(Text, State->Start, false);
        *NewText = State->Token;
        return true;
    }
    const std::string oldText = FormatG(State->Value);
    const int length = RunLength(Text, State->Start, true);
    *To = State->Start + length;
    // A number written otherwise than "%g" would write it ("1.0", "0.50")
    // is taken as a whole number from here on, moved in steps of 1.
    if (length != static_cast<int>(oldText.size())) {
        // "0.50" has four characters but "%g" gives "0.5" with three, so the value drops to 0 and
        // ten pixels to the right write "10". The new steps stay in the state for the rest of the
        // drag.
        State->StepX = State->StepY = 1.0;
        State->Value = std::floor(State->Value);
    }
    // With the initial steps, "2.5" moved 10 pixels right and 2 up changes by 0.1 + 0.1 and
    // becomes "2.7".
    double change = dy * State->StepY + dx * State->StepX;
    const double moved = State->Value + change;
    // A step that would pass the limit is dropped whole, so the value stays where it was.
    if (moved < -kDragLimit || moved > kDragLimit)
        change = 0;
    State->Value += change;
    *NewText = FormatG(State->Value);
    return !NewText->empty();
}

std::string VrnDspScriptAssignmentAround(const std::string &Text, int Position, std::string *Name)
{
    Name->clear();
    const int length = static_cast<int>(Text.size());
    if (Position < 0 || Position >= length)
        return std::string();
    int q = Position;
    // The search stays on the line of Position: a continuation line without an "=" before Position
    // gives no statement.
    while (q > 0 && Text[q] != '=' && Text[q] != '\n')
        --q;
    if (Text[q] != '=' || q < 2)
        return std::string();
    // The name ends two characters before the "=" (one blank between).
    int first = q - 2;
    if (!VrnDspScriptIsIdentChar(Text[first]))
        return std::string();
    while (first > 0 && VrnDspScriptIsIdentChar(Text[first - 1]))
        --first;
    // For "ab = 5;" the "=" is at 3 and the name starts at 0, so 3 - 1 - 0 = 2 characters are
    // taken.
    const std::string name = Text.substr(static_cast<size_t>(first), static_cast<size_t>(q - 1 - first));
    const int assigned = VrnDspScriptFindAssignment(Text, name);
    if (assigned < 0)
        return std::string();
    int start = -1, end = -1;
    VornFindStatementBounds(Text.c_str(), assigned, &start, &end);
    if (end < 0)
        return std::string();
    std::string statement = Text.substr(static_cast<size_t>(assigned), static_cast<size_t>(end - assigned));
    // A statement of a sequence runs up to its ":" alone, ended as a statement.
    const size_t sequence = statement.find(":\n");
    if (sequence != std::string::npos)
        statement = statement.substr(0, sequence) + ";";
    const int statementEnd = assigned + static_cast<int>(statement.size());
    // The lookup goes by name and may have found a different assignment from the one under
    // Position; such a result is refused here.
    if (Position <= assigned || Position >= statementEnd)
        return std::string();
    *Name = name;
    return statement;
}
