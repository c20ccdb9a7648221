// Script code written into a script window for actions taken in the GUI,
// and the edits that keep it right: an assignment with its viewobj line, the
// one transformation statement of an object (added, replaced or removed), a
// modelling-function call with its comment line (replacing the previous call
// for the same name), and renaming a name throughout.
//
// Generated text is the program's own script language; in a buffer of
// another interpreter kind only AddCommentedCode and ReplaceWord write. A
// name that is no plain identifier (VrnDspScriptIsSafeName) is never written:
// the functions then leave the text alone and return false / -1.
#ifndef VRN_DSP_SCRIPT_CODE_GEN_H
#define VRN_DSP_SCRIPT_CODE_GEN_H

#include <string>

#include "VrnDspScriptBuffer.h"
#include "vp.h"

// Appends "\nName = Value;" and the viewobj line of Name.
bool VrnDspScriptAddAssignment(VrnDspScriptBuffer &Buffer, const std::string &Name,
                               const std::string &Value);
// Writes "viewobj(Name);\n" on the line after the statement that assigns
// Name, unless the script has no such statement or has that line already.
bool VrnDspScriptAddViewObj(VrnDspScriptBuffer &Buffer, const std::string &Name);
// Replaces Name's transformation statement by the one of Matrix, or writes
// it after the statement that assigns Name. The position of the statement
// that was there before, else -1.
int VrnDspScriptAddTransformation(VrnDspScriptBuffer &Buffer, const std::string &Name,
                                  VornHmgnMatType Matrix);
// Removes Name's transformation statement with the line break before it;
// false when there is none.
bool VrnDspScriptRemoveTransformStatement(VrnDspScriptBuffer &Buffer, const std::string &Name);
// "\n#FunctionName\nCode;\n": replaces the statement that assigns Name
// (with its earlier comment line), else (and for an empty Name: a call
// that assigns nothing) goes to the end.
bool VrnDspScriptAddCommentedCode(VrnDspScriptBuffer &Buffer, const std::string &Name,
                                  const std::string &Code, const std::string &FunctionName);
// Every whole-word OldName becomes NewName, in one pass from the start that
// goes on behind each inserted text, so it ends even when NewName contains
// OldName. The number of replacements.
int VrnDspScriptReplaceWord(VrnDspScriptBuffer &Buffer, const std::string &OldName,
                            const std::string &NewName);

#endif
