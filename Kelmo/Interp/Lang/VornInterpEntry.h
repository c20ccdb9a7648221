// The front door of the interpreter: running texts, the statement loop with
// its error-return target, start-up, EXIT / RESET / EXEC, the on-assignment
// hook and the small text services of the language.
#ifndef KELMO_INTERP_VORN_INTERP_ENTRY_H
#define KELMO_INTERP_VORN_INTERP_ENTRY_H

#include <string>

#include "vp.h"

inline constexpr int kVornInterpKind = 1; // the system's own script language

// Runs a text in the interpreter of the given kind: for kind 1 statement by
// statement, each echoed behind the prompt.
void VornInterpretText(int Kind, const char *Text);
// The statement loop: queues Line (when given) and runs statements until the
// input is used up or an error ends the run.
void VornInterpreterRun(const char *Line);
// (Re)initialises the interpreter and runs the start-up script.
void VornInterpreterInit();
// "Vorn>" for kind 1; a registered kind's prompt; "Unknown>".
std::string VornInterpPrompt(int Kind);
// The statement around Position: Start and End (End just behind its ";");
// both -1 when Position is at or beyond the end.
void VornFindStatementBounds(const char *Text, int Position, int *Start, int *End);
// The on-assignment hook that start-up installs.
void VrnDspOnAssignment(VPObjectStruct *Obj, int UserCallDepth);
// Removes attributes 382 and 380 from every member of a list, recursively.
void VrnDspStripParamAttrs(VPObjectStruct *Obj);

// Handlers of EXIT, RESET and EXEC.
void VornExit0();
void VornReset();
void VornExecOneLine(const char *Line);

// Script lines for kind 1 (the caller owns the result).
std::string VornInterpGenViewLine(const char *Name);
std::string VornInterpGenAssignLine(const char *Name, const char *Expression);
// "<name> = <name> * ...;\n": the matrix as rotations, scale and translation
// when it decomposes so, else as a homomat of its 16 entries.
std::string VornInterpGenTransformLine(const char *Name, VornHmgnMatType Mat);

#endif
