// Running script text from a window: preparing a statement (comments out,
// "#" inside strings kept) and the three ways of running (the selection,
// the statement at the caret, the whole text). The runner receives each
// prepared text; the window hands it to the interpreter.
#ifndef VRN_DSP_SCRIPT_RUN_H
#define VRN_DSP_SCRIPT_RUN_H

#include <functional>
#include <string>

#include "VrnDspScriptBuffer.h"

// The ways ExecuteText runs text.
enum VrnDspScriptRunMode : int {
    kVrnDspRunSelection = 0,
    kVrnDspRunStatementAtCaret = 1,
    kVrnDspRunWholeText = 2
};

using VrnDspScriptRunner = std::function<void(const std::string &Text)>;

// Leading white space, "#" comments (to the end of their line, line break
// included) and "comment $ ... $" blocks removed. With OwnLanguage a "#"
// that is not first on its line and has an odd number of unescaped double
// quotes before it lies in a string and stays.
std::string VrnDspScriptPrepareStatement(const std::string &Text, bool OwnLanguage);

// Line and column (both from 0) of a byte position, and back (clamped to the
// text).
void VrnDspScriptLineColumn(const std::string &Text, int Position, int *Line, int *Column);
int VrnDspScriptPositionOf(const std::string &Text, int Line, int Column);

// Runs the statement at the insertion point and moves the insertion point
// into the next statement. Another interpreter gets the caret's line.
void VrnDspScriptRunAtCaret(VrnDspScriptBuffer &Buffer, const VrnDspScriptRunner &Run);
// Runs the statements of [From, To) (the selection) or, with WholeText, of
// the whole text, one by one; the insertion point goes behind the last.
void VrnDspScriptRunRange(VrnDspScriptBuffer &Buffer, bool WholeText, int From, int To,
                          const VrnDspScriptRunner &Run);

#endif
