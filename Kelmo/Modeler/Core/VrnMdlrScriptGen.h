// Script lines for modelling calls: a completed call that inserted an object
// becomes "<name> = Kelmo_<function>( <arguments> )" (with '-' before
// "Kelmo_" when the Negate option is on), made from the coding string of the
// object it inserted; a menu control's call becomes "Kelmo_<label>( <value> )".
// Both go into the script-code buffer, which plug-ins also append to and the
// frame takes when it records the call in the active scene's script.
#ifndef VRN_MDLR_SCRIPT_GEN_H
#define VRN_MDLR_SCRIPT_GEN_H

#include <string>

#include "VrnMdlrDefs.h"

void VrnMdlrAppendScriptCode(const char *Text);
// The buffer's text; the buffer is emptied.
std::string VrnMdlrTakeScriptCode();

// Appends the line of an ordinary call (nothing, with a message, when the
// object the call inserted or its coding cannot be found or read).
void VrnMdlrGenScriptCall(int FuncId, VrnMdlrFuncInfoStruct *FI);
// Appends the line of a menu control's call from the value the menu passed.
void VrnMdlrGenScriptMenuCall(int FuncId, VrnMdlrFuncInfoStruct *FI, int MenuWidgetKind);
// The line of the call (either kind), taken with the rest of the buffer.
std::string VrnMdlrTakeScriptCall(int FuncId, VrnMdlrFuncInfoStruct *FI, int MenuWidgetKind);

// The function name a script line calls "Kelmo_<name>" by: the row's default
// name when its parameter 0 is the result name, otherwise empty.
std::string VrnMdlrScriptFunctionName(const VrnMdlrFuncTableStruct *Row);

#endif
