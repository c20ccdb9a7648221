// PRINTF's formatter: a control string and a list of values become text, each
// user directive checked before it reaches the C formatter.
#ifndef KELMO_INTERP_VORN_OBJECT_PRINTF_H
#define KELMO_INTERP_VORN_OBJECT_PRINTF_H

#include <string>

#include "vp.h"

// Builds the text. On an error returns false with the message (for example
// "PRINTF: Not enough objects for printf.") in *Error and *Out undefined.
// D directives dump their member to the interpreter output at once.
bool VornFormatObjectText(const char *Control, const VPObjectStruct *List, std::string *Out,
                          std::string *Error);

// Handler of PRINTF: writes the text to the interpreter output (and the log
// file), or the error message as one line.
void VornObjectPrintf(const char *Control, VPObjectStruct *List);

#endif
